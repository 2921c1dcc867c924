// The tutorial's popups against the local server: the question of each kind of chapter (taken with
// the reward, taken with a save, taken at once, declined by its button or by any key, left through
// the confirmation), the keys held back while a job runs or while the confirmation stands over the
// question, the completion, and the pager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "inventory/CPopupTutoExit.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "inventory/CPopupTutorial.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

// Each test raises a popup over opener, answers it with taps or keys, and reads the outcome in two
// places: the tutorial state in G() and the list of posts that opener received. SavedDone adds the
// server's view where a request is expected.
class TutorialPopups : public InvenFixture {
protected:
    // Phase 7 and TutoOn 1 are set because an answered chapter ends with both at 0, so a popup
    // that forgets the reset is noticed. Clearing the posts lets a test compare the list with
    // exactly one "1", even when Ask runs several times in a loop.
    CPopupTutoSkip* Ask(int chapter) {
        G()->TutoKind = chapter;
        G()->TutoPhase = 7;
        G()->TutoOn = 1;
        opener->posts.clear();
        return Open<CPopupTutoSkip>(180, 2);
    }
    // Asks opener by tag instead of using the popup's pointer, so it may be called after the popup
    // has been removed.
    bool Gone(int tag) { return opener->childByTag(tag) == nullptr; }
    // The server's "tutorial" object holds the chapter as done.
    bool SavedDone(int chapter) {
        Json::Value account;
        // Reads the account from the server and not from G(), so a true result shows that the save
        // arrived. A failed inspection counts as not saved.
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return false;
        char key[32];
        // The chapter is padded to two digits: 3 is looked up as "03_tutokind=1" and 10 as
        // "10_tutokind=1".
        std::snprintf(key, sizeof key, "%02d_tutokind=1", chapter);
        for (const Json::Value& object : account["objects"])
            if (object["name"].asString() == "tutorial") return object["data"].asString().find(key) != std::string::npos;
        return false;
    }
};

TEST_F(TutorialPopups, EachChapterHasItsLayouts) {
    // The folder depends on the popup as well as the chapter: the question of chapter 1 comes from
    // "Tutorial01_1.6", its confirmation from plain "Tutorial01".
    EXPECT_EQ(CPopupTutoSkip::Layout(1), "Tutorial/Tutorial01_1.6/Tutoskip.csb");
    EXPECT_EQ(CPopupTutoSkip::Layout(2), "Tutorial/Tutorial02_1.6/Tutoskip.csb");
    EXPECT_EQ(CPopupTutoSkip::Layout(8), "Tutorial/Tutorial08/Tutoskip.csb");
    EXPECT_EQ(CPopupTutoResult::Layout(2), "Tutorial/Tutorial02_1.6/Tutoresult.csb");
    EXPECT_EQ(CPopupTutoResult::Layout(12), "Tutorial/Tutorial12/Tutoresult.csb");
    EXPECT_EQ(CPopupTutoExit::Layout(1), "Tutorial/Tutorial01/Tutocancel.csb");
    EXPECT_EQ(CPopupTutoExit::Layout(11), "Tutorial/Tutorial11/Tutocancel.csb");
    // Every chapter's three popups open.
    for (int chapter = 1; chapter <= 12; ++chapter) {
        SCOPED_TRACE(chapter);
        // createScene takes no chapter, so TutoKind has to be set before the three calls.
        G()->TutoKind = chapter;
        for (engine::Node* popup : std::vector<engine::Node*>{CPopupTutoSkip::createScene(), CPopupTutoResult::createScene(),
                                                              CPopupTutoExit::createScene()}) {
            EXPECT_NE(popup, nullptr);
        }
    }
}

TEST_F(TutorialPopups, TakingAChapterRunsItsRequestAndLeavesPhaseZero) {
    struct Case {
        int chapter;
        int request;  // 0: none
        std::vector<Holding> reward;
    } cases[] = {
        {8, 36, {{1004, 2}, {1039, 2}, {1054, 1}, {1059, 1}}},
        {3, 37, {}},
        {10, 37, {}},
        {7, 0, {}},
        {1, 0, {}},
    };
    // Chapter 8 expects request 36 and a reward, 3 and 10 expect request 37 without one, and 7 and
    // 1 expect no request, so for those two the server's save is not looked at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        std::vector<int> before;
        // Rewards are checked as differences, because the player may already hold some: 1004 must
        // rise by 2 from whatever is read here.
        for (const Holding& h : c.reward) before.push_back(Held(h.id));
        auto* question = Ask(c.chapter);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->IsBusy(), 1);
        Tap(question->GetOkButton());
        if (c.request != 0) {
            // The request has to be checked before Settle, which waits for the popup's job to end.
            ASSERT_NE(question->childByTag(CNetworkLayer::kTag), nullptr);
            EXPECT_EQ(G()->NetKind, c.request);
            ASSERT_TRUE(Settle(question));
            EXPECT_TRUE(SavedDone(c.chapter));
        }
        run(0.3);
        EXPECT_TRUE(Gone(CPopupTutoSkip::kTag));
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
        EXPECT_EQ(G()->TutoKind, c.chapter);  // the screen that owns phase 0 starts it
        EXPECT_EQ(G()->TutoPhase, 0);
        EXPECT_EQ(G()->TutoOn, 0);
        for (std::size_t i = 0; i < c.reward.size(); ++i)
            EXPECT_EQ(Held(c.reward[i].id), before[i] + c.reward[i].count) << c.reward[i].id;
    }
}

TEST_F(TutorialPopups, NotNowByItsButtonOrAnyKeyDeclinesTheChapter) {
    struct Case {
        bool button;
        // Looked at only when button is false, so the key in the first row has no effect.
        engine::KeyCode key;
    } cases[] = {{true, engine::KeyCode::Back}, {false, engine::KeyCode::Back}, {false, engine::KeyCode::Other},
                 {false, engine::KeyCode::Digit1}};
    // Each case takes the next chapter, 4 to 7, so a TutoSkipped entry set by one case cannot
    // satisfy the check of the next.
    int chapter = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(chapter);
        auto* question = Ask(chapter);
        ASSERT_NE(question, nullptr);
        ASSERT_EQ(question->IsBusy(), 1);  // busy or not, the key counts
        if (c.button) {
            Tap(question->GetSkipButton());
        } else {
            key(c.key);
        }
        run(0.3);
        EXPECT_TRUE(Gone(CPopupTutoSkip::kTag));
        EXPECT_EQ(G()->TutoSkipped[chapter], 1);
        // Declining clears TutoKind, whereas taking a chapter keeps it.
        EXPECT_EQ(G()->TutoKind, 0);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
        ++chapter;
    }
}

TEST_F(TutorialPopups, KeysWaitWhileTheJobRuns) {
    // Chapter 8 is used because its OK sends a request. A chapter without one, such as 7, would
    // give the keys no job to meet.
    auto* question = Ask(8);
    ASSERT_NE(question, nullptr);
    Tap(question->GetOkButton());
    ASSERT_NE(question->childByTag(CNetworkLayer::kTag), nullptr);
    key(engine::KeyCode::Back);
    key(engine::KeyCode::Other);
    frame();
    EXPECT_FALSE(Gone(CPopupTutoSkip::kTag));
    // Checked besides the popup's presence, since a key that was let through would also mark the
    // chapter as declined.
    EXPECT_EQ(G()->TutoSkipped[8], 0);
    ASSERT_TRUE(Settle(question));
    run(0.3);
    EXPECT_TRUE(Gone(CPopupTutoSkip::kTag));
    EXPECT_EQ(G()->TutoKind, 8);  // taken, not declined
    EXPECT_TRUE(SavedDone(8));
}

TEST_F(TutorialPopups, LeavingClosesTheConfirmationThenTheQuestion) {
    auto* question = Ask(5);
    ASSERT_NE(question, nullptr);
    Tap(question->GetCancelButton());
    auto* confirm = Child<CPopupTutoExit>(question);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetOpenerName(), CPopupTutoSkip::kNotiName);
    EXPECT_EQ(confirm->GetOpenerId(), CPopupTutoSkip::kOpenerId);
    run(0.3);

    // Back to the question by a key (which the question, under it, lets pass) and by its button.
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(Child<CPopupTutoExit>(question), nullptr);
    ASSERT_FALSE(Gone(CPopupTutoSkip::kTag));
    EXPECT_EQ(G()->TutoKind, 5);
    // A newly opened question reports 1 here, as other tests check. After the confirmation returns
    // it reports 0, and Cancel must work from both states.
    EXPECT_EQ(question->IsBusy(), 0);
    Tap(question->GetCancelButton());
    confirm = Child<CPopupTutoExit>(question);
    ASSERT_NE(confirm, nullptr);
    run(0.3);
    Tap(confirm->GetSkipButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupTutoExit>(question), nullptr);
    EXPECT_EQ(question->IsBusy(), 0);

    // Leaving: request 39, then both go, the confirmation first.
    Tap(question->GetCancelButton());
    confirm = Child<CPopupTutoExit>(question);
    ASSERT_NE(confirm, nullptr);
    run(0.3);
    Tap(confirm->GetOkButton());
    ASSERT_NE(confirm->childByTag(CNetworkLayer::kTag), nullptr);
    EXPECT_EQ(G()->NetKind, 39);
    key(engine::KeyCode::Back);  // not while the job runs
    frame();
    ASSERT_NE(Child<CPopupTutoExit>(question), nullptr);
    // The confirmation leaves the tree during the loop below, but GetResult is read from it
    // afterwards, so this reference keeps it alive until the test ends.
    engine::Retained<engine::Node> hold(confirm);
    ASSERT_TRUE(Settle(confirm));
    bool confirmFirst = false;
    // Steps one frame at a time to catch the moment when the confirmation is gone and the question
    // still stands. If both went in the same frame, confirmFirst would stay false. The limit of 60
    // ends the loop even if the question never closes.
    for (int i = 0; i < 60 && !Gone(CPopupTutoSkip::kTag); ++i) {
        if (Child<CPopupTutoExit>(question) == nullptr && !Gone(CPopupTutoSkip::kTag)) confirmFirst = true;
        frame();
    }
    EXPECT_TRUE(confirmFirst);
    EXPECT_TRUE(Gone(CPopupTutoSkip::kTag));
    EXPECT_EQ(confirm->GetResult(), 99);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    EXPECT_EQ(G()->TutoKind, 0);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(G()->TutoPhase, 0);
    // Leaving is not declining: TutoKind is cleared in both cases, but here the chapter is saved
    // as done and its skip mark stays 0.
    EXPECT_EQ(G()->TutoSkipped[5], 0);
    EXPECT_TRUE(SavedDone(5));
}

TEST_F(TutorialPopups, TheCompletionEndsTheChapterOnItsOkOnly) {
    G()->TutoKind = 9;
    G()->TutoOn = 1;
    auto* result = Open<CPopupTutoResult>(180, 2);
    ASSERT_NE(result, nullptr);
    // Back must neither close the completion nor end the chapter, so TutoKind is still 9 before OK
    // is tapped. The single post at the end also shows that the key sent none.
    key(engine::KeyCode::Back);
    run(0.3);
    ASSERT_FALSE(Gone(CPopupTutoResult::kTag));
    EXPECT_EQ(G()->TutoKind, 9);
    Tap(result->GetOkButton());
    run(0.3);
    EXPECT_TRUE(Gone(CPopupTutoResult::kTag));
    EXPECT_EQ(G()->TutoKind, 0);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

TEST_F(TutorialPopups, ThePagerTurnsTwoPagesAndCountsItsProgress) {
    struct Case {
        int progress;
        const char* layout;
    } cases[] = {{0, "Tutorial/TutoLayer1.csb"}, {1, "Tutorial/TutoLayer1.csb"}, {2, "Tutorial/TutoLayer2.csb"},
                 {3, "Tutorial/TutoLayer2.csb"}};
    // Two progress values share a layout: 0 and 1 give TutoLayer1, 2 and 3 give TutoLayer2.
    // TutoCheck2 is set before opening, and finishing the pages raises it by one, from 1 to 2 for
    // example, which moves on to the next layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(CPopupTutorial::Layout(c.progress), c.layout);
        opener->posts.clear();
        G()->TutoCheck2 = c.progress;
        auto* pager = Open<CPopupTutorial>(0);
        ASSERT_NE(pager, nullptr);
        EXPECT_EQ(pager->GetPage(), 0);
        Tap(pager->GetNextButton());
        EXPECT_EQ(pager->GetPage(), 1);
        EXPECT_FALSE(Gone(CPopupTutorial::kTag));
        // No time is run before the check, unlike with the other popups, so a closing animation
        // here would fail the test.
        Tap(pager->GetNextButton());  // past the last page it goes at once
        EXPECT_TRUE(Gone(CPopupTutorial::kTag));
        EXPECT_EQ(G()->TutoCheck2, c.progress + 1);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    }
    opener->posts.clear();
    G()->TutoCheck2 = 0;
    auto* pager = Open<CPopupTutorial>(0);
    ASSERT_NE(pager, nullptr);
    // Back closes the pager from its first page, also without waiting, and still sends the one
    // post.
    key(engine::KeyCode::Back);
    EXPECT_TRUE(Gone(CPopupTutorial::kTag));
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace inventory_test
