#include <gtest/gtest.h>

#include "core/CGlobalData.h"
#include "events/CPopupAdReward.h"
#include "events/CPopupAttend.h"
#include "events/CPopupFirstGift.h"
#include "events/CPopupGPChance.h"
#include "tests/events/PopupRender.h"

namespace {

using engine::Color4B;

// The day's cards, the video ladder and the GP chance drawn offscreen over a sea-blue screen, with
// the game state as the start-up load leaves it. The frames are kept as build/test/daily-*.png.
class DailyRender : public game::testing::PopupRender {
protected:
    // Pixels of a design rectangle that are the stamp's red.
    int red(float x0, float y0, float x1, float y1) {
        renderer->drawScene(*scene);
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) {
                Color4B c = renderer->pixel(static_cast<int>(x), static_cast<int>(480 - y));
                n += c.r > 120 && c.g < 90 && c.b < 90 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(DailyRender, TheCardsStampTheDaysCounted) {
    g->AttendCount = 9;
    auto* attend = Show<CPopupAttend>();
    ASSERT_NE(attend, nullptr);
    advance(0.5);
    // Day 9 (the second row's second cell) carries its stamp, day 10 beside it none.
    EXPECT_GT(red(214, 236, 250, 268), 40);
    EXPECT_EQ(red(298, 236, 334, 268), 0);
    Save("daily-attend.png");
    attend->removeFromParent(true);

    g->FirstGiftCount = 3;
    auto* gift = Show<CPopupFirstGift>();
    ASSERT_NE(gift, nullptr);
    advance(0.5);
    Save("daily-firstgift.png");
}

TEST_F(DailyRender, TheLadderShowsTheStepToWatchNow) {
    const int steps[][2] = {{1001, 500}, {1141, 1}, {1004, 1}, {1001, 1000}, {1002, 2}, {1039, 1}, {1002, 5}};
    for (int i = 0; i < 7; ++i) g->AdRewardData[i + 1] = tagAdReward{steps[i][0], steps[i][1]};
    g->AdRewardToday = 2;
    auto* ladder = Show<CPopupAdReward>();
    ASSERT_NE(ladder, nullptr);
    advance(0.5);
    Save("daily-ladder.png");
}

TEST_F(DailyRender, TheChanceOffers) {
    g->CatchFish.code = 9032;  // its special item is 1062
    tagGPValue& e = g->GPValues[1062];
    g->Encrypt->SetValue(&e.gpvalue, 120);
    g->Encrypt->SetValue(&e.pearlprice, 3);
    g->Encrypt->SetValue(&e.gpprice, 2500);
    g->SetHoldItem(4001, 18250);
    g->SetHoldItem(1131, 7);
    auto* chance = Show<CPopupGPChance>();
    ASSERT_NE(chance, nullptr);
    advance(0.5);
    Save("daily-chance.png");
}

}  // namespace
