// The catch results' rules alone: where the grid's tiles sit, which catches may set their fish's
// record, the totals, how a keep policy spreads a catch over the tanks' free places, and the sale
// of a whole catch after a keep was turned down.

#include <gtest/gtest.h>

#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "tests/support/GameHarness.h"

namespace aquarium_test {
namespace {

class CatchKeepRules : public game::testing::GameHarness {
protected:
    static CGlobalData* G() { return CGlobalData::G_Data(); }
    static int ValueOf(const _ENUMBER& cell) { return G()->Encrypt->GetValue(&cell); }
    // A catch of a code and grade with its size, exp and sale value.
    static tagFishData Catch(int code, int grade, float size, int exp = 0, int sale = 0, int gp = 0) {
        tagFishData f;
        f.code = code;
        f.grade = grade;
        f.size = size;
        G()->Encrypt->SetValue(&f.expvalue, exp);
        G()->Encrypt->SetValue(&f.salevalue, sale);
        G()->Encrypt->SetValue(&f.gp, gp);
        return f;
    }
    static void Stage(const std::vector<tagFishData>& catches) {
        G()->ResultFish.clear();
        int key = 1;
        for (const tagFishData& f : catches) G()->ResultFish[key++] = f;
        G()->RunCatchCount = static_cast<int>(catches.size());
    }
    // n owned tanks, tank k holding fill[k] fish.
    static void Tanks(int owned, std::vector<int> fill) {
        for (int k = 0; k < 10; ++k) {
            G()->AquaOpen[k] = k < owned ? 1 : 0;
            G()->AquaFish[k].clear();
            const int n = k < static_cast<int>(fill.size()) ? fill[static_cast<std::size_t>(k)] : 0;
            for (int i = 0; i < n; ++i) G()->AquaFish[k].push_back(Catch(1001, 1, 10));
        }
    }
};

TEST_F(CatchKeepRules, TilesFillFiveARowFromTheTop) {
    const struct {
        int count;
        float height;
        int tile;
        float x, y;
    } cases[] = {
        {16, 424, 15, 73, 53},   // four rows begun
        {7, 340, 5, 73, 181},    // two rows (212) raised to the least height
        {5, 340, 4, 657, 287},   // one full row
        {0, 340, 0, 73, 287},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_FLOAT_EQ(CCatchRules::GridHeight(c.count), c.height);
        const engine::Vec2 at = CCatchRules::TilePosition(c.tile, c.height);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
    }
}

TEST_F(CatchKeepRules, OnlyTheLargerOfOneSpeciesMaySetItsRecord) {
    // Three of one code in the order 30, 35, 40, one of another, and a special prize.
    const std::map<int, tagFishData> catches = {{1, Catch(1001, 1, 30)}, {2, Catch(1001, 1, 35)},
                                                {3, Catch(2001, 2, 12)}, {4, Catch(1001, 1, 40)},
                                                {5, Catch(9014, 9, 0)}};
    EXPECT_EQ(CCatchRules::MaySetRecord(catches), (std::vector<bool>{false, true, true, true, false}));

    tagNewScore record;
    record.size = 250;
    record.totalcount = 4;
    record.lv = record.count = record.maxcount = 3;
    const bool may[] = {false, true, true};
    const float sizes[] = {30, 35, 40};
    std::vector<bool> best;
    for (int i = 0; i < 3; ++i) best.push_back(CCatchRules::CountOnRecord(record, sizes[i], 20261228, may[i]));
    EXPECT_EQ(best, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(record.size, 400);
    EXPECT_EQ(record.regtime, 20261228);
    EXPECT_EQ(record.totalcount, 7);
    EXPECT_EQ(record.lv + record.count + record.maxcount, 0);
    // A size equal to the best is no new best.
    EXPECT_FALSE(CCatchRules::CountOnRecord(record, 40, 20261229, true));
    EXPECT_EQ(record.regtime, 20261228);
}

TEST_F(CatchKeepRules, TotalsLeaveTheSpecialPrizesGoldOut) {
    const std::map<int, tagFishData> catches = {{1, Catch(1001, 1, 10, 5, 100, 1)},
                                                {2, Catch(8001, 8, 10, 2, 30)},
                                                {3, Catch(9014, 9, 0, 7, 900, 10)}};
    const CCatchRules::Totals t = CCatchRules::Sum(catches);
    EXPECT_EQ(t.exp, 14);
    EXPECT_EQ(t.gold, 130);
    EXPECT_EQ(t.gp, 11);
}

TEST_F(CatchKeepRules, KeepPoliciesSpreadTheFishOverTheFreePlaces) {
    // Grade S and up with one tank of nine: the grade-6 fish takes the last place, the grade-4 and
    // the grade-8 catches are sold.
    Tanks(1, {9});
    Stage({Catch(6001, 6, 50, 30, 600), Catch(4001, 4, 20, 10, 200), Catch(8001, 8, 10, 2, 30)});
    G()->CatchKeepPolicy = 3;
    G()->RecordHoldFish = 0;
    EXPECT_EQ(CCatchRules::FreePlaces(*G()), 1);
    EXPECT_EQ(CCatchRules::Distribute(*G()), 1);
    ASSERT_EQ(G()->CatchKeepList.size(), 1u);
    EXPECT_EQ(G()->CatchKeepList.begin()->first, 1);
    EXPECT_EQ(G()->CatchKeepList.begin()->second.aquaidx, 0);
    EXPECT_EQ(G()->CatchSellList.size(), 2u);
    EXPECT_EQ(ValueOf(G()->SellGold), 230);
    EXPECT_EQ(ValueOf(G()->SellExp), 12);
    EXPECT_EQ(G()->RecordHoldFish, 2);  // the two fish; the grade-8 catch is no fish

    // Every fish with ten places in two tanks (one of them holding four): ten kept, two sold, and
    // the kept count is every fish the policy wanted.
    Tanks(2, {4, 6});
    std::vector<tagFishData> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(Catch(1001 + i, 1 + i % 7, 10, 1, 10));
    twelve.push_back(Catch(9014, 9, 0, 5, 999));
    Stage(twelve);
    G()->CatchKeepPolicy = 0;
    EXPECT_EQ(CCatchRules::Distribute(*G()), 12);
    EXPECT_EQ(G()->CatchKeepList.size(), 10u);
    int inFirst = 0;
    for (const auto& [key, fish] : G()->CatchKeepList) inFirst += fish.aquaidx == 0 ? 1 : 0;
    EXPECT_EQ(inFirst, 6);
    EXPECT_EQ(G()->CatchSellList.size(), 2u);
    EXPECT_EQ(G()->CatchSpecialList.size(), 1u);
    EXPECT_EQ(ValueOf(G()->SellGold), 20);  // the special prize adds its exp, not its gold
    EXPECT_EQ(ValueOf(G()->SellExp), 7);

    // Grade B and up, and the sell-all policy, which keeps nothing.
    const struct {
        int policy;
        std::size_t kept;
    } policies[] = {{2, 8}, {1, 0}};  // grades 3 and up: 8 of the 12
    for (const auto& p : policies) {
        G()->CatchKeepPolicy = p.policy;
        Tanks(10, {});
        CCatchRules::Distribute(*G());
        EXPECT_EQ(G()->CatchKeepList.size(), p.kept) << p.policy;
    }
}

TEST_F(CatchKeepRules, SellingEverythingAfterATurnedDownKeepCountsTheWholeCatch) {
    Tanks(1, {9});
    Stage({Catch(6001, 6, 50, 30, 600), Catch(4001, 4, 20, 10, 200), Catch(9014, 9, 0, 5, 999)});
    G()->CatchKeepPolicy = 3;
    CCatchRules::Distribute(*G());
    ASSERT_EQ(ValueOf(G()->SellGold), 200);  // what that keep would have sold
    G()->RecordHoldFish = 0;
    CCatchRules::SellEverything(*G());
    EXPECT_TRUE(G()->CatchKeepList.empty());
    EXPECT_EQ(G()->CatchSellList.size(), 2u);
    EXPECT_EQ(G()->CatchSpecialList.size(), 1u);
    EXPECT_EQ(ValueOf(G()->SellGold), 800);
    EXPECT_EQ(ValueOf(G()->SellExp), 45);
    EXPECT_EQ(G()->RecordHoldFish, 2);
}

TEST_F(CatchKeepRules, AKeptCatchGoesToItsTankAndLeavesTheRun) {
    Tanks(2, {10, 3});
    Stage({Catch(6001, 6, 50), Catch(4001, 4, 20)});
    G()->CatchKeepPolicy = 0;
    CCatchRules::Distribute(*G());
    CCatchRules::KeepInTanks(*G());
    EXPECT_EQ(G()->AquaFish[1].size(), 5u);
    EXPECT_TRUE(CCatchRules::RemoveCatch(*G(), 2));
    EXPECT_EQ(G()->RunCatchCount, 1);
    EXPECT_FALSE(CCatchRules::RemoveCatch(*G(), 2));
}

}  // namespace
}  // namespace aquarium_test
