/*
 * Checks how the game server is started from the settings: embedded on a loopback port, or
 * replaced by the one ExternalServer names, and where its data folder lies. StartGameServer reads
 * its input from the shared Settings and writes the resulting host and port back there, so the
 * tests set values before each start and read them again afterwards. The fixture keeps the
 * server's data under the test's temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameServerStart.h"
#include "platform/Settings.h"
#include "tests/support/Harness.h"

namespace {

class GameServerStartTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        settings().set("ServerDataDir", tempDir() + "/share/marlowind");
        settings().set("ServerFixtures", sourceDir() + "/server/fixtures");
        settings().set("LoginPassword", "TEST_PASSWORD_16");
        // 0: any free loopback port, so that tests never depend on 8080 being free.
        settings().set("ServerPort", "0");
    }
    // Stops the server before the harness is torn down. This also runs after tests that started
    // none, so stopping must work with nothing running.
    void TearDown() override {
        app::StopGameServer();
        Harness::TearDown();
    }
    static platform::Settings& settings() { return platform::Settings::instance(); }
};

TEST_F(GameServerStartTest, TheEmbeddedServerStartsAndTheClientIsPointedAtIt) {
    std::string url, error;
    ASSERT_TRUE(app::StartGameServer(url, error)) << error;
    int port = settings().number("ServerPort");
    // The setting was "0" before the start, so a positive number is the port really bound, written
    // back.
    EXPECT_GT(port, 0);
    EXPECT_EQ(settings().text("ServerHost"), "127.0.0.1");
    EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(port));
    EXPECT_TRUE(std::filesystem::exists(tempDir() + "/share/marlowind/server.sqlite3"));

    // Stopped, the folder is free for the next start.
    app::StopGameServer();
    // The first start left its real port in the setting; "0" asks for any free one again.
    settings().set("ServerPort", "0");
    EXPECT_TRUE(app::StartGameServer(url, error)) << error;
}

TEST_F(GameServerStartTest, ExternalServerNamesAnotherServerAndNoneStarts) {
    struct Case {
        const char* setting;
        bool ok;
        const char* host;
        int port;
    };
    // Without a colon the port is 8080; a colon with no number, a port above 65535 or a missing
    // host is refused.
    const Case cases[] = {
        {"game.example:9090", true, "game.example", 9090},
        {"game.example", true, "game.example", 8080},
        {"game.example:", false, "", 0},
        {"game.example:70000", false, "", 0},
        {":9090", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Reset for each case, so that a refused setting is seen to leave the host alone, not to
        // keep the previous case's.
        settings().set("ServerHost", "before");
        settings().set("ExternalServer", c.setting);
        std::string url, error;
        EXPECT_EQ(app::StartGameServer(url, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(settings().text("ServerHost"), c.host);
            EXPECT_EQ(settings().number("ServerPort"), c.port);
        } else {
            EXPECT_EQ(settings().text("ServerHost"), "before");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(tempDir() + "/share/marlowind"));
}

TEST_F(GameServerStartTest, TheDataFolderFollowsTheSettingThenXdgThenHome) {
    settings().set("ServerDataDir", "");
    // The value is copied before setenv can invalidate the pointer; the pointer itself later tells
    // unset from empty.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(app::GameServerDataDir(), "/xdg/data/marlowind");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    if (home && home[0]) EXPECT_EQ(app::GameServerDataDir(), std::string(home) + "/.local/share/marlowind");
    // The environment belongs to the whole process, so later tests would see the change.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    settings().set("ServerDataDir", "/given");
    EXPECT_EQ(app::GameServerDataDir(), "/given");
}

}  // namespace
