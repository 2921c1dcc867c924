// The game-info check: the server's version decides whether the game goes on, and the reply's time
// restarts the game clock.

#include <regex>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "engine/scene/Runtime.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

const char kServerTime[] = "2024-05-20 09:30:00.250";  // the local server's clock in these tests
// The same moment as the game counts it: milliseconds since the epoch plus its whole day.
const long long kServerTimeMs = 1716283800250LL;

class GameInfoTest : public NetworkFixture {
protected:
    // Game info, then a step that only records that the job went on.
    void runGameInfo() {
        startJob(0, {[](CNetworkLayer& l) { l.Send_GameInfo(); },
                     [this](CNetworkLayer&) {
                         wentOn = true;
                         data()->NetStep += 2;
                     }});
    }
    static void dropAttribute(std::string& document, const std::string& name) {
        document = std::regex_replace(document, std::regex(" " + name + "=\"[^\"]*\""), "");
    }
    bool wentOn = false;
};

TEST_F(GameInfoTest, CurrentVersionGoesOnAndSetsTheClock) {
    runGameInfo();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(layer->UpdateRequired, 0);
    EXPECT_EQ(data()->ServerTimeMs, kServerTimeMs);
    EXPECT_GT(data()->DeviceTimeMs, 0);
    EXPECT_LE(data()->DeviceTimeMs, CGlobalData::GetCpuTime());
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_TRUE(javaSide().callsOf("openURL").empty());
}

TEST_F(GameInfoTest, ReplyWithoutAVersionGoesOn) {
    editReply = [](std::string& document) { dropAttribute(document, "GM_VER"); };
    runGameInfo();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
    EXPECT_TRUE(wentOn);
}

TEST_F(GameInfoTest, NewerVersionOpensTheDownloadPageAndEndsTheApplication) {
    ASSERT_TRUE(control().setSetting("GM_VER", "8"));
    ASSERT_TRUE(control().setSetting("GM_DOWNURL", "https://download.example/marlowind"));
    runGameInfo();
    ASSERT_TRUE(runUntil([] { return engine::Runtime::instance().quitRequested(); }, 3));
    const auto opened = javaSide().callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args, (std::vector<std::string>{"https://download.example/marlowind"}));
    EXPECT_EQ(layer->UpdateRequired, 1);
    run(2);
    EXPECT_FALSE(wentOn);
    EXPECT_TRUE(opener->reports().empty());  // the layer never reports
}

// An error reply still restarts the clock from its time; one without a time leaves the clock alone.
TEST_F(GameInfoTest, ErrorReplyWithAndWithoutATime) {
    struct Case {
        const char* name;
        bool withTime;
    };
    for (const Case c : {Case{"with a time", true}, Case{"without a time", false}}) {
        SCOPED_TRACE(c.name);
        data()->ServerTimeMs = 1234;
        data()->DeviceTimeMs = 5678;
        server::FaultRule refused;
        refused.method = "gameinfo";
        refused.code = 10001;
        control().addFault(refused);
        editReply = [&](std::string& document) {
            if (!c.withTime) dropAttribute(document, "time");
        };
        runGameInfo();
        ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }, 3));
        EXPECT_EQ(data()->NetErrCode, 10001);
        if (c.withTime) {
            EXPECT_EQ(data()->ServerTimeMs, kServerTimeMs);
        } else {
            EXPECT_EQ(data()->ServerTimeMs, 1234);
            EXPECT_EQ(data()->DeviceTimeMs, 5678);
        }
        editReply = nullptr;
        closeErrorBox();
        ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
        EXPECT_TRUE(wentOn);
        wentOn = false;
    }
}

}  // namespace
}  // namespace network_test
