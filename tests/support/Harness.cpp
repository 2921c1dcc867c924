#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/AutoreleasePool.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Testing.h"
#include "platform/Testing.h"

namespace engine::testing {

void Harness::SetUp() {
    resetAll();
    platform::testing::resetAll();
    HttpClient::instance().useManualTransport();
    m_javaSide.install();
    m_log.clear();
    setLogSink([this](const std::string& line) { m_log.push_back(line); });
    char pattern[] = "/tmp/marlowind-test-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    m_tempDir = std::string(dir) + "/";
    Files::instance().setWritableDir(m_tempDir);
    Files::instance().setResourceRoot(sourceDir());
}

void Harness::TearDown() {
    AutoreleasePool::instance().drain();
    resetAll();
    platform::testing::resetAll();
    setLogSink(nullptr);
    std::error_code ec;
    if (!m_tempDir.empty()) std::filesystem::remove_all(m_tempDir, ec);
}

bool Harness::logContains(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string Harness::sourceDir() {
    const char* dir = std::getenv("MARLOWIND_SOURCE_DIR");
    return dir ? dir : ".";
}

}  // namespace engine::testing
