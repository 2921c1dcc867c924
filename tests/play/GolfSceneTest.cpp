#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "network/CNetworkLayer.h"
#include "play/frame/CPopupPause.h"
#include "play/golf/CGameGolf.h"
#include "play/golf/CPopupGolfContinue.h"
#include "play/golf/CPopupGolfItem.h"
#include "play/golf/CPopupGolfResult.h"
#include "scenes/CLobby.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/GolfFixture.h"

namespace play_test {
namespace {

// The golf scene with its jobs standing in (each ends at once): the holes, the shot, the items,
// the continue and the hole result, with the player's touches on the scene's own widgets.
class GolfScene : public GolfHarness<PlayHarness<game::testing::GameHarness>> {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        startScene();
        g = G_Data();
        g->Load_ItemName();
        useSeededRandom(7);
        for (int code : {103, 104, 105}) {
            saved[code] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, [](CNetworkLayer&) { return true; });
        }
    }
    void TearDown() override {
        for (auto& [code, job] : saved) CNetworkLayer::SetJob(code, job);
        GameHarness::TearDown();
    }
    // The course entered and its items passed: the first hole aims.
    CGameGolf* Playing(int course, int type) {
        CGameGolf* golf = EnterCourse(course, type);
        if (golf == nullptr) return nullptr;
        PassItems();
        return golf;
    }
    // A shot that reaches the target's distance and lands on it, the wind calmed.
    void HitTarget() {
        AimAtTarget();
        Shoot(PowerOnTarget(), Golf::kZoneCentre);
    }
    // A shot far short of the target.
    void ShortShot() { Shoot(Golf::kPowerStart + 6, Golf::kZoneCentre); }
    int Plays(const std::string& file) {
        int n = 0;
        for (const auto& p : audio().plays) n += p.file == file;
        return n;
    }

    std::map<int, NetworkJob> saved;
    CGlobalData* g = nullptr;
};

// Each play type gives the hole's target its balls: two spare on basic, one on pro, none on
// hardcore; the later holes stand greyed; the first frame opens the item popup.
TEST_F(GolfScene, TheFirstHoleTakesItsTargetAndTheBallsOfThePlayType) {
    struct Case {
        int type;
        int balls;
        const char* badge;
    } cases[] = {
        {Golf::kBasic, 4, "Image_Basic"}, {Golf::kPro, 3, "Image_Pro"}, {Golf::kHardcore, 2, "Image_Hc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The second course's first target has HP 2.
        CGameGolf* golf = EnterCourse(1, c.type);
        ASSERT_NE(golf, nullptr);
        EXPECT_EQ(golf->HoleCount, 5);
        const CGameGolf::HoleRecord& first = golf->Holes[0];
        EXPECT_EQ(first.hp, 2);
        EXPECT_EQ(first.state, CGameGolf::kPlaying);
        EXPECT_FLOAT_EQ(first.x, 400);
        EXPECT_EQ(golf->BallsLeft, c.balls);
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(golf->Holes[i].state, CGameGolf::kLater);
            EXPECT_EQ(golf->Holes[i].node->opacity(), 150);
        }
        EXPECT_TRUE(golf->GetButtons()->childByName(c.badge)->isVisible());
        EXPECT_EQ(Items(), nullptr);
        Frames(0.05);
        ASSERT_NE(Items(), nullptr);
        EXPECT_EQ(golf->Busy, 1);
        EXPECT_EQ(g->GolfItemPending, 0);
    }
}

// The items ticked apply as the hole starts: the targets half as large again, the wide perfect
// zone, the flaming ball without wind; the hole's coins are placed and a seagull comes at once.
TEST_F(GolfScene, TheItemsChosenShapeTheHoleAndItsCoinsAndSeagullsArrive) {
    for (int id : {1138, 1139, 1140}) g->SetHoldItem(id, 1);
    CGameGolf* golf = EnterCourse(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    Frames(0.4);
    CPopupGolfItem* items = Items();
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < 3; ++i) TapOn(items->GetBox(i));
    EXPECT_EQ(g->GolfItemZone, 1);
    EXPECT_EQ(g->GolfItemBigTarget, 1);
    EXPECT_EQ(g->GolfItemNoWind, 1);
    const tagGolfInitTarget& table = g->GolfLevels[0].at(1).Targets.at(1);
    PassItems();
    const CGameGolf::HoleRecord& hole = golf->Holes[0];
    EXPECT_FLOAT_EQ(hole.width, table.TargetWidth * 1.5f);
    EXPECT_FLOAT_EQ(hole.height, table.TargetHeight * 1.5f);
    EXPECT_FLOAT_EQ(hole.node->childByName("Image_Shot")->size().width, table.TargetWidth * 1.5f);
    // The metres follow the taller hit area.
    EXPECT_FLOAT_EQ(hole.metreY, static_cast<float>(static_cast<int>(table.StartYPos + table.yPos -
                                                                     table.TargetHeight * 1.5f * 0.5f) *
                                                    200 / 400));
    EXPECT_EQ(golf->PerfectWidth, Golf::kPerfectWidthWide);
    EXPECT_FLOAT_EQ(golf->GetPerfectZone()->size().width, 60);
    EXPECT_TRUE(golf->GetFire(2)->isVisible());
    EXPECT_TRUE(golf->GetFire(2)->isActive());
    EXPECT_GE(golf->PlacedCoins(), 10);
    EXPECT_LE(golf->PlacedCoins(), 20);
    Frames(0.05);
    EXPECT_EQ(golf->FlyingSeagulls(), 1);
    EXPECT_GE(golf->SeagullNext, 5.0f);
    EXPECT_LE(golf->SeagullNext, 10.0f);

    // With the calm the taps count for nothing and the ball flies straight in any wind.
    golf->WindSpeed = 10;
    golf->WindDirection = 3;
    PressGauge(300, Golf::kZoneCentre);
    ASSERT_TRUE(FramesUntil([&] { return golf->SwingPhase == 0 && golf->GetSwing(0)->isVisible(); }, 3));
    EXPECT_EQ(golf->TapsAllowed, 0);
    EXPECT_FALSE(golf->GetTouchHint()->isVisible());
    for (int i = 0; i < 6; ++i) tap(400, 260);
    EXPECT_EQ(golf->TapCount, 0);
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
    EXPECT_FLOAT_EQ(golf->LandingX, 400);
    EXPECT_FLOAT_EQ(golf->ShotDistance, static_cast<float>(golf->AimedDistance));
}

// A shot placed on the target hits it; the next ball keeps the hit and the tee is set again.
TEST_F(GolfScene, AShotOnTheTargetHitsAndTheNextBallKeepsTheHit) {
    CGameGolf* golf = Playing(1, Golf::kPro);
    ASSERT_NE(golf, nullptr);
    const int balls = golf->BallsLeft;
    HitTarget();
    EXPECT_EQ(golf->Holes[0].hits, 1);
    EXPECT_EQ(golf->BallsLeft, balls - 1);
    EXPECT_EQ(golf->ShotState, CGameGolf::kAiming);
    EXPECT_EQ(golf->GaugeState, 0);
    EXPECT_EQ(golf->GetBall()->position(), engine::Vec2(400, 100));
    EXPECT_TRUE(golf->GetBall()->isVisible());
    EXPECT_TRUE(golf->GetShotButton()->isVisible());
    EXPECT_EQ(Plays("snd/s26.wav"), 1);
    Frames(0.05);
    EXPECT_EQ(golf->GetHitsLabel()->text(), "1 / 2");
}

// A ball that falls short misses; when the last ball is spent the continue popup opens. With no
// continue left only giving up remains, and it leads to the lobby.
TEST_F(GolfScene, OutOfBallsOpensTheContinueAndWithoutContinuesOnlyGivingUp) {
    CGameGolf* golf = Playing(0, Golf::kHardcore);
    ASSERT_NE(golf, nullptr);
    ASSERT_EQ(golf->BallsLeft, 1);
    ShortShot();
    EXPECT_EQ(Plays("snd/s27.wav"), 2);
    EXPECT_EQ(golf->Holes[0].hits, 0);
    auto* popup = dynamic_cast<CPopupGolfContinue*>(golf->childByTag(CPopupGolfContinue::kTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(golf->Busy, 1);
    Frames(0.3);
    EXPECT_FALSE(popup->GetRetryButton()->isVisible());
    EXPECT_TRUE(popup->GetFinishLabel()->isVisible());
    EXPECT_EQ(popup->GetContinuesLabel()->text(), "0");
    // The hole being played shows unlocked, none cleared.
    EXPECT_FALSE(popup->GetLock(0)->isVisible());
    EXPECT_TRUE(popup->GetLock(1)->isVisible());
    EXPECT_FALSE(popup->GetSave(0)->isVisible());
    key(engine::KeyCode::Back);
    EXPECT_NE(golf->childByTag(CPopupGolfContinue::kTag), nullptr);
    g->ShowFullAd = 0;
    TapOn(popup->GetGiveUpButton());
    EXPECT_EQ(g->ShowFullAd, 1);
    tick();
    EXPECT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
}

// A continue bought gives the full balls again with the hits kept, and the items come first; on
// basic the continues are unlimited and never counted down.
TEST_F(GolfScene, ABoughtContinueGivesTheBallsAgainAndKeepsTheHits) {
    g->SetHoldItem(1141, 3);
    CGameGolf* golf = Playing(1, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    HitTarget();
    ASSERT_EQ(golf->Holes[0].hits, 1);
    while (golf->BallsLeft > 0 && golf->childByTag(CPopupGolfContinue::kTag) == nullptr) ShortShot();
    auto* popup = dynamic_cast<CPopupGolfContinue*>(golf->childByTag(CPopupGolfContinue::kTag));
    ASSERT_NE(popup, nullptr);
    Frames(0.3);
    EXPECT_EQ(popup->GetContinuesLabel()->text(), CBasicUtil::GetLangText(2188));
    EXPECT_EQ(popup->GetPriceLabel()->text(), "2");
    EXPECT_EQ(popup->GetTicketLabel()->text(), "3");
    const int used = g->TicketsUsed;
    TapOn(popup->GetRetryButton());
    EXPECT_EQ(g->GolfContinues, -1);
    EXPECT_EQ(g->TicketsUsed, used + 2);
    ASSERT_EQ(g->NetItems.size(), 1u);
    EXPECT_EQ(g->NetItems[0].op, 2);
    EXPECT_EQ(g->NetItems[0].itemid, 1141);
    EXPECT_EQ(g->NetItems[0].count, 2);
    // Only the server's reply changes the tickets held.
    EXPECT_EQ(g->GetHoldItem(1141), 3);
    for (int i = 0; i < 40 && golf->childByTag(CPopupGolfContinue::kTag) != nullptr; ++i) Frames(0.1);
    ASSERT_EQ(golf->childByTag(CPopupGolfContinue::kTag), nullptr);
    EXPECT_EQ(golf->BallsLeft, 4);
    EXPECT_EQ(golf->Holes[0].hits, 1);
    PassItems();
    EXPECT_EQ(golf->ShotState, CGameGolf::kAiming);
}

// Pro on the fourth course: a continue costs 5, holding exactly 5 is enough, and one is counted
// off the 14; with fewer the store opens over the popup and answers the scene.
TEST_F(GolfScene, AContinueCostsByCourseAndTooFewTicketsOpenTheStore) {
    g->SetHoldItem(1141, 5);
    CGameGolf* golf = EnterCourse(3, Golf::kPro);
    ASSERT_NE(golf, nullptr);
    PassItems();
    golf->BallsLeft = 1;
    ShortShot();
    auto* popup = dynamic_cast<CPopupGolfContinue*>(golf->childByTag(CPopupGolfContinue::kTag));
    ASSERT_NE(popup, nullptr);
    Frames(0.3);
    EXPECT_EQ(popup->GetPriceLabel()->text(), "5");
    EXPECT_EQ(popup->GetContinuesLabel()->text(), "14");
    g->SetHoldItem(1141, 4);
    TapOn(popup->GetRetryButton());
    auto* store = dynamic_cast<CPopupStoreMain*>(popup->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetOpenerName(), "GameGolfNoti");
    EXPECT_EQ(store->GetOpenerId(), 77);
    EXPECT_EQ(g->StoreTab, 0);
    EXPECT_EQ(g->StoreJump, -1);
    EXPECT_EQ(g->GolfContinues, 14);
    // Back from the store with the tickets bought: the popup is still there, and the retry goes.
    store->CloseBoing();
    Frames(0.3);
    EXPECT_EQ(golf->Busy, 0);
    ASSERT_EQ(golf->childByTag(CPopupGolfContinue::kTag), popup);
    g->SetHoldItem(1141, 5);
    Frames(0.1);
    EXPECT_EQ(popup->GetTicketLabel()->text(), "5");
    TapOn(popup->GetRetryButton());
    EXPECT_EQ(g->GolfContinues, 13);
}

// The gauge: the accuracy sweep running out to the left gives the attempt up with no ball spent,
// and a third press while the marker is still right of where it started does nothing.
TEST_F(GolfScene, TheGaugeGivesUpUnansweredAndIgnoresAnEarlyThirdPress) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    const int balls = golf->BallsLeft;
    TapOn(golf->GetShotButton());
    ASSERT_TRUE(FramesUntil([&] { return golf->GetMarker()->position().x >= 459; }, 3));
    TapOn(golf->GetShotButton());
    EXPECT_EQ(golf->GaugePower, Golf::PowerAt(golf->GetMarker()->position().x));
    EXPECT_EQ(golf->AimedDistance, Golf::AimedDistance(golf->GaugePower));
    EXPECT_TRUE(golf->GetCheck()->isVisible());
    // Still right of 303: the third press does not count.
    TapOn(golf->GetShotButton());
    EXPECT_EQ(golf->GaugeState, 2);
    EXPECT_EQ(golf->BallsLeft, balls);
    ASSERT_TRUE(FramesUntil([&] { return golf->GaugeState == 0; }, 3));
    EXPECT_EQ(golf->BallsLeft, balls);
    EXPECT_FALSE(golf->GetCheck()->isVisible());
    EXPECT_FLOAT_EQ(golf->GetMarker()->position().x, Golf::kGaugeStartX);
    EXPECT_EQ(golf->GaugePower, Golf::kPowerStart);
    EXPECT_FLOAT_EQ(golf->GetPowerBar()->progress(), 30);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(golf->GetBanner(i)->isVisible()) << i;
}

// Taps during the swing light the ball's flames at two, four and six; a long shot swings the
// driver, a short one the iron.
TEST_F(GolfScene, TapsInTheSwingLightTheFlamesAndTheSwingFollowsTheDistance) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    // Far over the target: a miss, and the next ball.
    PressGauge(470, Golf::kZoneCentre);
    ASSERT_TRUE(FramesUntil([&] { return golf->TapsAllowed == 1; }, 3));
    EXPECT_TRUE(golf->GetTouchHint()->isVisible());
    EXPECT_TRUE(golf->GetSwing(0)->isVisible());
    EXPECT_FALSE(golf->GetSwing(1)->isVisible());
    const struct {
        int taps;
        int lit;
    } steps[] = {{1, -1}, {2, 0}, {4, 1}, {6, 2}};
    int tapped = 0;
    for (const auto& s : steps) {
        while (tapped < s.taps) {
            tap(400, 260);
            ++tapped;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(golf->GetFire(i)->isVisible(), i == s.lit) << s.taps << " " << i;
    }
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
    EXPECT_EQ(golf->TapsAllowed, 0);
    EXPECT_FALSE(golf->GetTouchHint()->isVisible());
    // After the shot the next one is short.
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kAiming; }, 12));
    PressGauge(Golf::kPowerStart + 10, Golf::kZoneCentre);
    ASSERT_TRUE(FramesUntil([&] { return golf->TapsAllowed == 1; }, 3));
    EXPECT_FALSE(golf->GetSwing(0)->isVisible());
    EXPECT_TRUE(golf->GetSwing(1)->isVisible());
}

// The wind pulls the ball by the table unless the taps calm it; the direction turns the flag.
TEST_F(GolfScene, TheWindMovesTheBallAndTurnsTheFlag) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    golf->WindSpeed = 10;
    golf->WindDirection = 3;
    Frames(0.05);
    EXPECT_FLOAT_EQ(golf->GetFlag()->rotation(), 225);
    EXPECT_EQ(golf->GetSpeedLabel()->text(), "10m/s");
    // About 200 metres: a perfect third press keeps the distance; no taps: a quarter of it pulls
    // the ball right and back.
    PressGauge(PowerFor(200), Golf::kZoneCentre);
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 4));
    const int aimed = golf->AimedDistance;
    ASSERT_NEAR(aimed, 200, 2);
    const int pull = static_cast<int>(static_cast<float>(aimed) * 5.0f / 200.0f * 10.0f);
    EXPECT_FLOAT_EQ(golf->LandingX, 400.0f + static_cast<float>(pull));
    EXPECT_FLOAT_EQ(golf->ShotDistance, static_cast<float>(aimed - pull));
    // The first course keeps its wind for the whole ball.
    Frames(5.1);
    EXPECT_EQ(golf->WindSpeed, 10);
}

// Clearing a hole: its reward (pro doubles it) is credited by request 105, the hole result shows
// it with the course's gold, and its button goes on to the next hole; a miss there compares that
// hole, never the one cleared before.
TEST_F(GolfScene, AClearedHoleCreditsItsRewardAndLeadsToTheNextHole) {
    g->GolfRewards[201] = {201, 1001, 400};
    CGameGolf* golf = Playing(1, Golf::kPro);
    ASSERT_NE(golf, nullptr);
    const int record = g->RecordGold;
    HitTarget();
    ASSERT_EQ(golf->Holes[0].hits, 1);
    HitTarget();
    EXPECT_EQ(golf->Holes[0].hits, 2);
    EXPECT_EQ(Plays("snd/s33.wav"), 1);
    ASSERT_TRUE(FramesUntil([&] { return golf->childByTag(CPopupGolfResult::kTag) != nullptr; }, 6));
    EXPECT_EQ(g->GolfRewardItem, 1001);
    EXPECT_EQ(g->GolfRewardCount, 800);
    EXPECT_EQ(g->RecordGold, record + 800);
    EXPECT_EQ(g->NetKind, 105);
    auto* result = dynamic_cast<CPopupGolfResult*>(golf->childByTag(CPopupGolfResult::kTag));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetRewardLabel()->text(), "800");
    EXPECT_EQ(result->GetGoldLabel()->text(), std::to_string(g->Encrypt->GetValue(&g->RunGold)));
    EXPECT_TRUE(result->GetSave(0)->isVisible());
    EXPECT_FALSE(result->GetLock(0)->isVisible());
    EXPECT_TRUE(result->GetLock(1)->isVisible());
    EXPECT_EQ(golf->LockStates[0], 0);
    Frames(0.3);
    TapOn(result->GetNextButton());
    Frames(0.3);
    EXPECT_EQ(g->GolfHole, 1);
    EXPECT_EQ(golf->Holes[0].state, CGameGolf::kCleared);
    EXPECT_EQ(golf->Holes[1].state, CGameGolf::kPlaying);
    EXPECT_FALSE(golf->GetLock(0)->isVisible());
    PassItems();
    const int balls = golf->BallsLeft;
    ShortShot();
    EXPECT_EQ(golf->childByTag(CPopupGolfResult::kTag), nullptr);
    EXPECT_EQ(golf->BallsLeft, balls - 1);
    EXPECT_EQ(golf->ShotState, CGameGolf::kAiming);
}

// A hole whose reward row the server left out (or sent broken) credits nothing and shows no reward.
TEST_F(GolfScene, AHoleWithoutARewardRowCreditsNothing) {
    g->GolfRewards[101] = {101, -9999, -9999};
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    const int record = g->RecordGold;
    HitTarget();
    ASSERT_TRUE(FramesUntil([&] { return golf->childByTag(CPopupGolfResult::kTag) != nullptr; }, 6));
    EXPECT_EQ(g->GolfRewardItem, 0);
    EXPECT_EQ(g->GolfRewardCount, 0);
    EXPECT_EQ(g->RecordGold, record);
    auto* result = dynamic_cast<CPopupGolfResult*>(golf->childByTag(CPopupGolfResult::kTag));
    EXPECT_FALSE(result->GetItemImage()->isVisible());
    EXPECT_FALSE(result->GetRewardLabel()->isVisible());
    // The back key goes on just as the button does.
    Frames(0.3);
    key(engine::KeyCode::Back);
    key(engine::KeyCode::Back);
    Frames(0.3);
    EXPECT_EQ(g->GolfHole, 1);
}

// The third course plays clear, overcast, rain, storm and snow; the snow keeps the grey of the
// holes before it, and the storm flashes with its thunder now and then.
TEST_F(GolfScene, EachHoleBringsItsWeather) {
    CGameGolf* golf = EnterCourse(2, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    const struct {
        const char* sea;
        int particles;  // 0 none
        bool grey;
    } holes[] = {
        {"GamePlay/Golf/BG_sea1.png", 0, false},   {"GamePlay/Golf/BG2_sea1.png", 0, true},
        {"GamePlay/Golf/BG2_sea1.png", 400, true}, {"GamePlay/Golf/BG2_sea1.png", 500, true},
        {"GamePlay/Golf/BG3_sea1.png", 100, true},
    };
    auto* sea = dynamic_cast<engine::Sprite*>(golf->GetRoot()->childByName("Img_Sea1"));
    ASSERT_NE(sea, nullptr);
    for (int h = 0; h < 5; ++h) {
        SCOPED_TRACE(h);
        if (h > 0) {
            g->GolfHole = h;
            golf->GameNextStage();
        }
        EXPECT_EQ(g->GolfWeatherKind, h);
        EXPECT_EQ(sea->textureRegion(), engine::SpriteFrames::instance().find(holes[h].sea)->region());
        EXPECT_EQ(golf->GetWeather() != nullptr, holes[h].particles > 0);
        if (golf->GetWeather() != nullptr)
            EXPECT_EQ(golf->GetWeather()->totalParticles(), holes[h].particles);
        EXPECT_EQ(golf->GetRoot()->color() == engine::Rgb(150, 150, 150), holes[h].grey);
    }
    g->GolfHole = 3;
    golf->GameNextStage();
    golf->Busy = 0;
    g->GolfItemPending = 0;
    Frames(30.0);
    const int flashes = Plays("snd/s35.wav");
    EXPECT_GE(flashes, 3);
    EXPECT_LE(flashes, 30);
}

// The pad pans the world: the seas, the targets and the coins move against the knob while the ball
// stays on the tee; the next ball brings the coins back.
TEST_F(GolfScene, ThePadPansTheCourseAndTheNextBallSetsItBack) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    CGameGolf::Coin* coin = nullptr;
    for (CGameGolf::Coin& c : golf->Coins)
        if (c.state == 1) coin = &c;
    ASSERT_NE(coin, nullptr);
    const float coinX = coin->x;
    const float seaX = golf->GetRoot()->childByName("Img_Sea1")->position().x;
    const engine::Vec2 pad = golf->PadCentre;
    input().touchDown(1, pad.x, pad.y);
    input().touchMove(1, pad.x + 200, pad.y);  // beyond the pad: the knob stops at its edge
    EXPECT_FLOAT_EQ(golf->Knob.x, pad.x + golf->PadRadius());
    Frames(0.3);
    const int step = static_cast<int>(golf->PadRadius() * 0.1f);
    const float moved = 400 - golf->AimX;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(static_cast<int>(moved) % step, 0);
    EXPECT_FLOAT_EQ(golf->Holes[0].x, 400 - moved);
    EXPECT_FLOAT_EQ(coin->x, coinX - moved);
    EXPECT_FLOAT_EQ(golf->GetRoot()->childByName("Img_Sea1")->position().x, seaX - moved);
    EXPECT_EQ(golf->AimOffset, 400 - static_cast<int>(moved));
    EXPECT_EQ(golf->GetBall()->position(), engine::Vec2(400, 100));
    input().touchUp(1, pad.x + 200, pad.y);
    EXPECT_EQ(golf->Knob, pad);
    golf->GameReset(0);
    EXPECT_FLOAT_EQ(coin->x, coinX);
    EXPECT_FLOAT_EQ(golf->Holes[0].x, 400);
    EXPECT_EQ(golf->AimOffset, 400);
}

// A seagull on the ball's way gives 500 gold and the flight goes on; a coin gives its kind's gold.
TEST_F(GolfScene, ASeagullOnTheWayGivesGoldAndTheFlightGoesOn) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    for (CGameGolf::Coin& c : golf->Coins) c.state = 0;
    golf->SeagullNext = 60;
    PressGauge(300, Golf::kZoneCentre);
    for (int i = 0; i < 6; ++i) tap(400, 260);
    ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
    // The hole's first seagull, put on the ball's way: metres 87, passed on the way up.
    ASSERT_NE(golf->Seagulls[0].node, nullptr);
    for (CGameGolf::Seagull& s : golf->Seagulls) s.state = 0;
    golf->Seagulls[0].state = 1;
    golf->Seagulls[0].x = 410;
    golf->Seagulls[0].y = 200;
    ASSERT_TRUE(FramesUntil([&] { return golf->Seagulls[0].state != 1; }, 1));
    EXPECT_EQ(golf->Seagulls[0].state, 2);
    EXPECT_EQ(golf->ShotState, CGameGolf::kInFlight);
    EXPECT_EQ(g->Encrypt->GetValue(&golf->HoleGold), 500);
    EXPECT_TRUE(golf->GetBirdHitLayer()->isVisible());
    EXPECT_EQ(Plays("snd/s38.wav"), 1);
    Frames(0.1);
    EXPECT_EQ(golf->GetGoldLabel()->text(), "500");
    ASSERT_TRUE(FramesUntil([&] { return golf->Seagulls[0].state == 0; }, 2));
    EXPECT_FALSE(golf->Seagulls[0].node->isVisible());
}

// The fourth course's first target moves between its ends, turning at each, and its picture faces
// the way it goes; the third course's second target raises its shield and cannot be hit under it.
TEST_F(GolfScene, MovingTargetsTurnAtTheirEndsAndAShieldKeepsTheBallOff) {
    CGameGolf* golf = Playing(3, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    CGameGolf::HoleRecord& moving = golf->Holes[0];
    ASSERT_EQ(moving.moveState, 1);
    const float low = std::min(moving.homeX, moving.moveX);
    float seen = moving.x;
    for (int i = 0; i < 400; ++i) {
        Frames(0.03);
        seen = std::min(seen, moving.x);
    }
    EXPECT_FLOAT_EQ(seen, low);
    EXPECT_EQ(moving.facing, 0);
    EXPECT_TRUE(dynamic_cast<engine::ImageView*>(moving.node->childByName("Image_Target"))->isFlipX() ==
                false);

    g->GolfHole = 1;
    CGameGolf* shielded = EnterCourse(2, Golf::kBasic);
    ASSERT_NE(shielded, nullptr);
    g->GolfHole = 1;
    shielded->GameNextStage();
    PassItems();
    CGameGolf::HoleRecord& hole = shielded->Holes[1];
    ASSERT_EQ(hole.shieldCheck, 1);
    ASSERT_TRUE(FramesUntil([&] { return hole.shieldUp == 1; }, 1));
    Frames(static_cast<double>(hole.shieldTime) - 0.2);
    EXPECT_EQ(hole.shieldUp, 1);
    // Under the shield the ball passes without the target's check.
    shielded->ShotState = CGameGolf::kInFlight;
    shielded->ShotDistance = 300;
    shielded->GetBall()->setPosition(400, 325);
    shielded->GetCrashCheck();
    EXPECT_EQ(shielded->HitLatch, 0);
    shielded->ShotState = CGameGolf::kAiming;
    shielded->GetBall()->setPosition(400, 100);
    Frames(0.4);
    EXPECT_EQ(hole.shieldUp, 0);
    Frames(static_cast<double>(hole.openTime) + 0.2);
    EXPECT_EQ(hole.shieldUp, 1);
}

// The back key does nothing in the golf scene; its pause button opens the pause, whose resume lets
// play go on.
TEST_F(GolfScene, TheBackKeyDoesNothingAndThePauseButtonPauses) {
    CGameGolf* golf = Playing(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    key(engine::KeyCode::Back);
    key(engine::KeyCode::Backspace);
    EXPECT_EQ(golf->childByTag(CPopupPause::kTag), nullptr);
    EXPECT_EQ(golf->Busy, 0);
    TapOn(golf->GetBackButton());
    ASSERT_NE(golf->childByTag(CPopupPause::kTag), nullptr);
    EXPECT_EQ(golf->Busy, 1);
    Frames(0.3);
    TapOn(In(golf->childByTag(CPopupPause::kTag), "Image_base/Btn_cancel"));
    Frames(0.3);
    EXPECT_EQ(golf->Busy, 0);
    EXPECT_EQ(golf->childByTag(CPopupPause::kTag), nullptr);
}

// Ticking an item not held opens the store on its row; closing it without buying unticks the
// box, buying one ticks it for the hole; an unticked held item keeps its flag off. The cross
// abandons the run for the lobby.
TEST_F(GolfScene, TheItemPopupSendsTheMissingItemToTheStoreAndItsCrossLeaves) {
    g->SetHoldItem(1138, 2);
    g->SetHoldItem(1139, 0);
    CGameGolf* golf = EnterCourse(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    Frames(0.4);
    CPopupGolfItem* items = Items();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetCount(0)->text(), "2");
    TapOn(items->GetBox(1));
    auto* store = dynamic_cast<CPopupStoreMain*>(items->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(g->StoreTab, 1);
    EXPECT_EQ(g->StoreJump, 2);
    EXPECT_EQ(store->GetOpenerName(), "PopupGolfItemNoti");
    EXPECT_TRUE(items->GetBox(1)->isSelected());
    EXPECT_EQ(g->GolfItemBigTarget, 0);
    store->CloseBoing();
    Frames(0.3);
    EXPECT_FALSE(items->GetBox(1)->isSelected());
    TapOn(items->GetBox(1));
    store = dynamic_cast<CPopupStoreMain*>(items->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    g->SetHoldItem(1139, 1);  // bought
    store->CloseBoing();
    Frames(0.3);
    EXPECT_TRUE(items->GetBox(1)->isSelected());
    EXPECT_EQ(g->GolfItemBigTarget, 1);
    EXPECT_EQ(g->GolfItemZone, 0);
    EXPECT_EQ(items->GetCount(1)->text(), "1");
    TapOn(items->GetBox(1));
    EXPECT_EQ(g->GolfItemBigTarget, 0);
    g->ShowFullAd = 0;
    TapOn(items->GetExitButton());
    EXPECT_EQ(g->ShowFullAd, 1);
    tick();
    EXPECT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
}

// Tutorial chapter 12 phase 2 shows its page over the items: the pages turn with "Btn_Next" and
// only on the last one does "Btn_start" end the phase and take the items.
TEST_F(GolfScene, TheItemTutorialPageMustBeReadToItsEnd) {
    g->TutoKind = 12;
    g->TutoPhase = 2;
    g->TutoOn = 0;
    CGameGolf* golf = EnterCourse(0, Golf::kBasic);
    ASSERT_NE(golf, nullptr);
    Frames(0.4);
    CPopupGolfItem* items = Items();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->GetTutorial().IsUp());
    EXPECT_EQ(g->TutoOn, 1);
    EXPECT_EQ(g->TutoStepMax, 3);
    TapOn(items->GetStartButton());
    EXPECT_EQ(g->TutoPhase, 2);
    EXPECT_EQ(items->childByTag(CNetworkLayer::kTag), nullptr);
    engine::Button* next = items->GetTutorial().NextButton();
    TapOn(next);
    TapOn(next);
    EXPECT_EQ(g->TutoStep, 2);
    EXPECT_FALSE(next->isShown());
    TapOn(items->GetStartButton());
    EXPECT_EQ(g->TutoPhase, 3);
    EXPECT_EQ(g->TutoOn, 0);
    EXPECT_FALSE(items->GetTutorial().IsUp());
    EXPECT_EQ(g->NetKind, 104);
}

}  // namespace
}  // namespace play_test
