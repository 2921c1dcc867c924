#pragma once

// What the benchmarks of a play scene share: the game's fonts, sheets, texts and sounds read from
// res/ (the mixer on SDL's dummy device, so sound starts cost what they cost), and the figures of
// the frames timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Files.h"
#include "engine/graphics/Fonts.h"
#include "engine/testing/Testing.h"

namespace play_bench {

// The mixer as on a desktop with sound, heard by nobody: SDL's dummy device.
inline void OpenDummyMixer() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::unique_ptr<engine::SdlAudio> mixer = engine::SdlAudio::open())
        engine::Audio::instance().setBackend(std::move(mixer));
}

// The fonts and sheets of res/ and the game's English texts, without sound.
inline void LoadGameFiles() {
    engine::Files::instance().addSearchDir(std::string(MARLOWIND_SOURCE_DIR) + "/res");
    engine::Fonts::instance().loadTable();
    LoadStartupSpriteSheets();
    CGlobalData* data = CGlobalData::get_Instance();
    data->LanguageCode = "en";
    data->Load_Language();
}

// Everything reset, then the resources of an English game and the scene's sound effects loaded.
inline void LoadGameResources(std::initializer_list<const char*> effects) {
    engine::testing::resetAll();
    OpenDummyMixer();
    LoadGameFiles();
    for (const char* effect : effects) engine::Audio::instance().loadSound(effect);
}

// The median and the 95th percentile of the frames' milliseconds ("median_ms", "p95_ms").
inline void ReportFrames(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// Each iteration's frame timed alone, then reported as above.
template <class F>
void TimeFrames(benchmark::State& state, F&& frame) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportFrames(state, ms);
}

}  // namespace play_bench
