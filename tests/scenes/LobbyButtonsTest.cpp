/*
 * Taps the lobby's buttons and presses the back key, then checks which popup, request, banner call
 * and shared setting each one leads to. The main test walks a table row by row beside the lobby's
 * own button list, loading the lobby again for each row so that nothing stays open from the last.
 * The other tests follow one action further in time: a popup closing, a request ending, the
 * columns sliding. The busy flag and the popup tags are the common evidence, since an open popup
 * or a running request must keep further input from starting anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"
#include "scenes/CLobby.h"
#include "scenes/CPopupGameExit.h"
#include "tests/scenes/LobbyFixture.h"

namespace lobby_test {
namespace {

using LobbyButtons = LobbyFixture;

// What each button does, in the order of the lobby's button list.
struct ButtonCase {
    // A row is a full expectation, not a list of extras: a null popup, a tag of 0 or a request of
    // 0 means that none may appear. Fishing kind and store tab are different, as -1 there skips
    // the check. The dim is compared only when a popup opens.
    const char* path;   // below the button layer
    int panel;          // the side column that must be in: 0 or 1
    const char* popup;  // the class that opens, or null
    int tag;
    bool bannerHidden;
    int request;      // the job it starts, 0 none
    int fishingKind;  // -1: not written
    int storeTab;     // -1: not checked
    float alpha;      // the popup's dim
};

// The place in this table is also the index passed to GetButton, so the order must match the
// lobby's list. A new button needs its row at the same place, not just somewhere in the table.
const ButtonCase kButtons[] = {
    {"Btn_Stfishing", 0, "CPopupSelCatch", 10094, true, 0, 0, -1, 180},
    {"Btn_myfishing", 0, "CPopupSelCatch", 10094, true, 0, 1, -1, 180},
    {"Btn_prfishing", 0, "CPopupSelCatch", 10094, true, 0, 2, -1, 180},
    {"Btn_elfishing", 0, "CPopupSelCatch", 10094, true, 0, 3, -1, 180},
    {"Btn_trapfishing", 0, nullptr, 0, true, 26, 4, -1, 180},
    {"Btn_BBfishing", 0, "CPopupSelBomb", 10099, true, 0, 5, -1, 180},
    {"Btn_SPfishing", 0, nullptr, 0, false, 0, 6, -1, 180},
    {"Btn_Golf", 0, "CPopupGolfStart", 10083, true, 0, 7, -1, 180},
    {"Btn_Reefstorm", 0, "CPopupSelAttack", 10089, true, 0, 8, -1, 180},
    {"Panel_1/Btn_roul", 0, nullptr, 0, false, 21, -1, -1, 180},
    {"Panel_1/Btn_Aqua", 0, nullptr, 0, false, 0, -1, -1, 180},
    {"Panel_1/Btn_Store", 0, "CPopupSelStore", 10021, true, 0, -1, 0, 0},
    {"Panel_2/Btn_QNA", 1, "CPopupCS", 10004, false, 0, -1, -1, 180},
    {"Panel_2/Btn_Cou", 1, nullptr, 0, false, 0, -1, -1, 180},
    {"Panel_2/Btn_Mail", 1, "CPopupPost", 10014, false, 0, -1, -1, 180},
    {"Panel_2/Btn_Cal", 1, "CPopupAttend", 10012, true, 0, -1, -1, 180},
    {"Panel_2/Btn_Set", 1, "CPopupGameOption", 10003, false, 0, -1, -1, 180},
    {"Panel_1/Btn_Quest", 0, "CPopupQuest", 10015, true, 0, -1, -1, 180},
    {"Panel_2/Btn_Rank", 1, "CPopupTouchRank", 10087, true, 0, -1, -1, 180},
    {"Btn_add", 0, "CPopupAdReward", 10053, true, 0, -1, -1, 180},
    {"Panel_1/Btn_Friend", 0, "CPopupFriendMain", 10059, true, 0, -1, -1, 180},
    {"Btn_cafe", 0, nullptr, 0, false, 0, -1, -1, 180},
    {"Image_shrimpbar/Btn_shrimp", 0, "CPopupStoreMain", 10022, true, 0, -1, 0, 180},
    {"Image_goldbar/Btn_gold", 0, "CPopupStoreMain", 10022, true, 0, -1, 3, 180},
    {"Image_ticketbar/Btn_ticket", 0, "CPopupStoreMain", 10022, true, 0, -1, 1, 180},
    {"Image_Pearlbar/Btn_Pearl", 0, "CPopupStoreMain", 10022, true, 0, -1, 2, 180},
    {"Btn_panel1", 0, nullptr, 0, false, 0, -1, -1, 180},
    {"Btn_panel2", 1, nullptr, 0, false, 0, -1, -1, 180},
    {"Btn_LV", 0, "CPopupInven", 10017, true, 0, -1, -1, 180},
    {"Btn_back", 0, "CPopupGameExit", 10000, false, 0, -1, -1, 180},
};

TEST_F(LobbyButtons, EachButtonOpensWhatItShould) {
    // Stops the build when the lobby gains or loses a button without a row here; the order is
    // checked while the test runs.
    static_assert(sizeof kButtons / sizeof kButtons[0] == CLobby::kButtonCount);
    platform::Settings::instance().set("CommunityUrl", "https://community.example/lobby");
    for (int i = 0; i < CLobby::kButtonCount; ++i) {
        const ButtonCase& c = kButtons[i];
        SCOPED_TRACE(c.path);
        // 21 and 26 are the requests the table expects. With Running as their job they are still
        // under way after the tap, so the network layer can be found and the busy flag is still 1.
        for (int code : {21, 26}) CNetworkLayer::SetJob(code, &Running);
        g->LobbyPanel = c.panel;
        // These start at values the buttons should overwrite. The jump of 5 must become -1 for the
        // main store, and the page of 3 must become 0 for the ranking; a button that writes
        // nothing is therefore noticed.
        g->FishingKind = -1;
        g->StoreTab = -1;
        g->StoreJump = 5;
        g->AttendFromButton = 0;
        g->TouchRankPage = 3;
        const int trips = g->RecordFishery5;
        Loaded();
        // Empties the list of ad calls, and the next line the recorded Java calls, so that those
        // made while the lobby loaded are not taken for the button's.
        AdCalls();
        javaSide().clear();
        // The button of this row sits at this place of the list.
        engine::Node* button = Btn(c.path);
        // Compares the very node, not a name, so two swapped entries fail here before the tap can
        // confuse the results.
        ASSERT_EQ(static_cast<engine::Node*>(lobby->GetButton(i)), button);

        TapOn(button);
        std::vector<std::string> calls = AdCalls();
        // Checked both ways: a button whose row says false must not hide the banner.
        EXPECT_EQ(Has(calls, "hide bannerad"), c.bannerHidden);
        if (c.fishingKind >= 0) {
            EXPECT_EQ(g->FishingKind, c.fishingKind);
        }
        if (c.storeTab >= 0) {
            EXPECT_EQ(g->StoreTab, c.storeTab);
        }
        if (c.tag == 10022) {
            EXPECT_EQ(g->StoreJump, -1);
        }
        // Stays empty for a row without a popup, so an unexpected one fails as well as a missing
        // or a second one.
        std::vector<int> expected;
        if (c.tag) expected.push_back(c.tag);
        EXPECT_EQ(PopupTags(), expected);
        if (c.popup) {
            // Found by tag first, then checked by class name, since a wrong popup could carry the
            // right tag.
            auto* popup = dynamic_cast<CPopupFrame*>(lobby->childByTag(c.tag));
            ASSERT_NE(popup, nullptr);
            EXPECT_STREQ(popup->typeName(), c.popup);
            EXPECT_EQ(popup->GetOpenerName(), "LobbyNoti");
            EXPECT_EQ(popup->GetOpenerId(), 2);
            EXPECT_EQ(popup->GetPopupTag(), c.tag);
            EXPECT_EQ(popup->fill().a, c.alpha);
            EXPECT_EQ(popup->zOrder(), 10000);
            EXPECT_EQ(lobby->IsBusy(), 1);
            EXPECT_FALSE(lobby->Paused().Empty());
        }
        if (c.request) {
            ASSERT_NE(Layer(), nullptr);
            EXPECT_EQ(g->NetKind, c.request);
            EXPECT_EQ(lobby->IsBusy(), 1);
        } else {
            EXPECT_EQ(Layer(), nullptr);
        }
        // A button that opens nothing and requests nothing must leave the lobby free, or the next
        // tap would be refused.
        if (c.popup == nullptr && c.request == 0) {
            EXPECT_EQ(lobby->IsBusy(), 0);
        }
        const std::string name = c.path;
        if (name == "Btn_trapfishing") {
            // Counted against the value saved before the tap. It goes up at the tap itself, while
            // the request is still running.
            EXPECT_EQ(g->RecordFishery5, trips + 1);
        }
        if (name == "Panel_1/Btn_roul") {
            // The draw is described in shared data; both values must be in place by the time the
            // request is under way.
            EXPECT_EQ(g->BoxKey, "roulette");
            EXPECT_EQ(g->BoxDrawCount, 1);
        }
        if (name == "Panel_2/Btn_Cal") {
            EXPECT_EQ(g->AttendFromButton, 1);
        }
        if (name == "Panel_2/Btn_Rank") {
            EXPECT_EQ(g->TouchRankPage, 0);
        }
        if (name == "Btn_cafe") {
            auto urls = javaSide().callsOf(platform::kOpenUrl);
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_EQ(urls[0].args.at(0), "https://community.example/lobby");
        }
    }
}

TEST_F(LobbyButtons, APopupTakesTheTouchesAndItsCloseFreesTheLobby) {
    Loaded();
    TapOn(Btn("Btn_LV"));
    advance(0.3);
    ASSERT_EQ(PopupTags(), std::vector<int>{10017});
    // Aims at the place of a button covered by the popup. The same tap is repeated after the close
    // and works then, which shows that it was the popup that held it back and not a dead button.
    TapOn(Btn("Btn_Golf"));  // under the popup
    EXPECT_EQ(PopupTags(), std::vector<int>{10017});
    CloseByCross(10017);
    EXPECT_TRUE(PopupTags().empty());
    EXPECT_EQ(lobby->IsBusy(), 0);
    EXPECT_TRUE(lobby->Paused().Empty());
    TapOn(Btn("Btn_Golf"));
    EXPECT_EQ(PopupTags(), std::vector<int>{10083});
}

// No Running job is set here, so the request can finish within the 1.5 s. Its layer must then be
// gone and the roulette open in its place.
TEST_F(LobbyButtons, TheRoulettesDrawOpensThePremiumRoulette) {
    Loaded();
    TapOn(Btn("Panel_1/Btn_roul"));
    advance(1.5);
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_EQ(PopupTags(), std::vector<int>{10009});
}

// The back key closes the premium roulette and does nothing more: the lobby under it does not
// take the same key for its quit question.
TEST_F(LobbyButtons, TheBackKeyClosesThePremiumRouletteAlone) {
    Loaded();
    TapOn(Btn("Panel_1/Btn_roul"));
    advance(1.5);
    ASSERT_EQ(PopupTags(), std::vector<int>{10009});
    key(engine::KeyCode::Back);
    advance(0.5);
    EXPECT_TRUE(PopupTags().empty());
    // Had the lobby taken the same key, its quit popup would be open and the flag would still be
    // 1.
    EXPECT_EQ(lobby->IsBusy(), 0);
    // The next back key is the lobby's own.
    key(engine::KeyCode::Back);
    advance(0.5);
    EXPECT_EQ(PopupTags(), std::vector<int>{10000});
}

TEST_F(LobbyButtons, TrapFishingChangesToItsScene) {
    Loaded();
    TapOn(Btn("Btn_trapfishing"));
    // The trap button starts a request first and the scene changes after it, so the wait has to
    // cover both.
    advance(1.5);
    EXPECT_EQ(g->GameState, 4);
}

// The columns travel 80 units. The switches change places at the tap, before the slide has moved
// anything; the positions are checked once halfway and once at rest.
TEST_F(LobbyButtons, ThePanelSwitchSlidesTheColumnsAndASecondTapFindsItHidden) {
    Loaded();
    TapOn(Btn("Btn_panel1"));
    EXPECT_FALSE(Btn("Btn_panel1")->isVisible());
    EXPECT_TRUE(Btn("Btn_panel2")->isVisible());
    advance(0.05);
    // At 0.05 s the column must lie strictly between 0 and -80, which rules out a jump straight to
    // the end. After 0.15 s in all it has arrived.
    EXPECT_LT(Btn("Panel_1")->position().x, 0);
    EXPECT_GT(Btn("Panel_1")->position().x, -80);
    advance(0.1);
    EXPECT_EQ(Btn("Panel_1")->position(), engine::Vec2(-80, 67));
    EXPECT_EQ(Btn("Panel_2")->position(), engine::Vec2(0, 67));
    // The first switch is hidden now: a tap where it was reaches the second, which sits there.
    TapOn(Btn("Btn_panel2"));
    advance(0.15);
    EXPECT_TRUE(Btn("Btn_panel1")->isVisible());
    EXPECT_FALSE(Btn("Btn_panel2")->isVisible());
    EXPECT_EQ(Btn("Panel_1")->position(), engine::Vec2(0, 67));
    EXPECT_EQ(Btn("Panel_2")->position(), engine::Vec2(-80, 67));
}

TEST_F(LobbyButtons, TheBackKeyOffersToQuitUnlessBusyOrInATutorial) {
    Loaded();
    key(engine::KeyCode::Back);
    ASSERT_EQ(PopupTags(), std::vector<int>{CPopupGameExit::kTag});
    EXPECT_EQ(lobby->IsBusy(), 1);
    key(engine::KeyCode::Backspace);  // busy: the popup's own rule closes it, no second one
    advance(0.3);
    EXPECT_TRUE(PopupTags().empty());
    EXPECT_EQ(lobby->IsBusy(), 0);  // the exit popup called back
    EXPECT_TRUE(lobby->Paused().Empty());

    // Keeps the roulette's request from ending, so the lobby is busy without any popup to take the
    // key. Nothing may open.
    CNetworkLayer::SetJob(21, &Running);
    TapOn(Btn("Panel_1/Btn_roul"));
    key(engine::KeyCode::Back);
    EXPECT_TRUE(PopupTags().empty());

    // The kind is set before the lobby is loaded again. The fresh lobby has no request under way,
    // so the tutorial alone is what keeps the quit question away.
    g->TutoKind = 3;
    Loaded();
    key(engine::KeyCode::Back);
    EXPECT_TRUE(PopupTags().empty());
}

TEST_F(LobbyButtons, TheBannerRuleOfTheOpeners) {
    Loaded();
    // Ads removed: the store leaves the banner alone; the tutorial's skip question hides it anyway.
    g->AdFree = 1;
    // Drops the calls made so far, so that the next check sees only what opening the store adds.
    AdCalls();
    lobby->Pop_Store(2);
    EXPECT_FALSE(Has(AdCalls(), "hide bannerad"));
    EXPECT_EQ(g->StoreTab, 2);
    // Removing the popup directly bypasses its own closing, so ClosePopup is called by hand to
    // free the lobby for the next opener.
    lobby->removeChildByTag(10022, true);
    lobby->ClosePopup();
    lobby->Pop_TutoSkip(1);
    EXPECT_TRUE(Has(AdCalls(), "hide bannerad"));
    // The argument is kept as the tutorial kind; the result popup in the last row below relies on
    // it.
    EXPECT_EQ(g->TutoKind, 1);
    EXPECT_NE(lobby->childByTag(10033), nullptr);
    lobby->removeChildByTag(10033, true);
    lobby->ClosePopup();
    // The openers (chapter 1 still set, for the result's page) the lobby's own buttons never reach.
    struct Case {
        // A pointer to member function, so openers without a button can be called from one loop.
        void (CLobby::*open)();
        int tag;
    } cases[] = {{&CLobby::Pop_GiftRank, 10070},
                 {&CLobby::Pop_OldTouchRank, 10088},
                 {&CLobby::Pop_Preparing, 10027},
                 {&CLobby::Pop_TutoResult, 10032}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        (lobby->*c.open)();
        // The list must hold this tag alone, which also proves that the popup of the previous row
        // is gone.
        EXPECT_EQ(PopupTags(), std::vector<int>{c.tag});
        lobby->removeChildByTag(c.tag, true);
        lobby->ClosePopup();
    }
}

}  // namespace
}  // namespace lobby_test
