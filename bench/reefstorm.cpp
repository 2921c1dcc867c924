// The busiest Reefstorm moment: a boss stage in a big wave, the boss over the ripple grid, thirty
// fish swimming with their bars, shots flying with their trails, hit particles, explosions and
// floating scores, item boxes falling; the player tapping the fish as they come and the boss in
// its windows.
//
//   BM_ReefstormUpdate   one frame without drawing (the scene's update, its actions and
//                        timelines, the taps)
//   BM_ReefstormFrame    the same frame plus the offscreen software draw at 800 x 480
//
// Each reports the median and the 95th percentile of its frames ("median_ms", "p95_ms"), and how
// busy the frames were (fish, shots and boxes in use on average).
// Goals: 1 ms for the update, 4.2 ms for the update and the draw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/PlayBench.h"
#include "core/CGlobalData.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/ImageView.h"
#include "play/entry/CPopupRunItems.h"
#include "play/reefstorm/CGameReefstorm.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kBusyFish = 30;

void resources() {
    play_bench::LoadGameResources({"snd/s37.wav", "snd/s38.wav", "snd/s39.wav"});
    CGlobalData::get_Instance()->Load_FishData();
}

struct Stage {
    CGameReefstorm* reef = nullptr;
    int frame = 0;
    int taps = 0;
};

// The player: every fourth frame a tap on every third fish that no shot is after yet, and on the
// boss while it can be hit.
void tapFish(Stage& s) {
    CGameReefstorm* reef = s.reef;
    for (int i = 0; i < Reefstorm::kFishSlots; ++i) {
        const CGameReefstorm::FishSlot& f = reef->Fish[i];
        if (f.State != 1 || f.Targeted || f.image == nullptr || (i + s.frame) % 3 != 0) continue;
        Touch touch(i + 1, f.image->position());
        reef->onTouchesBegan({&touch}, nullptr);
        ++s.taps;
    }
    if (reef->BossState == 2 && reef->GetBoss() != nullptr) {
        Touch touch(100, reef->GetBoss()->position());
        reef->onTouchesBegan({&touch}, nullptr);
        ++s.taps;
    }
}

// Keeps the moment at its busiest: the defence holds the target, fish fill up to thirty, a big
// wave runs, the boss keeps its hit points, a box falls now and then.
void keepBusy(Stage& s) {
    CGameReefstorm* reef = s.reef;
    reef->Target.defenceOn = 1;
    reef->DefenceStart = reef->NowSeconds();
    int swimming = 0;
    for (const auto& f : reef->Fish) swimming += f.State == 1;
    for (int i = swimming; i < kBusyFish; ++i) reef->SetFish();
    // The boss stays in the fight: its hit points come back before the shots bring it down.
    if (reef->BossState > 0 && reef->BossState < 5) reef->BossHP = reef->BossMaxHP;
    if (!reef->Clock.bigWaveOn) reef->SetBigWave();
    if (s.frame % 90 == 0) reef->SetItem();
}

void playFrame(Stage& s) {
    ++s.frame;
    if (s.frame % 4 == 0) tapFish(s);
    Runtime::instance().tick(kFrame);
}

// Bronze 3/3 past its picker, the target moved in and the start banner gone, the boss called in
// (the stage clock moved on 19 s) and ten seconds played at the busiest.
Stage busyBossStage() {
    Stage s;
    CGlobalData* data = CGlobalData::get_Instance();
    data->PlayMode = 1;
    data->StageIndex = 5;
    data->StageCount = 6;
    Scene* scene = Scene::create();
    Runtime::instance().startScene(scene);
    s.reef = CGameReefstorm::createScene(scene);
    // The run items chosen: no picker in the way.
    for (Node* child : std::vector<Node*>(s.reef->children()))
        if (dynamic_cast<CPopupRunItems*>(child) != nullptr) child->removeFromParent(true);
    s.reef->PlayNotification(6);
    for (int i = 0; i < 220; ++i) Runtime::instance().tick(kFrame);
    s.reef->RunStart -= 19;
    for (int i = 0; i < 600; ++i) {
        if (s.frame % 30 == 0) keepBusy(s);
        playFrame(s);
    }
    return s;
}

void run(benchmark::State& state, bool draw) {
    resources();
    if (draw) Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    Stage s = busyBossStage();
    std::vector<double> ms;
    long fish = 0;
    long shots = 0;
    long boxes = 0;
    for (auto _ : state) {
        // Topping the moment up is the benchmark's, not the frame's.
        if (s.frame % 30 == 0) keepBusy(s);
        const auto t0 = Clock::now();
        playFrame(s);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        for (const auto& f : s.reef->Fish) fish += f.State != 0;
        for (const auto& shot : s.reef->Shots) shots += shot.State == 1;
        for (const auto& box : s.reef->Boxes) boxes += box.State != 0;
    }
    play_bench::ReportFrames(state, ms);
    if (!ms.empty()) {
        const double n = static_cast<double>(ms.size());
        state.counters["fish"] = static_cast<double>(fish) / n;
        state.counters["shots"] = static_cast<double>(shots) / n;
        state.counters["boxes"] = static_cast<double>(boxes) / n;
    }
    state.counters["boss_state"] = s.reef->BossState;
    state.counters["running"] = s.reef->Running;
    state.counters["taps"] = s.taps;
    testing::resetAll();
}

void BM_ReefstormUpdate(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_ReefstormUpdate)->Unit(benchmark::kMillisecond);

void BM_ReefstormFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_ReefstormFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
