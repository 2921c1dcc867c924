#include <gtest/gtest.h>

#include <map>
#include <string>

#include "events/CPopupRouletteResult.h"
#include "play/entry/CPopupSelMode.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPopupGameOver.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "scenes/CLobby.h"
#include "tests/play/PlayServer.h"
#include "tests/play/reefstorm/ReefstormFixture.h"

namespace play_test {
namespace {

constexpr int kGold = 1001;
constexpr int kTicket = 1141;
constexpr int kNormalTicket = 1021;  // the Normal row's own ticket
constexpr int kDoubleGold = 1149;    // the run item of double gold
constexpr int kDoubleGoldBar = 8;    // its bar in the picker

// Reefstorm against the local server, played with the player's taps where the scene shows its
// fish and its boss: a whole Normal run from the lobby to request 113, the final result, the
// wheel and back, and a lost boss stage bought back with tickets and then won.
class ReefstormServer : public ReefstormHarness<PlayServer> {
protected:
    void SetUp() override {
        ReefstormHarness<PlayServer>::SetUp();
        if (HasFatalFailure()) return;
        SkipDayCards();
        // The day's first visit sets the mode tickets' free counts; the tests set theirs after it.
        ASSERT_NE(Lobby(), nullptr);
        Home();
    }

    Json::Value Account() {
        Json::Value account;
        EXPECT_TRUE(control().inspect(control().accountOf(G()->PlayerID), account));
        return account;
    }
    // A number of the saved object "record" ("{Gold=120, HoldFishCount=3, ...}").
    long Record(const std::string& key) {
        const Json::Value account = Account();
        for (const Json::Value& object : account["objects"]) {
            if (object["name"].asString() != "record") continue;
            const std::string data = object["data"].asString();
            for (const std::string& at : {"{" + key + "=", " " + key + "="}) {
                const std::size_t p = data.find(at);
                if (p != std::string::npos) return std::stol(data.substr(p + at.size()));
            }
        }
        return 0;
    }
    // What the server holds of an item.
    long Held(int id) {
        const Json::Value account = Account();
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == id) return static_cast<long>(item["count"].asInt64());
        return 0;
    }
    // How often the server has a fish code recorded as caught (its record object).
    long Caught(int code) {
        const Json::Value account = Account();
        for (const Json::Value& object : account["objects"]) {
            if (object["name"].asString() != std::to_string(code) || object["type"].asInt() != code / 1000 + 100)
                continue;
            const std::string data = object["data"].asString();
            for (const char* at : {"{totalcount=", " totalcount="}) {
                const std::size_t p = data.find(at);
                if (p != std::string::npos) return std::stol(data.substr(p + std::string(at).size()));
            }
        }
        return 0;
    }
    // The player's own score in the Reefstorm ranking (category 2).
    long RankScore() {
        const Json::Value account = Account();
        long score = 0;
        for (const Json::Value& rank : account["ranks"])
            if (rank["category"].asInt() == 2) score = std::max<long>(score, rank["score"].asInt64());
        return score;
    }
    static int Value(const _ENUMBER& cell) { return G()->Encrypt->GetValue(&cell); }

    // A stage held out, or its boss beaten, with taps: to its clear banner and the touch after it.
    void ClearStage(CGameReefstorm* reef, double seconds) {
        PlayFor(seconds, true, [&] { return reef->EndKind != 0; });
        ASSERT_EQ(reef->EndKind, CPlayScene::kCleared) << "stage " << G()->StageIndex;
        ASSERT_TRUE(runUntil([&] { return reef->WinShown == 1; }, 10));
        tap(400, 300);
    }
    // What a stage gave when its result opened: its gold is what the kills and the items gave
    // plus the result fish, each worth its grade's gold by the stage's factor.
    void CheckStageGold(CGameReefstorm* reef, int clearedStage) {
        int fishGold = 0;
        for (const auto& [key, fish] : G()->ResultFish)
            fishGold += Reefstorm::ResultFishGold(Reefstorm::GetFishGold(fish.grade), clearedStage);
        EXPECT_EQ(G()->ResultFish.size(), 10u);
        EXPECT_GT(fishGold, 0);
        // The box prize of a run's last stage counts into the bonus but not into the stage.
        const int box = G()->StageIndex == G()->StageCount ? Reefstorm::BoxPrize(G()->PlayMode) : 0;
        EXPECT_EQ(reef->StageGoldValue(), G()->CatchGold + G()->BonusGold - box);
        // Besides the result fish only gold items (100 each) count into the bonus.
        EXPECT_GE(G()->BonusGold - box - fishGold, 0);
        EXPECT_EQ((G()->BonusGold - box - fishGold) % 100, 0);
    }
    // The wheel of a final result, its draw scripted to a slot that pays no gold, spun, its prize
    // closed without a double-up, and the result's OK: the lobby. Returns the prize (item, count).
    std::pair<int, int> SpinAndLeave(CPopupLastResult* last, const std::string& box) {
        std::pair<int, int> prize{0, 0};
        EXPECT_TRUE(runUntil([&] { return last->childByTag(CPopupClearRoulette::kTag) != nullptr; }, 20));
        auto* wheel = dynamic_cast<CPopupClearRoulette*>(last->childByTag(CPopupClearRoulette::kTag));
        if (wheel == nullptr) return prize;
        EXPECT_EQ(G()->BoxKey, box);
        run(0.5);
        int slot = 0;
        while (slot < G()->WheelSlotCount && G()->WheelSlots[slot][0] == kGold) ++slot;
        EXPECT_LT(slot, G()->WheelSlotCount);
        prize = {G()->WheelSlots[slot][0], G()->WheelSlots[slot][1]};
        control().scriptBox(box, {slot});
        TapOn(wheel->GetStartButton());
        EXPECT_TRUE(runUntil([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 20));
        auto* shown = dynamic_cast<CPopupRouletteResult*>(wheel->childByTag(CPopupClearRoulette::kPrizeTag));
        if (shown == nullptr) return prize;
        run(0.3);
        scriptedRandom().pushInt(10);  // no double-up offered
        TapOn(In(shown, "Image_base/Btn_ok"));
        EXPECT_TRUE(runUntil([&] { return last->GetOkButton()->isShown(); }, 10));
        EXPECT_EQ(last->childByTag(CPopupClearLHQuestion::kTag), nullptr);
        TapOn(last->GetOkButton());
        EXPECT_TRUE(runUntil([] { return G()->GameState == 1; }, 20));
        useSeededRandom(7);
        return prize;
    }
};

// The lobby's Reefstorm button, the Normal row (its own ticket), double gold chosen in the picker
// and used in the first stage, two stages held out for their minute, the boss of the third shot
// down in its windows, request 113, the final result, the box's wheel and the lobby: the server
// then holds the run's gold, score, fish and counters exactly as the scene counted them.
TEST_F(ReefstormServer, ANormalRunFromTheLobbyThroughItsBossToTheResultAndBack) {
    SetHeld({{kNormalTicket, 1}, {kTicket, 3}, {kDoubleGold, 1}});
    const long gold = Held(kGold);
    const long recordGold = Record("Gold");
    const long rank = RankScore();
    std::map<int, long> caughtBefore;
    for (const auto& [code, record] : G()->FishRecord) caughtBefore[code] = Caught(code);

    CLobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    TapOn(find(lobby->GetButtonRoot(), "Btn_Reefstorm"));
    auto* choice = dynamic_cast<CPopupSelMode*>(lobby->childByTag(CPopupSelAttack::kTag));
    ASSERT_NE(choice, nullptr);
    run(0.3);
    TapOn(choice->GetRowButton(0));
    ASSERT_TRUE(runUntil([] { return Reef() != nullptr; }));
    CGameReefstorm* reef = Reef();
    EXPECT_EQ(G()->StageIndex, 0);
    EXPECT_EQ(G()->StageCount, 3);
    EXPECT_TRUE(G()->RunCatch.empty());

    ASSERT_TRUE(runUntil([&] { return Picker(reef) != nullptr; }, 2));
    auto* picker = dynamic_cast<CPopupSlotItems*>(Picker(reef));
    ASSERT_NE(picker, nullptr);
    run(0.3);
    TapOn(picker->GetItemBar(kDoubleGoldBar));
    TapOn(picker->GetStartButton());
    ASSERT_TRUE(runUntil([&] { return reef->Running == 1; }, 10));
    const long held = G()->RecordHoldFish;

    // Double gold from the run item's button: this stage's kills give twice their gold.
    const long fishery = G()->RecordFishery1;
    TapOn(reef->GetExtraButton(0));
    EXPECT_EQ(reef->DoubleGold, 1);
    EXPECT_EQ(G()->RecordFishery1, fishery + 1);

    // Two stages held out for their minute, each ended by the stage result's OK; nothing is sent
    // between stages.
    int runScore = 0;
    int runGold = 0;
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage);
        ClearStage(reef, 63);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runUntil([&] { return reef->childByTag(kReefstormResult.tag) != nullptr; }, 5));
        auto* result = dynamic_cast<CPopupStageResult*>(reef->childByTag(kReefstormResult.tag));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(G()->StageIndex, stage + 1);
        CheckStageGold(reef, stage);
        EXPECT_EQ(Value(G()->RunScore), runScore + reef->StageScoreValue());
        EXPECT_EQ(Value(G()->RunGold), runGold + reef->StageGoldValue());
        runScore = Value(G()->RunScore);
        runGold = Value(G()->RunGold);
        EXPECT_EQ(G()->RunCatch.size(), 10u);
        EXPECT_EQ(Record("Gold"), recordGold);
        run(0.4);
        TapOn(result->GetOkButton());
        ASSERT_TRUE(runUntil([&] { return reef->Running == 1; }, 10));
        EXPECT_EQ(reef->DoubleGold, 0);
    }
    EXPECT_GT(runScore, 0);

    // The boss stage: fish kept off, the boss shot in its windows until it falls.
    EXPECT_EQ(reef->BossStage, 1);
    ClearStage(reef, 150);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runUntil([&] { return reef->childByTag(kReefstormLastResult.tag) != nullptr; }, 20));
    auto* last = dynamic_cast<CPopupLastResult*>(reef->childByTag(kReefstormLastResult.tag));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(G()->StageIndex, 3);
    CheckStageGold(reef, 2);
    const int total = Value(G()->RunGold);
    const int score = Value(G()->RunScore);
    EXPECT_EQ(total, runGold + reef->StageGoldValue() + 1000);
    EXPECT_EQ(score, runScore + reef->StageScoreValue());

    // Request 113: the run's gold credited and recorded once, the score added to the rank, the
    // first stage's ten fish recorded (a later stage's find the keys taken), the counters saved.
    EXPECT_EQ(Held(kGold), gold + total);
    EXPECT_EQ(Record("Gold"), recordGold + total);
    EXPECT_EQ(RankScore(), rank + score);
    EXPECT_EQ(Record("HoldFishCount"), held + 30 + 10);
    EXPECT_EQ(Record("Fishery1Count"), fishery + 1);
    std::map<int, long> caught;
    for (const auto& [key, fish] : G()->RunCatch) caught[fish.code] += 1;
    EXPECT_FALSE(caught.empty());
    for (const auto& [code, before] : caughtBefore) EXPECT_EQ(Caught(code), before + caught[code]) << code;
    EXPECT_EQ(Held(kNormalTicket), 0);
    EXPECT_EQ(Held(kTicket), 3);
    EXPECT_EQ(Held(kDoubleGold), 0);

    // The box "AttN" five seconds after the pop-in, its wheel, the OK: the lobby; nothing of the
    // run is credited twice.
    std::map<int, long> before;
    const Json::Value account = Account();
    for (const Json::Value& item : account["items"]) before[item["id"].asInt()] = item["count"].asInt64();
    const std::pair<int, int> prize = SpinAndLeave(last, "AttN");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Held(kGold), gold + total);
    EXPECT_EQ(Record("Gold"), recordGold + total);
    EXPECT_EQ(Held(prize.first), before[prize.first] + prize.second) << prize.first;
}

// The boss of Normal 3/3 let through a broken barrier: the defeat, the game over's continue paid
// with a ticket on the server, the same stage again with the target at half and no new picker,
// then the boss shot down: request 113 credits only what the cleared stage gave.
TEST_F(ReefstormServer, ALostBossStageBoughtBackIsPlayedAgainAndWon) {
    SetHeld({{kTicket, 3}});
    const long gold = Held(kGold);
    CGameReefstorm* reef = EnterStage(0, 2, 3);
    ASSERT_NE(reef, nullptr);
    PassPicker(reef);
    ASSERT_TRUE(runUntil([&] { return reef->Running == 1; }, 10));
    ASSERT_EQ(reef->BossStage, 1);

    // Nobody defends: the fish and the boss wear the target down and break through.
    ASSERT_TRUE(runUntil([&] { return reef->LoseShown == 2; }, 120));
    EXPECT_EQ(reef->EndKind, CPlayScene::kLost);
    tap(400, 300);
    auto* over = dynamic_cast<CPopupGameOver*>(reef->childByTag(kReefstormGameOver.tag));
    ASSERT_NE(over, nullptr);
    run(0.3);
    TapOn(over->GetContinueButton());
    EXPECT_EQ(G()->NetKind, 114);
    ASSERT_TRUE(runUntil([&] { return reef->childByTag(kReefstormGameOver.tag) == nullptr; }, 20));
    EXPECT_EQ(Picker(reef), nullptr);
    EXPECT_EQ(reef->Target.hp, 50);
    EXPECT_EQ(reef->StageGoldValue(), 0);
    EXPECT_EQ(G()->StageIndex, 2);
    ASSERT_TRUE(runUntil([&] { return reef->Running == 1; }, 10));

    ClearStage(reef, 150);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runUntil([&] { return reef->childByTag(kReefstormLastResult.tag) != nullptr; }, 20));
    CheckStageGold(reef, 2);
    const int total = Value(G()->RunGold);
    EXPECT_EQ(total, reef->StageGoldValue() + 1000);
    EXPECT_EQ(Held(kTicket), 2);
    EXPECT_EQ(Held(kGold), gold + total);
}

}  // namespace
}  // namespace play_test
