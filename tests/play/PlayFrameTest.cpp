#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Notifications.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/CNetworkLayer.h"
#include "play/bomb/CGamePlayPull.h"
#include "play/catch/CGamePlay.h"
#include "play/frame/CPopupGameOver.h"
#include "play/frame/CPopupPause.h"
#include "play/golf/CGameGolf.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "scenes/CLobby.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

class PlayFrame : public PlayFixture {
protected:
    void Post(const char* channel, int code) {
        engine::Notifications::instance().post(channel, engine::StringValue::format("%d", code));
    }
    // The pause popup's resume, pressed as the player does once it stands.
    void Resume() {
        engine::Node* pause = Popup(CPopupPause::kTag);
        ASSERT_NE(pause, nullptr);
        advance(0.3);
        TapOn(In(pause, "Image_base/Btn_cancel"));
        advance(0.3);
    }
};

TEST_F(PlayFrame, EachPlayStateBuildsItsSceneOnTheFrameWithItsOwnValues) {
    struct Case {
        int state;
        const char* cls;
        const char* channel;
        int openerId;
        bool banners;
        int pickerTag;
    } cases[] = {
        {2, "CGamePlay", "GamePlayNoti", 7, true, 88},
        {6, "CGamePlayPull", "GamePlayPullNoti", 67, true, 10100},
        {8, "CGameReefstorm", "GameReefstormNoti", 83, true, 10090},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        CPlayScene* scene = Enter(c.state);
        ASSERT_NE(scene, nullptr);
        EXPECT_STREQ(scene->typeName(), c.cls);
        // A mode with banners starts from its run item picker, busy behind it.
        EXPECT_EQ(Picker() != nullptr, c.banners);
        if (c.banners) {
            EXPECT_EQ(Picker()->GetPopupTag(), c.pickerTag);
            EXPECT_EQ(scene->Busy, 1);
            PassPicker();
            advance(StartDelay(c.state));
        }
        EXPECT_EQ(g->GameState, c.state);
        EXPECT_STREQ(scene->GetTable().notiName, c.channel);
        EXPECT_EQ(scene->GetTable().openerId, c.openerId);
        EXPECT_EQ(scene->GetStartLayer() != nullptr, c.banners);
        EXPECT_NE(scene->GetPauseButton(), nullptr);
        if (c.banners) {
            // The start banner comes in from the right while nothing else of the banners shows.
            EXPECT_EQ(scene->Busy, 1);
            EXPECT_EQ(scene->Running, 0);
            EXPECT_TRUE(scene->GetStartBanner()->isVisible());
            EXPECT_FALSE(scene->GetClearBanner()->isVisible());
            EXPECT_FALSE(scene->GetWinLayer()->isVisible());
            EXPECT_FALSE(scene->GetLoseLayer()->isVisible());
            EXPECT_FALSE(scene->GetClearParticle()->isActive());
            for (engine::Node* child : scene->GetEffectLayer()->children()) EXPECT_FALSE(child->isVisible());
            advance(2.6);
            EXPECT_FALSE(scene->GetStartBanner()->isVisible());
        }
        EXPECT_EQ(scene->Running, 1);
        EXPECT_EQ(scene->Busy, 0);
    }
}

// Two popups in turn: each answer resumes exactly what the "0" before it paused, so a node that
// was held by something else before stays held.
TEST_F(PlayFrame, TwoPopupsInTurnResumeExactlyWhatTheLastPauseKept) {
    CPlayScene* scene = Playing(2);
    ASSERT_NE(scene, nullptr);
    engine::Node* marker = Marker();
    engine::Node* heldElsewhere = Marker();
    engine::Runtime::instance().actions().pauseNode(heldElsewhere);
    tick();

    TapOn(scene->GetPauseButton());
    ASSERT_NE(Popup(CPopupPause::kTag), nullptr);
    const std::size_t firstKept = scene->KeptTargets.Count();
    EXPECT_GT(firstKept, 0u);
    const float stopped = marker->position().x;
    advance(0.5);
    EXPECT_FLOAT_EQ(marker->position().x, stopped);

    // The store over the pause box: its "0" resumes the first list and pauses again, the pause
    // box's own loop with it.
    scene->Pop_Store(0);
    ASSERT_NE(Popup(CPopupStoreMain::kTag), nullptr);
    engine::Node* pauseRoot = Popup(CPopupPause::kTag)->children()[0];
    EXPECT_TRUE(pauseRoot->hasPausedActions());
    advance(0.5);
    EXPECT_FLOAT_EQ(marker->position().x, stopped);

    TapOn(In(Popup(CPopupStoreMain::kTag), "Image_base/Btn_exit"));
    advance(0.3);
    EXPECT_EQ(Popup(CPopupStoreMain::kTag), nullptr);
    EXPECT_TRUE(scene->KeptTargets.Empty());
    EXPECT_FALSE(pauseRoot->hasPausedActions());
    EXPECT_TRUE(heldElsewhere->hasPausedActions());
    advance(0.2);
    EXPECT_GT(marker->position().x, stopped);

    // The pause box's "2" finds nothing kept and only lets the scene go on.
    Resume();
    EXPECT_EQ(scene->Busy, 0);
    EXPECT_TRUE(heldElsewhere->hasPausedActions());
}

TEST_F(PlayFrame, ANetworkJobOverThePausePopupKeepsThePausedListAndTheNextAnswerResumesIt) {
    CPlayScene* scene = Playing(8);
    ASSERT_NE(scene, nullptr);
    engine::Node* marker = Marker();
    TapOn(scene->GetPauseButton());
    const std::vector<engine::Retained<engine::Node>> kept = scene->KeptTargets.Targets();
    // A job that stands still: the usual pause keeps the list the popup's "0" filled.
    const NetworkJob saved = CNetworkLayer::Job(113);
    CNetworkLayer::SetJob(113, [](CNetworkLayer&) { return false; });
    scene->CallNetwork(113);
    EXPECT_EQ(scene->KeptTargets.Targets(), kept);
    CNetworkLayer::SetJob(113, saved);
    Post("GameReefstormNoti", 1);
    EXPECT_TRUE(scene->KeptTargets.Empty());
    EXPECT_FALSE(marker->hasPausedActions());
    EXPECT_EQ(scene->Busy, 0);
}

TEST_F(PlayFrame, BombsJobsPassZeroToItsOwnHandlerFirst) {
    CPlayScene* scene = Playing(6);
    ASSERT_NE(scene, nullptr);
    engine::Node* marker = Marker();
    const NetworkJob saved = CNetworkLayer::Job(113);
    CNetworkLayer::SetJob(113, [](CNetworkLayer&) { return false; });
    scene->CallNetwork(113);
    CNetworkLayer::SetJob(113, saved);
    EXPECT_EQ(scene->Busy, 1);
    EXPECT_TRUE(marker->hasPausedActions());
    EXPECT_NE(scene->childByTag(CNetworkLayer::kTag), nullptr);
}

// A pause of 7 s in the middle of play moves the run's start by 7 s: the seconds played read
// the same before and after it, in both clock styles.
TEST_F(PlayFrame, ASevenSecondPauseMovesTheRunStartBySevenSeconds) {
    struct Case {
        int state;
        PlayClock clock;
        double seconds;  // played before the pause (Reefstorm's undefended target falls soon)
    } cases[] = {{2, PlayClock::MovedStart, 10}, {6, PlayClock::PlayedSeconds, 10}, {8, PlayClock::PlayedSeconds, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CPlayScene* scene = Playing(c.state);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetTable().clock, c.clock);
        // Catch: a full gauge, so that the fish swimming by untouched do not end the run here.
        if (auto* catchPlay = dynamic_cast<CGamePlay*>(scene)) catchPlay->Rules.Power = 100;
        advance(c.seconds);
        const int start = scene->RunStart;
        const int played = scene->PlayedSeconds();
        EXPECT_NEAR(played, c.seconds, 1);
        TapOn(scene->GetPauseButton());
        ASSERT_NE(Popup(CPopupPause::kTag), nullptr);
        const int expected = c.clock == PlayClock::PlayedSeconds ? played
                             : c.clock == PlayClock::None       ? 0
                                                                : scene->NowSeconds();
        EXPECT_EQ(scene->PauseStart, expected);
        advance(7.0);
        EXPECT_EQ(scene->Busy, 1);
        Resume();
        EXPECT_EQ(scene->Busy, 0);
        if (c.clock == PlayClock::None) {
            EXPECT_EQ(scene->RunStart, start);
        } else {
            EXPECT_NEAR(scene->RunStart - start, 7, 1);
            EXPECT_NEAR(scene->PlayedSeconds(), played, 1);
        }
        // Catch and Reefstorm show the seconds left: the pause did not count.
        advance(0.1);
        if (auto* catchPlay = dynamic_cast<CGamePlay*>(scene)) {
            EXPECT_NEAR(std::stoi(catchPlay->GetTimeLabel()->text()), 90 - played, 1);
        } else if (auto* reef = dynamic_cast<CGameReefstorm*>(scene)) {
            EXPECT_NEAR(std::stoi(reef->GetTimeLabel()->text()), 60 - played, 1);
        }
    }
}

// The back key's rules per mode: busy (a banner, a popup), a tutorial chapter, golf never.
TEST_F(PlayFrame, TheBackKeyPausesByTheRuleOfEachMode) {
    struct Case {
        int state;
        bool whilePlaying;
        bool duringBanner;
        bool inTutorial;
    } cases[] = {
        {2, true, false, false},
        {6, true, false, true},  // Bomb looks at no tutorial
        {8, true, false, false},
        {7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CPlayScene* scene = EnterPlay(c.state);
        ASSERT_NE(scene, nullptr);
        advance(StartDelay(c.state));
        if (scene->GetTable().banners) {
            key(engine::KeyCode::Back);
            EXPECT_EQ(Popup(CPopupPause::kTag) != nullptr, c.duringBanner);
        }
        advance(2.6);
        g->TutoKind = 2;
        key(engine::KeyCode::Back);
        EXPECT_EQ(Popup(CPopupPause::kTag) != nullptr, c.inTutorial);
        if (Popup(CPopupPause::kTag) != nullptr) Resume();
        g->TutoKind = 0;
        key(engine::KeyCode::Backspace);
        EXPECT_EQ(Popup(CPopupPause::kTag) != nullptr, c.whilePlaying);
        if (!c.whilePlaying) continue;
        // With the box open the scene is busy: a second key only closes the box.
        key(engine::KeyCode::Back);
        advance(0.3);
        EXPECT_EQ(Popup(CPopupPause::kTag), nullptr);
        EXPECT_EQ(scene->Busy, 0);
    }
}

TEST_F(PlayFrame, ThePauseButtonOfEachModeHasItsOwnGate) {
    // During the start banner: Catch pauses (its button has no gate and "2" lets the banner go
    // on), Bomb and Reefstorm do not.
    struct Case {
        int state;
        bool duringBanner;
    } cases[] = {{2, true}, {6, false}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CPlayScene* scene = EnterPlay(c.state);
        ASSERT_NE(scene, nullptr);
        advance(0.6 + StartDelay(c.state));
        TapOn(scene->GetPauseButton());
        EXPECT_EQ(Popup(CPopupPause::kTag) != nullptr, c.duringBanner);
        if (c.duringBanner) {
            Resume();
            // "2" cleared Busy while the banner still runs; it ends as before.
            EXPECT_EQ(scene->Busy, 0);
            EXPECT_TRUE(scene->GetStartBanner()->isVisible());
        }
        advance(2.5);
        EXPECT_EQ(scene->Running, 1);
        TapOn(scene->GetPauseButton());
        EXPECT_NE(Popup(CPopupPause::kTag), nullptr);
    }
}

// The end of a lost run: the defeat banner comes in, the effect plays, the prompt blinks; only a
// touch after it opens the game over, once per event however many fingers it has.
TEST_F(PlayFrame, ADefeatShowsTheBannerAndItsEffectAndTheTouchAfterItOpensOneGameOver) {
    CPlayScene* scene = Playing(6);
    ASSERT_NE(scene, nullptr);
    audio().plays.clear();
    scene->EndRun(CPlayScene::kLost);
    EXPECT_EQ(scene->Busy, 1);
    EXPECT_EQ(scene->Running, 0);
    EXPECT_EQ(scene->GetClearBanner()->picture().name, CPlayScene::kDefeatPicture);
    ASSERT_FALSE(audio().plays.empty());
    EXPECT_EQ(audio().plays.back().file, CPlayScene::kBannerSound);
    // A touch while the banner moves or the effect plays does nothing.
    tap(400, 300);
    advance(0.5);
    EXPECT_TRUE(scene->GetLoseLayer()->isVisible());
    tap(400, 300);
    EXPECT_EQ(Popup(kBombGameOver.tag), nullptr);
    advance(1.1);
    EXPECT_EQ(scene->LoseShown, 2);
    EXPECT_TRUE(scene->GetTouchPrompt()->isVisible());
    // A second end in the meantime changes nothing.
    scene->EndRun(CPlayScene::kCleared);
    EXPECT_EQ(scene->EndKind, CPlayScene::kLost);

    audio().plays.clear();
    input().touchesDown({{1, engine::Vec2(300, 300)}, {2, engine::Vec2(500, 300)}});
    input().touchesUp({{1, engine::Vec2(300, 300)}, {2, engine::Vec2(500, 300)}});
    int popups = 0;
    for (engine::Node* child : scene->children()) popups += child->tag() == kBombGameOver.tag ? 1 : 0;
    EXPECT_EQ(popups, 1);
    ASSERT_EQ(audio().plays.size(), 1u);
    EXPECT_EQ(audio().plays[0].file, "snd/s46.wav");
    // The popup in front takes the next touch.
    advance(0.3);
    tap(30, 30);
    popups = 0;
    for (engine::Node* child : scene->children()) popups += child->tag() == kBombGameOver.tag ? 1 : 0;
    EXPECT_EQ(popups, 1);
}

// The end of a cleared run: the clear banner and the win effect, then a touch sends the banner
// out; the run's end comes once even when a second touch comes while it leaves.
TEST_F(PlayFrame, AClearSendsTheBannerOutOnTheTouchAfterTheEffectAndEndsTheRunOnce) {
    class Counting : public CGamePlay {
    public:
        static Counting* createScene(engine::Scene* scene) {
            Counting* layer = engine::createObject<Counting>();
            scene->addChild(layer);
            return layer;
        }
        void OutClearEnd() override {
            CGamePlay::OutClearEnd();
            ++ends;
        }
        int ends = 0;
    };
    Counting* play = Counting::createScene(Running());
    PassPicker(play);
    advance(2.6);
    play->EndRun(CPlayScene::kCleared);
    EXPECT_EQ(play->GetClearBanner()->picture().name, CPlayScene::kClearPicture);
    advance(0.55);
    EXPECT_TRUE(play->GetWinLayer()->isVisible());
    EXPECT_TRUE(play->GetClearParticle()->isActive());
    tap(400, 300);
    EXPECT_EQ(play->ends, 0);
    advance(1.1);
    EXPECT_EQ(play->WinShown, 1);
    EXPECT_EQ(play->LoseShown, 0);
    tap(400, 300);
    EXPECT_FALSE(play->GetWinLayer()->isVisible());
    EXPECT_FALSE(play->GetTouchPrompt()->isVisible());
    EXPECT_FALSE(play->GetClearParticle()->isActive());
    advance(0.2);
    tap(400, 300);
    advance(1.0);
    EXPECT_EQ(play->ends, 1);
    EXPECT_FALSE(play->GetClearBanner()->isVisible());
    EXPECT_EQ(play->GetClearBanner()->actionCount(), 0u);
}

TEST_F(PlayFrame, AnswersTheSceneDoesNotKnowOnlyResumeAndAnotherJobsEndKeepsItBusy) {
    CPlayScene* scene = Playing(2);
    ASSERT_NE(scene, nullptr);
    engine::Node* marker = Marker();
    scene->PlayNotification(0);
    scene->Busy = 1;
    EXPECT_TRUE(marker->hasPausedActions());
    g->NetKind = 111;
    Post("GamePlayNoti", 50);
    EXPECT_FALSE(marker->hasPausedActions());
    EXPECT_EQ(scene->Busy, 1);
    Post("GamePlayNoti", 77);
    EXPECT_EQ(scene->Busy, 1);
    EXPECT_EQ(Top(), scene);
}

TEST_F(PlayFrame, FourShowsTheInterstitialUnlessAdsWereBoughtAwayAndGoesToTheLobby) {
    for (int adFree : {0, 1}) {
        SCOPED_TRACE(adFree);
        Playing(2);
        g->AdFree = adFree;
        plugins().ads().calls.clear();
        Post("GamePlayNoti", 4);
        tick();
        EXPECT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
        bool shown = false;
        for (const std::string& call : plugins().ads().calls) shown = shown || call == "show fullad";
        EXPECT_EQ(shown, adFree == 0) << ::testing::PrintToString(plugins().ads().calls);
    }
}

}  // namespace
}  // namespace play_test
