#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/PlayScreen.h"
#include "tests/play/reefstorm/ReefstormFixture.h"

namespace play_test {
namespace {

using namespace Reefstorm;

// Reefstorm on screen, drawn offscreen: a stage in a big wave with shots, boxes and an item, a
// boss in its window, the bonus time and the result. The frames are kept in the build folder for
// a person to look at.
class ReefstormRender : public ReefstormHarness<PlayScreen> {};

TEST_F(ReefstormRender, ABusyStageABossAndTheResult) {
    CGameReefstorm* reef = PlayStage(0, 1, 3);
    ASSERT_NE(reef, nullptr);
    scene = Running();
    // The reef behind the target: blue water at the top, the target's own colour in the middle.
    const engine::Color4B water = at(400, 420);
    EXPECT_GT(water.b, water.r);
    // A big wave at 15 s, fish coming in from every edge, a box falling and one opened.
    reef->RunStart -= 13;
    reef->SetItemEffect(kDefence);
    reef->SetItem();
    advance(2.0);
    reef->SetItem();
    advance(2.5);
    for (int b = 0; b < kItemBoxes; ++b)
        if (reef->Boxes[b].State == 1) {
            reef->OpenBox(b);
            break;
        }
    reef->ItemAddSlot(kShark);
    reef->ItemAddSlot(kHeal25);
    for (int i = 0; i < 8; ++i) {
        advance(0.05);
        for (int f = 0; f < kFishSlots; ++f)
            if (reef->Fish[f].State == 1 && !reef->Fish[f].Targeted && f % 3 == i % 3)
                TapAt(reef->Fish[f].image->position());
    }
    EXPECT_TRUE(Shot("reefstorm-stage.png"));

    CGameReefstorm* boss = PlayStage(1, 5, 6);
    ASSERT_NE(boss, nullptr);
    scene = Running();
    boss->RunStart -= 15;
    PlayFor(7, false, [&] { return boss->BossState == 2; });
    ASSERT_EQ(boss->BossState, 2);
    for (int i = 0; i < 8; ++i) {
        TapAt(boss->GetBoss()->position());
        advance(0.1);
    }
    EXPECT_TRUE(Shot("reefstorm-boss.png"));

    CGameReefstorm* bonus = PlayStage(0, 0, 3);
    ASSERT_NE(bonus, nullptr);
    scene = Running();
    for (int i = 0; i < 3; ++i) bonus->GetStar(i)->setVisible(true);
    advance(3.0);
    ASSERT_EQ(bonus->BonusMode, 1);
    advance(3.0);
    for (int i = 0; i < 5; ++i) {
        for (const auto& b : bonus->Boxes)
            if (b.State == 1 && !b.Targeted && b.box != nullptr) TapAt(b.box->position());
        advance(0.1);
    }
    EXPECT_TRUE(Shot("reefstorm-bonus.png"));

    g->ResultFish.clear();
    DrawInt draw = [](int lo, int hi) { return engine::randomInt(lo, hi); };
    int key = 1;
    for (const tagFishData& f : FishMakeAndExp(bonus->GradeLists, 2, 10, draw)) g->ResultFish[key++] = f;
    g->RunCatchCount = 10;
    g->Encrypt->SetValue(&g->RunScore, 48700);
    g->Encrypt->SetValue(&g->RunGold, 1830);
    g->CatchGold = 620;
    g->BonusGold = 1210;
    ASSERT_NE(CPopupLastResult::OpenOn(*bonus, kReefstormLastResult), nullptr);
    advance(0.4);
    EXPECT_TRUE(Shot("reefstorm-result.png"));
}

}  // namespace
}  // namespace play_test
