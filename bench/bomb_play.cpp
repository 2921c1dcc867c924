// The Bomb scene at its busiest: a hundred fish swimming in their three bands under the rippling
// sea, and once a second a bomb going off at the head of a row of seven mines, so that the chain
// sets off one mine an update: blasts on screen, dozens of fish dying at once with their death
// effects, explosions, floating scores and the sounds, while the treasure tentacle roams and a box
// waits in the sea. The frames of a second are measured alike: the median is a frame of the
// second as a whole, the 95th percentile and the worst ("max_ms") the chain's own frames.
//
//   BM_BombUpdate   a frame's update alone (the scene's update, its actions and timelines), no
//                   drawing
//   BM_BombFrame    the update plus the offscreen software draw at 800 x 480
//
// Each reports the median and the 95th percentile of its frames ("median_ms", "p95_ms").
// Goals: 1 ms for the update, 4.2 ms for the update and the draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/ImageView.h"
#include "play/bomb/CGamePlayPull.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kChainEvery = 60;  // frames between two bombs: a chain, its blasts and deaths, then calm

void resources() {
    testing::resetAll();
    // The same sea, chains and effects on every run, so that runs (and instruction counts) compare.
    setRandomSource(std::make_unique<SeededRandom>(41));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::unique_ptr<SdlAudio> mixer = SdlAudio::open()) Audio::instance().setBackend(std::move(mixer));
    Files::instance().addSearchDir(std::string(MARLOWIND_SOURCE_DIR) + "/res");
    Fonts::instance().loadTable();
    LoadStartupSpriteSheets();
    CGlobalData* data = CGlobalData::get_Instance();
    data->LanguageCode = "en";
    data->Load_Language();
    data->Load_FishData();
    for (const char* effect : {"snd/s39.wav", "snd/s43.wav", "snd/s22.wav"}) Audio::instance().loadSound(effect);
}

// The first tier's first stage, past its picker and start banner, the first bomb hanging.
CGamePlayPull* busyBomb() {
    CGlobalData* data = CGlobalData::get_Instance();
    data->PlayMode = 0;
    data->StageIndex = 0;
    data->StageCount = 3;
    Scene* scene = Scene::create();
    Runtime::instance().startScene(scene);
    CGamePlayPull* play = CGamePlayPull::createScene(scene);
    // The picker's answer, as if nothing was chosen.
    play->removeChildByTag(CPopupSelFBItem::kTag, true);
    play->PlayNotification(6);
    for (int i = 0; i < 240; ++i) Runtime::instance().tick(kFrame);
    // Every mine slot gets its picture, as stages with many mines make them.
    for (int i = 0; i < 4; ++i) play->SetMine();
    play->SetItem();
    return play;
}

int liveFish(const CGamePlayPull* play) {
    int n = 0;
    for (const auto& fish : play->Fish) n += fish.state == 1 ? 1 : 0;
    return n;
}

// Once a second, outside the measured frames (a stage start's work, not play's): the sea filled
// again with its hundred fish and a row of mines laid across the two upper bands.
void refill(CGamePlayPull* play) {
    play->SetFish(BombRules::kFishSlots);
    int k = 0;
    for (auto& mine : play->Mines) {
        if (mine.picture == nullptr) continue;
        mine.state = 1;
        mine.picture->setVisible(true);
        mine.picture->setPosition(140 + 100 * static_cast<float>(k), k % 2 == 0 ? 250 : 170);
        ++k;
    }
}

// One frame: the run kept going (its bombs and the clock held, no stage end), at the start of each
// second a bomb going off at the head of the mine row; then the engine's frame.
void bombFrame(CGamePlayPull* play, int frame) {
    play->BombsLeft = 9;
    play->RunStart = play->NowSeconds();
    if (frame % kChainEvery == 0) {
        play->BombState = CGamePlayPull::kExploding;
        play->SetBomb(140, 250, play->BlastScale);
    }
    Runtime::instance().tick(kFrame);
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
}

void run(benchmark::State& state, bool draw) {
    resources();
    if (draw) Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    CGamePlayPull* play = busyBomb();
    int frame = 0;
    // Five seconds: every pool (blasts, explosions, scores, death effects) is met once.
    for (int i = 0; i < 300; ++i, ++frame) {
        if (frame % kChainEvery == 0) refill(play);
        bombFrame(play, frame);
    }
    std::vector<double> ms;
    int blastsSeen = 0;
    for (auto _ : state) {
        if (frame % kChainEvery == 0) refill(play);
        const auto t0 = Clock::now();
        bombFrame(play, frame++);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        int blasts = 0;
        for (const auto& blast : play->BlastPool) blasts += blast.state;
        blastsSeen = std::max(blastsSeen, blasts);
    }
    report(state, ms);
    // How busy it was.
    state.counters["fish"] = liveFish(play);
    int mines = 0;
    for (const auto& mine : play->Mines) mines += mine.picture ? 1 : 0;
    state.counters["mines"] = mines;
    state.counters["blasts_max"] = blastsSeen;
    state.counters["running"] = play->Running;
    testing::resetAll();
}

void BM_BombUpdate(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_BombUpdate)->Unit(benchmark::kMillisecond);

void BM_BombFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_BombFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
