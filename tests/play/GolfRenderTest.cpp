/*
 * Plays the golf course without a server and saves a picture at each stage for someone to judge by
 * eye; the tests themselves check only that play reaches the stage and the picture is saved. SetUp
 * swaps two network jobs for stubs and TearDown puts them back. One test follows a shot from the
 * item popup into flight, the other opens the popups one after another. Frames must run before
 * each picture, because taking one does not advance the game.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "network/CNetworkLayer.h"
#include "play/golf/CPopupGolfStart.h"
#include "play/golf/CGameGolf.h"
#include "tests/play/GolfFixture.h"
#include "tests/scenes/ScreenRender.h"

namespace play_test {
namespace {

// The golf course on screen, drawn offscreen and kept in the build folder for a person to look at.
class GolfRender : public GolfHarness<PlayHarness<game::testing::ScreenRender>> {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        g->Load_ItemName();
        // A fixed seed, so that random choices repeat from run to run.
        useSeededRandom(3);
        // Without a server the golf requests stand in: they end at once.
        for (int code : {104, 105}) {
            saved[code] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, [](CNetworkLayer&) { return true; });
        }
    }
    // The jobs are set on CNetworkLayer itself and would outlast this fixture, leaving later tests
    // with the stubs. After a failed base SetUp the map is empty and nothing is put back.
    void TearDown() override {
        for (auto& [code, job] : saved) CNetworkLayer::SetJob(code, job);
        ScreenRender::TearDown();
    }
    std::map<int, NetworkJob> saved;
    bool Shot(const char* name) {
        renderer->drawScene(*Running());
        return renderer->savePng(Out(name));
    }
};

TEST_F(GolfRender, TheCourseTheItemsAndAShotInFlight) {
    g->SetHoldItem(1138, 2);
    CGameGolf* golf = EnterCourse(1, Golf::kPro);
    ASSERT_NE(golf, nullptr);
    Frames(0.5);
    EXPECT_TRUE(Shot("golf-items.png"));
    PassItems();
    Frames(0.5);
    EXPECT_TRUE(Shot("golf-aim.png"));
    // Power 300 stops the marker near x 459, an aimed 187 metres; accuracy 72 stops it near x 231,
    // a perfect press.
    PressGauge(300, 72);
    Frames(0.1);
    EXPECT_TRUE(Shot("golf-banner.png"));
    ASSERT_TRUE(FramesUntil([&] { return golf->TapsAllowed == 1; }, 3));
    Frames(0.2);
    EXPECT_TRUE(Shot("golf-swing.png"));
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
    Frames(0.6);
    EXPECT_TRUE(Shot("golf-flight.png"));
    Frames(0.5);
    EXPECT_TRUE(Shot("golf-flight2.png"));
}

// The popups of a course: the start over the lobby's place, the continue, the hole result and the
// course result over the scene.
TEST_F(GolfRender, TheStartTheContinueAndTheResults) {
    g->GolfCourseOpen = 1;
    g->GolfTypeOpen[0] = 2;
    g->GolfPlayType = Golf::kPro;
    g->SetHoldItem(1141, 7);
    // Keys count courses and holes from 1: course 2, hole 3 is key 203 with 1200 of item 1001,
    // while the fifth hole gives item 1002.
    for (int c = 1; c <= 4; ++c)
        for (int h = 1; h <= 5; ++h) g->GolfRewards[c * 100 + h] = {c * 100 + h, h == 5 ? 1002 : 1001, h == 5 ? 5 * c : 200 * c * h};
    auto* host = engine::Layer::create();
    scene->addChild(host);
    auto* start = CPopupGolfStart::createScene();
    start->SetBKColor(CPopupFrame::Dim());
    start->SetCreate("LobbyNoti", 2, CPopupGolfStart::kTag);
    host->addChild(start, CPopupFrame::kPopupZ, CPopupGolfStart::kTag);
    Frames(0.4);
    EXPECT_TRUE(Shot("golf-start.png"));
    host->removeFromParent(true);

    CGameGolf* golf = EnterCourse(1, Golf::kPro);
    ASSERT_NE(golf, nullptr);
    PassItems();
    g->Encrypt->SetValue(&g->RunGold, 1350);
    g->GolfHole = 2;
    golf->GameNextStage();
    // EnterCourse left this at 1; cleared, no item popup is due over the ones pictured next.
    g->GolfItemPending = 0;
    golf->Pop_GolfContinue();
    Frames(0.4);
    EXPECT_TRUE(Shot("golf-continue.png"));
    // Removing the popup directly gives it no answer, so Busy is reset by hand before the next one
    // opens.
    golf->childByTag(CGameGolf::kContinueTag)->removeFromParent(true);
    golf->Busy = 0;
    golf->Pop_GolfResult();
    Frames(0.4);
    EXPECT_TRUE(Shot("golf-hole-result.png"));
    golf->childByTag(CGameGolf::kResultTag)->removeFromParent(true);
    golf->Busy = 0;
    // Holes count from 0, so 4 is the last.
    g->GolfHole = 4;
    golf->Pop_GolfResult2();
    Frames(0.4);
    EXPECT_TRUE(Shot("golf-course-result.png"));
}

}  // namespace
}  // namespace play_test
