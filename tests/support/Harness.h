#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/ManualHttp.h"
#include "platform/FakeJavaSide.h"

namespace engine::testing {

// Base fixture of every test: fresh singletons, captured log lines, a temporary writable folder.
class Harness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Log lines written since SetUp (or the last clearLog()).
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logContains(const std::string& text) const;
    void clearLog() { m_log.clear(); }
    // A fresh folder removed at TearDown; the engine's writable folder points here.
    const std::string& tempDir() const { return m_tempDir; }
    // Root of the source tree (for res/ and fixtures).
    static std::string sourceDir();
    // The HTTP client's manual transport, installed at SetUp (a test may install another).
    ManualHttp& http() { return HttpClient::instance().useManualTransport(); }
    // The recording Java side, installed in the bridge at SetUp.
    platform::FakeJavaSide& javaSide() { return m_javaSide; }

private:
    std::vector<std::string> m_log;
    platform::FakeJavaSide m_javaSide;
    std::string m_tempDir;
};

}  // namespace engine::testing
