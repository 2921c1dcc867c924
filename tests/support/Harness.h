#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/ManualHttp.h"
#include "engine/base/Random.h"
#include "platform/FakeJavaSide.h"
#include "platform/plugins/FakePlugins.h"

namespace engine {
class Node;
class Scene;
}

namespace engine::testing {

// Unsets every MARLOWIND_* variable of the process (done before the first test and by every
// Harness::SetUp).
void clearMarlowindEnvironment();

// Base fixture of every test. SetUp puts every singleton back into its start state and
// installs the test doubles:
//   - the virtual clock: frame time and wall time move only with tick()/advance();
//   - scripted random numbers (a draw from an empty queue fails the test; useSeededRandom()
//     switches to a fixed seed);
//   - the null renderer and the recording audio backend;
//   - log capture, a fresh temporary writable folder, the source tree as resource root;
//   - the manual HTTP transport, the recording Java side and the plug-ins' fakes.
class Harness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- Time ---------------------------------------------------------------------------------
    static constexpr float kFrame = 1.0f / 60.0f;
    // One frame of the runtime.
    void tick(float dt = kFrame);
    // round(seconds / step) frames of `step`.
    void advance(double seconds, float step = kFrame);
    VirtualWallSource& wallClock() { return *m_wall; }

    // --- Random numbers -----------------------------------------------------------------------
    // The scripted source (installed again if useSeededRandom() replaced it).
    ScriptedRandom& scriptedRandom();
    void useSeededRandom(std::uint32_t seed);

    // --- Audio --------------------------------------------------------------------------------
    RecordingAudio& audio() { return *m_audio; }

    // --- Log ----------------------------------------------------------------------------------
    // Log lines written since SetUp (or the last clearLog()); worker threads log too.
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    void clearLog();

    // --- Files --------------------------------------------------------------------------------
    // A fresh folder removed at TearDown; the engine's writable folder points here.
    const std::string& tempDir() const { return m_tempDir; }
    // Writes a file below tempDir() (its folders made as needed); returns its full path.
    std::string writeTempFile(const std::string& name, const std::string& text) const;
    // Root of the source tree (for res/ and fixtures).
    static std::string sourceDir();
    // Makes tests/fixtures/<sub> the resource root.
    void useFixtureRoot(const std::string& sub);

    // --- Platform fakes -----------------------------------------------------------------------
    // The HTTP client's manual transport, installed at SetUp (a test may install another).
    ManualHttp& http() { return HttpClient::instance().useManualTransport(); }
    // The recording Java side, installed in the bridge at SetUp.
    platform::FakeJavaSide& javaSide() { return m_javaSide; }
    // The plug-ins' test stand-ins, installed at SetUp.
    platform::plugins::FakePlugins& plugins() { return m_plugins; }

    // --- Input --------------------------------------------------------------------------------
    // Touches and keys for the running scene, dispatched at once (touchDown, touchesDown, ...).
    static InputDispatcher& input();
    static void tap(float x, float y) { input().tap(x, y); }
    static void key(KeyCode code) { input().key(code); }

    // --- Trees --------------------------------------------------------------------------------
    // Starts a new empty scene as the first one (no scene runs yet, as in SetUp) and returns it.
    static Scene* startScene();
    static std::string dumpTree(const Node* root);
    // Follows direct-child names separated by '/': find(root, "Image_base/Btn_ok").
    static Node* find(Node* root, const std::string& path);

private:
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
    platform::FakeJavaSide m_javaSide;
    platform::plugins::FakePlugins m_plugins;
    std::string m_tempDir;
    VirtualWallSource* m_wall = nullptr;
    ScriptedRandom* m_random = nullptr;
    RecordingAudio* m_audio = nullptr;
};

}  // namespace engine::testing
