#pragma once

// Bomb in the week: a run from the lobby's Bomb button, the first tier's three stages played with
// the stick (a finger held on the knob and dragged) and the drop button, each stage's result, the
// final result with its wheel and double-up, and the lobby again.

#include <functional>

#include "engine/scene/Runtime.h"
#include "play/bomb/CGamePlayPull.h"
#include "play/frame/CPopupGameOver.h"
#include "tests/e2e/WeekGolf.h"
#include "tests/play/BombBot.h"

namespace road_test {

class WeekBombFixture : public WeekGolfFixture {
protected:
    // From the lobby's Bomb button: the first tier (three stages), its picker started with nothing
    // chosen, every stage played by the Bomb player (the stick dragged, the drop pressed when a bomb
    // let go would meet the treasure tentacle first), each stage's result and its OK; a lost stage
    // is bought back with tickets on the game-over popup and played again (at most three times a
    // run). Then the final result, its wheel and `doubleRounds` double-up rounds won (none offered
    // with 0), and the lobby again. `sendTheResult`, when given, is the tap on the last stage's win
    // banner (which sends the run's result) with whatever a test arms around it.
    RunFigures BombRun(int doubleRounds = 0, const std::function<void()>& sendTheResult = {}) {
        RunFigures figures;
        m_bombContinues = 0;
        m_continueTickets = 0;
        auto* bomb = EnterTheMode<CGamePlayPull>("Btn_BBfishing", CPopupSelBomb::kTag, 0);
        if (bomb == nullptr) return figures;
        const int stages = G()->StageCount;
        EXPECT_EQ(stages, 3);

        play_test::BombBot bot{*bomb, [this](double) { Frame(); }, [this](engine::Node* n) { TapAt(n); },
                               []() -> engine::InputDispatcher& { return engine::Runtime::instance().input(); }};
        while (G()->StageIndex < stages) {
            const int stage = G()->StageIndex;
            SCOPED_TRACE(testing::Message() << "stage " << stage + 1 << ", continues " << m_bombContinues);
            EXPECT_TRUE(Until([&] { return bomb->Running == 1 && bomb->Busy == 0; }, 10)) << Tree();
            // A bonus stage that three stars earned runs on into the stage after it.
            for (int i = 0; i < 240 * 60 && bomb->EndKind == CPlayScene::kPlaying; ++i) bot.Frame();
            bot.Release();
            if (bomb->EndKind == CPlayScene::kLost) {
                ++m_bombContinues;
                EXPECT_LE(m_bombContinues, 3) << "the same stage lost again and again";
                if (m_bombContinues > 3) return figures;
                if (!ContinueTheLostStage(bomb)) return figures;
                continue;
            }
            EXPECT_EQ(bomb->EndKind, CPlayScene::kCleared) << bot.drops << " bombs, " << bot.aimedDrops << " aimed";
            if (bomb->EndKind != CPlayScene::kCleared) return figures;
            EXPECT_TRUE(Until([&] { return bomb->WinShown == 1; }, 5));
            if (stage + 1 == stages && sendTheResult) {
                sendTheResult();
                if (HasFatalFailure()) return figures;
                break;
            }
            Do("tap 400 300");
            Frame();
            if (stage + 1 == stages) break;
            EXPECT_TRUE(Until([&] { return bomb->childByTag(kBombResult.tag) != nullptr; }, 10)) << Tree();
            auto* between = dynamic_cast<CPopupStageResult*>(bomb->childByTag(kBombResult.tag));
            if (between == nullptr) return figures;
            Wait(0.6);
            TapOn(between->GetOkButton());
            EXPECT_TRUE(Until([&] { return bomb->childByTag(kBombResult.tag) == nullptr; }, 3));
            EXPECT_EQ(G()->StageIndex, stage + 1);
            if (G()->StageIndex != stage + 1) return figures;
        }
        FinalResult(bomb, doubleRounds, figures);
        return figures;
    }

    // The game-over popup of a lost stage: its continue, paid in tickets on the server; the stage
    // (or the bonus stage its stars earned) starts again.
    bool ContinueTheLostStage(CGamePlayPull* bomb) {
        EXPECT_TRUE(Until([&] { return bomb->LoseShown == 2; }, 5)) << Tree();
        Do("tap 400 300");
        Frame();
        auto* over = dynamic_cast<CPopupGameOver*>(bomb->childByTag(kBombGameOver.tag));
        EXPECT_NE(over, nullptr) << Tree();
        if (over == nullptr) return false;
        EXPECT_GT(G()->GetHoldItem(CPopupGameOver::kTicket), over->GetTicketCount()) << "tickets for a continue";
        m_continueTickets += over->GetTicketCount();
        Wait(0.3);
        TapOn(over->GetContinueButton());
        EXPECT_TRUE(Until([&] { return bomb->childByTag(kBombGameOver.tag) == nullptr; }, 10)) << Tree();
        return bomb->EndKind == CPlayScene::kPlaying;
    }

    int m_bombContinues = 0;    // lost stages bought back in the last Bomb run
    int m_continueTickets = 0;  // what they cost, in general tickets
};

}  // namespace road_test
