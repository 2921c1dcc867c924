// Purchases in the store and the point shop against the local server: by gold, pearls and points
// through the question and request 20, by real money through the plug-in and request 40; the
// server's counts after each; too little gold or pearls; the plug-in's failure and cancel; a lost
// reply; the store going away while the plug-in is still at work.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DigitLabel.h"
#include "shop/CPopupPointShop.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CPopupStoreQuestion.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

using Outcome = platform::plugins::FakePurchase::Outcome;

class StorePurchase : public StoreFixture {
protected:
    // The progress of the first standing quest of a kind.
    static int Progress(int kind) {
        for (const auto& [idx, q] : G()->QuestData[0])
            if (q.kind == kind) return q.progress;
        return -1;
    }
    static CPopupStoreQuestion* Question(engine::Node* screen) {
        return dynamic_cast<CPopupStoreQuestion*>(screen->childByTag(CPopupStoreQuestion::kTag));
    }
    // The question of a cell, confirmed: request 20 to its end, the message over the screen.
    void Confirm(CShopPopup* screen, int cell) {
        TapCell(screen, cell);
        CPopupStoreQuestion* question = Question(screen);
        ASSERT_NE(question, nullptr);
        run(0.3);
        Tap(question->GetOkButton());
        ASSERT_TRUE(Settle(question));
        run(0.3);
        EXPECT_EQ(Question(screen), nullptr);
    }
};

TEST_F(StorePurchase, ByGoldPearlsAndPointsTheServerChargesAndCredits) {
    struct Case {
        const char* name;
        int kind;
        int cell;
        int paidWith;
        int price;
        int item;
        int count;
    } cases[] = {
        {"gold", 1, 0, 1001, 500, 1138, 1},        // one sweet spot for 500 gold
        {"pearls", 5, 0, 1002, 8, 1141, 10},       // ten tickets for 8 pearls
        {"gold for pearls", 3, 1, 1002, 5, 1001, 5500},
        {"points", 8, 0, 1061, 100, 1004, 1},      // the point shop's roulette ticket
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = HeldAll({c.paidWith, c.item});
        CShopPopup* screen = c.kind == 8 ? static_cast<CShopPopup*>(Open<CPopupPointShop>(c.kind))
                                         : static_cast<CShopPopup*>(Open<CPopupStoreMain>(c.kind));
        ASSERT_NE(screen, nullptr);
        Requests();
        Confirm(screen, c.cell);
        EXPECT_EQ(Count(Requests(), "pointshopresult"), 1);
        EXPECT_EQ(BoxText(screen), CBasicUtil::GetLangText(1090));
        EXPECT_EQ(screen->IsBusy(), 1);  // only the message's close frees it
        CloseBox(screen);
        EXPECT_EQ(screen->IsBusy(), 0);
        const int gained = c.paidWith == c.item ? c.count - c.price : c.count;
        EXPECT_EQ(HeldAll({c.paidWith, c.item}),
                  (std::vector<int>{before[0] - c.price + (c.paidWith == c.item ? c.count : 0),
                                    before[1] + gained - (c.paidWith == c.item ? c.price : 0)}));
        ExpectInStep({c.paidWith, c.item});
        screen->removeFromParent(true);
    }
}

TEST_F(StorePurchase, TheQuestionRecordsThePurchaseInTheQuestsAndRecordsBeforeTheRequest) {
    // Gold spent counts for quest kind 9; gold bought counts for kind 1 and the gold record; pearls
    // spent fill the pearl gauge up to its limit.
    struct Case {
        int kind;
        int cell;
        int goldSpent;
        int goldGained;
        int gauge;  // the pearl gauge after, from 20
    } cases[] = {
        {1, 0, 500, 0, 20},
        {3, 1, 0, 5500, 25},
        {5, 10, 0, 0, 32},  // 12 pearls
        {3, 5, 0, 140000, 35},  // 100 pearls, kept at the limit of 35
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.cell);
        G()->CapCount[5] = 20;
        const int spent = Progress(9);
        const int gained = Progress(1);
        const int record = G()->RecordGold;
        auto* store = Open<CPopupStoreMain>(c.kind);
        ASSERT_NE(store, nullptr);
        Confirm(store, c.cell);
        EXPECT_EQ(Progress(9), spent + c.goldSpent);
        EXPECT_EQ(Progress(1), gained + c.goldGained);
        EXPECT_EQ(G()->RecordGold, record + c.goldGained);
        EXPECT_EQ(G()->CapCount[5], c.gauge);
        CloseBox(store);
        store->removeFromParent(true);
    }
}

TEST_F(StorePurchase, CancelAndTheCrossFreeTheStoreAtOnceAndBuyNothing) {
    auto* store = Open<CPopupStoreMain>(1);
    ASSERT_NE(store, nullptr);
    const int gold = Held(1001);
    for (bool cross : {false, true}) {
        Tap(store->GetGridButton(0));
        CPopupStoreQuestion* question = Question(store);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(store->IsBusy(), 1);
        run(0.3);
        Tap(cross ? question->GetExitButton() : question->GetCancelButton());
        run(0.3);
        EXPECT_EQ(Question(store), nullptr);
        EXPECT_EQ(Box(store), nullptr);
        EXPECT_EQ(store->IsBusy(), 0);
    }
    EXPECT_EQ(Count(Requests(), "pointshopresult"), 0);
    EXPECT_EQ(Held(1001), gold);
}

TEST_F(StorePurchase, TooLittleGoldOrPearlsShowsTheShortageAndSwitchesTheKind) {
    struct Case {
        int kind;
        int cell;
        int item;
        int text;
        int kindAfter;
    } cases[] = {
        {1, 0, 1001, 1089, 3},  // gold in the currency store: the gold kind
        {7, 0, 1001, 1089, 3},  // gold in the cash store (the points, shown in the cash store)
        {5, 0, 1002, 1085, 2},  // pearls in the cash store: the pearl kind
        {0, 3, 1002, 1085, 0},  // pearls in the currency store: the kind stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.cell);
        G()->StoreMode = 0;
        auto* store = Open<CPopupStoreMain>(c.kind);
        ASSERT_NE(store, nullptr);
        const tagStoreItem* r = CPopupStoreMain::StoreRecord(c.kind, c.cell);
        ASSERT_NE(r, nullptr);
        G()->SetHoldItem(c.item, r->percent - 1);
        TapCell(store, c.cell);
        EXPECT_EQ(Question(store), nullptr);
        EXPECT_EQ(BoxText(store), CBasicUtil::GetLangText(c.text));
        EXPECT_EQ(store->GetPendingSwitch(), c.item == 1001 ? 1 : 2);
        CloseBox(store);
        EXPECT_EQ(G()->StoreTab, c.kindAfter);
        EXPECT_EQ(store->GetPendingSwitch(), 0);
        EXPECT_EQ(store->IsBusy(), 0);
        EXPECT_EQ(static_cast<int>(G()->StoreItems[c.kindAfter].size()), store->GetCellCount());
        store->removeFromParent(true);
        G()->SetHoldItem(c.item, Held(c.item));
    }
    EXPECT_EQ(Count(Requests(), "pointshopresult"), 0);
}

TEST_F(StorePurchase, ThePointShopRefusesWhatThePointsDoNotCover) {
    auto* shop = Open<CPopupPointShop>(8);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetCellCount(), 14);
    G()->SetHoldItem(1061, 99);
    Tap(shop->GetGridButton(0));
    EXPECT_EQ(Question(shop), nullptr);
    EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(1319));
    CloseBox(shop);
    EXPECT_EQ(shop->IsBusy(), 0);
    // The points label follows the count.
    auto* points = dynamic_cast<engine::DigitLabel*>(find(shop->GetBase(), "Image_CP/ALabel_count"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->text(), "99");
    // The shop's records cost what they are worth: no bonus.
    EXPECT_FALSE(find(shop->GetCell(0), "Image_bonus")->isVisible());
}

// ---- Real money ---------------------------------------------------------------------------------

TEST_F(StorePurchase, ARealMoneyPurchaseIsCreditedByTheServerFromItsBillCode) {
    struct Case {
        int kind;
        int cell;
        const char* bill;
        int item;
        int count;
        int amount;  // what quest kind 2 records
    } cases[] = {
        {2, 0, "mlw_pearl_10", 1002, 10, 1000},
        {2, 4, "mlw_pearl_240", 1002, 240, 18000},
        {2, 6, "mlw_chance_pearl_10", 1131, 10, 0},
        {4, 7, "mlw_shrimp_refill", 1109, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        const int before = Held(c.item);
        const int pearlRecord = G()->RecordPearl;
        const int quest = Progress(2);
        auto* store = Open<CPopupStoreMain>(c.kind);
        ASSERT_NE(store, nullptr);
        Plugin().outcomes.push_back({Outcome::Success, ""});
        Requests();
        TapCell(store, c.cell);
        EXPECT_EQ(Plugin().calls.back(), std::string("purchase ") + c.bill);
        EXPECT_EQ(G()->BillCode, c.bill);
        EXPECT_EQ(G()->Encrypt->GetValue(&G()->BillPrice), G()->ShopList[c.bill].price * 100);
        ASSERT_TRUE(Settle(store));
        EXPECT_EQ(Count(Requests(), "shopresult"), 1);
        EXPECT_EQ(G()->PurchaseReceipt, std::string("FAKE-RECEIPT-") + c.bill);
        EXPECT_EQ(store->IsBusy(), 0);
        EXPECT_EQ(Held(c.item), before + c.count);
        ExpectInStep({c.item});
        EXPECT_EQ(G()->RecordPearl, pearlRecord + (c.item == 1002 ? c.count : 0));
        EXPECT_EQ(Progress(2), quest + c.amount);
        store->removeFromParent(true);
    }
}

TEST_F(StorePurchase, AFailedOrCancelledRealMoneyPurchaseCreditsNothing) {
    auto* store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    const int pearls = Held(1002);
    Plugin().outcomes.push_back({Outcome::Failure, "declined"});
    Tap(store->GetGridButton(0));
    EXPECT_EQ(store->IsBusy(), 1);
    run(0.2);
    EXPECT_EQ(BoxText(store), CBasicUtil::GetLangText(1026));
    CloseBox(store);
    EXPECT_EQ(store->IsBusy(), 0);

    Plugin().outcomes.push_back({Outcome::Cancel, ""});
    Tap(store->GetGridButton(0));
    run(0.2);
    EXPECT_EQ(Box(store), nullptr);
    EXPECT_EQ(store->IsBusy(), 0);

    // A real-money row of the basic store is bought only from the cash store's bait tab.
    store->removeFromParent(true);
    store = Open<CPopupStoreMain>(0);
    ASSERT_NE(store, nullptr);
    const std::size_t calls = Plugin().calls.size();
    TapCell(store, 13);
    EXPECT_EQ(Plugin().calls.size(), calls);
    EXPECT_EQ(store->IsBusy(), 0);

    EXPECT_EQ(Count(Requests(), "shopresult"), 0);
    EXPECT_EQ(Held(1002), pearls);
}

TEST_F(StorePurchase, AReplyLostAfterThePurchaseWasCredited) {
    auto* store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    const int pearls = Held(1002);
    server::FaultRule lost;
    lost.method = "shopresult";
    lost.drop = true;
    lost.afterCommit = true;
    control().addFault(lost);
    Plugin().outcomes.push_back({Outcome::Success, ""});
    Requests();
    Tap(store->GetGridButton(0));
    // The time-out box, and the retry when the player closes it.
    ASSERT_TRUE(Settle(store, 1));
    EXPECT_EQ(boxesClosed, 1);
    EXPECT_EQ(Count(Requests(), "shopresult"), 2);
    EXPECT_EQ(store->IsBusy(), 0);
    // The retry carries the purchase's own receipt: the server credits it once and answers the
    // second time with the totals, which the game holds.
    EXPECT_EQ(Held(1002), pearls + 10);
    ExpectInStep({1002});
}

TEST_F(StorePurchase, TheStoreGoneWhileThePlugInIsAtWorkHearsNothingMore) {
    auto* store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    // The plug-in's dialog is up: the store is busy and takes no touch.
    Tap(store->GetGridButton(0));
    EXPECT_EQ(store->IsBusy(), 1);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupStoreMain::kTag), store);
    EXPECT_TRUE(opener->posts.empty()) << opener->posts.size();
    // The screen under it goes (a scene change), and the plug-in answers later.
    store->removeFromParent(true);
    run(0.1);
    EXPECT_EQ(platform::plugins::Purchase::instance().listener(), nullptr);
    const int dropped = platform::plugins::Purchase::instance().droppedCallbacks();
    Plugin().fire([p = Plugin().product("mlw_pearl_10")](platform::plugins::PurchaseListener& l) { l.onSuccess(p); });
    run(0.5);
    EXPECT_EQ(platform::plugins::Purchase::instance().droppedCallbacks(), dropped + 1);
    EXPECT_EQ(Count(Requests(), "shopresult"), 0);
    EXPECT_TRUE(opener->posts.empty()) << opener->posts.size();

    // A store closed by its cross lets go of the plug-in as well.
    store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(platform::plugins::Purchase::instance().listener(), store);
    Tap(store->GetExitButton());
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    EXPECT_EQ(platform::plugins::Purchase::instance().listener(), nullptr);
}

}  // namespace
}  // namespace shop_test
