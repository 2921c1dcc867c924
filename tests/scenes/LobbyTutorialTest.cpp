/*
 * These tests drive the lobby's tutorial through the shared global data: a test sets TutoKind and
 * TutoPhase, loads the lobby, and lets time advance so that the lobby reacts. Taps on the
 * overlay's next button then move TutoStep through the pages, and the tests compare the visible
 * page with the counters. Finishing a phase raises TutoPhase, clears TutoOn and leads on to a
 * popup or to the network job for the reward. The kind and phase have to be set before the lobby
 * loads, since the lobby picks its chapter up from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/input/Input.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/CPopupFirstGift.h"
#include "scenes/CLobby.h"
#include "tests/scenes/LobbyFixture.h"

namespace lobby_test {
namespace {

// The first two tutorial chapters as the lobby runs them.
class LobbyTutorial : public LobbyFixture {
protected:
    // The label of the page the overlay shows ("Label_page1" ...), or empty.
    std::string PageShown() {
        engine::Node* box = find(lobby->GetTutorial(), "Image_box");
        if (box == nullptr) return "";
        // With a start position of 0, rfind matches only at the front of the name, so this is a
        // prefix test. The first visible match wins.
        for (engine::Node* child : box->children())
            if (child->name().rfind("Label_page", 0) == 0 && child->isVisible()) return child->name();
        return "";
    }
    void Next() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(lobby->GetTutoNext(), nullptr);
        TapOn(lobby->GetTutoNext());
        advance(0.05);
    }
};

TEST_F(LobbyTutorial, PagesAreInThePlayersLanguage) {
    struct Case {
        const char* code;
        const char* first;
        const char* font;
    } cases[] = {
        {"en", "Welcome to the harbour!", "BareunDotumPro3.ttf"},
        {"ko", "항구에 오신 것을 환영합니다!", "BareunDotumPro3.ttf"},
        {"jp", "港へようこそ！", "togoshi.ttf"},
    };
    ASSERT_NE(Loaded(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The language is switched and its table loaded before Pop_Tutorial, so the overlay
        // checked below is opened with that case's texts and font.
        g->LanguageCode = c.code;
        g->Load_Language();
        g->TutoKind = 1;
        g->TutoPhase = 1;
        lobby->Pop_Tutorial();
        auto* page = dynamic_cast<engine::Label*>(find(lobby->GetTutorial(), "Image_box/Label_page1"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text(), c.first);
        EXPECT_EQ(page->font(), c.font);
    }
}

TEST_F(LobbyTutorial, ChapterOneWalksItsPagesToTheLevelBadgeAndTheInventory) {
    g->TutoKind = 1;
    g->TutoPhase = 0;
    g->AttendBadge = 1;
    Loaded();
    advance(0.05);
    ASSERT_NE(lobby->GetTutorial(), nullptr);
    EXPECT_EQ(g->TutoPhase, 1);
    EXPECT_EQ(g->TutoOn, 1);
    EXPECT_EQ(g->TutoStep, 0);
    EXPECT_EQ(g->TutoStepMax, 3);
    EXPECT_EQ(PageShown(), "Label_page1");
    EXPECT_TRUE(Has(AdCalls(), "hide bannerad"));
    // AttendBadge was set to 1 above, yet the calendar's new mark stays hidden while the tutorial
    // is up.
    EXPECT_FALSE(Btn("Panel_2/Btn_Cal/Image_new")->isVisible());

    // Only the pages' own buttons act: the store, the back key and the badge do nothing yet.
    TapOn(Btn("Panel_1/Btn_Store"));
    key(engine::KeyCode::Back);
    TapOn(Btn("Btn_LV"));
    EXPECT_TRUE(PopupTags().empty());
    EXPECT_EQ(g->TutoPhase, 1);

    Next();
    EXPECT_EQ(g->TutoStep, 1);
    EXPECT_EQ(PageShown(), "Label_page2");
    Next();
    EXPECT_EQ(g->TutoStep, 2);
    EXPECT_EQ(PageShown(), "Label_page3");
    EXPECT_TRUE(find(lobby->GetTutorial(), "Spr_hand")->isVisible());
    // The last page stays until the badge is touched.
    Next();
    EXPECT_EQ(g->TutoStep, 2);
    EXPECT_EQ(PageShown(), "Label_page3");

    // The same tap did nothing on the first page; at step 2, the last of TutoStepMax 3, it ends
    // the phase and opens exactly one popup.
    TapOn(Btn("Btn_LV"));
    EXPECT_EQ(g->TutoPhase, 2);
    EXPECT_EQ(g->TutoOn, 0);
    EXPECT_EQ(lobby->GetTutorial(), nullptr);
    EXPECT_EQ(PopupTags(), std::vector<int>{10017});
}

TEST_F(LobbyTutorial, ChapterOneEndsWithTheFirstGiftAndTheReward) {
    g->TutoKind = 1;
    g->TutoPhase = 3;
    Loaded();
    advance(0.05);
    EXPECT_EQ(PopupTags(), std::vector<int>{10013});
    // The card's pages: Next through the last one takes the gift and closes the card.
    auto* card = dynamic_cast<CPopupFirstGift*>(lobby->childByTag(10013));
    ASSERT_NE(card, nullptr);
    advance(0.3);
    ASSERT_TRUE(card->GetTutorial().IsUp());
    EXPECT_EQ(g->TutoOn, 1);
    // The job is set before the taps because closing the card leads to the kind 36 request, which
    // must still be under way when the layer is checked below.
    CNetworkLayer::SetJob(36, &Running);
    // One tap per page: with three pages, two taps turn them and the third takes the gift.
    for (int page = 0; page < g->TutoStepMax; ++page) {
        TapOn(card->GetTutorial().NextButton());
        advance(0.05);
    }
    EXPECT_EQ(g->TutoPhase, 4);
    EXPECT_EQ(g->TutoOn, 0);
    advance(0.3);
    EXPECT_EQ(lobby->childByTag(10013), nullptr);

    advance(0.05);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 36);
    // Swapping the job lets the waiting request finish, and only then does the next popup appear.
    CNetworkLayer::SetJob(36, &EndsAtOnce);
    advance(1.5);
    EXPECT_EQ(PopupTags(), std::vector<int>{10032});
}

TEST_F(LobbyTutorial, ChapterTwoOpensItsPagesAndItsLastPhaseEndsOnNext) {
    g->TutoKind = 2;
    g->TutoPhase = 0;
    Loaded();
    advance(0.05);
    EXPECT_EQ(g->TutoPhase, 1);
    EXPECT_EQ(g->TutoStepMax, 2);
    Next();
    EXPECT_EQ(PageShown(), "Label_page2");
    Next();  // the last page: nothing in this phase
    EXPECT_EQ(g->TutoStep, 1);
    EXPECT_EQ(g->TutoOn, 1);

    // The play screens bring the chapter to phase 22; back in the lobby its closing pages run.
    g->TutoOn = 0;
    // The first phase was left open with TutoOn at 1, so the flag is cleared by hand before the
    // lobby is loaded again.
    g->TutoPhase = 22;
    Loaded();
    advance(0.05);
    ASSERT_NE(lobby->GetTutorial(), nullptr);
    EXPECT_EQ(g->TutoStepMax, 3);
    EXPECT_EQ(g->TutoOn, 1);
    CNetworkLayer::SetJob(36, &Running);
    Next();
    Next();
    EXPECT_EQ(PageShown(), "Label_page3");
    // Steps run 0, 1, 2; unlike in phase 1, Next on the last page ends this phase.
    Next();
    EXPECT_EQ(g->TutoPhase, 23);
    EXPECT_EQ(g->TutoOn, 0);
    EXPECT_EQ(lobby->GetTutorial(), nullptr);
    // Then the reward.
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 36);
}

TEST_F(LobbyTutorial, TheChapterWaitsForTheDaysCards) {
    g->TutoKind = 1;
    g->AttendState = 3;  // the attendance card is still to be closed
    Loaded();
    advance(0.3);
    EXPECT_EQ(lobby->GetTutorial(), nullptr);
    EXPECT_EQ(g->TutoPhase, 0);
    g->AttendState = 4;
    // The lobby is not loaded again: the changed state alone brings the overlay up within this
    // short advance.
    advance(0.05);
    EXPECT_NE(lobby->GetTutorial(), nullptr);
}

TEST_F(LobbyTutorial, PageFilesOfTheChapters) {
    EXPECT_EQ(CLobby::TutorialFile(1, "TutoLayer1.csb"), "Tutorial/Tutorial01_1.6/TutoLayer1.csb");
    EXPECT_EQ(CLobby::TutorialFile(2, "TutoLayer22.csb"), "Tutorial/Tutorial02_1.6/TutoLayer22.csb");
    // The chapter number is padded to two digits; chapters 1 and 2 carry a folder suffix that
    // chapter 7 lacks.
    EXPECT_EQ(CLobby::TutorialFile(7, "TutoLayer2.csb"), "Tutorial/Tutorial07/TutoLayer2.csb");
}

}  // namespace
}  // namespace lobby_test
