#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "engine/scene/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "network/CNetworkLayer.h"
#include "play/golf/CGameGolf.h"
#include "play/golf/CPopupGolfStart.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

// The golf start over a stand-in for the lobby, its request standing in (it ends at once).
class GolfStart : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        saved102 = CNetworkLayer::Job(102);
        CNetworkLayer::SetJob(102, [](CNetworkLayer&) { return true; });
        engine::Notifications::instance().observe(
            host0(), [this](engine::Object*) { ++lobbyAnswers; }, "LobbyNoti");
    }
    void TearDown() override {
        CNetworkLayer::SetJob(102, saved102);
        PlayFixture::TearDown();
    }
    engine::RefCounted* host0() {
        if (!listener) listener = engine::Node::create();
        return listener.get();
    }
    CPopupGolfStart* Open() { return OpenOver<CPopupGolfStart>("LobbyNoti", 2); }
    static std::string Text(engine::Label* label) { return label ? label->text() : "(none)"; }

    NetworkJob saved102 = nullptr;
    engine::Retained<engine::Node> listener;
    int lobbyAnswers = 0;
};

// Courses open one after the other and each row takes the last play type where it has it open:
// the first course in hardcore with its reward tripled, the second in basic, the last two locked.
TEST_F(GolfStart, RowsShowTheirLockTheirTypesAndTheirLines) {
    g->GolfCourseOpen = 1;
    const int open[4] = {2, 0, 0, 0};
    std::copy(std::begin(open), std::end(open), g->GolfTypeOpen);
    g->GolfPlayType = Golf::kHardcore;
    g->GolfRewards[105] = {105, 1002, 20};
    g->GolfRewards[205] = {205, 1002, 10};
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    struct Row {
        int type;
        bool locked;
        const char* cost;
        const char* reward;
        bool lamps[3];
    } rows[] = {
        {2, false, "1", "X60", {true, true, true}},
        {0, false, "2", "X10", {true, false, false}},
        {0, true, "3", "X0", {true, false, false}},
        {0, true, "5", "X0", {true, false, false}},
    };
    const char* on[3] = {"Image_Bon", "Image_Pon", "Image_Hon"};
    const char* off[3] = {"Image_Boff", "Image_Poff", "Image_Hoff"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const CPopupGolfStart::Row& row = popup->GetRow(k);
        EXPECT_EQ(popup->GetRowType(k), rows[k].type);
        EXPECT_EQ(row.lock->isVisible(), rows[k].locked);
        EXPECT_EQ(Text(row.cost), rows[k].cost);
        EXPECT_EQ(Text(row.reward), rows[k].reward);
        EXPECT_EQ(Text(row.tries), rows[k].type == 2 ? "0" : CBasicUtil::GetLangText(2188));
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(row.go[t]->isVisible(), t == rows[k].type) << t;
            EXPECT_EQ(row.node->childByName(on[t])->isVisible(), rows[k].lamps[t]) << t;
            EXPECT_EQ(row.node->childByName(off[t])->isVisible(), !rows[k].lamps[t]) << t;
        }
        EXPECT_EQ(Text(row.price[rows[k].type]), rows[k].cost);
    }
    // A locked row's button does nothing, and says nothing.
    g->SetHoldItem(1141, 10);
    g->NetKind = 0;
    TapOn(popup->GetRow(2).go[0]);
    EXPECT_EQ(g->NetKind, 0);
    EXPECT_EQ(popup->childByTag(CPopupStoreMain::kTag), nullptr);
    Frames(0.05);
    EXPECT_EQ(popup->GetTicketLabel()->text(), "10");
}

// The start reads what the signed-in player opened in an earlier game from the device; what another
// player opened in this game is not theirs.
TEST_F(GolfStart, OpensKeptOnTheDeviceAreTheSignedInPlayersOwn) {
    const int kept[4] = {1, 1, 0, 0};
    CGlobalCore::Save_GolfOpen("g-sam", 2, kept);
    g->PlayerID = "g-ann";
    g->LoadGolfOpen();
    g->GolfCourseOpen = 3;
    std::fill(std::begin(g->GolfTypeOpen), std::end(g->GolfTypeOpen), 2);
    g->PlayerID = "g-sam";
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(g->GolfCourseOpen, 2);
    EXPECT_EQ(std::vector<int>(std::begin(g->GolfTypeOpen), std::end(g->GolfTypeOpen)),
              (std::vector<int>{1, 1, 0, 0}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(popup->GetRow(k).lock->isVisible(), k > 2) << k;
}

// A type button switches every row that has it open and leaves the others; the play type is
// written at once.
TEST_F(GolfStart, ATypeButtonSwitchesTheRowsThatHaveItOpen) {
    g->GolfCourseOpen = 3;
    const int open[4] = {1, 0, 2, 0};
    std::copy(std::begin(open), std::end(open), g->GolfTypeOpen);
    g->GolfPlayType = Golf::kBasic;
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    TapOn(popup->GetTypeButton(Golf::kPro));
    EXPECT_EQ(g->GolfPlayType, Golf::kPro);
    const int pro[4] = {1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(popup->GetRowType(k), pro[k]) << k;
    EXPECT_EQ(Text(popup->GetRow(0).tries), "3");
    EXPECT_EQ(Text(popup->GetRow(2).tries), "9");
    TapOn(popup->GetTypeButton(Golf::kHardcore));
    const int hard[4] = {1, 0, 2, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(popup->GetRowType(k), hard[k]) << k;
}

// The third course on pro with exactly its 3 tickets starts: its continues, the tickets and trips
// counted, the tickets asked of the server, and the scene of golf with its items due.
TEST_F(GolfStart, ACourseWithExactlyItsTicketsStartsAndLeadsIntoGolf) {
    g->GolfCourseOpen = 2;
    const int open[4] = {2, 2, 1, 0};
    std::copy(std::begin(open), std::end(open), g->GolfTypeOpen);
    g->GolfPlayType = Golf::kPro;
    g->SetHoldItem(1141, 3);
    g->GolfHole = 3;
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->GetRow(2).tries), "9");
    const int used = g->TicketsUsed;
    const int trips = g->RecordFishery5;
    TapOn(popup->GetRow(2).go[Golf::kPro]);
    EXPECT_EQ(g->GolfCourse, 2);
    EXPECT_EQ(g->PlayMode, 2);
    EXPECT_EQ(g->GolfPlayType, Golf::kPro);
    EXPECT_EQ(g->GolfWeatherKind, 0);
    EXPECT_EQ(g->GolfContinues, 8);
    EXPECT_EQ(g->TicketsUsed, used + 3);
    EXPECT_EQ(g->RecordFishery5, trips + 1);
    ASSERT_EQ(g->NetItems.size(), 1u);
    EXPECT_EQ(g->NetItems[0].op, 2);
    EXPECT_EQ(g->NetItems[0].itemid, 1141);
    EXPECT_EQ(g->NetItems[0].count, 3);
    EXPECT_EQ(g->NetKind, 102);
    EXPECT_EQ(g->GetHoldItem(1141), 3);
    for (int i = 0; i < 30 && g->GameState != 7; ++i) Frames(0.1);
    EXPECT_EQ(g->GameState, 7);
    EXPECT_EQ(g->GolfItemPending, 1);
    EXPECT_EQ(g->GolfHole, 0);
    tick();
    EXPECT_NE(dynamic_cast<CGameGolf*>(Top()), nullptr);
}

// The fourth course with 4 of its 5 tickets: the store opens on its first tab, the choice already
// written; closing the store makes the popup usable again.
TEST_F(GolfStart, TooFewTicketsOpenTheStoreWithTheChoiceWritten) {
    g->GolfCourseOpen = 3;
    g->SetHoldItem(1141, 4);
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    TapOn(popup->GetRow(3).go[0]);
    auto* store = dynamic_cast<CPopupStoreMain*>(popup->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetOpenerName(), "PopupGolfStartNoti");
    EXPECT_EQ(store->GetOpenerId(), 75);
    EXPECT_EQ(g->StoreTab, 0);
    EXPECT_EQ(g->StoreJump, -1);
    EXPECT_EQ(g->GolfCourse, 3);
    EXPECT_EQ(g->PlayMode, 3);
    EXPECT_NE(g->NetKind, 102);
    EXPECT_EQ(popup->IsBusy(), 1);
    store->CloseBoing();
    Frames(0.3);
    EXPECT_EQ(popup->IsBusy(), 0);
    // The ticket bar's own button opens the store the same way.
    TapOn(popup->GetStoreButton());
    ASSERT_NE(popup->childByTag(CPopupStoreMain::kTag), nullptr);
}

// A course the table could not fill with five playable holes does not start.
TEST_F(GolfStart, ACourseWithoutFivePlayableHolesDoesNotStart) {
    g->SetHoldItem(1141, 5);
    g->GolfLevels[0].at(3).Targets.clear();
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    g->NetKind = 0;
    const int used = g->TicketsUsed;
    TapOn(popup->GetRow(0).go[0]);
    EXPECT_EQ(g->NetKind, 0);
    EXPECT_EQ(g->TicketsUsed, used);
    EXPECT_TRUE(logContains("course 1 has no five playable holes"));
}

// The cross and the back key close it with "1" to the lobby; the back key not during a tutorial.
TEST_F(GolfStart, TheCrossAndTheBackKeyCloseIt) {
    CPopupGolfStart* popup = Open();
    ASSERT_NE(popup, nullptr);
    g->TutoKind = 1;
    key(engine::KeyCode::Back);
    Frames(0.3);
    EXPECT_NE(host->childByTag(CPopupGolfStart::kTag), nullptr);
    g->TutoKind = 0;
    key(engine::KeyCode::Back);
    Frames(0.3);
    EXPECT_EQ(host->childByTag(CPopupGolfStart::kTag), nullptr);
    EXPECT_EQ(lobbyAnswers, 1);
    popup = Open();
    TapOn(popup->GetExitButton());
    Frames(0.3);
    EXPECT_EQ(lobbyAnswers, 2);
}

}  // namespace
}  // namespace play_test
