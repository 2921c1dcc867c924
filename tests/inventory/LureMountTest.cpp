// The bait list against the local server: its rows, a held bait equipped (the list closes with
// "3") and another one after it, a bait not held sending the player to the store, the last bait's
// button gone while none is held, the back key waiting for a child's answer, and the pages of the
// two chapters that show them over the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "inventory/CPopupLureMount.h"
#include "shop/CPopupStoreMain.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

class LureMount : public InvenFixture {
protected:
    std::vector<Holding> PlayerItems() override { return {{2003, 12}, {2006, 2}}; }

    std::string Caption(const CPopupLureMount::Row* row) {
        auto* label = dynamic_cast<engine::Label*>(row->button->childByName("Label_equip"));
        return label != nullptr ? label->text() : std::string();
    }
    const CPopupLureMount::Row* RowOf(CPopupLureMount* list, int bait) {
        for (int k = 0; k < list->GetRowCount(); ++k)
            if (list->GetRow(k)->bait == bait) return list->GetRow(k);
        return nullptr;
    }
};

TEST_F(LureMount, EveryBaitButTheSecondHasARowWithItsState) {
    G()->EquipBait = 0;
    auto* list = Open<CPopupLureMount>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 7);
    const int baits[] = {0, 2, 3, 4, 5, 6, 7};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const CPopupLureMount::Row* row = list->GetRow(k);
        EXPECT_EQ(row->bait, baits[k]);
        EXPECT_EQ(row->node->position(), engine::Vec2(115, 475 - 73.0f * k));
        EXPECT_EQ(row->button->tag(), 3000 + baits[k]);
        const int item = 2001 + baits[k];
        EXPECT_EQ(dynamic_cast<engine::Label*>(row->node->childByName("Label_title"))->text(), G()->ItemInfo[item].name);
        EXPECT_EQ(dynamic_cast<engine::Label*>(row->node->childByName("Label_count"))->text(),
                  std::to_string(G()->GetHoldItem(item)));
    }
    EXPECT_EQ(list->GetContent()->size(), engine::Size(330, 511));
    EXPECT_EQ(Caption(list->GetRow(0)), Text(1093));         // in use
    EXPECT_EQ(Caption(RowOf(list, 2)), Text(1092));           // held
    EXPECT_EQ(Caption(RowOf(list, 3)), Text(1274));           // not held
    EXPECT_TRUE(RowOf(list, 3)->button->isVisible());
    EXPECT_FALSE(RowOf(list, 7)->button->isVisible());        // the last bait, none held
    EXPECT_FALSE(list->GetRow(0)->button->isTouchable());
    // Busy from its opening: the back key waits for a child's answer.
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_NE(opener->childByTag(CPopupLureMount::kTag), nullptr);
}

TEST_F(LureMount, AHeldBaitIsEquippedAndTheListClosesWithThree) {
    G()->EquipBait = 0;
    auto* list = Open<CPopupLureMount>();
    ASSERT_NE(list, nullptr);
    const CPopupLureMount::Row* krill = RowOf(list, 2);
    TapInList(list->GetScrollView(), krill->node, krill->button);
    run(0.3);
    EXPECT_EQ(G()->EquipBait, 2);
    EXPECT_EQ(opener->childByTag(CPopupLureMount::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});

    // Changed again: the one in use now is row 2, and 2006 takes its place.
    opener->posts.clear();
    list = Open<CPopupLureMount>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Caption(RowOf(list, 2)), Text(1093));
    EXPECT_EQ(Caption(list->GetRow(0)), Text(1092));  // shrimp: the first-login gift holds some
    const CPopupLureMount::Row* other = RowOf(list, 5);
    TapInList(list->GetScrollView(), other->node, other->button);
    run(0.3);
    EXPECT_EQ(G()->EquipBait, 5);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
}

TEST_F(LureMount, ABaitNotHeldOpensTheStoreAndItsCloseFreesTheList) {
    G()->EquipBait = 0;
    auto* list = Open<CPopupLureMount>();
    ASSERT_NE(list, nullptr);
    const CPopupLureMount::Row* none = RowOf(list, 3);
    G()->StoreTab = 5;
    TapInList(list->GetScrollView(), none->node, none->button);
    EXPECT_EQ(G()->StoreTab, 0);
    auto* store = Child<CPopupStoreMain>(list);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetOpenerName(), CPopupLureMount::kNotiName);
    EXPECT_EQ(store->GetOpenerId(), CPopupLureMount::kOpenerId);
    EXPECT_EQ(G()->EquipBait, 0);
    // Bought meanwhile: the buttons are set again when the store answers.
    G()->SetHoldItem(2004, 10);
    run(0.5);
    Tap(find(store->GetBase(), "Btn_exit"));
    run(0.3);
    EXPECT_EQ(list->IsBusy(), 0);
    EXPECT_EQ(Caption(none), Text(1092));
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupLureMount::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
}

TEST_F(LureMount, TheChaptersPagesEndOnTheCrossOfTheirLastPage) {
    struct Case {
        int chapter;
        int phase;
        bool pages;
    } cases[] = {{2, 4, true}, {3, 2, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter * 10 + c.phase);
        opener->posts.clear();
        G()->TutoKind = c.chapter;
        G()->TutoPhase = c.phase;
        G()->TutoOn = 0;
        auto* list = Open<CPopupLureMount>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetTutorial().IsUp(), c.pages);
        if (!c.pages) {
            // A chapter runs but shows nothing here: the list takes no touch.
            Tap(list->GetExitButton());
            run(0.3);
            EXPECT_NE(opener->childByTag(CPopupLureMount::kTag), nullptr);
            list->removeFromParent(true);
            continue;
        }
        EXPECT_EQ(G()->TutoOn, 1);
        const CPopupLureMount::Row* held = RowOf(list, 2);
        TapInList(list->GetScrollView(), held->node, held->button);
        Tap(list->GetExitButton());  // first page: nothing
        EXPECT_NE(opener->childByTag(CPopupLureMount::kTag), nullptr);
        Tap(list->GetTutorial().NextButton());
        Tap(list->GetTutorial().NextButton());  // the last page stays
        EXPECT_EQ(G()->TutoStep, 1);
        Tap(list->GetExitButton());
        run(0.3);
        EXPECT_EQ(G()->TutoPhase, c.phase + 1);
        EXPECT_EQ(G()->TutoOn, 0);
        EXPECT_EQ(opener->childByTag(CPopupLureMount::kTag), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
    }
}

}  // namespace
}  // namespace inventory_test
