#include <gtest/gtest.h>

#include <map>
#include <string>

#include "play/bomb/CGamePlayPull.h"
#include "play/entry/CPopupSelMode.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPopupGameOver.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "scenes/CLobby.h"
#include "tests/play/BombBot.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

namespace R = BombRules;

constexpr int kGold = 1001;
constexpr int kTicket = 1141;
constexpr int kBombTicket = 1019;  // the first tier's own ticket

// Bomb against the local server: a whole run from the lobby played with the stick and the drop
// button, and a continue bought into a bonus stage.
class BombRunServer : public PlayServer {
protected:
    void SetUp() override {
        PlayServer::SetUp();
        if (HasFatalFailure()) return;
        SkipDayCards();
    }
    BombBot Bot(CGamePlayPull& play) {
        return {play, [this](double s) { Frames(s); }, [this](engine::Node* node) { TapOn(node); },
                []() -> engine::InputDispatcher& { return input(); }};
    }
    // The server's "totalcount" of each fish record, by code.
    std::map<int, int> FishRecords() {
        std::map<int, int> out;
        Json::Value account;
        if (!control().inspect(control().accountOf(G()->PlayerID), account)) return out;
        for (const Json::Value& object : account["objects"]) {
            const std::string data = object["data"].asString();
            const std::size_t code = data.find("code=");
            const std::size_t total = data.find("totalcount=");
            if (code == std::string::npos || total == std::string::npos) continue;
            out[std::stoi(data.substr(code + 5))] = std::stoi(data.substr(total + 11));
        }
        return out;
    }
    int RunGold() { return G()->Encrypt->GetValue(&G()->RunGold); }
};

// The lobby's Bomb button, the first tier (three stages), the picker started with nothing chosen,
// three stages each cleared by bombs that the stick steers and the drop button lets go, the stage
// results between them, request 113 after the last, the final result, its wheel and the lobby: the
// server holds the run's gold once in the player's gold and in "record", and a record of each
// fish the run brought in.
TEST_F(BombRunServer, AWholeThreeStageRunFromTheLobbyToItsResultAndBack) {
    ASSERT_NE(Lobby(), nullptr);
    Home();
    SetHeld({{kBombTicket, 1}});
    const long gold = ServerHeld(kGold);
    const long record = RecordGold();
    const std::map<int, int> records = FishRecords();
    CLobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    TapOn(find(lobby->GetButtonRoot(), "Btn_BBfishing"));
    auto* choice = dynamic_cast<CPopupSelMode*>(lobby->childByTag(CPopupSelBomb::kTag));
    ASSERT_NE(choice, nullptr);
    run(0.3);
    TapOn(choice->GetRowButton(0));
    ASSERT_TRUE(runUntil([] { return dynamic_cast<CGamePlayPull*>(Top()) != nullptr; }));
    auto* play = dynamic_cast<CGamePlayPull*>(Top());
    EXPECT_EQ(G()->StageCount, 3);
    ASSERT_TRUE(runUntil([&] { return Picker(play) != nullptr; }, 2));
    PassPicker(play);

    int expectedGold = 0;
    int expectedScore = 0;
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        ASSERT_TRUE(runUntil([&] { return play->Running == 1 && play->Busy == 0; }, 8));
        EXPECT_EQ(play->TentacleGoal, 1);
        BombBot bot = Bot(*play);
        bot.PlayStage(90);
        ASSERT_EQ(play->EndKind, CPlayScene::kCleared) << bot.drops << " bombs, " << bot.aimedDrops << " aimed";
        EXPECT_GE(bot.aimedDrops, 1);
        ASSERT_TRUE(runUntil([&] { return play->WinShown == 1; }, 5));
        const int stageScore = play->Value(play->StageScore);
        const int stageGold = play->Value(play->StageGold);
        tap(400, 300);
        // The result fish's gold joins the stage's gold when the banner has gone.
        int fishGold = 0;
        if (stage < 2) {
            ASSERT_TRUE(runUntil([&] { return play->childByTag(kBombResult.tag) != nullptr; }, 5));
            for (const auto& [key, fish] : G()->ResultFish) fishGold += R::ScaledGold(R::FishGold(fish.grade), stage);
            EXPECT_EQ(G()->ResultFish.size(), static_cast<std::size_t>(R::kResultFish));
            expectedGold += stageGold + fishGold;
            expectedScore += stageScore;
            EXPECT_EQ(RunGold(), expectedGold);
            EXPECT_EQ(G()->Encrypt->GetValue(&G()->RunScore), expectedScore);
            auto* result = dynamic_cast<CPopupStageResult*>(play->childByTag(kBombResult.tag));
            ASSERT_NE(result, nullptr);
            run(0.5);
            TapOn(result->GetOkButton());
            ASSERT_TRUE(runUntil([&] { return play->childByTag(kBombResult.tag) == nullptr; }, 3));
            EXPECT_EQ(G()->StageIndex, stage + 1);
        } else {
            ASSERT_TRUE(runUntil([&] { return play->childByTag(kBombLastResult.tag) != nullptr; }, 20));
            for (const auto& [key, fish] : G()->ResultFish) fishGold += R::ScaledGold(R::FishGold(fish.grade), stage);
            expectedGold += stageGold + fishGold + R::BoxPrize(0);
            expectedScore += stageScore;
        }
    }
    EXPECT_EQ(G()->StageIndex, 3);
    EXPECT_EQ(RunGold(), expectedGold);
    EXPECT_EQ(G()->Encrypt->GetValue(&G()->RunScore), expectedScore);
    // The first stage's ten fish, under their keys 1 to 10, are what the run records.
    ASSERT_EQ(G()->RunCatch.size(), static_cast<std::size_t>(R::kResultFish));
    std::map<int, int> caught;
    for (const auto& [key, fish] : G()->RunCatch) caught[fish.code] += 1;

    auto* result = dynamic_cast<CPopupLastResult*>(play->childByTag(kBombLastResult.tag));
    ASSERT_NE(result, nullptr);
    WheelPrize won;
    ASSERT_NO_FATAL_FAILURE(SpinWheelToTheLobby(result, "AttN", won));

    Home();
    EXPECT_EQ(ServerHeld(kGold), gold + expectedGold);
    EXPECT_EQ(RecordGold(), record + expectedGold);
    EXPECT_EQ(ServerHeld(kBombTicket), 0);
    const std::map<int, int> after = FishRecords();
    for (const auto& [code, count] : caught) {
        const auto was = records.find(code);
        EXPECT_EQ(after.at(code), (was == records.end() ? 0 : was->second) + count) << "fish " << code;
    }
}

// Three stars lit and the stage lost: the continue bought with tickets leads into the bonus stage
// the stars earned (no picker again), with three bombs; its takings join the run's totals, and the
// lost stage starts again with its banner and ten bombs.
TEST_F(BombRunServer, AContinueLeadsIntoTheBonusStageWithThreeBombs) {
    SetHeld({{kTicket, 2}});
    G()->PlayMode = 0;
    G()->StageIndex = 0;
    G()->StageCount = 3;
    auto* play = Open<CGamePlayPull>();
    G()->GameState = 6;
    PassPicker(play);
    ASSERT_TRUE(runUntil([&] { return play->Running == 1 && play->GetDropButton()->isShown(); }, 6));
    for (int i = 0; i < 3; ++i) play->GetStarImage(i)->setVisible(true);
    // A bomb's blast that pays, then the stage lost.
    TapOn(play->GetDropButton());
    ASSERT_TRUE(runUntil([&] { return play->BombsLeft == R::kStageBombs - 2; }, 6));
    play->EndRun(CPlayScene::kLost);
    const int runScore = play->Value(play->RunScoreCell);
    ASSERT_TRUE(runUntil([&] { return play->LoseShown == 2; }, 5));
    tap(400, 300);
    auto* over = dynamic_cast<CPopupGameOver*>(play->childByTag(kBombGameOver.tag));
    ASSERT_NE(over, nullptr);
    run(0.3);
    TapOn(over->GetContinueButton());
    ASSERT_TRUE(runUntil([&] { return play->childByTag(kBombGameOver.tag) == nullptr; }, 10));
    EXPECT_TRUE(play->BonusStage);
    EXPECT_EQ(play->EndKind, CPlayScene::kPlaying);
    EXPECT_TRUE(play->GetStarBanner()->isVisible());
    EXPECT_EQ(Picker(play), nullptr);
    ASSERT_TRUE(runUntil([&] { return play->Running == 1 && play->GetDropButton()->isShown(); }, 6));
    EXPECT_EQ(play->BombsLeft, R::kBonusBombsAfterContinue - 1);
    int drops = 0;
    for (int i = 0; i < 60 * 30 && play->BonusStage; ++i) {
        if (play->Running == 1 && play->Busy == 0 && play->BombState == CGamePlayPull::kHanging &&
            play->GetDropButton()->isShown()) {
            TapOn(play->GetDropButton());
            ++drops;
        }
        run(1.0 / 60);
    }
    EXPECT_EQ(drops, R::kBonusBombsAfterContinue);
    EXPECT_FALSE(play->BonusStage);
    EXPECT_GE(play->Value(play->RunScoreCell), runScore);
    EXPECT_EQ(G()->StageIndex, 0);
    EXPECT_TRUE(play->GetStartBanner()->isVisible());
    EXPECT_EQ(play->GetWaveCount()->text(), "STAGE 1/3");
    ASSERT_TRUE(runUntil([&] { return play->Running == 1 && play->GetDropButton()->isShown(); }, 6));
    EXPECT_EQ(play->BombsLeft, R::kStageBombs - 1);
    Home();
    EXPECT_EQ(ServerHeld(kTicket), 1);
}

}  // namespace
}  // namespace play_test
