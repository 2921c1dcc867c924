// The golf scene with a shot in flight through a storm: the camera following the ball over the
// course's five targets, the hole's coins and a dozen seagulls, the ball's trail, the storm's rain
// and its flashes, the interface over it all. A new shot starts as soon as the last one is
// resolved; the frames timed are those with the ball in the air.
//
//   BM_GolfShotUpdate   a frame's update alone (the scene's 0.03 s step, its actions, timelines
//                       and particles), no drawing
//   BM_GolfShotFrame    the update plus the offscreen software draw at 800 x 480
//
// Each reports the median and the 95th percentile of its frames ("median_ms", "p95_ms"), and how
// busy it was: the shots flown, the most rain particles in a frame (the rain starts again with
// every ball, as the hole's builder sets the weather), the coins and seagulls at the end.
// Goals: 1 ms for the update, 4.2 ms for the update and the draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlayBench.h"
#include "core/CGlobalData.h"
#include "engine/base/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "play/golf/CGameGolf.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
// Past the target and far beyond it: the ball flies its whole 1.5 s and lands in the sea.
constexpr float kShotMetres = 300.0f;

void resources() { play_bench::LoadGameResources({"snd/s25.wav", "snd/s27.wav", "snd/s35.wav"}); }

// The storm hole (the third) of the fourth course, its items answered: the coins placed, the
// seagulls coming, and a dozen more in the air at once.
CGameGolf* stormHole() {
    CGlobalData* data = CGlobalData::get_Instance();
    data->GolfCourse = 3;
    data->PlayMode = 3;
    data->GolfPlayType = 0;
    data->GolfHole = 2;
    data->GolfWeatherKind = 3;
    data->GolfItemPending = 0;
    // The same winds, coins and flashes on every run.
    setRandomSource(std::make_unique<SeededRandom>(7));
    Scene* scene = Scene::create();
    Runtime::instance().startScene(scene);
    CGameGolf* golf = CGameGolf::createScene(scene);
    golf->GolfWeather();
    golf->PlayNotification(10);
    for (int i = 0; i < 12; ++i) golf->SetBird();
    // A target that a ball passing over it hits now and then never falls: the hole goes on.
    for (CGameGolf::HoleRecord& hole : golf->Holes) hole.hp = 1000000;
    return golf;
}

// One frame: a new shot once the last has been resolved (balls never run out), then the
// engine's frame.
struct Busy {
    int shots = 0;
    int rainMost = 0;
};

void shotFrame(CGameGolf* golf, Busy& busy) {
    if (golf->ShotState == CGameGolf::kAiming) {
        golf->BallsLeft = 99;
        golf->ShotDistance = kShotMetres;
        golf->ExeBallHit();
        ++busy.shots;
    }
    Runtime::instance().tick(kFrame);
    if (golf->GetWeather() != nullptr) busy.rainMost = std::max(busy.rainMost, golf->GetWeather()->particleCount());
}

void run(benchmark::State& state, bool draw) {
    resources();
    if (draw) Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    CGameGolf* golf = stormHole();
    Busy busy;
    // Six seconds: every effect of a shot met once.
    for (int i = 0; i < 360; ++i) shotFrame(golf, busy);
    busy = Busy();
    std::vector<double> ms;
    for (auto _ : state) {
        // Only frames with the ball in the air are timed; the miss's splash between shots runs
        // untimed.
        for (int i = 0; i < 600 && golf->ShotState != CGameGolf::kInFlight; ++i) shotFrame(golf, busy);
        const auto t0 = Clock::now();
        shotFrame(golf, busy);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    play_bench::ReportFrames(state, ms);
    state.counters["shots"] = busy.shots;
    state.counters["rain_most"] = busy.rainMost;
    state.counters["coins"] = golf->PlacedCoins();
    state.counters["seagulls"] = golf->FlyingSeagulls();
    state.counters["busy"] = golf->Busy;
    testing::resetAll();
}

void BM_GolfShotUpdate(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_GolfShotUpdate)->Unit(benchmark::kMillisecond)->Iterations(1800);

void BM_GolfShotFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_GolfShotFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
