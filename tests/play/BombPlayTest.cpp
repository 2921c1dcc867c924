#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/bomb/CGamePlayPull.h"
#include "play/frame/CPopupGameOver.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/BombBot.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

namespace R = BombRules;
using engine::Vec2;

// The Bomb scene without a server (the item request stands in): the crane and its stick, the mine
// chain, the items, and the ways a stage ends, with touches placed from the scene's own nodes.
class BombPlay : public PlayFixture {
protected:
    // A run of the mode with its stages, started from the picker with nothing chosen, up to the
    // moment the first bomb hangs ready under the crane.
    CGamePlayPull* Start(int mode = 0, int stageCount = 3) {
        g->PlayMode = mode;
        g->StageIndex = 0;
        g->StageCount = stageCount;
        Enter(6);
        auto* play = dynamic_cast<CGamePlayPull*>(Top());
        if (play == nullptr) return nullptr;
        PassPicker(play);
        EXPECT_TRUE(UntilReady(play));
        return play;
    }
    // Frames until a bomb hangs ready (the drop button shown).
    bool UntilReady(CGamePlayPull* play, double seconds = 6) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (play->Running == 1 && play->Busy == 0 && play->BombState == CGamePlayPull::kHanging &&
                play->GetDropButton()->isShown())
                return true;
            advance(1.0 / 60);
        }
        return false;
    }
    BombBot Bot(CGamePlayPull& play) {
        return {play, [this](double s) { advance(s); }, [this](engine::Node* node) { TapOn(node); },
                [] () -> engine::InputDispatcher& { return input(); }};
    }
    // The sea emptied of its fish and mines, as a new stage empties it, so that a bomb meets only
    // what a case puts in its way.
    static void EmptySea(CGamePlayPull* play) {
        play->InitGameFish();
        play->InitGameMine();
    }
    static int Live(CGamePlayPull* play) {
        int n = 0;
        for (const auto& fish : play->Fish) n += fish.state == 1 ? 1 : 0;
        return n;
    }
    static int Boxes(CGamePlayPull* play) {
        int n = 0;
        for (const auto& box : play->ItemBoxPool) n += box.state == 1 ? 1 : 0;
        return n;
    }
    static int BusyBlasts(CGamePlayPull* play) {
        int n = 0;
        for (const auto& blast : play->BlastPool) n += blast.state == 1 ? 1 : 0;
        return n;
    }
    bool Played(const std::string& file) {
        for (const auto& p : audio().plays)
            if (p.file == file) return true;
        return false;
    }
    // The stage's end shows one banner, that of `kind`, and the touch after its effect opens the
    // stage result (a clear) or the game over (a loss), not both.
    void EndedOnceAs(CGamePlayPull* play, int kind) {
        const bool cleared = kind == CPlayScene::kCleared;
        EXPECT_EQ(play->EndKind, kind);
        EXPECT_EQ(play->GetClearBanner()->picture().name,
                  cleared ? CPlayScene::kClearPicture : CPlayScene::kDefeatPicture);
        ASSERT_EQ(play->WinShown, cleared ? 1 : 0);
        ASSERT_EQ(play->LoseShown, cleared ? 0 : 2);
        tap(400, 300);
        advance(1.0);
        EXPECT_EQ(play->childByTag(kBombResult.tag) != nullptr, cleared);
        EXPECT_EQ(play->childByTag(kBombGameOver.tag) != nullptr, !cleared);
    }
    // The frames of one update of the scene.
    void Update() { tick(CPlayScene::kUpdateInterval); }
};

// Held to the right, the knob stays on the stick's line at its radius (the stick's sound at every
// move past it) and the crane runs to its limit and stops short of 665; let go, the knob is back
// in the centre and the crane stays. Held to the left it stops short of 135.
TEST_F(BombPlay, TheStickDrivesTheCraneUpToItsLimitsAndTheKnobStaysOnItsLine) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    const Vec2 centre = play->StickCentre;
    const float r = play->StickRadius();
    ASSERT_GT(r, 10);
    EXPECT_FLOAT_EQ(play->GetCrane()->position().x, 400);

    audio().plays.clear();
    input().touchDown(3, centre.x, centre.y);
    input().touchMove(3, centre.x + r + 60, centre.y + 30);
    EXPECT_FLOAT_EQ(play->KnobPos.x, centre.x + r * std::cos(std::atan2(30.0f, r + 60)));
    EXPECT_FLOAT_EQ(play->KnobPos.y, centre.y);
    tick();
    EXPECT_TRUE(Played("snd/s22.wav"));
    advance(0.3);
    EXPECT_FLOAT_EQ(play->GetKnob()->position().x, play->KnobPos.x);
    const float after = play->GetCrane()->position().x;
    EXPECT_GT(after, 400);
    advance(6.0);
    const float rightmost = play->GetCrane()->position().x;
    EXPECT_LT(rightmost, R::kCraneMaxX);
    EXPECT_GT(rightmost, R::kCraneMaxX - (play->KnobPos.x - centre.x) * R::kCraneSpeed - 0.01f);
    input().touchUp(3, centre.x + r + 60, centre.y + 30);
    EXPECT_EQ(play->KnobPos, centre);
    EXPECT_FALSE(play->StickHeld);
    advance(0.3);
    EXPECT_FLOAT_EQ(play->GetCrane()->position().x, rightmost);

    // A finger beside the stick does not take it.
    input().touchDown(4, centre.x + r + 5, centre.y);
    input().touchMove(4, centre.x - r, centre.y);
    EXPECT_FALSE(play->StickHeld);
    input().touchUp(4, centre.x - r, centre.y);

    input().touchDown(3, centre.x, centre.y);
    input().touchMove(3, centre.x - r / 2, centre.y);
    EXPECT_FLOAT_EQ(play->KnobPos.x, centre.x - r / 2);
    advance(12.0);
    EXPECT_GT(play->GetCrane()->position().x, R::kCraneMinX);
    EXPECT_LT(play->GetCrane()->position().x, R::kCraneMinX + r / 2 * R::kCraneSpeed + 0.01f);
    input().touchUp(3, centre.x - r / 2, centre.y);
}

// A bomb that meets a mine primes it; the mine goes off on the next update and its blast primes the
// next mine, which goes off on the update after, and so on down the chain. The next bomb loads
// only once every blast has ended.
TEST_F(BombPlay, AMineChainGoesOffOneMineAnUpdate) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    EmptySea(play);
    // Four mines in a row at the height of the top band, the first beside the crane's line and
    // each a little less than a blast's half side from the one before, as a blast square reaches.
    ASSERT_NE(play->Mines[0].picture, nullptr);
    const float w = play->Mines[0].picture->bounds().size.width;
    const float half = R::BlastSide(R::kBlastScale) / 2.0f;
    const float craneX = play->GetCrane()->position().x;
    const float step = half + w / 2 - 6;
    std::vector<int> chain;
    for (int k = 0; k < R::kMineSlots && chain.size() < 4; ++k) {
        CGamePlayPull::BombSlot& mine = play->Mines[k];
        if (mine.picture == nullptr) {
            // Mines are made at a stage start; the first ones are reused.
            continue;
        }
        const int i = static_cast<int>(chain.size());
        mine.state = 1;
        mine.picture->setVisible(true);
        mine.picture->setPosition(craneX + w / 2 + 8 + step * static_cast<float>(i), 260);
        chain.push_back(k);
    }
    if (chain.size() < 2) GTEST_SKIP() << "the stage laid fewer than two mines";
    const int bombs = play->BombsLeft;

    TapOn(play->GetDropButton());
    for (int i = 0; i < 200 && play->BombState != CGamePlayPull::kExploding; ++i) Update();
    ASSERT_EQ(play->BombState, CGamePlayPull::kExploding);
    EXPECT_EQ(BusyBlasts(play), 1);
    EXPECT_EQ(play->Mines[chain[0]].state, 2);
    for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(play->Mines[chain[i]].state, 1) << i;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "update " << k + 1 << " after the bomb");
        Update();
        EXPECT_EQ(play->Mines[chain[k]].state, 0);
        EXPECT_FALSE(play->Mines[chain[k]].picture->isVisible());
        if (k + 1 < chain.size()) EXPECT_EQ(play->Mines[chain[k + 1]].state, 2);
        if (k + 2 < chain.size()) EXPECT_EQ(play->Mines[chain[k + 2]].state, 1);
        EXPECT_EQ(BusyBlasts(play), static_cast<int>(k) + 2);
        EXPECT_EQ(play->BombState, CGamePlayPull::kExploding);
    }
    // Half a second after the last mine's blast the next bomb loads.
    advance(0.45);
    EXPECT_EQ(play->BombState, CGamePlayPull::kExploding);
    EXPECT_EQ(play->BombsLeft, bombs);
    advance(0.2);
    EXPECT_EQ(BusyBlasts(play), 0);
    EXPECT_EQ(play->BombState, CGamePlayPull::kHanging);
    advance(0.6);
    EXPECT_EQ(play->BombsLeft, bombs - 1);
}

// Every item from its slot, while a bomb hangs: what it changes, and that it is gone from the slot
// afterwards (the slots behind it moving up).
TEST_F(BombPlay, EachItemFromItsSlotDoesItsOwnThing) {
    struct Case {
        int kind;
        const char* what;
    } cases[] = {
        {R::kBigBomb, "big bomb"},    {R::kExtraBomb, "extra bomb"}, {R::kTripleScore, "triple score"},
        {R::kLightning, "lightning"}, {R::kShark, "shark"},          {R::kPoseidon, "Poseidon"},
        {R::kGoldItem, "gold"},       {R::kDoubleGold, "double gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGamePlayPull* play = Start();
        ASSERT_NE(play, nullptr);
        // The item caught into the first slot, with an extra bomb behind it.
        play->ItemAddSlot(c.kind);
        play->ItemAddSlot(R::kExtraBomb);
        EXPECT_EQ(play->ItemSlots[0], c.kind + 1);
        EXPECT_TRUE(play->GetItemImage(0)->isVisible());
        const int bombs = play->BombsLeft;
        const int score = play->Value(play->StageScore);
        const int gold = play->Value(play->StageGold);
        const int catchGold = g->CatchGold;
        const int fish = Live(play);
        // A fish killed after the item pays by it.
        int victim = -1;
        for (int i = 0; i < R::kFishSlots && victim < 0; ++i)
            if (play->Fish[i].state == 1 && play->Fish[i].grade == 6) victim = i;
        ASSERT_GE(victim, 0);

        audio().plays.clear();
        TapOn(play->GetItemButton(0));
        tick();
        EXPECT_EQ(play->ItemSlots[0], R::kExtraBomb + 1);
        EXPECT_EQ(play->ItemSlots[1], 0);
        EXPECT_TRUE(Played("snd/s43.wav"));
        switch (c.kind) {
            case R::kBigBomb: {
                EXPECT_FLOAT_EQ(play->BlastScale, R::kBigBlastScale);
                TapOn(play->GetDropButton());
                for (int i = 0; i < 200 && play->BombState != CGamePlayPull::kExploding; ++i) Update();
                EXPECT_FLOAT_EQ(play->BlastPool[0].node->scale(), R::kBigBlastScale);
                ASSERT_TRUE(UntilReady(play));
                EXPECT_FLOAT_EQ(play->BlastScale, R::kBlastScale);
                break;
            }
            case R::kExtraBomb:
                EXPECT_EQ(play->BombsLeft, bombs + 1);
                EXPECT_EQ(play->GetBombsLabel()->text(), std::to_string(bombs + 1));
                break;
            case R::kTripleScore:
            case R::kDoubleGold: {
                const bool triple = c.kind == R::kTripleScore;
                play->SetFishDie2(victim);
                EXPECT_EQ(play->Value(play->StageScore), score + R::FishScore(6) * (triple ? 3 : 1));
                EXPECT_EQ(play->Value(play->StageGold), gold + R::FishGold(6) * (triple ? 1 : 2));
                EXPECT_EQ(g->CatchGold, catchGold + R::FishGold(6) * (triple ? 1 : 2));
                // Both end with the bomb's blasts.
                TapOn(play->GetDropButton());
                ASSERT_TRUE(UntilReady(play));
                EXPECT_EQ(play->TripleScore, 0);
                EXPECT_EQ(play->DoubleGold, 0);
                break;
            }
            case R::kGoldItem: {
                const int won = play->Value(play->StageGold) - gold;
                EXPECT_GE(won, 100);
                EXPECT_LE(won, 500);
                EXPECT_EQ(g->CatchGold, catchGold + won);
                break;
            }
            case R::kLightning: {
                EXPECT_EQ(play->EffectLock, 1);
                ASSERT_TRUE(play->GetLightning()->isVisible());
                const float x = play->GetLightning()->position().x;
                EXPECT_GE(x, 200);
                EXPECT_LE(x, 600);
                // Locked while it strikes: no drop, no pause.
                TapOn(play->GetDropButton());
                EXPECT_EQ(play->BombState, CGamePlayPull::kHanging);
                key(engine::KeyCode::Back);
                EXPECT_EQ(play->Busy, 0);
                // While it strikes, a fish in its column dies at the next update (one that swims
                // in dies at the update after it comes in).
                Update();
                const engine::Rect column(x - 100 + 8, 0, 200 - 16, 480);
                for (const auto& f : play->Fish)
                    if (f.state == 1) EXPECT_FALSE(f.picture->bounds().intersects(column));
                for (int i = 0; i < 600 && play->EffectLock == 1; ++i) advance(1.0 / 60);
                EXPECT_EQ(play->EffectLock, 0);
                EXPECT_FALSE(play->GetLightning()->isVisible());
                EXPECT_LT(Live(play), fish);
                EXPECT_EQ(play->Value(play->StageScore) > score, true);
                break;
            }
            case R::kShark: {
                EXPECT_EQ(play->EffectLock, 1);
                EXPECT_TRUE(play->GetShark()->isVisible());
                advance(1.0);
                EXPECT_EQ(play->EffectLock, 1);
                advance(1.1);
                EXPECT_EQ(play->EffectLock, 0);
                EXPECT_FALSE(play->GetShark()->isVisible());
                EXPECT_LT(Live(play), fish);
                EXPECT_GT(play->Value(play->StageScore), score);
                break;
            }
            case R::kPoseidon: {
                EXPECT_EQ(play->EffectLock, 1);
                EXPECT_EQ(play->PoseidonPhase, CGamePlayPull::kPoseidonStrikes);
                EXPECT_TRUE(play->GetPoseidon()->isVisible());
                for (int i = 0; i < 600 && play->PoseidonPhase != CGamePlayPull::kPoseidonReward; ++i)
                    advance(1.0 / 60);
                ASSERT_EQ(play->PoseidonPhase, CGamePlayPull::kPoseidonReward);
                EXPECT_EQ(Live(play), 0);
                // The chest is paid but the strike is no hit; the panel shows the gold paid.
                EXPECT_EQ(play->TentacleHits, 0);
                const int chest = R::ChestGold(play->ChestKind);
                EXPECT_EQ(play->GetPoseidonGoldLabel()->text(), std::to_string(chest));
                EXPECT_EQ(play->GetPoseidonScoreLabel()->text(), std::to_string(play->LastFishScore));
                EXPECT_GT(play->LastFishScore, 0);
                EXPECT_EQ(g->BonusGold, chest);
                EXPECT_EQ(play->EndKind, CPlayScene::kPlaying);
                advance(3.6);
                EXPECT_EQ(play->EndKind, CPlayScene::kCleared);
                EXPECT_FALSE(play->GetPoseidonPanel()->isVisible());
                break;
            }
            default:
                break;
        }
        play->removeFromParent(true);
        tick();
    }
}

// Poseidon on the last stage stays in its slot and does nothing; so does any item in a bonus stage.
TEST_F(BombPlay, PoseidonCannotBeUsedOnTheLastStage) {
    g->StageIndex = 0;
    CGamePlayPull* play = Start(0, 1);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->LastStage());
    play->ItemAddSlot(R::kPoseidon);
    TapOn(play->GetItemButton(0));
    EXPECT_EQ(play->ItemSlots[0], R::kPoseidon + 1);
    EXPECT_EQ(play->PoseidonPhase, CGamePlayPull::kPoseidonOff);
    EXPECT_EQ(play->EffectLock, 0);
    // Three items caught into full slots pay 500 each instead.
    const int score = play->Value(play->StageScore);
    play->ItemAddSlot(R::kShark);
    play->ItemAddSlot(R::kShark);
    for (int i = 0; i < 3; ++i) play->ItemAddSlot(R::kExtraBomb);
    EXPECT_EQ(play->Value(play->StageScore), score + 1500);
}

// The stage's last bomb hits the treasure tentacle for its last hit: the hit counts while the shake
// plays, after the blast has ended and the wait for a loss has begun. The stage is cleared, once:
// the wait does not turn it into a loss, and the touch opens the stage result, not the game over.
TEST_F(BombPlay, TheLastBombOnTheTentaclesLastHitClearsTheStage) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    EmptySea(play);
    // The bomb that hangs is the stage's last.
    play->BombsLeft = 0;
    BombBot bot = Bot(*play);
    bot.onlyAimed = true;
    for (int i = 0; i < 60 * 30 && bot.drops == 0; ++i) bot.Frame();
    ASSERT_EQ(bot.aimedDrops, 1);
    bool waitBeforeHit = false;
    for (int i = 0; i < 60 * 6 && play->EndKind == CPlayScene::kPlaying; ++i) {
        advance(1.0 / 60);
        if (play->BombState == CGamePlayPull::kHanging && play->TentacleHits == 0 && BusyBlasts(play) == 0)
            waitBeforeHit = true;
    }
    EXPECT_TRUE(waitBeforeHit) << "the blast ended before the hit counted";
    ASSERT_EQ(play->EndKind, CPlayScene::kCleared);
    EXPECT_EQ(play->TentacleHits, 1);
    EXPECT_EQ(play->Value(play->StageGold), R::ChestGold(play->ChestKind));
    advance(3.0);
    EXPECT_EQ(play->EndKind, CPlayScene::kCleared);
    EndedOnceAs(play, CPlayScene::kCleared);
    EXPECT_EQ(g->StageIndex, 1);
}

// Poseidon called in the second after the last bomb's blast, while the loss is waited for: the
// loss comes first and stands; Poseidon's strike that would follow is dropped, no fish dies of it
// and the stage does not clear as well.
TEST_F(BombPlay, PoseidonInTheLastBombsSecondDoesNotUndoTheLoss) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    play->ItemAddSlot(R::kPoseidon);
    play->BombsLeft = 0;
    TapOn(play->GetDropButton());
    for (int i = 0; i < 60 * 4 && !(play->BombState == CGamePlayPull::kHanging && BusyBlasts(play) == 0); ++i)
        advance(1.0 / 60);
    ASSERT_EQ(play->BombState, CGamePlayPull::kHanging);
    ASSERT_EQ(play->EndKind, CPlayScene::kPlaying);
    advance(0.2);
    TapOn(play->GetItemButton(0));
    EXPECT_EQ(play->PoseidonPhase, CGamePlayPull::kPoseidonStrikes);
    const int score = play->Value(play->StageScore);
    const int fish = Live(play);
    advance(1.0);
    EXPECT_EQ(play->EndKind, CPlayScene::kLost);
    advance(3.0);
    EXPECT_EQ(play->EndKind, CPlayScene::kLost);
    EXPECT_EQ(play->PoseidonPhase, CGamePlayPull::kPoseidonOff);
    EXPECT_FALSE(play->GetPoseidon()->isVisible());
    EXPECT_EQ(play->Value(play->StageScore), score);
    EXPECT_EQ(Live(play), fish);
    EndedOnceAs(play, CPlayScene::kLost);
}

// A box comes up at the tenth second of each stage's play, the second stage's as the first's, and
// a pause keeps the count of seconds played.
TEST_F(BombPlay, EachStagesFirstBoxComesAtItsTenthSecond) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    const int start = play->RunStart;
    while (play->PlayedSeconds() < 7) advance(1.0 / 60);
    key(engine::KeyCode::Back);
    ASSERT_EQ(play->Busy, 1);
    advance(20.0);
    auto* pause = play->childByTag(10037);
    ASSERT_NE(pause, nullptr);
    key(engine::KeyCode::Back);
    advance(0.5);
    ASSERT_EQ(play->Busy, 0);
    EXPECT_EQ(play->PlayedSeconds(), 7);
    EXPECT_EQ(Boxes(play), 0);
    while (play->PlayedSeconds() < 10) advance(1.0 / 60);
    advance(0.05);
    EXPECT_EQ(Boxes(play), 1);
    EXPECT_EQ(play->LastDropSecond, 10);
    (void)start;

    play->EndRun(CPlayScene::kCleared);
    advance(3.0);
    tap(400, 300);
    advance(1.0);
    auto* result = dynamic_cast<CPopupStageResult*>(play->childByTag(kBombResult.tag));
    ASSERT_NE(result, nullptr);
    TapOn(result->GetOkButton());
    ASSERT_TRUE(UntilReady(play, 8));
    EXPECT_EQ(Boxes(play), 0);
    EXPECT_EQ(play->LastDropSecond, 0);
    while (play->PlayedSeconds() < 10) advance(1.0 / 60);
    advance(0.05);
    EXPECT_EQ(Boxes(play), 1);
}

// Three stars lit in a stage: after its stage result comes a bonus stage of five bombs on a hundred
// swimming boxes (no tentacle, no mine, no fish), which ends without banner or popup two seconds
// after its last blast, its takings in the run's totals; then the next stage's start banner.
TEST_F(BombPlay, ThreeStarsEarnABonusStageBeforeTheNextStage) {
    CGamePlayPull* play = Start();
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 3; ++i) play->GetStarImage(i)->setVisible(true);
    play->EndRun(CPlayScene::kCleared);
    advance(3.0);
    tap(400, 300);
    advance(1.0);
    auto* result = dynamic_cast<CPopupStageResult*>(play->childByTag(kBombResult.tag));
    ASSERT_NE(result, nullptr);
    const int runScore = play->Value(play->RunScoreCell);
    const int runGold = play->Value(play->RunGoldCell);
    TapOn(result->GetOkButton());
    advance(0.3);
    EXPECT_TRUE(play->BonusStage);
    EXPECT_TRUE(play->GetStarBanner()->isVisible());
    EXPECT_EQ(play->GetBackground()->picture().name, CGamePlayPull::kBonusPicture);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(play->GetStarImage(i)->isVisible());
    EXPECT_FALSE(play->GetTreasureTentacle()->isVisible());
    EXPECT_FALSE(play->GetAttacker()->isVisible());
    ASSERT_TRUE(UntilReady(play, 5));
    EXPECT_FALSE(play->GetStarBanner()->isVisible());
    EXPECT_EQ(play->BombsLeft, R::kBonusBombs - 1);
    EXPECT_EQ(Boxes(play), R::kItemBoxes);
    EXPECT_EQ(Live(play), 0);
    // The item slots are put away, and an item does nothing in a bonus stage.
    EXPECT_FALSE(play->GetItemButton(0)->isShown());
    play->ItemAddSlot(R::kExtraBomb);
    play->UseItem(0);
    EXPECT_EQ(play->BombsLeft, R::kBonusBombs - 1);
    EXPECT_EQ(play->ItemSlots[0], R::kExtraBomb + 1);

    int drops = 0;
    for (int i = 0; i < 60 * 40 && play->BonusStage; ++i) {
        if (play->Running == 1 && play->Busy == 0 && play->BombState == CGamePlayPull::kHanging &&
            play->GetDropButton()->isShown()) {
            TapOn(play->GetDropButton());
            ++drops;
        }
        EXPECT_EQ(play->childByTag(kBombResult.tag), nullptr);
        EXPECT_FALSE(play->GetClearBanner()->isVisible());
        advance(1.0 / 60);
    }
    EXPECT_EQ(drops, R::kBonusBombs);
    EXPECT_FALSE(play->BonusStage);
    EXPECT_EQ(Boxes(play), 0);
    EXPECT_GT(play->Value(play->RunScoreCell) + play->Value(play->RunGoldCell), runScore + runGold);
    EXPECT_TRUE(play->GetStartBanner()->isVisible());
    EXPECT_EQ(play->GetWaveCount()->text(), "STAGE 2/3");
    EXPECT_EQ(play->GetBackground()->picture().name, CGamePlayPull::kSeaPicture);
    EXPECT_EQ(g->StageIndex, 1);
    ASSERT_TRUE(UntilReady(play));
    EXPECT_EQ(play->BombsLeft, R::kStageBombs - 1);
    EXPECT_EQ(Live(play), R::kFishSlots);
}

}  // namespace
}  // namespace play_test
