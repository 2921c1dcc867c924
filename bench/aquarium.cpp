// Frames of the aquarium scene itself (CAquarium), each its update and its draw on the offscreen
// software renderer at 800 x 480:
//   BM_FullAquarium   every one of the ten tanks owned and full (ten fish each, sizes from 30 to
//                     120 cm), the shown tank's ten fish swimming over the water that ripples for
//                     ever, a touch every second and a half (the fish under it turn, the background
//                     ripples from it, five times over, so two or three touch ripples overlap),
//                     the rows of the list refreshed and every counter rewritten every update
//
// It reports the median and the 95th percentile of its frames ("median_ms", "p95_ms").
// Goal: 4.2 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "aquarium/CAquarium.h"
#include "bench/PlayBench.h"
#include "core/CGlobalData.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "network/CNetworkLayer.h"
#include "network/NetworkJobs.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every tank owned and full of fish of the fish table, fed an hour and a half ago.
void fillAquarium(CGlobalData& g) {
    std::vector<const tagFishData*> kinds;
    for (const auto& [code, fish] : g.FishData)
        if (fish.grade >= 1 && fish.grade <= 7) kinds.push_back(&fish);
    CBasicUtil util;
    const std::int64_t now = util.GetNowSecondTime();
    for (int tank = 0; tank < 10; ++tank) {
        g.AquaOpen[tank] = 1;
        g.AquaData[tank + 1].foodtime = static_cast<int>(now - 5400);
        g.AquaFish[tank].clear();
        for (int i = 0; i < 10; ++i) {
            tagFishData fish = *kinds[static_cast<std::size_t>(tank * 10 + i) % kinds.size()];
            fish.aquaidx = tank;
            fish.size = 30.0f + 10.0f * static_cast<float>(i);
            g.Encrypt->SetValue(&fish.food, i);
            g.Encrypt->SetValue(&fish.salevalue, 100 + i);
            g.Encrypt->SetValue(&fish.expvalue, 10 + i);
            g.Encrypt->SetValue(&fish.extra1, i % 4 == 0 ? 1011 : 0);
            g.AquaFish[tank].push_back(fish);
        }
    }
}

void BM_FullAquarium(benchmark::State& state) {
    engine::testing::resetAll();
    CGlobalData::resetForTests();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    play_bench::LoadGameFiles();
    engine::Runtime& rt = engine::Runtime::instance();
    rt.setRenderer(engine::SdlRenderer::createOffscreen(800, 480));

    CGlobalData& g = *CGlobalData::G_Data();
    g.Load_FishDataString();
    g.NickName = "Marlowe";
    g.TutoDone[CAquarium::kTutoChapter] = 1;
    fillAquarium(g);
    // No server here: the entry request ends at once.
    InstallJobs();
    CNetworkLayer::SetJob(58, [](CNetworkLayer&) { return true; });

    engine::Scene* scene = CAquarium::createScene();
    if (scene == nullptr) {
        state.SkipWithError("the aquarium did not open");
        return;
    }
    rt.startScene(scene);
    // The entry request's end, the fish on their way, the layout's slide done.
    for (int i = 0; i < 150; ++i) rt.tick(kFrame);

    const engine::Vec2 touches[] = {{220, 260}, {330, 180}, {120, 330}, {280, 300}};
    int frame = 0;
    play_bench::TimeFrames(state, [&] {
        if (frame % 90 == 0) {
            const engine::Vec2 at = touches[frame / 90 % 4];
            rt.input().tap(at.x, at.y);
        }
        rt.tick(kFrame);
        ++frame;
    });
    engine::testing::resetAll();
    CGlobalData::resetForTests();
}
BENCHMARK(BM_FullAquarium)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
