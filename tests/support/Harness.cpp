/*
 * Gives each test a known process state and the helpers to drive it. SetUp resets the singletons
 * and then installs the test doubles; TearDown empties the autorelease pool, resets again and
 * deletes the temporary folder. The wall clock, random source and audio backend are handed over to
 * the engine, and the fixture keeps plain pointers to them, which hold only while those objects
 * stay installed.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodePath.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/scene/TreeDump.h"
#include "platform/Testing.h"

namespace engine::testing {

void Harness::SetUp() {
    clearMarlowindEnvironment();  // a test before may have set one
    resetAll();
    platform::testing::resetAll();
    HttpClient::instance().useManualTransport();
    m_javaSide.install();
    m_plugins.install();
    clearLog();
    // The sink captures this fixture, so TearDown has to take it out before the fixture dies.
    // Worker threads log too, hence the lock.
    setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable
    // array.
    char pattern[] = "/tmp/marlowind-test-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    m_tempDir = std::string(dir) + "/";
    Files::instance().setWritableDir(m_tempDir);
    Files::instance().setResourceRoot(sourceDir());

    auto wall = std::make_unique<VirtualWallSource>();
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    m_wall = wall.get();
    Runtime::instance().clock().setWallSource(std::move(wall));

    scriptedRandom();

    auto audio = std::make_unique<RecordingAudio>();
    m_audio = audio.get();
    Audio::instance().setBackend(std::move(audio));
}

void Harness::TearDown() {
    // Drained before the reset, so that objects still waiting in the pool are released while the
    // engine's state stands.
    AutoreleasePool::instance().drain();
    resetAll();
    platform::testing::resetAll();
    m_wall = nullptr;
    m_random = nullptr;
    m_audio = nullptr;
    setLogSink(nullptr);
    std::error_code ec;
    // TearDown runs even when SetUp stopped at the mkdtemp assertion; the path is then empty and
    // nothing is deleted. With the error code a failed removal does not throw.
    if (!m_tempDir.empty()) std::filesystem::remove_all(m_tempDir, ec);
}

void Harness::tick(float dt) {
    Runtime::instance().tick(dt);
}

void Harness::advance(double seconds, float step) {
    // Written this way round, the test turns away NaN as well as zero and negative steps.
    if (!(step > 0)) return;
    // Rounded because 0.5 / (1/60 as a float) comes out just below 30, and truncating would lose a
    // frame.
    long frames = std::lround(seconds / step);
    for (long i = 0; i < frames; ++i) tick(step);
}

ScriptedRandom& Harness::scriptedRandom() {
    // Later calls return the source already installed, with its queued numbers intact.
    if (!m_random) {
        auto random = std::make_unique<ScriptedRandom>();
        random->onFailure = [](const std::string& what) { ADD_FAILURE() << what; };
        m_random = random.get();
        setRandomSource(std::move(random));
    }
    return *m_random;
}

void Harness::useSeededRandom(std::uint32_t seed) {
    // Replacing the source ends the scripted one, so its pointer is cleared first; the next
    // scriptedRandom() then installs a new one.
    m_random = nullptr;
    setRandomSource(std::make_unique<SeededRandom>(seed));
}

std::vector<std::string> Harness::logLines() const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}

void Harness::clearLog() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

bool Harness::logContains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string Harness::writeTempFile(const std::string& name, const std::string& text) const {
    std::filesystem::path path = m_tempDir + name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    EXPECT_TRUE(out.good()) << "could not write " << path;
    return path.string();
}

std::string Harness::sourceDir() {
    return MARLOWIND_TEST_SOURCE_DIR;
}

void clearMarlowindEnvironment() {
    // The names are collected first because unsetenv changes the environ array this loop walks.
    std::vector<std::string> names;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // Only a match at position 0 counts, and the name ends before the equals sign:
        // MARLOWIND_SERVERHOST=x gives MARLOWIND_SERVERHOST.
        if (entry.rfind("MARLOWIND_", 0) == 0) names.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : names) ::unsetenv(name.c_str());
}

namespace {

// Before any test of the program runs, fixture or not: a developer's MARLOWIND_SERVERHOST or
// MARLOWIND_LOGINPASSWORD must never change a result.
const bool g_environmentCleared = (clearMarlowindEnvironment(), true);

}  // namespace

void Harness::useFixtureRoot(const std::string& sub) {
    Files::instance().setResourceRoot(sourceDir() + "/tests/fixtures/" + sub);
}

InputDispatcher& Harness::input() {
    return Runtime::instance().input();
}

Scene* Harness::startScene() {
    Runtime::instance().startScene(Scene::create());
    return Runtime::instance().runningScene();
}

std::string Harness::dumpTree(const Node* root) {
    return engine::dumpTree(root);
}

Node* Harness::find(Node* root, const std::string& path) {
    return findByPath(root, path);
}

}  // namespace engine::testing
