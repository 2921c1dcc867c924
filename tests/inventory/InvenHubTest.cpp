// The inventory hub and the page of records against the local server: what the hub shows, its
// three doors and the children they open, its busy rule for the back key, its result by game
// state, and the records' column; the lobby's level button into the bag and on into the fish book.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "inventory/CPopupFishBook.h"
#include "inventory/CPopupInfoDetail.h"
#include "inventory/CPopupInven.h"
#include "inventory/CPopupInvenList.h"
#include "scenes/CLobby.h"
#include "social/CPopupGPShop.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

// Opens the inventory hub over a test opener, and once from the real lobby, and follows the chain
// of popups: the hub opens a child, turns busy, and is freed when the child closes and answers.
// Busy holds off the back key but not the cross, so the tests differ in which of the two they use.
// Shared fields of G() carry the choices between screens and are set to other values beforehand
// where a test must see them reset. The page of records is also opened by itself to check its rows
// and layout.
class InvenHub : public InvenFixture {
protected:
    // Read by the base set-up before the start-up requests. The 640 of item 1061 is the figure the
    // hub must show as its points.
    std::vector<Holding> PlayerItems() override { return {{1061, 640}}; }

    // Finds the cross by name under the child's base, so it works for any popup frame with that
    // button. The waits let the opening finish before the tap and the closing after it. The child
    // has left its parent by then, so callers look it up by tag and no longer use the old pointer.
    void CloseChild(CPopupFrame* child) {
        ASSERT_NE(child, nullptr);
        run(0.3);
        Tap(find(child->GetBase(), "Btn_exit"));
        run(0.3);
    }
};

TEST_F(InvenHub, ItShowsTheNicknameInItsLanguagesFontAndThePoints) {
    struct Case {
        int nickLanguage;
        const char* font;
    } cases[] = {{0, "BareunDotumPro3.ttf"}, {2, "Prototype.ttf"}, {3, "togoshi.ttf"}, {4, "bb3900.TTF"},
                 {9, "BareunDotumPro3.ttf"}};  // any other index keeps the layout's font
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickLanguage);
        G()->NickLanguage = c.nickLanguage;
        // Set to 3 in each round so that the reset to 0 by the hub's opening can be seen.
        G()->InvenKind = 3;
        auto* hub = Open<CPopupInven>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->GetNickLabel(), nullptr);
        EXPECT_EQ(hub->GetNickLabel()->text(), "Marlowe");
        EXPECT_EQ(hub->GetNickLabel()->font(), c.font);
        EXPECT_EQ(hub->GetPointsLabel()->text(), "640");
        EXPECT_EQ(G()->InvenKind, 0);
        hub->removeFromParent(true);
    }
}

// The three doors are tried in turn on one hub, so each round also needs the round before to have
// freed it.
TEST_F(InvenHub, EachDoorOpensItsPageOverTheBagUndimmedAndItsCloseFreesTheBag) {
    auto* hub = Open<CPopupInven>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->IsBusy(), 1);  // from its opening until a child answers
    struct Case {
        engine::Button* door;
        int tag;
    } cases[] = {{hub->GetListButton(), CPopupInvenList::kTag},
                 {hub->GetFishButton(), CPopupFishBook::kTag},
                 {hub->GetViewButton(), CPopupInfoDetail::kTag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A value other than 0, so that the fish door's return to the first book can be told from
        // a field left alone.
        G()->FishBookSel = 4;
        Tap(c.door);
        auto* child = dynamic_cast<CPopupFrame*>(hub->childByTag(c.tag));
        ASSERT_NE(child, nullptr);
        // The name and id tell the child whom to answer; with others the hub would stay busy after
        // the close.
        EXPECT_EQ(child->GetOpenerName(), CPopupInven::kNotiName);
        EXPECT_EQ(child->GetOpenerId(), CPopupInven::kOpenerId);
        // Alpha 0, because the hub already stands on its own dimmed layer and a second one would
        // darken the screen further.
        EXPECT_EQ(child->fill().a, 0);
        EXPECT_EQ(child->zOrder(), CPopupFrame::kPopupZ);
        EXPECT_EQ(hub->IsBusy(), 1);
        EXPECT_FALSE(hub->Paused().Empty());
        if (c.tag == CPopupInvenList::kTag) {
            EXPECT_EQ(G()->InvenKind, 2);
        }
        if (c.tag == CPopupFishBook::kTag) {
            EXPECT_EQ(G()->FishBookSel, 0);
        }
        CloseChild(child);
        EXPECT_EQ(hub->childByTag(c.tag), nullptr);
        EXPECT_EQ(hub->IsBusy(), 0);
        EXPECT_TRUE(hub->Paused().Empty());
    }
    // The children's answers stop at the hub. Its own opener hears nothing until the hub itself
    // closes, and then a single "1".
    EXPECT_TRUE(opener->posts.empty());
    Tap(hub->GetExitButton());
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupInven::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

// The GP exchange has no door of its own in the bag; its member still opens it as a child.
TEST_F(InvenHub, TheGPExchangeOpensOverTheBagAndItsCloseFreesTheBag) {
    auto* hub = Open<CPopupInven>();
    ASSERT_NE(hub, nullptr);
    run(0.3);
    hub->Pop_GPShop();
    auto* child = dynamic_cast<CPopupFrame*>(hub->childByTag(CPopupGPShop::kTag));
    ASSERT_NE(child, nullptr);
    EXPECT_STREQ(child->typeName(), "CPopupGPShop");
    EXPECT_EQ(child->GetOpenerName(), CPopupInven::kNotiName);
    EXPECT_EQ(child->GetOpenerId(), CPopupInven::kOpenerId);
    EXPECT_EQ(hub->IsBusy(), 1);
    CloseChild(child);
    EXPECT_EQ(hub->childByTag(CPopupGPShop::kTag), nullptr);
    EXPECT_EQ(hub->IsBusy(), 0);
}

// The hub is busy from its opening and only a child's answer frees it, so the visit to the records
// is what lets the back key work later on.
TEST_F(InvenHub, TheBackKeyWaitsForAChildsAnswerAndNeverActsInATutorial) {
    auto* hub = Open<CPopupInven>();
    ASSERT_NE(hub, nullptr);
    key(engine::KeyCode::Back);  // right after it opened: busy
    run(0.3);
    ASSERT_NE(opener->childByTag(CPopupInven::kTag), nullptr);

    Tap(hub->GetViewButton());
    auto* records = Child<CPopupInfoDetail>(hub);
    ASSERT_NE(records, nullptr);
    run(0.3);
    key(engine::KeyCode::Back);  // the records close; the bag, busy until their "1", stays
    run(0.3);
    EXPECT_EQ(Child<CPopupInfoDetail>(hub), nullptr);
    ASSERT_NE(opener->childByTag(CPopupInven::kTag), nullptr);
    EXPECT_EQ(hub->IsBusy(), 0);

    // The hub is no longer busy here, so the tutorial kind alone must stop the key. Back at 0, the
    // same key closes the hub.
    G()->TutoKind = 5;
    key(engine::KeyCode::Back);
    run(0.3);
    ASSERT_NE(opener->childByTag(CPopupInven::kTag), nullptr);
    G()->TutoKind = 0;
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupInven::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

// The hub's answer depends on the game state: 2 gives "3", while the states 1 and 6 give the plain
// "1".
TEST_F(InvenHub, OverACatchRunTheBagAnswersThree) {
    struct Case {
        int state;
        const char* result;
    } cases[] = {{2, "3"}, {1, "1"}, {6, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The opener lives through all rounds, so its earlier posts are dropped to leave one
        // answer to compare.
        opener->posts.clear();
        G()->GameState = static_cast<short>(c.state);
        auto* hub = Open<CPopupInven>();
        ASSERT_NE(hub, nullptr);
        // No child was opened, so the hub is still busy; the cross closes it all the same, where
        // the back key would be ignored.
        Tap(hub->GetExitButton());
        run(0.3);
        EXPECT_EQ(opener->posts, std::vector<std::string>{c.result});
    }
}

// Steps count from 0, so with a TutoStepMax of 2 the last page is step 1. The cross is ignored on
// step 0; on step 1 it moves the phase from 2 to 3, turns the tutorial off and closes the hub.
TEST_F(InvenHub, ChapterOnesLastPageEndsOnTheCrossWhenItsPagesAreShown) {
    G()->TutoKind = 1;
    G()->TutoPhase = 2;
    auto* hub = Open<CPopupInven>();
    ASSERT_NE(hub, nullptr);
    hub->Pop_Tutorial();  // nothing in the game shows them
    ASSERT_TRUE(hub->GetTutorial().IsUp());
    G()->TutoOn = 1;
    EXPECT_EQ(G()->TutoStepMax, 2);
    Tap(hub->GetExitButton());  // not yet on the last page
    EXPECT_NE(opener->childByTag(CPopupInven::kTag), nullptr);
    Tap(hub->GetTutorial().NextButton());
    EXPECT_EQ(G()->TutoStep, 1);
    Tap(hub->GetExitButton());
    run(0.3);
    EXPECT_EQ(G()->TutoPhase, 3);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(opener->childByTag(CPopupInven::kTag), nullptr);
}

TEST_F(InvenHub, TheRecordsStandInOneColumnRightOfTheWidestTitle) {
    // The values all differ, so two rows with their figures swapped would fail.
    CGlobalData* g = G();
    g->RecordGold = 123456;
    g->RecordPearl = 78;
    g->PRouletteCount = 3;
    g->TicketsUsed = 41;
    g->RecordFishery1 = 5;
    g->RecordHoldFish = 250;
    g->RecordFishery2 = 6;
    g->RecordFishery3 = 7;
    g->RecordFishery4 = 8;
    g->RecordFishery5 = 9;
    g->RecordFishery6 = 99;  // not shown
    auto* page = Open<CPopupInfoDetail>(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsBusy(), 0);
    // The rows in the order shown, which is not the order of the fields: RecordHoldFish stands
    // sixth and RecordFishery5 last. The loop below reads the table by index up to kRows, so a new
    // row on the page needs an entry here too.
    const struct {
        int title;
        const char* value;
    } rows[] = {{1488, "123456"}, {1489, "78"}, {2357, "3"}, {2358, "41"}, {2359, "5"},
                {1492, "250"},    {1494, "6"},  {1495, "7"}, {1496, "8"},  {1493, "9"}};
    float widest = 0;
    for (int i = 0; i < CPopupInfoDetail::kRows; ++i) {
        SCOPED_TRACE(i);
        engine::Label* title = page->GetTitle(i);
        engine::Label* value = page->GetValue(i);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(title->text(), Text(rows[i].title));
        EXPECT_EQ(value->text(), rows[i].value);
        // Rows go down by 25 from 287: the second is at 262 and the tenth at 62.
        EXPECT_EQ(title->position(), engine::Vec2(30, 287 - 25.0f * i));
        EXPECT_EQ(value->position().y, title->position().y);
        EXPECT_EQ(value->position().x, page->GetValueColumn());
        widest = std::max(widest, title->size().width);
    }
    // Titles start at x = 30, so the column leaves 20 after the widest one: a title 200 wide ends
    // at 230 and the values stand at 250.
    EXPECT_EQ(page->GetValueColumn(), widest + 50);
    // The column clears every title.
    for (int i = 0; i < CPopupInfoDetail::kRows; ++i)
        EXPECT_LT(page->GetTitle(i)->position().x + page->GetTitle(i)->size().width, page->GetValueColumn());
    Tap(page->GetExitButton());
    run(0.3);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

TEST_F(InvenHub, FromTheLobbyThePlayerOpensTheBagAndTheFishBook) {
    G()->AttendState = 4;
    G()->FirstGiftState = 0;
    G()->NoticeShow = 0;
    CLobby* lobby = CLobby::createScene(scene.get());
    ASSERT_NE(lobby, nullptr);
    // At rest means all three: nothing holds the lobby busy, its wiring is done, and no request is
    // out on it. The same check at the end shows that closing the bag gave the lobby back.
    auto idle = [&] {
        return lobby->IsBusy() == 0 && lobby->IsWired() == 1 && lobby->childByTag(CNetworkLayer::kTag) == nullptr;
    };
    ASSERT_TRUE(runUntil(idle, 20));
    Tap(find(lobby->GetButtonRoot(), "Btn_LV"));
    auto* hub = Child<CPopupInven>(lobby);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetOpenerName(), CLobby::kNotiName);
    EXPECT_EQ(hub->GetOpenerId(), CLobby::kOpenerId);
    run(0.5);
    Tap(hub->GetFishButton());
    auto* book = Child<CPopupFishBook>(hub);
    ASSERT_NE(book, nullptr);
    run(0.5);
    EXPECT_TRUE(book->GetSlot(0).node->isShown());
    // Closed from the inside out, book before bag, since each popup is a child of the one below it
    // and frees it by its answer.
    Tap(book->GetExitButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupFishBook>(hub), nullptr);
    Tap(hub->GetExitButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupInven>(lobby), nullptr);
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace inventory_test
