// The sale and the upgrade of a treasure, opened from the treasure list, against the local server:
// a sale of one, of all, of more than held (by the arrows and by a typed amount), an item that does
// not sell and an amount that overflows; an upgrade with enough and too little, over the holding
// limit and with the shared stock short or empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "inventory/CPopupInvenList.h"
#include "inventory/CPopupSell.h"
#include "inventory/CPopupUpgrade.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

class SellUpgrade : public InvenFixture {
protected:
    std::vector<Holding> PlayerItems() override {
        return {{1015, 20}, {1020, 5}, {1098, 4}, {1084, 3}, {1014, 7}, {1017, 9}, {1018, 9}, {1002, 50},
                {1001, 1000}};
    }
    // The shared stock: enough of 1015, none of 1016, one of 1019.
    std::vector<Holding> StockItems() override { return {{1015, 50}, {1016, 0}, {1018, 50}, {1019, 1}}; }

    void SetUp() override {
        InvenFixture::SetUp();
        if (HasFatalFailure()) return;
        G()->UpgradeNeed = 2;
        G()->InvenKind = 3;
        list = Open<CPopupInvenList>(0, 4);
        ASSERT_NE(list, nullptr);
    }

    const CPopupInvenList::Row* RowOf(int item) {
        for (int i = 0; i < list->GetRowCount(); ++i)
            if (list->GetRow(i)->item == item) return list->GetRow(i);
        return nullptr;
    }
    CPopupSell* OpenSale(int item) {
        const CPopupInvenList::Row* row = RowOf(item);
        if (row == nullptr) return nullptr;
        TapInList(list->GetScrollView(), row->node, row->button);
        run(0.3);
        return Child<CPopupSell>(list);
    }
    CPopupUpgrade* OpenUpgrade(int item) {
        const CPopupInvenList::Row* row = RowOf(item);
        if (row == nullptr) return nullptr;
        TapInList(list->GetScrollView(), row->node, row->second);
        run(0.3);
        return Child<CPopupUpgrade>(list);
    }
    // Types into the sale's field as a player does: a tap opens the keyboard, then the text.
    void Type(CPopupSell* sale, const std::string& text) {
        Tap(sale->GetField());
        ASSERT_TRUE(sale->GetField()->hasKeyboard());
        ASSERT_TRUE(sale->GetField()->typeText(text));
    }
    // The popup's jobs and its shrink run out, and the message box over the list is read and closed.
    std::string Finish(engine::Node* popup) {
        engine::Retained<engine::Node> hold(popup);
        EXPECT_TRUE(Settle(popup));
        run(0.5);
        const std::string text = BoxText(list);
        if (!text.empty()) CloseBox(list);
        return text;
    }

    CPopupInvenList* list = nullptr;
};

TEST_F(SellUpgrade, ASaleOfOneForGoldByTheArrow) {
    CPopupSell* sale = OpenSale(1020);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetOpenerName(), CPopupInvenList::kNotiName);
    EXPECT_EQ(find(sale->GetBase(), "Label_itemname") != nullptr, true);
    EXPECT_TRUE(find(sale->GetBase(), "Image_g")->isVisible());
    EXPECT_FALSE(find(sale->GetBase(), "Image_p")->isVisible());
    EXPECT_FALSE(find(sale->GetBase(), "Image_s")->isVisible());
    EXPECT_EQ(sale->GetPriceLabel()->text(), "");
    EXPECT_EQ(G()->InvenGainItem, 1001);
    const int gold = Held(1001);
    Tap(sale->GetUpButton());
    EXPECT_EQ(sale->GetCount(), 1);
    EXPECT_EQ(sale->GetNumLabel()->text(), "1");
    EXPECT_EQ(sale->GetPriceLabel()->text(), "10");
    EXPECT_EQ(G()->InvenTakeCount, 1);
    Tap(sale->GetOkButton());
    EXPECT_EQ(Finish(sale), Text(1269));
    EXPECT_EQ(Child<CPopupSell>(list), nullptr);
    EXPECT_EQ(Held(1020), 4);
    EXPECT_EQ(Held(1001), gold + 10);
    EXPECT_EQ(list->IsBusy(), 0);
    EXPECT_TRUE(list->Paused().Empty());
}

TEST_F(SellUpgrade, TheArrowsStepByThreeAndNeverPassWhatIsHeld) {
    G()->SetHoldItem(1015, 7);
    CPopupSell* sale = OpenSale(1015);
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(find(sale->GetBase(), "Image_p")->isVisible());
    const int counts[] = {3, 6, 6};
    for (int expected : counts) {
        Tap(sale->GetUpButton());
        EXPECT_EQ(sale->GetCount(), expected);
    }
    EXPECT_EQ(sale->GetPriceLabel()->text(), "2");
    Tap(sale->GetDownButton());
    EXPECT_EQ(sale->GetCount(), 3);
    Tap(sale->GetDownButton());  // never below one step once chosen
    EXPECT_EQ(sale->GetCount(), 3);
}

TEST_F(SellUpgrade, ATypedAmountIsRoundedToTheStepAndToWhatIsHeldAndAllSells) {
    const int pearls = Held(1002);
    CPopupSell* sale = OpenSale(1015);
    ASSERT_NE(sale, nullptr);
    Tap(sale->GetField());
    EXPECT_EQ(sale->GetNumLabel()->text(), Text(1326));
    EXPECT_EQ(sale->GetPriceLabel()->text(), "0");
    ASSERT_TRUE(sale->GetField()->typeText("2"));
    EXPECT_EQ(sale->GetCount(), 0);  // below one step
    ASSERT_TRUE(sale->GetField()->typeText("5"));  // 25, with 20 held and a step of 3
    EXPECT_EQ(sale->GetCount(), 18);
    EXPECT_EQ(sale->GetTyped(), "25");
    EXPECT_EQ(sale->GetNumLabel()->text(), "18");
    EXPECT_EQ(sale->GetField()->text(), "");
    EXPECT_EQ(sale->GetPriceLabel()->text(), "6");
    sale->GetField()->closeKeyboard();
    EXPECT_EQ(sale->GetCount(), 18);
    Tap(sale->GetOkButton());
    EXPECT_EQ(Finish(sale), Text(1269));
    EXPECT_EQ(Held(1015), 2);
    EXPECT_EQ(Held(1002), pearls + 6);
}

TEST_F(SellUpgrade, MoreThanHeldAndAnAmountPastAnyIntSellWhatIsHeld) {
    struct Case {
        const char* typed;
        int count;
    } cases[] = {{"99", 5}, {"x9y9", 5}, {"99999999999999999999999", 5}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CPopupSell* sale = OpenSale(1020);
        ASSERT_NE(sale, nullptr);
        Type(sale, c.typed);
        EXPECT_EQ(sale->GetCount(), c.count);
        EXPECT_EQ(sale->GetPriceLabel()->text(), std::to_string(10 * c.count));
        Tap(sale->GetCancelButton());
        run(0.3);
        EXPECT_EQ(Child<CPopupSell>(list), nullptr);
        EXPECT_EQ(list->IsBusy(), 0);
    }
    const int gold = Held(1001);
    CPopupSell* sale = OpenSale(1020);
    ASSERT_NE(sale, nullptr);
    Type(sale, "99999999999999999999999");
    sale->GetField()->closeKeyboard();
    Tap(sale->GetOkButton());
    EXPECT_EQ(Finish(sale), Text(1269));
    EXPECT_EQ(Held(1020), 0);
    EXPECT_EQ(Held(1001), gold + 50);
}

TEST_F(SellUpgrade, NothingChosenOrAnItemWithoutAPriceDoesNotSell) {
    // An item without a price row: OK refuses whatever was typed.
    CPopupSell* sale = OpenSale(1098);
    ASSERT_NE(sale, nullptr);
    Type(sale, "2");
    EXPECT_EQ(sale->GetCount(), 0);
    Tap(sale->GetUpButton());
    EXPECT_EQ(sale->GetCount(), 0);
    Tap(sale->GetOkButton());
    EXPECT_EQ(BoxText(list), Text(1322));
    EXPECT_EQ(sale->childByTag(CNetworkLayer::kTag), nullptr);
    CloseBox(list);
    ASSERT_NE(Child<CPopupSell>(list), nullptr);  // the sale stays
    Tap(sale->GetExitButton());
    run(0.3);

    // Nothing typed: the keyboard closed empty leaves the hint and no price.
    sale = OpenSale(1084);
    ASSERT_NE(sale, nullptr);
    Tap(sale->GetField());
    sale->GetField()->closeKeyboard();
    EXPECT_EQ(sale->GetNumLabel()->text(), Text(1326));
    EXPECT_EQ(sale->GetPriceLabel()->text(), "");
    Tap(sale->GetOkButton());
    EXPECT_EQ(BoxText(list), Text(1322));
    CloseBox(list);
    EXPECT_EQ(Held(1098), 4);
    EXPECT_EQ(Held(1084), 3);
    // Digits typed with the keyboard closed before any count are taken then.
    Tap(sale->GetField());
    sale->GetField()->setText("2");
    sale->GetField()->closeKeyboard();
    EXPECT_EQ(sale->GetCount(), 2);
    EXPECT_EQ(sale->GetPriceLabel()->text(), "2000");
}

TEST_F(SellUpgrade, AnUpgradeWithEnoughCombinesAndTakesFromTheSharedStock) {
    CPopupUpgrade* up = OpenUpgrade(1014);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->GetUsed(), 2);
    EXPECT_EQ(up->GetMade(), 1);
    EXPECT_EQ(up->GetNumLabel()->text(), "2");
    EXPECT_EQ(up->GetPriceLabel()->text(), "1");
    EXPECT_EQ(G()->InvenGainItem, 1015);
    // 7 held: 2, 4, 6 used, never 8.
    const int used[] = {4, 6, 6};
    for (int u : used) {
        Tap(up->GetUpButton());
        EXPECT_EQ(up->GetUsed(), u);
    }
    EXPECT_EQ(up->GetMade(), 3);
    Tap(up->GetDownButton());
    EXPECT_EQ(up->GetUsed(), 4);
    EXPECT_EQ(up->GetMade(), 2);
    run(0.2);
    EXPECT_EQ(up->GetNumLabel()->text(), "4");
    EXPECT_EQ(up->GetPriceLabel()->text(), "2");
    const int stock = SharedStock(1015);
    const int product = Held(1015);
    Tap(up->GetOkButton());
    EXPECT_EQ(Finish(up), Text(1318));
    EXPECT_EQ(Child<CPopupUpgrade>(list), nullptr);
    EXPECT_EQ(Held(1014), 3);
    EXPECT_EQ(Held(1015), product + 2);
    EXPECT_EQ(SharedStock(1015), stock - 2);
    EXPECT_EQ(*G()->GetAdminStock(1015), stock);  // as request 64 read it
}

TEST_F(SellUpgrade, TheHoldingLimitAndAShortStockStopTheUpgrade) {
    // 3 to make with 108 held would pass 110.
    G()->UpgradeNeed = 3;
    CPopupUpgrade* up = OpenUpgrade(1017);
    ASSERT_NE(up, nullptr);
    Tap(up->GetUpButton());
    Tap(up->GetUpButton());
    EXPECT_EQ(up->GetMade(), 3);
    G()->SetHoldItem(1018, 108);
    Tap(up->GetOkButton());
    EXPECT_EQ(BoxText(list), Text(1337));
    EXPECT_EQ(up->childByTag(CNetworkLayer::kTag), nullptr);
    CloseBox(list);
    G()->SetHoldItem(1018, 107);
    Tap(up->GetOkButton());
    ASSERT_NE(up->childByTag(CNetworkLayer::kTag), nullptr);
    EXPECT_EQ(G()->NetKind, 64);
    EXPECT_EQ(Finish(up), Text(1318));
    EXPECT_EQ(Child<CPopupUpgrade>(list), nullptr);

    // The stock of the product: none left, and one left for two to make.
    G()->UpgradeNeed = 2;
    struct Case {
        int item;
        int presses;
        int message;
    } cases[] = {{1015, 0, 1384}, {1018, 1, 1385}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        G()->SetHoldItem(1018, 9);
        up = OpenUpgrade(c.item);
        ASSERT_NE(up, nullptr);
        for (int i = 0; i < c.presses; ++i) Tap(up->GetUpButton());
        const int held = Held(c.item);
        Tap(up->GetOkButton());
        EXPECT_EQ(Finish(up), Text(c.message));
        // The upgrade stays, free again, and nothing was taken.
        ASSERT_NE(Child<CPopupUpgrade>(list), nullptr);
        EXPECT_EQ(up->IsBusy(), 0);
        EXPECT_EQ(Held(c.item), held);
        Tap(up->GetCancelButton());
        run(0.3);
        EXPECT_EQ(Child<CPopupUpgrade>(list), nullptr);
    }
}

}  // namespace
}  // namespace inventory_test
