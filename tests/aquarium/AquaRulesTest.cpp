// The aquarium's arithmetic alone: tank prices, one food unit, the units of a feed, the swimming
// and picture scales, the row places, the texts of sizes and clocks, the free feed's hour.

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "aquarium/CAquaRules.h"
#include "core/CGlobalData.h"
#include "tests/support/GameHarness.h"

namespace {

class AquaRules : public game::testing::GameHarness {
protected:
    static CEncryption& enc() { return *CGlobalData::G_Data()->Encrypt; }
    static tagFishData Fish(int sale, int exp, float size, int food) {
        tagFishData f;
        enc().SetValue(&f.salevalue, sale);
        enc().SetValue(&f.expvalue, exp);
        enc().SetValue(&f.food, food);
        f.size = size;
        return f;
    }
};

TEST_F(AquaRules, TanksCostFivePearlsAStepUpToTwentyFive) {
    const struct {
        int tank;
        int price;
    } cases[] = {{1, 5}, {3, 15}, {4, 20}, {5, 25}, {8, 25}, {9, 25}};
    for (const auto& c : cases) EXPECT_EQ(CAquaRules::TankPrice(c.tank), c.price) << c.tank;
}

TEST_F(AquaRules, OneFoodUnitGrowsTheFish) {
    const struct {
        int sale, exp;
        float size;
        int food;
        int saleAfter, expAfter;
        float sizeAfter;
    } cases[] = {
        {100, 5, 12.3f, 0, 120, 6, 13.0f},      // the size goes to whole centimetres
        {100, 9, 12.5f, 9, 120, 10, 13.0f},     // exp 9 still grows by one
        {4, 25, 20.0f, 3, 4, 27, 21.0f},        // 2 x 4 / 10 is 0; 7 % of 20 is below 1, so 1
        {500, 150, 40.0f, 1, 600, 165, 42.0f},  // 7 % of 40 is 2.8, cut to whole centimetres
    };
    for (const auto& c : cases) {
        tagFishData f = Fish(c.sale, c.exp, c.size, c.food);
        CAquaRules::FeedOnce(f);
        EXPECT_EQ(enc().GetValue(&f.food), c.food + 1);
        EXPECT_EQ(enc().GetValue(&f.salevalue), c.saleAfter) << c.sale;
        EXPECT_EQ(enc().GetValue(&f.expvalue), c.expAfter) << c.exp;
        EXPECT_FLOAT_EQ(f.size, c.sizeAfter) << c.size;
    }
}

TEST_F(AquaRules, GrowthOfAHugeFishStopsAtTheLargestInt) {
    tagFishData f = Fish(2000000000, 2000000000, 30.0f, 0);
    CAquaRules::FeedOnce(f);
    EXPECT_EQ(enc().GetValue(&f.salevalue), 2147483647);
    EXPECT_EQ(enc().GetValue(&f.expvalue), 2147483647);
}

TEST_F(AquaRules, AFeedGivesOneUnitOrUpToFullWithWhatIsHeld) {
    const struct {
        int food, held;
        bool upToFull;
        int units;
    } cases[] = {
        {3, 4, true, 4},   // fewer held than the fish needs
        {3, 20, true, 7},  // up to full
        {3, 0, true, 1},   // none held: one, which the popup then refuses
        {10, 5, true, 1},  // already full: one, refused as full
        {3, 20, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAquaRules::FeedUnits(c.food, c.held, c.upToFull), c.units) << c.food << " " << c.held;
}

TEST_F(AquaRules, FeedAllNeedsWhatTheHungryFishLack) {
    std::list<tagFishData> tank = {Fish(1, 1, 10, 7), Fish(1, 1, 10, 9), Fish(1, 1, 10, 10)};
    EXPECT_EQ(CAquaRules::FeedNeed(tank), 4);
    EXPECT_EQ(CAquaRules::FeedNeed({}), 0);
}

TEST_F(AquaRules, FullyFedFishDrawTheBonusOfTheirGrade) {
    const struct {
        int grade, item, count;
    } cases[] = {{1, 1001, 100}, {2, 1011, 5}, {4, 1013, 5}, {6, 1114, 1},
                 {7, 1115, 1},   {8, 0, 0},    {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CAquaRules::BonusOf(c.grade).item, c.item) << c.grade;
        EXPECT_EQ(CAquaRules::BonusOf(c.grade).count, c.count) << c.grade;
    }
}

TEST_F(AquaRules, ScalesOfSwimmingFishAndOfTheFishCard) {
    EXPECT_FLOAT_EQ(CAquaRules::SwimScale(50), 0.35f);
    EXPECT_FLOAT_EQ(CAquaRules::SwimScale(10), 0.3f);
    EXPECT_FLOAT_EQ(CAquaRules::SwimScale(120), 0.7f);
    EXPECT_FLOAT_EQ(CAquaRules::FoodScale(0), 0.45f);
    EXPECT_FLOAT_EQ(CAquaRules::FoodScale(4), 0.65f);
    EXPECT_FLOAT_EQ(CAquaRules::FoodScale(5), 0.7f);
    EXPECT_FLOAT_EQ(CAquaRules::FoodScale(10), 0.7f);
}

TEST_F(AquaRules, RowsFillTheListFromItsTop) {
    EXPECT_FLOAT_EQ(CAquaRules::ListHeight(1), 104);
    EXPECT_FLOAT_EQ(CAquaRules::RowY(1, 0), 428);
    // 4 x 104 = 416 fits the list: rows from its top; 5 x 104 = 520 does not: from the inner top.
    EXPECT_FLOAT_EQ(CAquaRules::RowY(4, 3), 116);
    EXPECT_FLOAT_EQ(CAquaRules::RowY(5, 0), 468);
    EXPECT_FLOAT_EQ(CAquaRules::RowY(5, 4), 52);
}

TEST_F(AquaRules, SizesInCentimetresOrInchesForEnglish) {
    EXPECT_EQ(CAquaRules::SizeText(30, "en"), "11.81");
    EXPECT_EQ(CAquaRules::SizeText(30, "ko"), "30");
    EXPECT_EQ(CAquaRules::SizeText(12.3f, "es"), "12.3");
    EXPECT_STREQ(CAquaRules::UnitText("en"), "in");
    EXPECT_STREQ(CAquaRules::UnitText("jp"), "cm");
    EXPECT_EQ(CAquaRules::GaugeText(7), "70%");
}

TEST_F(AquaRules, TheFreeFeedWaitsAnHour) {
    const std::int64_t fed = 1716200000;
    const struct {
        std::int64_t after;
        bool waits, hungry;
        int left;
    } cases[] = {
        {0, true, true, 3600},  // fed this very second: the mark still shows
        {1, true, false, 3599}, {3599, true, false, 1}, {3600, false, false, 0},
        {3601, false, true, 0}, {-5, false, true, 0},  // the clock behind the feed time
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CAquaRules::FreeFeedWaits(fed + c.after, fed), c.waits) << c.after;
        EXPECT_EQ(CAquaRules::Hungry(fed + c.after, fed), c.hungry) << c.after;
        EXPECT_EQ(CAquaRules::FreeFeedLeft(fed + c.after, fed), c.left) << c.after;
    }
    EXPECT_EQ(CAquaRules::ClockText(3600), "01:00:00");
    EXPECT_EQ(CAquaRules::ClockText(61), "00:01:01");
    EXPECT_EQ(CAquaRules::MinuteText(360), "06:00");
}

TEST_F(AquaRules, TheFirstOwnedTankWithRoom) {
    int open[10] = {1, 1, 0};
    std::list<tagFishData> tanks[10];
    tanks[0].resize(10);
    EXPECT_EQ(CAquaRules::FirstTankWithRoom(open, tanks), 1);
    tanks[1].resize(10);
    EXPECT_EQ(CAquaRules::FirstTankWithRoom(open, tanks), -1);
    EXPECT_EQ(CAquaRules::OwnedTanks(open), 2);
}

}  // namespace
