// The quest list against the local server: which quests it lists and how, the tabs and badges,
// claiming one quest and all of them with the server's counts exact (a quest behind another only
// once that one is received), and the daily and weekly quests after a new day and a new week.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupQuest.h"
#include "events/CPopupQuestResult.h"
#include "events/CPopupRouletteResult.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Kind 12 counts nothing, so that the rewards a claim credits advance none of these quests.
tagQuestData Quest(int idx, int done, int preidx = 0, int kind = 12, std::vector<std::pair<int, int>> rewards = {{1001, 100}}) {
    tagQuestData q;
    q.idx = idx;
    q.kind = kind;
    q.done = done;
    q.preidx = preidx;
    q.targetcount = 10;
    q.progress = done == 0 ? 4 : 10;
    q.title = "Quest " + std::to_string(idx);
    q.explain = "What quest " + std::to_string(idx) + " asks";
    rewards.resize(4, {0, 0});
    q.rewardkind = rewards[0].first;
    q.rewardcount = rewards[0].second;
    q.rewardkind1 = rewards[1].first;
    q.rewardcount1 = rewards[1].second;
    q.rewardkind2 = rewards[2].first;
    q.rewardcount2 = rewards[2].second;
    q.rewardkind3 = rewards[3].first;
    q.rewardcount3 = rewards[3].second;
    return q;
}

class Quests : public StoreFixture {
protected:
    static std::vector<int> Idxs(int list) {
        std::vector<int> out;
        for (const tagQuestData* q : CPopupQuest::Listed(list)) out.push_back(q->idx);
        return out;
    }
    static void SetList(int list, const std::vector<tagQuestData>& quests) {
        G()->QuestData[list].clear();
        for (const tagQuestData& q : quests) G()->QuestData[list][q.idx] = q;
    }
    CPopupQuest* OpenQuests() {
        auto* quests = Open<CPopupQuest>(0);
        if (quests != nullptr) run(0.3);
        return quests;
    }
    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }
    template <class P>
    static P* Child(engine::Node* screen, int tag) {
        return dynamic_cast<P*>(screen->childByTag(tag));
    }
};

TEST_F(Quests, ClaimableFirstThenRunningThenReceivedAndNothingBehindAnOpenQuest) {
    SetList(0, {
        Quest(1, 2),
        Quest(2, 0),
        Quest(3, 1),
        Quest(4, 0, 2),      // behind a running quest: not listed
        Quest(5, 1, 1),      // behind a received quest: claimable
        Quest(6, 1, 3),      // complete, behind one not yet received: not listed
        Quest(7, 0, 1),      // behind a received quest: running
        Quest(8, 0, 9),      // behind a level quest that is complete: running
        Quest(9, 1, 0, 0),
        Quest(10, 2, 4),     // received: listed whatever is before it
        Quest(11, 0, 0, 28), // kind 28 only while it is switched on
    });
    G()->Quest28Flag = 0;
    EXPECT_EQ(Idxs(0), (std::vector<int>{3, 5, 9, 2, 7, 8, 1, 10}));
    G()->Quest28Flag = 1;
    EXPECT_EQ(Idxs(0), (std::vector<int>{3, 5, 9, 2, 7, 8, 11, 1, 10}));

    // The gauge: progress while running, the target once complete, never above it.
    tagQuestData q = Quest(1, 0);
    q.progress = 14;
    EXPECT_EQ(CPopupQuest::GaugeValue(q), 10);
    EXPECT_EQ(CPopupQuest::GaugePercent(q), 100);
    q.progress = 3;
    EXPECT_EQ(CPopupQuest::GaugePercent(q), 30);
    q.done = 2;
    EXPECT_EQ(CPopupQuest::GaugePercent(q), 100);
}

TEST_F(Quests, TheRowsTabsAndBadges) {
    G()->Quest28Flag = 0;
    SetList(0, {Quest(1, 0), Quest(2, 1), Quest(3, 2), Quest(4, 0), Quest(5, 0)});
    SetList(1, {Quest(101, 0), Quest(102, 0), Quest(103, 0)});
    SetList(2, {Quest(201, 0), Quest(202, 1)});
    G()->QuestTab = 2;
    auto* quests = OpenQuests();
    ASSERT_NE(quests, nullptr);
    // Opening always shows the standing quests.
    EXPECT_EQ(G()->QuestTab, 0);
    ASSERT_EQ(quests->GetCellCount(), 5);
    EXPECT_EQ(quests->GetScrollView()->requestedInnerSize(), engine::Size(730, 365));
    EXPECT_EQ(quests->GetCell(0)->position().y, 365 - 36);
    engine::Node* claimable = quests->GetCell(0);
    EXPECT_EQ(Text(claimable, "Label_title"), "Quest 2");
    EXPECT_EQ(Text(claimable, "Button_ing/Label_name"), CBasicUtil::GetLangText(1116));
    EXPECT_TRUE(quests->GetClaimButton(0)->isTouchable());
    EXPECT_EQ(quests->GetClaimButton(0)->tag(), 9002);
    EXPECT_EQ(Text(quests->GetCell(4), "Button_ing/Label_name"), CBasicUtil::GetLangText(1186));
    EXPECT_FALSE(quests->GetClaimButton(4)->isTouchable());
    EXPECT_FALSE(quests->GetClaimButton(1)->isTouchable());  // running
    EXPECT_EQ(Text(quests->GetCell(1), "Label_data"), "4 / 10");
    EXPECT_EQ(Text(quests->GetCell(1), "Label_name"), "40%");
    EXPECT_EQ(Text(quests->GetCell(0), "Label_count"), "100");
    // Badges on the tabs whose lists hold a claimable quest, and claim all while any does.
    EXPECT_TRUE(quests->GetBadge(0)->isVisible());
    EXPECT_FALSE(quests->GetBadge(1)->isVisible());
    EXPECT_TRUE(quests->GetBadge(2)->isVisible());
    EXPECT_TRUE(quests->GetClaimAllButton()->isVisible());

    // The daily tab: its three quests, the minimum height, its texts from the server's table.
    Tap(quests->GetTab(1, false));
    EXPECT_EQ(G()->QuestTab, 1);
    EXPECT_TRUE(quests->GetTab(1, true)->isVisible());
    EXPECT_FALSE(quests->GetTab(0, true)->isVisible());
    ASSERT_EQ(quests->GetCellCount(), 3);
    EXPECT_EQ(quests->GetScrollView()->requestedInnerSize(), engine::Size(730, 290));
    EXPECT_EQ(Text(quests->GetCell(0), "Label_title"), G()->GetQuestTitle(1, 101));

    // No claimable quest anywhere: no badge and no claim all; an empty list says so.
    SetList(0, {});
    SetList(2, {Quest(201, 0)});
    run(0.2);
    EXPECT_FALSE(quests->GetClaimAllButton()->isVisible());
    EXPECT_FALSE(quests->GetBadge(2)->isVisible());
    Tap(quests->GetTab(0, false));
    EXPECT_EQ(quests->GetCellCount(), 0);
    EXPECT_TRUE(find(quests->GetBase(), "Label_name2")->isVisible());
}

TEST_F(Quests, ClaimingOneQuestCreditsItsRewardsAndShowsThem) {
    // One reward: the prize display over the list; two: the list of rewards received.
    SetList(0, {Quest(1, 1, 0, 12, {{1001, 250}}), Quest(2, 1, 0, 12, {{1001, 300}, {1141, 2}}),
                Quest(3, 1, 0, 12, {{1007, 5}})});
    auto* quests = OpenQuests();
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->GetCellCount(), 3);
    const std::vector<int> before = HeldAll({1001, 1141});
    const int record = G()->RecordGold;
    Tap(quests->GetClaimButton(0));
    ASSERT_TRUE(Settle(quests));
    auto* prize = Child<CPopupRouletteResult>(quests, 10008);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->zOrder(), CPopupFrame::kPopupZ + 1);
    EXPECT_EQ(prize->GetItem(), 1001);
    EXPECT_EQ(prize->GetCount(), 250);
    EXPECT_EQ(G()->QuestData[0][1].done, 2);
    EXPECT_EQ(HeldAll({1001, 1141}), (std::vector<int>{before[0] + 250, before[1]}));
    EXPECT_EQ(G()->RecordGold, record + 250);
    run(0.3);
    Tap(prize->GetOkButton());
    run(0.3);
    // The list again, as the request left it: the received quest last.
    EXPECT_EQ(quests->IsBusy(), 0);
    ASSERT_EQ(quests->GetCellCount(), 3);
    EXPECT_EQ(Text(quests->GetCell(2), "Label_title"), "Quest 1");

    Tap(quests->GetClaimButton(0));
    ASSERT_TRUE(Settle(quests));
    auto* rewards = Child<CPopupQuestResult>(quests, CPopupQuestResult::kTag);
    ASSERT_NE(rewards, nullptr);
    run(0.3);
    ASSERT_EQ(rewards->GetCellCount(), 2);
    EXPECT_EQ(Text(rewards->GetCell(1), "Image_Coubar/Label_title"), G()->ItemInfo[1141].name);
    EXPECT_EQ(rewards->GetScrollView()->requestedInnerSize(), engine::Size(430, 210));
    // Its back key does nothing; its OK closes it and the list is built again.
    key(engine::KeyCode::Back);
    run(0.3);
    ASSERT_NE(Child<CPopupQuestResult>(quests, CPopupQuestResult::kTag), nullptr);
    Tap(rewards->GetOkButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupQuestResult>(quests, CPopupQuestResult::kTag), nullptr);
    EXPECT_EQ(HeldAll({1001, 1141}), (std::vector<int>{before[0] + 550, before[1] + 2}));
    ExpectInStep({1001, 1141});

    // A reward of the kinds 1005 to 1009 is not claimed here.
    Requests();
    Tap(quests->GetClaimButton(0));
    run(0.5);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(G()->QuestData[0][3].done, 1);
}

TEST_F(Quests, ClaimAllTakesAQuestBehindAnotherOnlyOnceThatOneIsReceived) {
    SetList(0, {Quest(1, 1, 0, 12, {{1001, 100}}), Quest(2, 1, 1, 12, {{1141, 1}}), Quest(3, 1, 4, 12, {{1001, 1000}}),
                Quest(4, 0, 0, 12, {{1001, 5}})});
    SetList(1, {Quest(101, 1, 0, 12, {{1004, 2}})});
    SetList(2, {Quest(201, 0, 0, 12, {{1002, 10}})});
    auto* quests = OpenQuests();
    ASSERT_NE(quests, nullptr);
    const std::vector<int> ids = {1001, 1141, 1004, 1002};
    const std::vector<int> before = HeldAll(ids);
    const int gold = G()->RecordGold;
    Tap(quests->GetClaimAllButton());
    ASSERT_TRUE(Settle(quests));
    // Quest 2 goes with quest 1, which the same claim received first; quest 3 waits behind 4.
    EXPECT_EQ(G()->QuestData[0][1].done, 2);
    EXPECT_EQ(G()->QuestData[0][2].done, 2);
    EXPECT_EQ(G()->QuestData[0][3].done, 1);
    EXPECT_EQ(G()->QuestData[1][101].done, 2);
    EXPECT_EQ(G()->QuestData[2][201].done, 0);
    EXPECT_EQ(HeldAll(ids), (std::vector<int>{before[0] + 100, before[1] + 1, before[2] + 2, before[3]}));
    ExpectInStep(ids);
    EXPECT_EQ(G()->RecordGold, gold + 100);
    auto* rewards = Child<CPopupQuestResult>(quests, CPopupQuestResult::kTag);
    ASSERT_NE(rewards, nullptr);
    run(0.3);
    EXPECT_EQ(rewards->GetCellCount(), 3);
    Tap(rewards->GetExitButton());
    run(0.3);
    EXPECT_EQ(quests->IsBusy(), 0);
    EXPECT_FALSE(quests->GetBadge(1)->isVisible());
}

TEST_F(Quests, TheDailyQuestsStartAgainOnANewDayAndTheWeeklyOnANewWeek) {
    ASSERT_FALSE(G()->QuestData[1].empty());
    ASSERT_FALSE(G()->QuestData[2].empty());
    // Monday: one quest of each list complete, then all claimed and saved.
    const int daily = G()->QuestData[1].begin()->first;
    const int weekly = G()->QuestData[2].begin()->first;
    const int standing = G()->QuestData[0].begin()->first;
    G()->QuestData[0][standing].done = 1;
    G()->QuestData[1][daily].done = 1;
    G()->QuestData[2][weekly].done = 1;
    auto* quests = OpenQuests();
    ASSERT_NE(quests, nullptr);
    Tap(quests->GetClaimAllButton());
    ASSERT_TRUE(Settle(quests));
    quests->removeFromParent(true);
    for (int list : {0, 1, 2}) EXPECT_EQ(G()->QuestData[list].begin()->second.done, 2) << list;

    struct Case {
        const char* when;
        int standing, daily, weekly;
    } cases[] = {
        {"2024-05-20 22:00:00", 2, 2, 2},  // the same day: as saved
        {"2024-05-21 09:00:00", 2, 0, 2},  // Tuesday: the daily quests again
        {"2024-05-27 09:00:00", 2, 0, 0},  // the next Monday: the weekly quests too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        setServerTime(c.when);
        ASSERT_TRUE(startUp());
        EXPECT_EQ(G()->QuestData[0][standing].done, c.standing);
        EXPECT_EQ(G()->QuestData[1][daily].done, c.daily);
        EXPECT_EQ(G()->QuestData[2][weekly].done, c.weekly);
        if (c.daily == 0) {
            EXPECT_EQ(G()->QuestData[1][daily].progress, 0);
        }
    }
    // The list shows the day's quests running again.
    quests = OpenQuests();
    ASSERT_NE(quests, nullptr);
    Tap(quests->GetTab(1, false));
    ASSERT_GT(quests->GetCellCount(), 0);
    EXPECT_FALSE(quests->GetClaimButton(0)->isTouchable());
}

}  // namespace
}  // namespace shop_test
