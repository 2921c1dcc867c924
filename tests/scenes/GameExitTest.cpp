#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/input/Input.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "platform/JavaClasses.h"
#include "platform/WallClock.h"
#include "scenes/CPopupGameExit.h"
#include "tests/support/GameHarness.h"

namespace {

// Whoever opens the exit popup (the title, the lobby) hears its ClosePopup.
class ExitOpener : public engine::Layer, public CPopupOpener {
public:
    static ExitOpener* create() { return engine::createObject<ExitOpener>(); }
    void ClosePopup(int kind) override { closes.push_back(kind); }
    std::vector<int> closes;
};

class GameExit : public game::testing::GameHarness {
protected:
    static constexpr std::int64_t kNow = 1716197400;  // seconds of the game clock

    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        g = G_Data();
        g->ServerTimeMs = kNow * 1000;
        g->DeviceTimeMs = platform::WallClock::nowMs();
        g->Load_ItemName();
        engine::Scene* scene = startScene();
        opener = ExitOpener::create();
        scene->addChild(opener);
    }
    CPopupGameExit* Open(int openerId) {
        popup = CPopupGameExit::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate("", openerId, CPopupGameExit::kTag);
        opener->addChild(popup, CPopupFrame::kPopupZ, CPopupGameExit::kTag);
        advance(0.3);
        return popup;
    }
    // The reminders asked of the Java side, as "id:delay ms".
    std::vector<std::string> Alarms() {
        std::vector<std::string> out;
        for (const auto& call : javaSide().callsOf(platform::kShowAlarm))
            out.push_back(call.args.at(0) + ":" + call.args.at(1));
        return out;
    }
    // Shrimp bait held and most, the last refill `elapsed` seconds ago; no trap running.
    void Shrimp(int held, int most, int elapsed) {
        g->SetHoldItem(2001, held);
        g->MyCats->shrimpMax = most;
        g->ShrimpChargeTime = static_cast<int>(kNow - elapsed);
    }

    void QuitByOk(unsigned char push);

    CGlobalData* g = nullptr;
    ExitOpener* opener = nullptr;
    CPopupGameExit* popup = nullptr;
};

TEST_F(GameExit, CancelTheCrossAndTheBackKeyGoBackToTheOpener) {
    struct Case {
        const char* what;
        const char* button;  // null: the back key
        int openerId;
    } cases[] = {{"cancel", "Btn_cancel", 1},
                 {"cross", "Btn_exit", 2},
                 {"back", nullptr, 2},
                 {"backspace", nullptr, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener->closes.clear();
        ASSERT_NE(Open(c.openerId), nullptr);
        if (c.button) {
            tapOn(find(popup->GetBase(), c.button));
        } else {
            key(std::string(c.what) == "back" ? engine::KeyCode::Back : engine::KeyCode::Backspace);
        }
        key(engine::KeyCode::Back);  // a second close while it shrinks changes nothing
        advance(0.3);
        EXPECT_EQ(opener->childByTag(CPopupGameExit::kTag), nullptr);
        EXPECT_EQ(opener->closes, std::vector<int>{0});
        EXPECT_FALSE(engine::Runtime::instance().quitRequested());
        EXPECT_TRUE(Alarms().empty());
    }
}

// OK with a bait missing and a trap running: the application ends, with reminders while push
// messages are on.
void GameExit::QuitByOk(unsigned char push) {
    g->OptPush = push;
    Shrimp(3, 12, 100);
    g->TrapTimes[0] = 30;
    g->Traps[1] = {1, 0, 1, static_cast<int>(kNow - 600)};
    ASSERT_NE(Open(2), nullptr);
    ASSERT_FALSE(engine::Runtime::instance().quitRequested());
    tapOn(find(popup->GetBase(), "Btn_ok"));
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
    EXPECT_TRUE(opener->closes.empty());
}

TEST_F(GameExit, OkWithPushOnSetsTheRemindersThenQuits) {
    QuitByOk(1);
    EXPECT_EQ(Alarms(), (std::vector<std::string>{"0:3140000", "2:1200000"}));
}

TEST_F(GameExit, OkWithPushOffQuitsWithoutAReminder) {
    QuitByOk(0);
    EXPECT_TRUE(Alarms().empty());
}

TEST_F(GameExit, TheShrimpReminderIsDueWhenTheLastMissingBaitIsBack) {
    struct Case {
        int held, most, elapsed;
        const char* alarm;  // null: none
    } cases[] = {
        {3, 12, 100, "0:3140000"},  // 9 x 360 - 100 s
        {3, 12, 400, "0:3240000"},  // a period over: the elapsed part no longer counts
        {3, 12, 359, "0:2881000"},  // the last second that counts
        {3, 12, 360, "0:3240000"}, {0, 10, 0, "0:3600000"},
        {11, 12, 300, "0:60000"},  {12, 12, 100, nullptr},  // full
        {14, 12, 100, nullptr},                             // above the most (a gift)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + "/" + std::to_string(c.most) + " " + std::to_string(c.elapsed));
        javaSide().clear();
        Shrimp(c.held, c.most, c.elapsed);
        CPopupGameExit::SetReminders(*g);
        EXPECT_EQ(Alarms(), c.alarm ? std::vector<std::string>{c.alarm} : std::vector<std::string>{});
        EXPECT_EQ(g->ShrimpTimer, c.held < c.most ? c.elapsed : g->ShrimpTimer);
    }
}

TEST_F(GameExit, EachOpenRunningTrapGetsAReminderOfItsOwn) {
    Shrimp(10, 10, 0);
    g->TrapTimes[0] = 30;
    g->TrapTimes[1] = 60;
    g->TrapTimes[2] = 120;
    g->TrapTimes[3] = 240;
    const int now = static_cast<int>(kNow);
    g->Traps[0] = {1, 0, 1, now - 600};    // 30 min, 10 min gone
    g->Traps[1] = {1, 1, 0, now - 600};    // open, not running: nothing
    g->Traps[2] = {0, 2, 1, now - 600};    // not open: nothing
    g->Traps[3] = {1, 3, 1, now - 15000};  // 240 min = 14400 s, over: passed as it is
    CPopupGameExit::SetReminders(*g);
    EXPECT_EQ(Alarms(), (std::vector<std::string>{"1:1200000", "4:-600000"}));

    // A kind the game has no duration for is left out, never read past the durations.
    javaSide().clear();
    g->Traps[0].Kind = 7;
    g->Traps[3].Kind = -1;
    CPopupGameExit::SetReminders(*g);
    EXPECT_TRUE(Alarms().empty());
}

}  // namespace
