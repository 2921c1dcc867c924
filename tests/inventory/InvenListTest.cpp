// The item list of each category against the local server: the rows of the table in order with
// their texts, counts, icons, template and place; what each category's buttons do (the store on
// the consumable's kind, a bait equipped or refused, a treasure sold or upgraded, a box opened by
// the server), the treasures' limit ribbon, and the chapter-8 pages over the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupRouletteResult2.h"
#include "inventory/CInvenRules.h"
#include "inventory/CPopupInvenList.h"
#include "inventory/CPopupSell.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupUpgrade.h"
#include "shop/CPopupStoreMain.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

// Each test opens one category's list over the fixture's opener and reads its rows through GetRow,
// whose buttons are tapped as a player would. State passes through the shared global data, so a
// test sets what it needs there before opening the list or before the tap that reads it.
class InvenList : public InvenFixture {
protected:
    // Pairs of item and count that the tests rely on. 2008 and 1015 stand at 0 for the refusals,
    // 1014 has 3 to meet an upgrade need of 3 exactly, 1040 has 2 so that one is left after a box
    // is opened, and 1085 is the one special item held.
    std::vector<Holding> PlayerItems() override {
        return {{1142, 4}, {2003, 12}, {2008, 0}, {1014, 3}, {1015, 0}, {1040, 2}, {1085, 1}};
    }

    // The category is not an argument of the popup: it travels in the global InvenKind, which must
    // therefore be set before Open builds the list.
    CPopupInvenList* OpenList(int kind) {
        G()->InvenKind = kind;
        return Open<CPopupInvenList>(0, 4);
    }
    // Gives null for a null row, a missing child or a child of another type. Most callers use the
    // result at once, so they depend on the template having a label of that name.
    static engine::Label* Label(engine::Node* row, const char* name) {
        return dynamic_cast<engine::Label*>(row != nullptr ? row->childByName(name) : nullptr);
    }
    // Closes the store by its own cross, so that the list hears of it in the normal way. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void CloseStore(CPopupInvenList* list) {
        auto* store = Child<CPopupStoreMain>(list);
        ASSERT_NE(store, nullptr);
        run(0.5);
        Tap(find(store->GetBase(), "Btn_exit"));
        run(0.3);
        ASSERT_EQ(Child<CPopupStoreMain>(list), nullptr);
    }
};

TEST_F(InvenList, EachCategoryListsItsRowsInOrderFromTheTop) {
    // The kinds run from 1 to 5; GetCategory gives null for 0 and 6.
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        const CInvenRules::Category* category = CInvenRules::GetCategory(kind);
        auto* list = OpenList(kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetKind(), kind);
        EXPECT_EQ(list->IsBusy(), 0);
        EXPECT_EQ(list->GetTitle()->text(), Text(category->titleText));
        const int n = static_cast<int>(category->items.size());
        ASSERT_EQ(list->GetRowCount(), n);
        ASSERT_NE(list->GetContent(), nullptr);
        // Rows have a pitch of 73, so the 7 baits make a content of 511.
        EXPECT_EQ(list->GetContent()->size(), engine::Size(480, 73.0f * n));
        // The scrolled area is never lower than the view itself: a list too short to fill the view
        // takes the view's height.
        EXPECT_EQ(list->GetScrollView()->innerSize().height, std::max(73.0f * n, list->GetScrollView()->size().height));
        EXPECT_FALSE(list->GetScrollView()->isScrollBarVisible());
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const CPopupInvenList::Row* row = list->GetRow(i);
            const int item = category->items[static_cast<std::size_t>(i)];
            ASSERT_EQ(row->item, item);
            const CInvenRules::RowKind template_ = CInvenRules::RowOf(kind, item);
            EXPECT_EQ(row->node->name(), CInvenRules::TemplateName(template_));
            // Heights count from the bottom, so the first row has the largest y. With 7 baits, row
            // 0 is at 73 * 7 - 36 = 475 and row 6 at 73 - 36 = 37.
            EXPECT_EQ(row->node->position(), engine::Vec2(CInvenRules::RowX(kind, template_), 73.0f * (n - i) - 36));
            EXPECT_TRUE(row->node->isVisible());
            EXPECT_EQ(Label(row->node, "Label_title")->text(), G()->ItemInfo[item].name);
            EXPECT_EQ(Label(row->node, "Label_body")->text(), G()->ItemInfo[item].explain);
            EXPECT_EQ(Label(row->node, "Label_count")->text(), std::to_string(G()->GetHoldItem(item)));
            auto* icon = dynamic_cast<engine::ImageView*>(row->node->childByName("Image_item"));
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->pictureNode(), nullptr);
            if (row->button != nullptr) {
                // A bait's button carries its row, the same number that EquipBait holds, while the
                // other categories carry the item: row 1 of the baits is 3001, item 1142 is 3142.
                EXPECT_EQ(row->button->tag(), kind == 1 ? 3000 + i : item + 2000);
            }
            if (row->second != nullptr) {
                // The second button has its own range of tags, apart from the first: 1014 gives
                // 3014 for the first and 7014 for the second.
                EXPECT_EQ(row->second->tag(), item + 6000);
            }
        }
        // The view starts at the top: the first row is in sight.
        const CPopupInvenList::Row* first = list->GetRow(0);
        const engine::Vec2 at = first->node->toWorld(engine::Vec2(0, first->node->size().height / 2));
        const engine::Vec2 top = list->GetScrollView()->toWorld(
            engine::Vec2(0, list->GetScrollView()->size().height));
        // World y grows upwards. The middle of the first row must lie under the view's top edge by
        // less than one pitch; a long list left scrolled to its end would put it above that edge.
        EXPECT_LT(at.y, top.y);
        EXPECT_GT(at.y, top.y - 73);
        // The list goes before the next kind is opened, so that the lists do not pile up on the
        // opener.
        list->removeFromParent(true);
    }
}

TEST_F(InvenList, EveryConsumablesButtonOpensTheStoreOnItsKind) {
    auto* list = OpenList(2);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetRowCount(); ++i) {
        SCOPED_TRACE(i);
        const CPopupInvenList::Row* row = list->GetRow(i);
        ASSERT_NE(row->button, nullptr);
        EXPECT_EQ(row->second, nullptr);
        // No tab has the number -1, so the 1 expected below must come from this tap and not from
        // the row before.
        G()->StoreTab = -1;
        TapInList(list->GetScrollView(), row->node, row->button);
        EXPECT_EQ(G()->StoreTab, 1);
        auto* store = Child<CPopupStoreMain>(list);
        ASSERT_NE(store, nullptr);
        // The opener's name and id tell the store whom it belongs to. The list is busy while the
        // store is up and free again once it has closed.
        EXPECT_EQ(store->GetOpenerName(), CPopupInvenList::kNotiName);
        EXPECT_EQ(store->GetOpenerId(), CPopupInvenList::kOpenerId);
        EXPECT_EQ(list->IsBusy(), 1);
        CloseStore(list);
        EXPECT_EQ(list->IsBusy(), 0);
    }
}

TEST_F(InvenList, TreasuresSellWhenHeldUpgradeFromTheNeedAndShowTheRibbonFrom110) {
    // Equal to the 3 held of item 1014, so the upgrade is tried at the lowest count that allows
    // it.
    G()->UpgradeNeed = 3;
    auto* list = OpenList(3);
    ASSERT_NE(list, nullptr);
    // Finds a row by its item, so the test does not depend on the order of the table; null when
    // the list has no such item.
    auto rowOf = [&](int item) -> const CPopupInvenList::Row* {
        for (int i = 0; i < list->GetRowCount(); ++i)
            if (list->GetRow(i)->item == item) return list->GetRow(i);
        return nullptr;
    };
    // The upgrade button only on the four that combine.
    for (int i = 0; i < list->GetRowCount(); ++i) {
        const CPopupInvenList::Row* row = list->GetRow(i);
        // The second button exists on each row of this category and is hidden where the item does
        // not combine, so visibility is tested and not a null pointer.
        ASSERT_NE(row->second, nullptr);
        EXPECT_EQ(row->second->isVisible(), CInvenRules::Upgradable(row->item)) << row->item;
    }
    const CPopupInvenList::Row* held = rowOf(1014);  // 3 held
    const CPopupInvenList::Row* none = rowOf(1015);  // none held
    struct Case {
        const CPopupInvenList::Row* row;
        bool upgrade;
        int opens;  // tag, or 0 for the shortage message
    } cases[] = {{held, false, CPopupSell::kTag}, {held, true, CPopupUpgrade::kTag}, {none, false, 0},
                 {none, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row->item);
        // Cleared before each tap: an accepted tap must write the row's item here, and a refused
        // one must leave the 0.
        G()->InvenSelItem = 0;
        TapInList(list->GetScrollView(), c.row->node, c.upgrade ? c.row->second : c.row->button);
        if (c.opens != 0) {
            // The sale and the upgrade are different classes, so the child is found by tag and
            // handled through their common base.
            auto* child = dynamic_cast<CPopupFrame*>(list->childByTag(c.opens));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(G()->InvenSelItem, c.row->item);
            run(0.3);
            Tap(find(child->GetBase(), "Btn_exit"));
            run(0.3);
            EXPECT_EQ(list->childByTag(c.opens), nullptr);
        } else {
            EXPECT_EQ(G()->InvenSelItem, 0);
            EXPECT_EQ(BoxText(list), Text(1322));
            CloseBox(list);
        }
        EXPECT_EQ(list->IsBusy(), 0);
    }
    // The ribbon: from 110 held on.
    engine::Node* ribbon = held->node->childByName("Image_max");
    ASSERT_NE(ribbon, nullptr);
    // Nothing tells the list to refresh. The short run lets it pick up the new count by itself,
    // and 109 and 110 are the two sides of the ribbon's limit.
    G()->SetHoldItem(1014, 109);
    run(0.2);
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_EQ(Label(held->node, "Label_count")->text(), "109");
    G()->SetHoldItem(1014, 110);
    run(0.2);
    EXPECT_TRUE(ribbon->isVisible());
    // An upgrade that would need nothing is refused.
    G()->UpgradeNeed = 0;
    // With 110 held and a need of 0, comparing the count with the need would let this through, so
    // the refusal has to come from a check on the need itself.
    TapInList(list->GetScrollView(), held->node, held->second);
    EXPECT_EQ(Child<CPopupUpgrade>(list), nullptr);
    EXPECT_EQ(BoxText(list), Text(1322));
}

TEST_F(InvenList, BaitsAreEquippedBoughtOrRefusedByWhereThePlayerFishes) {
    // EquipBait holds a row of the bait list, not an item id: 0 is the first row, item 2001.
    G()->EquipBait = 0;
    G()->GameState = 1;
    auto* list = OpenList(1);
    ASSERT_NE(list, nullptr);
    // Reads the label anew at each call, so the same lambda shows the caption before and after a
    // tap.
    auto caption = [&](int i) { return Label(list->GetRow(i)->button, "Label_equip")->text(); };
    // 2001 shrimp is in use, 2003 held, 2008 none.
    EXPECT_EQ(caption(0), Text(1093));
    EXPECT_FALSE(list->GetRow(0)->button->isTouchable());
    EXPECT_EQ(caption(1), Text(1092));
    // The list has no 2002, so its seven rows end with 2008 at index 6.
    EXPECT_EQ(caption(6), Text(1274));
    EXPECT_EQ(Label(list->GetRow(0)->button, "Label_equip")->outlineColor(), engine::Color4B(77, 77, 77, 255));
    EXPECT_EQ(Label(list->GetRow(1)->button, "Label_equip")->outlineColor(), engine::Color4B(186, 96, 0, 255));
    EXPECT_EQ(list->GetRow(0)->button->normalPicture().name, "Popup/popup_btn_B_off.png");
    EXPECT_EQ(list->GetRow(1)->button->normalPicture().name, "Popup/btn_30.png");

    TapInList(list->GetScrollView(), list->GetRow(1)->node, list->GetRow(1)->button);
    // The tap stores the row, 1, and not the item id 2003. The two captions then change places, as
    // only one bait is in use at a time.
    EXPECT_EQ(G()->EquipBait, 1);
    EXPECT_EQ(caption(1), Text(1093));
    EXPECT_EQ(caption(0), Text(1092));

    // Not held: the store on its first kind.
    TapInList(list->GetScrollView(), list->GetRow(6)->node, list->GetRow(6)->button);
    // Baits lead to tab 0, whereas the consumables' buttons lead to tab 1. Going to the store
    // leaves the equipped bait as it was.
    EXPECT_EQ(G()->StoreTab, 0);
    CloseStore(list);
    EXPECT_EQ(G()->EquipBait, 1);

    // During a Catch run: place 0 takes no change of bait, the others not the second row.
    G()->GameState = 2;
    // Place 0 refuses both rows with message 1265. Place 3 refuses row 1 with 1187 but accepts row
    // 0, which shows that the refusal there hangs on the row.
    struct Case {
        int place;
        int row;
        int message;  // 0: equipped
    } cases[] = {{0, 0, 1265}, {0, 1, 1265}, {3, 1, 1187}, {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place * 10 + c.row);
        G()->FishingKind = static_cast<short>(c.place);
        // Row 5 is tapped by none of the cases, so a refusal shows as 5 left in place and a
        // success as the tapped row.
        G()->EquipBait = 5;
        // The globals were written behind the list's back, and the row in use cannot be touched.
        // SetButton brings the buttons in line with row 5 before the tap.
        list->SetButton();
        TapInList(list->GetScrollView(), list->GetRow(c.row)->node, list->GetRow(c.row)->button);
        if (c.message != 0) {
            EXPECT_EQ(BoxText(list), Text(c.message));
            CloseBox(list);
            EXPECT_EQ(G()->EquipBait, 5);
        } else {
            EXPECT_EQ(G()->EquipBait, c.row);
        }
    }
}

TEST_F(InvenList, SpecialItemsShowTheirViewButtonOnlyWhileHeld) {
    auto* list = OpenList(4);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetRowCount(); ++i) {
        const CPopupInvenList::Row* row = list->GetRow(i);
        SCOPED_TRACE(row->item);
        // Two cases are kept apart: rows of another template have no button at all, while Mibar
        // rows have one that is hidden unless the item is held.
        if (CInvenRules::RowOf(4, row->item) != CInvenRules::RowKind::Mibar) {
            EXPECT_EQ(row->button, nullptr);
            continue;
        }
        ASSERT_NE(row->button, nullptr);
        EXPECT_EQ(Label(row->button, "Label_equip")->text(), Text(1238));
        EXPECT_EQ(row->button->isVisible(), row->item == 1085);
    }
    const CPopupInvenList::Row* held = list->GetRow(4);
    ASSERT_EQ(held->item, 1085);
    TapInList(list->GetScrollView(), held->node, held->button);
    // The tap still records the item as the selection, even though no popup follows.
    EXPECT_EQ(G()->InvenSelItem, 1085);
    // Nothing opens.
    EXPECT_EQ(list->IsBusy(), 0);
    for (int tag : {CPopupSell::kTag, CPopupUpgrade::kTag, CPopupStoreMain::kTag, CPopupNoti::kTag})
        EXPECT_EQ(list->childByTag(tag), nullptr) << tag;
}

TEST_F(InvenList, ABoxHeldIsOpenedByTheServerAndItsPrizesShown) {
    auto* list = OpenList(5);
    ASSERT_NE(list, nullptr);
    const CPopupInvenList::Row* box = list->GetRow(0);
    ASSERT_EQ(box->item, 1040);
    // Taken before the tap, so the check below is on the ten gained and not on a fixed total.
    const int shrimpBait = Held(2002);
    TapInList(list->GetScrollView(), box->node, box->button);
    // The tap itself only marks the box as pending and sets its product, 131 for item 1040. The
    // counts and the prize display are checked after the answer has settled, when the mark must be
    // gone.
    EXPECT_TRUE(list->IsBoxPending());
    EXPECT_EQ(G()->PointProductID, 131);
    ASSERT_TRUE(Settle(list));
    run(1.2);
    EXPECT_EQ(Held(1040), 1);
    EXPECT_EQ(Held(2002), shrimpBait + 10);
    EXPECT_EQ(G()->GetHoldItem(1040), 1);
    EXPECT_FALSE(list->IsBoxPending());
    ASSERT_NE(Child<CPopupRouletteResult2>(list), nullptr);

    // The display answers nothing, so the list stays busy; its buttons act all the same. A box not
    // held: the shortage message and nothing pending.
    list->removeChildByTag(CPopupRouletteResult2::kTag, true);
    EXPECT_EQ(list->IsBusy(), 1);
    // PlayerItems has only the first box, so the second row is one the player lacks.
    const CPopupInvenList::Row* empty = list->GetRow(1);
    TapInList(list->GetScrollView(), empty->node, empty->button);
    EXPECT_FALSE(list->IsBoxPending());
    EXPECT_EQ(BoxText(list), Text(1322));
}

TEST_F(InvenList, ChapterEightsPagesEndOnTheirLastNextAndTheChaptersResultFollows) {
    // Kind and phase must stand before the list opens, as it is on opening that the list puts up
    // the pages.
    G()->TutoKind = 8;
    G()->TutoPhase = 13;
    auto* list = OpenList(2);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->GetTutorial().IsUp());
    EXPECT_EQ(G()->TutoOn, 1);
    EXPECT_EQ(G()->TutoStepMax, 2);
    // While the chapter runs, the rows and the cross do nothing.
    Tap(list->GetExitButton());
    TapInList(list->GetScrollView(), list->GetRow(0)->node, list->GetRow(0)->button);
    EXPECT_EQ(Child<CPopupStoreMain>(list), nullptr);
    // The list is still on its opener, so the tap on the cross did not close it.
    EXPECT_NE(opener->childByTag(CPopupInvenList::kTag), nullptr);

    // There are two pages. The first Next moves from step 0 to 1 and leaves the phase alone; the
    // second has no page left, so it raises the phase to 14 and ends the tutorial.
    Tap(list->GetTutorial().NextButton());
    EXPECT_EQ(G()->TutoStep, 1);
    EXPECT_EQ(G()->TutoPhase, 13);
    Tap(list->GetTutorial().NextButton());
    EXPECT_EQ(G()->TutoPhase, 14);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_FALSE(list->GetTutorial().IsUp());
    run(0.2);
    auto* result = Child<CPopupTutoResult>(list);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetOpenerName(), CPopupInvenList::kNotiName);
    run(0.3);
    Tap(result->GetOkButton());
    run(0.3);
    EXPECT_EQ(G()->TutoKind, 0);
    EXPECT_EQ(Child<CPopupTutoResult>(list), nullptr);
    EXPECT_EQ(list->IsBusy(), 0);
    // More time passes with the chapter cleared, to show that the list does not put the result up
    // a second time.
    run(0.3);
    EXPECT_EQ(Child<CPopupTutoResult>(list), nullptr);  // once
    Tap(list->GetExitButton());
    run(0.3);
    // The whole list of posts is compared: had the tap on the cross during the chapter been
    // answered, a second entry would stand here.
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace inventory_test
