// Time of one frame with 10,000 nodes each running
// RepeatForever(Sequence(MoveBy, ScaleTo, FadeTo, callback)). Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine;

void BM_ActionsFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    testing::resetAll();
    Runtime& runtime = Runtime::instance();
    runtime.startScene(Scene::create());
    Scene* scene = runtime.runningScene();
    long callbacks = 0;
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(n);
        // Staggered lengths, so that the parts do not all change on the same frame.
        float d = 0.25f + static_cast<float>(i % 7) * 0.05f;
        n->run(RepeatForever::create(Sequence::create({
            MoveBy::create(d, Vec2(0, 20)),
            ScaleTo::create(d, 1.2f),
            FadeTo::create(d, 150),
            Call::create([&callbacks] { ++callbacks; }),
        })));
    }
    runtime.tick(0);  // drains the pool: the nodes and their actions are held by the tree alone
    for (auto _ : state) runtime.tick(1.0f / 60);
    state.counters["callbacks"] = static_cast<double>(callbacks);
    state.counters["ns/node"] =
        benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    testing::resetAll();
}

}  // namespace

BENCHMARK(BM_ActionsFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
