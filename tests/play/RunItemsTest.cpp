#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/StringValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/ui/CheckBox.h"
#include "network/CNetworkLayer.h"
#include "play/entry/CPopupSelFCItem.h"
#include "play/entry/CPopupSlotItems.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

using Changes = std::vector<std::pair<int, long>>;

// A run item picker over a stand-in for its scene; the item request counts its runs and ends at
// once (its server side is EntryServer's), so what the picker writes is seen alone.
class RunItems : public PlayFixture {
protected:
    static int& Requests() {
        static int n = 0;
        return n;
    }
    void SetUp() override {
        PlayFixture::SetUp();
        Requests() = 0;
        CNetworkLayer::SetJob(111, [](CNetworkLayer&) {
            ++Requests();
            return true;
        });
        ear = engine::Node::create();
        engine::Notifications::instance().observe(
            ear.get(), [this](engine::Object* v) { heard.push_back(static_cast<engine::StringValue*>(v)->text()); },
            "TestPlayNoti");
    }
    void TearDown() override {
        engine::Notifications::instance().unobserve(ear.get(), "TestPlayNoti");
        ear = nullptr;
        PlayFixture::TearDown();
    }
    template <class P>
    P* Open() {
        return OpenOver<P>("TestPlayNoti", 7);
    }
    // Start pressed; the picker answers and goes.
    void Start(CPopupRunItems* picker, int tag) {
        TapOn(picker->GetStartButton());
        netItems = Changes();
        for (const tagItemList& row : g->NetItems)
            netItems.emplace_back(row.itemid, row.op == 2 ? -row.count : row.count);
        advance(1.5);
        EXPECT_EQ(host->childByTag(tag), nullptr);
        EXPECT_EQ(heard, std::vector<std::string>{"6"});
    }
    std::vector<int> Chosen() const { return {g->RunItems[0], g->RunItems[1], g->RunItems[2]}; }
    static tagQuestData Quest(int idx, int target) {
        tagQuestData q;
        q.idx = idx;
        q.kind = 37;
        q.targetkind = target;
        q.targetcount = 1000;
        return q;
    }

    engine::Retained<engine::Node> ear;
    std::vector<std::string> heard;
    Changes netItems;
};

TEST_F(RunItems, CatchTicksTheHeldItemsAndCountsEachOneTaken) {
    struct Case {
        std::vector<int> ticked;
        std::vector<int> runItems;
        Changes changes;
        int requests;
    } cases[] = {
        {{0, 2}, {1, 0, 1}, {{1150, -1}, {1152, -1}}, 1},
        {{1}, {0, 1, 0}, {{1151, -1}}, 1},
        {{}, {0, 0, 0}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked.size());
        heard.clear();
        Requests() = 0;
        for (int id : {1150, 1151, 1152}) g->SetHoldItem(id, 2);
        g->RecordFishery1 = 0;
        g->QuestData[0] = {{1, Quest(1, 1)}, {2, Quest(2, 0)}};
        g->RunItems[1] = 9;  // the last run's, cleared on opening
        auto* picker = Open<CPopupSelFCItem>();
        EXPECT_EQ(g->RunItems[1], 0);
        for (int j : c.ticked) {
            TapOn(picker->GetBox(j));
            EXPECT_TRUE(picker->GetBox(j)->isSelected());
        }
        Start(picker, CPopupSelFCItem::kTag);
        EXPECT_EQ(Chosen(), c.runItems);
        EXPECT_EQ(netItems, c.changes);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(g->RecordFishery1, static_cast<int>(c.ticked.size()));
        EXPECT_EQ(g->QuestData[0][1].progress, static_cast<int>(c.ticked.size()));
        EXPECT_EQ(g->QuestData[0][2].progress, static_cast<int>(c.ticked.size()));
        // Only the server's reply changes what is held.
        EXPECT_EQ(g->GetHoldItem(1150), 2);
    }
}

TEST_F(RunItems, CatchTickingAnItemThatIsNotHeldOpensTheStoreOnItsRowAndUntickingAlwaysUnticks) {
    g->SetHoldItem(1150, 1);
    g->SetHoldItem(1151, 0);
    auto* picker = Open<CPopupSelFCItem>();
    EXPECT_EQ(picker->GetCountLabel(0)->text(), "1");
    TapOn(picker->GetBox(1));
    EXPECT_FALSE(picker->GetBox(1)->isSelected());
    EXPECT_EQ(g->StoreJump, 28);
    auto* store = dynamic_cast<CPopupStoreMain*>(picker->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStoreTab(), 1);
    advance(0.3);
    g->SetHoldItem(1151, 3);  // bought there
    TapOn(In(store, "Image_base/Btn_exit"));
    advance(0.3);
    EXPECT_EQ(picker->IsBusy(), 0);
    advance(0.1);
    EXPECT_EQ(picker->GetCountLabel(1)->text(), "3");
    TapOn(picker->GetBox(1));
    EXPECT_TRUE(picker->GetBox(1)->isSelected());
    TapOn(picker->GetBox(1));
    EXPECT_FALSE(picker->GetBox(1)->isSelected());
    // The back key leads nowhere: the start is the only way on.
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(host->childByTag(CPopupSelFCItem::kTag), picker);
}

// Reefstorm with two of item 3 held: it fills two slots, and the third tap finds none left and
// opens the store; the counts shown go down with the slots.
TEST_F(RunItems, AnItemFillsAsManySlotsAsAreHeldThenTheStoreOpens) {
    for (int k = 1; k <= 8; ++k) g->SetHoldItem(1141 + k, 0);
    g->SetHoldItem(1144, 2);
    auto* picker = Open<CPopupReefstormItem>();
    EXPECT_EQ(picker->GetCountLabel(3)->text(), "2");
    TapOn(picker->GetItemBar(3));
    TapOn(picker->GetItemBar(3));
    EXPECT_EQ(picker->GetCountLabel(3)->text(), "0");
    EXPECT_TRUE(picker->GetSlotPicture(1)->isVisible());
    TapOn(picker->GetItemBar(3));
    EXPECT_EQ(picker->GetSlot(2), 0);
    EXPECT_EQ(g->StoreJump, CPopupSlotItems::kStoreRow);
    ASSERT_NE(picker->childByTag(CPopupStoreMain::kTag), nullptr);
    advance(0.3);
    TapOn(In(picker->childByTag(CPopupStoreMain::kTag), "Image_base/Btn_exit"));
    advance(0.3);
    // Back from the store, the slots hold what they held.
    EXPECT_EQ(picker->GetSlot(0), 3);
    EXPECT_EQ(picker->GetSlot(1), 3);
    Start(picker, CPopupReefstormItem::kTag);
    EXPECT_EQ(Chosen(), (std::vector<int>{8, 8, 0}));
    EXPECT_EQ(netItems, (Changes{{1144, -1}, {1144, -1}}));
}

TEST_F(RunItems, SlotsFillInOrderEmptyByTheirButtonAndGiveEachItemsEffectCode) {
    struct Case {
        const SlotPickerFamily* family;
        std::vector<std::pair<char, int>> taps;  // 'i' item k, 's' slot j
        std::vector<int> runItems;
        Changes changes;
        int requests;
    } cases[] = {
        // Slots 1 and 3 filled, slot 2 emptied again.
        {&kReefstormItems, {{'i', 1}, {'i', 5}, {'i', 2}, {'s', 1}}, {10, 0, 7}, {{1142, -1}, {1143, -1}}, 1},
        // All three filled: a fourth item waits; emptying slot 2 lets it in there.
        {&kReefstormItems, {{'i', 1}, {'i', 2}, {'i', 3}, {'i', 8}, {'s', 1}, {'i', 8}}, {10, 13, 8},
         {{1142, -1}, {1149, -1}, {1144, -1}}, 1},
        // Bomb's six items and their codes; an empty slot's button does nothing.
        {&kBombItems, {{'s', 0}, {'i', 4}, {'i', 6}}, {1, 7, 0}, {{1156, -1}, {1158, -1}}, 1},
        // Nothing chosen: Bomb still asks the server, Reefstorm goes on at once.
        {&kBombItems, {}, {0, 0, 0}, {}, 1},
        {&kReefstormItems, {}, {0, 0, 0}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family->className << " " << c.taps.size() << " taps");
        heard.clear();
        Requests() = 0;
        for (int k = 1; k <= c.family->itemCount; ++k) g->SetHoldItem(c.family->firstItem + k, 1);
        CPopupSlotItems* picker = nullptr;
        if (c.family == &kBombItems) picker = Open<CPopupSelFBItem>();
        if (c.family == &kReefstormItems) picker = Open<CPopupReefstormItem>();
        ASSERT_NE(picker, nullptr);
        for (const auto& [what, n] : c.taps) {
            if (what == 'i') {
                TapOn(picker->GetItemBar(n));
            } else {
                TapOn(picker->GetSlotButton(n));
            }
        }
        EXPECT_EQ(picker->childByTag(CPopupStoreMain::kTag), nullptr);
        Start(picker, c.family->tag);
        EXPECT_EQ(Chosen(), c.runItems);
        EXPECT_EQ(netItems, c.changes);
        EXPECT_EQ(Requests(), c.requests);
    }
}

}  // namespace
}  // namespace play_test
