// The Catch scene at its busiest: four lanes (the top tier) with every one of the 50 fish slots
// in use (a fish every quarter second on each lane), the fever on (the cat's flames and the
// gauge's glow), and a tap on each lane whose leading fish is in its zone: its judgement stamp,
// its star burst, its floating score, the combo badge and the sound.
//
//   BM_CatchUpdate   a frame's update alone (the scene's update, its actions and timelines), no
//                    drawing
//   BM_CatchFrame    the update plus the offscreen software draw at 800 x 480
//
// Each reports the median and the 95th percentile of its frames ("median_ms", "p95_ms").
// Goals: 1 ms for the update, 4.2 ms for the update and the draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlayBench.h"
#include "core/CGlobalData.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "play/catch/CGamePlay.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

void resources() {
    play_bench::LoadGameResources({"snd/s09.wav", "snd/s07.wav", "snd/s43.wav"});
    CGlobalData::get_Instance()->Load_FishData();
}

// The top tier at the third place, past its picker and start banner, every slot swimming.
CGamePlay* busyCatch() {
    CGlobalData* data = CGlobalData::get_Instance();
    data->PlayMode = 3;
    data->FishingKind = 2;
    Scene* scene = Scene::create();
    Runtime::instance().startScene(scene);
    CGamePlay* play = CGamePlay::createScene(scene);
    // The picker's answer, as if nothing was ticked.
    play->removeChildByTag(CPopupSelFCItem::kTag, true);
    play->PlayNotification(6);
    for (int i = 0; i < 160; ++i) Runtime::instance().tick(kFrame);
    play->Rules.Fever = 1;
    play->SetCatFace(2);
    return play;
}

// One frame: the run kept going (the clock, the gauge and the fever held), a fish every quarter
// second on each lane while a slot is free, a tap on each lane whose leading fish is in its zone,
// then the engine's frame.
void catchFrame(CGamePlay* play, int& taps) {
    play->RunStart = play->NowSeconds();
    play->Rules.FeverStart = play->NowSeconds();
    play->Rules.Power = 100;
    for (int lane = 0; lane < CatchRules::kLanes; ++lane) {
        play->SpawnInterval[lane] = std::min(play->SpawnInterval[lane], 0.25f);
        std::vector<CatchRules::LaneFish> swimming;
        for (int i = 0; i < CatchRules::kSlots; ++i) {
            const CGamePlay::LaneFish& f = play->Slot(i);
            if (f.state == CatchRules::kSwimming && f.lane == lane)
                swimming.push_back({i, f.state, f.lane, f.reversed, static_cast<int>(play->PointOf(i).x)});
        }
        const int slot = CatchRules::LeadingFish(swimming, lane);
        if (slot < 0) continue;
        const Vec2 zone = play->ZoneOf(lane);
        if (CatchRules::Judgement(play->PointBox(slot), zone.x, zone.y) == CatchRules::kMiss) continue;
        play->TapLane(lane);
        ++taps;
    }
    Runtime::instance().tick(kFrame);
}

void run(benchmark::State& state, bool draw) {
    resources();
    if (draw) Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    CGamePlay* play = busyCatch();
    int taps = 0;
    // Ten seconds: the lanes fill with fish, and every pool is met once.
    for (int i = 0; i < 600; ++i) catchFrame(play, taps);
    play_bench::TimeFrames(state, [&] { catchFrame(play, taps); });
    // How busy it was: the fish on the lanes and the scores in the air.
    int swimming = 0;
    for (int i = 0; i < CatchRules::kSlots; ++i) swimming += play->Slot(i).state != CatchRules::kFree ? 1 : 0;
    state.counters["fish"] = swimming;
    state.counters["scores"] = play->ScoreTextsInUse();
    state.counters["running"] = play->Running;
    state.counters["taps"] = taps;
    testing::resetAll();
}

void BM_CatchUpdate(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_CatchUpdate)->Unit(benchmark::kMillisecond);

void BM_CatchFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_CatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
