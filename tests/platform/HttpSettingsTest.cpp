/*
 * Applies the time limit and the reply size, both held as text in Settings, to the HttpClient
 * singleton through applyHttpSettings, and checks that unusable text leaves the client at its
 * defaults.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "platform/HttpSettings.h"
#include "platform/Settings.h"
#include "tests/support/Harness.h"

namespace {

using engine::HttpClient;
using platform::Settings;

using HttpSettingsTest = engine::testing::Harness;

TEST_F(HttpSettingsTest, LimitsComeFromTheSettingsAndBadValuesKeepTheDefaults) {
    Settings::instance().set("HttpTimeLimit", "45");
    Settings::instance().set("HttpMaxReplyBytes", "2048");
    platform::applyHttpSettings();
    EXPECT_EQ(HttpClient::instance().timeLimit(), 45.0);
    EXPECT_EQ(HttpClient::instance().maxReplyBytes(), 2048u);

    // Without this reset, the 45 and 2048 applied above could still be in the client when the
    // defaults are expected below.
    HttpClient::instance().reset();
    Settings::instance().set("HttpTimeLimit", "-3");
    Settings::instance().set("HttpMaxReplyBytes", "lots");
    platform::applyHttpSettings();
    EXPECT_EQ(HttpClient::instance().timeLimit(), HttpClient::kDefaultTimeLimitSeconds);
    EXPECT_EQ(HttpClient::instance().maxReplyBytes(), HttpClient::kDefaultMaxReplyBytes);
    EXPECT_TRUE(logContains("HttpTimeLimit must be a positive number"));
}

}  // namespace
