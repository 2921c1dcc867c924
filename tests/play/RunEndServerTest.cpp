#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "play/catch/CGamePlay.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHLose.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearLHWin.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "events/CPopupRouletteResult.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

constexpr int kGold = 1001;
constexpr int kTicket = 1141;

class RunEndServer : public PlayServer {
protected:
    // What the server holds of an item.
    long Server(int itemId) {
        Json::Value account;
        if (!control().inspect(control().accountOf(G()->PlayerID), account)) return -1;
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == itemId) return static_cast<long>(item["count"].asInt64());
        return 0;
    }
    int RunGold() { return G()->Encrypt->GetValue(&G()->RunGold); }
    std::vector<server::RequestLogEntry> BoxRequests(const char* category) {
        std::vector<server::RequestLogEntry> out;
        for (const server::RequestLogEntry& entry : requests("randomboxresult"))
            if (entry.params.at("category") == category) out.push_back(entry);
        return out;
    }

    // A run (or stage) of the class played for a few seconds and cleared as its end would have
    // it: the clear banner, its effect, the touch after it.
    template <class S>
    CPlayScene* Clear(int playMode, int stageCount = 0) {
        G()->PlayMode = playMode;
        G()->StageIndex = 0;
        G()->StageCount = stageCount;
        // A scene that draws as it plays (Catch's fish) draws from the seeded numbers, whatever
        // an earlier case scripted.
        useSeededRandom(7);
        play = Open<S>();
        // As the scene change into it would have it.
        G()->GameState = static_cast<short>(play->GetTable().gameState);
        PassPicker(play);
        run(2.6 + StartDelay(play->GetTable().gameState));
        return ClearAgain();
    }
    CPlayScene* ClearAgain() {
        EXPECT_EQ(play->Running, 1);
        run(3.0);
        play->EndRun(CPlayScene::kCleared);
        EXPECT_TRUE(runUntil([&] { return play->WinShown == 1; }, 5));
        tap(400, 300);
        return play;
    }
    // The final result once request 113 has answered.
    CPopupLastResult* Result(const LastResultFamily& family) {
        EXPECT_TRUE(runUntil([&] { return play->childByTag(family.tag) != nullptr; }, 20));
        return dynamic_cast<CPopupLastResult*>(play->childByTag(family.tag));
    }
    // The wheel, once the box has been claimed five seconds after the pop-in.
    CPopupClearRoulette* Wheel(CPopupLastResult* result) {
        EXPECT_TRUE(runUntil([&] { return result->childByTag(CPopupClearRoulette::kTag) != nullptr; }, 20));
        auto* wheel = dynamic_cast<CPopupClearRoulette*>(result->childByTag(CPopupClearRoulette::kTag));
        run(0.5);
        return wheel;
    }
    // Start, the server's scripted draw, the spin and its rest: the prize display.
    CPopupRouletteResult* Spin(CPopupClearRoulette* wheel, const std::string& box, int slot) {
        control().scriptBox(box, {slot});
        TapOn(wheel->GetStartButton());
        EXPECT_TRUE(
            runUntil([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 20))
            << "busy " << wheel->IsBusy() << " kind " << G()->NetKind << " step " << G()->NetStep << " err "
            << G()->NetErrCode << " layer " << (wheel->childByTag(10035) != nullptr) << " start "
            << wheel->GetStartButton()->isVisible() << "\n"
            << dumpTree(engine::Runtime::instance().runningScene());
        run(0.3);
        return dynamic_cast<CPopupRouletteResult*>(wheel->childByTag(CPopupClearRoulette::kPrizeTag));
    }
    // The prize display closed; `offer` is the double-up's draw (0..10; below the mode's threshold
    // it is offered).
    void ClosePrize(CPopupLastResult* result, CPopupRouletteResult* prize, int offer) {
        scriptedRandom().pushInt(offer);
        TapOn(In(prize, "Image_base/Btn_ok"));
        EXPECT_TRUE(runUntil([&] { return result->childByTag(CPopupClearRoulette::kTag) == nullptr; }, 5));
    }
    bool InLobby() {
        return runUntil([] { return G()->GameState == 1; }, 20);
    }

    CPlayScene* play = nullptr;
};

// A cleared run shows its figures, claims its box five seconds after the pop-in (not after the
// opening), spins the wheel to the prize the server draws and, with no double-up drawn, confirms
// the result: the gold is credited once, and recorded once.
TEST_F(RunEndServer, AClearedRunClaimsItsBoxSpinsToTheDrawnPrizeAndConfirms) {
    const long gold = Server(kGold);
    const long record = RecordGold();
    const long tickets = Server(kTicket);
    const long roulette = Server(1004);
    Clear<CGamePlay>(0);
    CPopupLastResult* result = Result(kCatchResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(RunGold(), G()->CatchGold + 500);
    EXPECT_EQ(Server(kGold), gold + RunGold());
    EXPECT_FALSE(result->GetOkButton()->isVisible());
    auto* label = dynamic_cast<engine::Label*>(In(result, "Image_base/Image_data/Label_Gold"));
    EXPECT_EQ(label->text(), std::to_string(RunGold()));

    // The pop-in, then five seconds; a touch where OK will be does nothing meanwhile.
    run(0.22);
    tap(400, 58);
    run(4.9);
    EXPECT_TRUE(BoxRequests("1").empty());
    CPopupClearRoulette* wheel = Wheel(result);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(BoxRequests("1").size(), 1u);
    EXPECT_EQ(BoxRequests("1")[0].params.at("name"), "BarN");
    // The box's rows on the wheel, slot 0 first (the fixture's BarN).
    const char* counts[] = {".100", ".300", ".1", ".1", ".1000"};
    const int items[] = {1001, 1001, 1141, 1002, 1001};
    for (int i = 0; i < 5; ++i) {
        auto* digits = dynamic_cast<engine::DigitLabel*>(
            wheel->GetWheel()->childByName("ALabel_" + std::to_string(i + 1)));
        EXPECT_EQ(digits->text(), counts[i]);
        auto* icon =
            dynamic_cast<engine::Sprite*>(wheel->GetWheel()->childByName("Spr_" + std::to_string(i + 1)));
        EXPECT_EQ(icon->textureRegion(), engine::SpriteFrames::instance()
                                             .find("Item/item_" + std::to_string(items[i]) + ".png")
                                             ->region());
    }

    audio().plays.clear();
    const int stops = audio().stopAllCount;
    CPopupRouletteResult* prize = Spin(wheel, "BarN", 2);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(G()->WheelWinSlot, 2);
    EXPECT_EQ(prize->GetItem(), kTicket);
    EXPECT_EQ(prize->GetCount(), 1);
    EXPECT_FALSE(wheel->GetStartButton()->isVisible());
    // The spin's sound, and every effect (the wheel's tune) stopped once the spin has ended.
    ASSERT_FALSE(audio().plays.empty());
    EXPECT_EQ(audio().plays.front().file, "snd/s12.wav");
    EXPECT_GT(audio().stopAllCount, stops);
    // The draw credited the prize; the wheel's ticket came and went.
    EXPECT_EQ(Server(kTicket), tickets + 1);
    EXPECT_EQ(Server(1004), roulette);
    audio().musicPlays.clear();
    ClosePrize(result, prize, 10);
    EXPECT_EQ(audio().musicPlays, (std::vector<std::string>{CGlobalData::GetStateTrack(G()->GameState)}));
    EXPECT_EQ(result->childByTag(CPopupClearLHQuestion::kTag), nullptr);
    EXPECT_TRUE(result->GetOkButton()->isVisible());
    // The back key does nothing here.
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_NE(G()->GameState, 1);

    G()->ShowFullAd = 0;
    TapOn(result->GetOkButton());
    ASSERT_TRUE(InLobby());
    EXPECT_EQ(G()->ShowFullAd, 1);
    EXPECT_EQ(Server(kGold), gold + RunGold());
    EXPECT_EQ(RecordGold(), record + RunGold());
}

// A pause of the screen while the box waits holds the wait.
TEST_F(RunEndServer, APauseDuringTheWaitHoldsTheBoxClaim) {
    Clear<CGamePlay>(1);
    CPopupLastResult* result = Result(kCatchResult);
    ASSERT_NE(result, nullptr);
    run(0.22 + 2.0);
    result->NotiMessage(engine::StringValue::create("0"));
    run(3.5);
    EXPECT_TRUE(BoxRequests("1").empty());
    result->NotiMessage(engine::StringValue::create("1"));
    run(2.9);
    EXPECT_TRUE(BoxRequests("1").empty());
    ASSERT_NE(Wheel(result), nullptr);
    EXPECT_EQ(BoxRequests("1")[0].params.at("name"), "BarB");
}

// The double-up's roads, with the gold on the server and in the saved record exact: the record
// grows only by the gold the player keeps.
TEST_F(RunEndServer, TheDoubleUpKeepsWhatItShouldOnTheServer) {
    struct Round {
        int now;
        int next;
        bool high;
    };
    struct Case {
        const char* what;
        bool accept;
        std::vector<Round> rounds;  // the first from the start, the others after each "play on"
        bool take;                  // after the last round won
        int kept;                   // times the run's gold the player keeps
    } cases[] = {
        {"declined", false, {}, false, 1},
        {"win, win, take", true, {{4, 9, true}, {5, 1, false}}, true, 4},
        {"lost in the first round", true, {{6, 2, true}}, false, 0},
        // Drawn equal, the shown card is lowered to 5: Low loses against 6.
        {"won, then lost", true, {{4, 9, true}, {6, 6, false}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long gold = Server(kGold);
        const long record = RecordGold();
        Clear<CGamePlay>(0);
        CPopupLastResult* result = Result(kCatchResult);
        ASSERT_NE(result, nullptr);
        const int stake = RunGold();
        CPopupClearRoulette* wheel = Wheel(result);
        ASSERT_NE(wheel, nullptr);
        // The ticket slot: the wheel's prize changes no gold.
        CPopupRouletteResult* prize = Spin(wheel, "BarN", 2);
        ASSERT_NE(prize, nullptr);
        ClosePrize(result, prize, 0);
        auto* offer = dynamic_cast<CPopupClearLHQuestion*>(result->childByTag(CPopupClearLHQuestion::kTag));
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(result->GetOkButton()->isVisible());
        // Nothing before its opening has ended.
        TapOn(offer->GetNoButton());
        ASSERT_EQ(result->childByTag(CPopupClearLHQuestion::kTag), offer);
        run(0.4);

        if (!c.accept) {
            TapOn(offer->GetNoButton());
            run(0.1);
            EXPECT_EQ(result->childByTag(CPopupClearLHQuestion::kTag), nullptr);
            EXPECT_TRUE(result->GetOkButton()->isVisible());
            TapOn(result->GetOkButton());
        } else {
            scriptedRandom().pushInt(c.rounds[0].now);
            scriptedRandom().pushInt(c.rounds[0].next);
            TapOn(offer->GetYesButton());
            run(0.1);
            auto* table = dynamic_cast<CPopupClearLH*>(result->childByTag(CPopupClearLH::kTag));
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(G()->Encrypt->GetValue(&G()->DoubleStake), stake);
            for (std::size_t r = 0; r < c.rounds.size(); ++r) {
                SCOPED_TRACE(r);
                run(2.1);
                TapOn(c.rounds[r].high ? table->GetHighButton() : table->GetLowButton());
                run(2.1);
                auto* won = dynamic_cast<CPopupClearLHWin*>(table->childByTag(CPopupClearLHWin::kTag));
                const bool last = r + 1 == c.rounds.size();
                if (won == nullptr) break;
                EXPECT_EQ(G()->DoubleRound, static_cast<int>(r) + 1);
                run(0.3);
                if (last) {
                    TapOn(won->GetTakeButton());
                } else {
                    scriptedRandom().pushInt(c.rounds[r + 1].now);
                    scriptedRandom().pushInt(c.rounds[r + 1].next);
                    TapOn(won->GetPlayOnButton());
                    run(0.3);
                }
            }
            if (auto* lost = dynamic_cast<CPopupClearLHLose*>(table->childByTag(CPopupClearLHLose::kTag))) {
                EXPECT_FALSE(c.take);
                // The stake goes back before the player can act.
                EXPECT_TRUE(
                    runUntil([&] { return requests("itemsdata").size() > 0 && lost->IsBusy() == 0; }, 20));
                auto* shown = dynamic_cast<engine::Label*>(In(lost, "Image_base/Label_x_0"));
                EXPECT_EQ(shown->text(), std::to_string(stake));
                TapOn(lost->GetOkButton());
            }
        }
        ASSERT_TRUE(InLobby());
        EXPECT_EQ(Server(kGold), gold + static_cast<long>(stake) * c.kept);
        EXPECT_EQ(RecordGold(), record + static_cast<long>(stake) * c.kept);
        // Back on the fixture's scene, without this run's scene, for the next case.
        tick();
        engine::Runtime::instance().switchScene(scene.get());
        play->removeFromParent(true);
        tick();
    }
}

// A stage mode runs over its stages: the stage result between them (nothing asked of the server), the
// final one after the last, its box named by the mode row and its first card from 3.
TEST_F(RunEndServer, AStageModeShowsItsStageResultsThenTheFinalOne) {
    const long gold = Server(kGold);
    Clear<CGameReefstorm>(3, 2);
    EXPECT_TRUE(runUntil([&] { return play->childByTag(kReefstormResult.tag) != nullptr; }, 5));
    auto* stage = dynamic_cast<CPopupStageResult*>(play->childByTag(kReefstormResult.tag));
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(requests("rankinfo").empty());
    EXPECT_EQ(G()->RunCatchCount, 10);
    EXPECT_EQ(static_cast<int>(stage->GetGrid().GetContainer()->childCount()), 10);
    const int firstStageGold = RunGold();
    run(0.3);
    TapOn(stage->GetOkButton());
    EXPECT_TRUE(runUntil([&] { return play->childByTag(kReefstormResult.tag) == nullptr; }, 2));
    EXPECT_EQ(G()->StageIndex, 1);
    run(2.6);
    ClearAgain();
    CPopupLastResult* result = Result(kReefstormLastResult);
    ASSERT_NE(result, nullptr);
    EXPECT_GT(RunGold(), firstStageGold + 10000);
    EXPECT_EQ(Server(kGold), gold + RunGold());
    auto* prizeLabel = dynamic_cast<engine::Label*>(In(result, "Image_base/Label_count"));
    EXPECT_EQ(prizeLabel->text(), "10000");
    CPopupClearRoulette* wheel = Wheel(result);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(BoxRequests("1").back().params.at("name"), "AttG");
    CPopupRouletteResult* prize = Spin(wheel, "AttG", 4);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetCount(), 8000);
    // Gold mode offers the double-up on a draw below 5.
    ClosePrize(result, prize, 4);
    auto* offer = dynamic_cast<CPopupClearLHQuestion*>(result->childByTag(CPopupClearLHQuestion::kTag));
    ASSERT_NE(offer, nullptr);
    run(0.4);
    scriptedRandom().pushInt(3);
    scriptedRandom().pushInt(3);
    TapOn(offer->GetYesButton());
    EXPECT_EQ(G()->CardNow, 2);
    EXPECT_EQ(G()->CardNext, 3);
}

}  // namespace
}  // namespace play_test
