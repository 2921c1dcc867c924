// Loading a 2,000-node layout: the first load of a path reads, parses and checks the file; a later
// load builds from the document kept. Reported: time per load. The goal: the second costs at most
// a tenth of the first.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/testing/Testing.h"

namespace {

// Counts the root and the panels as well as the items in them.
constexpr int kNodes = 2000;
// Relative to the resource root. The file holds JSON text in spite of its ending.
constexpr char kPath[] = "Layout/big.csb";

// A screen-like file: panels of labels and image views, named and tagged, with a timeline.
std::string bigLayout() {
    std::string children;
    // Starts at 1 for the root. A full panel adds itself and 19 items, so 99 panels bring it to
    // 1981; the last one stops at 18 items and ends on exactly 2000.
    int made = 1;
    for (int panel = 0; made < kNodes; ++panel) {
        std::string items;
        for (int i = 0; i < 19 && made + 1 + i < kNodes; ++i) {
            if (!items.empty()) items += ",";
            const std::string name = "Item_" + std::to_string(panel) + "_" + std::to_string(i);
            if (i % 2)
                items += R"({"type": "Label", "name": ")" + name + R"(", "tag": )" + std::to_string(i) +
                         R"(, "position": [10, 20], "text": "Gold 1200", "fontSize": 18, "trackTag": )" +
                         std::to_string(i) + "}";
            else
                items += R"({"type": "Node", "name": ")" + name + R"(", "position": [30, 40], "size": [64, 64], "scale": 1.5, "opacity": 200})";
        }
        // Counts the items by their opening braces, which holds only while each item is a single
        // flat object.
        made += 1 + static_cast<int>(std::count(items.begin(), items.end(), '{'));
        if (!children.empty()) children += ",\n";
        children += R"({"type": "Panel", "name": "Panel_)" + std::to_string(panel) +
                    R"(", "position": [100, 100], "size": [200, 300], "children": [)" + items + "]}";
    }
    // The track's trackTag 1 is carried by the first label of every panel, 100 labels in all.
    return R"({"root": {"type": "Node", "name": "big", "size": [800, 480], "children": [)" + children +
           R"(]}, "timeline": {"duration": 60, "animations": [{"name": "ani1", "start": 0, "end": 60}],
           "tracks": [{"trackTag": 1, "property": "opacity", "keys": [{"frame": 0, "value": 255}, {"frame": 60, "value": 0}]}]}})";
}

// A temporary resource root holding the layout, removed at the end.
struct Root {
    std::string dir;
    Root() {
        // A writable array, since mkdtemp puts the real name over the X's in place.
        char pattern[] = "/tmp/marlowind-bench-XXXXXX";
        if (const char* d = ::mkdtemp(pattern)) dir = d;
        std::filesystem::create_directories(dir + "/Layout");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir + "/" + kPath) << bigLayout();
    }
    ~Root() {
        // With an error code, remove_all reports a failure there rather than throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void load(benchmark::State& state, bool cached) {
    // Has to outlive the loop: without the cache, each load reads the file again.
    Root root;
    engine::testing::resetAll();
    engine::Files::instance().setResourceRoot(root.dir);
    // Also fills the cache, so that the cached run never times a first load.
    engine::Node* first = engine::LayoutLoader::load(kPath);
    if (!first) {
        state.SkipWithError("the layout did not load");
        return;
    }
    std::size_t nodes = 0;
    // A std::function because the lambda calls itself by name. It counts the root too.
    std::function<void(engine::Node*)> count = [&](engine::Node* n) {
        ++nodes;
        for (engine::Node* c : n->children()) count(c);
    };
    count(first);
    // The count is done by now; first must not be used after the drain.
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        // Clearing is inside the timed part, so its cost belongs to the first load's figure.
        if (!cached) engine::LayoutLoader::clearCache();
        benchmark::DoNotOptimize(engine::LayoutLoader::load(kPath));
        // Keeps the freeing of 2,000 nodes out of the time; draining each round stops the trees
        // from piling up in the pool.
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    engine::testing::resetAll();
}

void BM_LayoutFirstLoad(benchmark::State& state) { load(state, false); }
void BM_LayoutLaterLoad(benchmark::State& state) { load(state, true); }

}  // namespace

BENCHMARK(BM_LayoutFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutLaterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
