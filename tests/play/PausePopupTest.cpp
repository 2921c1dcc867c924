#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/Timeline.h"
#include "play/frame/CPopupPause.h"
#include "scenes/CLobby.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

class PausePopup : public PlayFixture {
protected:
    // The pause box over a playing scene, standing once its bounce is over.
    CPopupPause* Open(int state = 2) {
        scene = Playing(state);
        if (scene == nullptr) return nullptr;
        TapOn(scene->GetPauseButton());
        auto* pause = dynamic_cast<CPopupPause*>(Popup(CPopupPause::kTag));
        advance(0.3);
        return pause;
    }
    CPlayScene* scene = nullptr;
};

TEST_F(PausePopup, ResumeAnswersTwoOnceHoweverOftenItIsPressed) {
    CPopupPause* pause = Open();
    ASSERT_NE(pause, nullptr);
    const int start = scene->RunStart;
    advance(3.0);
    TapOn(pause->GetResumeButton());
    TapOn(pause->GetResumeButton());
    key(engine::KeyCode::Back);
    EXPECT_EQ(Popup(CPopupPause::kTag), pause);
    advance(0.3);
    EXPECT_EQ(Popup(CPopupPause::kTag), nullptr);
    // One "2": the clock moved on by the pause once, not two or three times.
    EXPECT_NEAR(scene->RunStart - start, 3, 1);
    EXPECT_EQ(scene->Busy, 0);
    // A late third press reaches nothing; the scene is playing, not paused again.
    advance(1.0);
    EXPECT_NEAR(scene->RunStart - start, 3, 1);
}

TEST_F(PausePopup, TheBackKeyResumes) {
    CPopupPause* pause = Open(6);
    ASSERT_NE(pause, nullptr);
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(Popup(CPopupPause::kTag), nullptr);
    EXPECT_EQ(scene->Busy, 0);
}

// Quit leaves at once: no request, no answer, the lobby with the interstitial due; the run
// counts towards the review prompt only while the review is not done.
TEST_F(PausePopup, QuitLeavesForTheLobbyAndCountsTheRunTowardsTheReview) {
    for (int reviewDone : {0, 1}) {
        SCOPED_TRACE(reviewDone);
        g->ReviewDone = reviewDone;
        g->PlaysSinceReview = 3;
        g->ShowFullAd = 0;
        CPopupPause* pause = Open();
        ASSERT_NE(pause, nullptr);
        const int stops = audio().stopAllCount;
        TapOn(pause->GetQuitButton());
        TapOn(pause->GetQuitButton());
        EXPECT_EQ(audio().stopAllCount, stops + 1);
        EXPECT_EQ(g->PlaysSinceReview, reviewDone ? 3 : 4);
        EXPECT_EQ(g->ShowFullAd, 1);
        EXPECT_EQ(g->GameState, 1);
        EXPECT_EQ(scene->childByTag(10035), nullptr) << "nothing asks the server";
        tick();
        EXPECT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
    }
}

// Tutorial chapter 2, phase 21: the page set over the box; Next turns the pages up to the last,
// resume does nothing, and quit on the last page ends the phase and leaves for the lobby.
TEST_F(PausePopup, TheTutorialPagesLeadToQuitAndOnlyQuitEndsThem) {
    g->TutoKind = CPopupPause::kTutorialChapter;
    g->TutoPhase = CPopupPause::kTutorialPhase;
    g->TutoOn = 0;
    CPopupPause* pause = Open();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->GetTutorial(), nullptr);
    EXPECT_EQ(g->TutoOn, 1);
    EXPECT_EQ(g->TutoStep, 0);
    EXPECT_EQ(g->TutoStepMax, 3);
    engine::Timeline* pages = pause->GetTutorial()->timeline();
    ASSERT_NE(pages, nullptr);

    // Resume and quit on an early page do nothing.
    TapOn(pause->GetResumeButton());
    TapOn(pause->GetQuitButton());
    advance(0.3);
    EXPECT_EQ(Popup(CPopupPause::kTag), pause);
    EXPECT_EQ(g->GameState, 2);

    for (int page = 1; page < 3; ++page) {
        TapOn(pause->GetTutoNext());
        EXPECT_EQ(g->TutoStep, page);
        EXPECT_EQ(pages->endFrame(), page * 60 + 59);
    }
    // The last page stays: Next there turns nothing.
    pause->touch_Message(pause->GetTutoNext(), engine::TouchStage::Ended);
    EXPECT_EQ(g->TutoStep, 2);
    EXPECT_EQ(pages->endFrame(), 179);

    const int plays = g->PlaysSinceReview;
    TapOn(pause->GetQuitButton());
    EXPECT_EQ(g->TutoOn, 0);
    EXPECT_EQ(g->TutoPhase, CPopupPause::kTutorialPhase + 1);
    EXPECT_EQ(pause->GetTutorial(), nullptr);
    EXPECT_EQ(g->ShowFullAd, 1);
    EXPECT_EQ(g->GameState, 1);
    EXPECT_EQ(g->PlaysSinceReview, plays);
    tick();
    EXPECT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
}

TEST_F(PausePopup, TheBackKeyResumesAlsoOverTheTutorialPages) {
    g->TutoKind = CPopupPause::kTutorialChapter;
    g->TutoPhase = CPopupPause::kTutorialPhase;
    CPopupPause* pause = Open();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->GetTutorial(), nullptr);
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(Popup(CPopupPause::kTag), nullptr);
    EXPECT_EQ(scene->Busy, 0);
    EXPECT_EQ(g->TutoPhase, CPopupPause::kTutorialPhase);
}

TEST_F(PausePopup, OtherTutorialPhasesShowNoPages) {
    g->TutoKind = CPopupPause::kTutorialChapter;
    g->TutoPhase = 5;
    g->TutoOn = 0;
    CPopupPause* pause = Open();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetTutorial(), nullptr);
    EXPECT_EQ(g->TutoOn, 0);
}

}  // namespace
}  // namespace play_test
