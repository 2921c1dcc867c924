#pragma once

#include "kesto/KestoConfig.h"
#include "kesto/Testing.h"
#include "platform/JavaClasses.h"
#include "tests/support/Harness.h"

namespace kesto_test {

// The library's settings at their load values and its numbering and registrations at their start
// before and after every test (the harness resets the platform's settings and installs the
// recording Java side).
class KestoFixture : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        restore();
    }
    void TearDown() override {
        restore();
        Harness::TearDown();
    }

    static void restore() {
        Kesto::testing::resetAll();
        Kesto::KestoConfig::serverHost = "127.0.0.1";
        Kesto::KestoConfig::serverPort = 8080;
        Kesto::KestoConfig::connectTimeout = 20000;
        Kesto::KestoConfig::secretLevel = 0;
        Kesto::KestoConfig::gameID.clear();
        Kesto::KestoConfig::secretKey.clear();
        Kesto::KestoConfig::isDebugMode = false;
        Kesto::KestoConfig::jniPackage = platform::kCipherClass;
    }
};

}  // namespace kesto_test
