// One frame of the runtime over a scene of N nodes, half of them with a timer that fires every
// frame (the lobby's 0.01-s interval). Reported: time per frame and, as "per_node", per node.
#include <benchmark/benchmark.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"

namespace {

struct Counter : engine::Node {
    long ticks = 0;
    void onTick(float) { ++ticks; }
};

void BM_EngineFrame(benchmark::State& state) {
    const auto count = static_cast<long>(state.range(0));
    engine::testing::resetAll();
    engine::Runtime& rt = engine::Runtime::instance();
    engine::Scene* scene = engine::Scene::create();
    rt.startScene(scene);
    // Layers of 100 nodes each, as screens group their widgets.
    engine::Node* layer = nullptr;
    for (long i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            layer = engine::Layer::create();
            scene->addChild(layer);
        }
        auto* n = engine::createObject<Counter>();
        n->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        layer->addChild(n);
        if (i % 2 == 0) n->schedule(engine::tickHandler(&Counter::onTick), 0.01f);
    }
    rt.tick(1.0f / 60);  // drains the pool: the tree alone holds the nodes
    for (auto _ : state) rt.tick(1.0f / 60);
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::testing::resetAll();
}

BENCHMARK(BM_EngineFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
