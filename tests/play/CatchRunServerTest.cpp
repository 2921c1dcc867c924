#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CheckBox.h"
#include "play/catch/CGamePlay.h"
#include "play/entry/CPopupSelMode.h"
#include "play/frame/CPopupGameOver.h"
#include "play/result/CPopupLastResult.h"
#include "scenes/CLobby.h"
#include "tests/play/CatchBot.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

constexpr int kGold = 1001;
constexpr int kTicket = 1141;
constexpr int kCatchTicket2 = 1028;  // the second tier's own ticket
constexpr int kShield = 1150;

// Catch against the local server: a whole run from the lobby with the player's touches, and a
// continue after a lost run.
class CatchRunServer : public PlayServer {
protected:
    void SetUp() override {
        PlayServer::SetUp();
        if (HasFatalFailure()) return;
        SkipDayCards();
    }
    CatchBot Bot(CGamePlay& play) {
        return {play, [this](double s) { Frames(s); }, [this](engine::Node* node) { TapOn(node); }};
    }
};

// The lobby's Catch button, the second tier (its own ticket), the shield ticked in the picker,
// 90 s of play whose taps come from where the fish are, the clear, request 113, the result, the
// wheel five seconds after it, its OK and the lobby again: the server holds the gold, the
// tickets, the items and the record exactly as the run paid them.
TEST_F(CatchRunServer, AWholeRunFromTheLobbyToItsResultAndBack) {
    // The day's first visit sets the mode tickets' free counts: the test's come after it.
    ASSERT_NE(Lobby(), nullptr);
    Home();
    SetHeld({{kCatchTicket2, 1}, {kTicket, 3}, {kShield, 2}});
    const long gold = ServerHeld(kGold);
    const long record = RecordGold();
    CLobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    G()->FishingKind = 2;
    TapOn(find(lobby->GetButtonRoot(), "Btn_Stfishing"));
    auto* choice = dynamic_cast<CPopupSelMode*>(lobby->childByTag(CPopupSelCatch::kTag));
    ASSERT_NE(choice, nullptr);
    run(0.3);
    TapOn(choice->GetRowButton(1));
    ASSERT_TRUE(runUntil([] { return dynamic_cast<CGamePlay*>(Top()) != nullptr; }));
    auto* play = dynamic_cast<CGamePlay*>(Top());
    EXPECT_EQ(G()->PlayMode, 1);
    EXPECT_EQ(play->LaneCount, 2);

    ASSERT_TRUE(runUntil([&] { return Picker(play) != nullptr; }, 2));
    auto* picker = dynamic_cast<CPopupSelFCItem*>(Picker(play));
    ASSERT_NE(picker, nullptr);
    run(0.3);
    TapOn(picker->GetBox(0));
    TapOn(picker->GetStartButton());
    ASSERT_TRUE(runUntil([&] { return play->Running == 1; }, 6));
    EXPECT_EQ(play->Rules.Shields, 1);

    CatchBot bot = Bot(*play);
    while (play->EndKind == CPlayScene::kPlaying && play->PlayedSeconds() < 95) bot.Frame();
    ASSERT_EQ(play->EndKind, CPlayScene::kCleared);
    EXPECT_GT(bot.taps, 20);
    const int expectedScore = play->RawScore() * play->Rules.Power / 100;
    const int expectedGold = play->RawGold() * play->Rules.Power / 100 + 1000;
    ASSERT_TRUE(runUntil([&] { return play->WinShown == 1; }, 5));
    tap(400, 300);

    ASSERT_TRUE(runUntil([&] { return play->childByTag(kCatchResult.tag) != nullptr; }, 20));
    auto* result = dynamic_cast<CPopupLastResult*>(play->childByTag(kCatchResult.tag));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(G()->Encrypt->GetValue(&G()->RunScore), expectedScore);
    EXPECT_EQ(G()->Encrypt->GetValue(&G()->RunGold), expectedGold);
    EXPECT_FALSE(G()->RunCatch.empty());

    // The wheel, claimed five seconds after the pop-in; a ticket row, so no gold comes of it.
    WheelPrize won;
    ASSERT_NO_FATAL_FAILURE(SpinWheelToTheLobby(result, "BarB", won));

    Home();
    EXPECT_EQ(ServerHeld(kGold), gold + expectedGold);
    EXPECT_EQ(RecordGold(), record + expectedGold);
    EXPECT_EQ(ServerHeld(kCatchTicket2), 0);
    EXPECT_EQ(ServerHeld(kTicket), 3 + (won.item == kTicket ? won.count : 0));
    EXPECT_EQ(ServerHeld(kShield), 1 + (won.item == kShield ? won.count : 0));
}

// A lost run bought back with tickets starts again from the picker, keeping its raw score and
// gold; the grade counts and the recorded fish are the new attempt's alone.
TEST_F(CatchRunServer, AContinueKeepsTheScoreAndGoldAndStartsTheCatchesAgain) {
    SetHeld({{kTicket, 4}});
    G()->PlayMode = 0;
    auto* play = Open<CGamePlay>();
    G()->GameState = 2;
    PassPicker(play);
    ASSERT_TRUE(runUntil([&] { return play->Running == 1; }, 4));
    CatchBot bot = Bot(*play);
    while (bot.taps < 3) bot.Frame();
    const int score = play->RawScore();
    const int gold = play->RawGold();
    EXPECT_GT(score, 0);
    // No more taps: the fish get away until the gauge is empty.
    ASSERT_TRUE(runUntil([&] { return play->LoseShown == 2; }, 60));
    tap(400, 300);
    auto* over = dynamic_cast<CPopupGameOver*>(play->childByTag(kCatchGameOver.tag));
    ASSERT_NE(over, nullptr);
    run(0.3);
    TapOn(over->GetContinueButton());
    ASSERT_TRUE(runUntil([&] { return Picker(play) != nullptr; }, 10));
    EXPECT_EQ(play->RawScore(), score);
    EXPECT_EQ(play->RawGold(), gold);
    EXPECT_EQ(play->Rules.Power, 30);
    EXPECT_EQ(G()->RunCatch.size(), 0u);
    for (int i = 0; i < CatchRules::kSlots; ++i) EXPECT_EQ(play->Slot(i).state, CatchRules::kFree);
    PassPicker(play);
    ASSERT_TRUE(runUntil([&] { return play->Running == 1; }, 4));
    for (const auto& grade : G()->GradeCatch) EXPECT_TRUE(grade.empty());
    EXPECT_EQ(play->EndKind, CPlayScene::kPlaying);
    EXPECT_EQ(play->RawScore(), score);
    Home();
    EXPECT_EQ(ServerHeld(kTicket), 3);
}

}  // namespace
}  // namespace play_test
