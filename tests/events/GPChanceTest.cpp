// The GP chance on a catch against the local server, with the draws scripted: the offers' prices and
// prizes, a win and a loss (the price taken either way, the catch's GP and mark after a win, the GP
// use logged for GP wins), too few pearls or GP, and the way to the pearl store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "events/CPopupGPChance.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

class GPChance : public StoreFixture {
protected:
    std::string Items() const override {
        return R"([{"id": 1001, "count": 20000}, {"id": 1002, "count": 200}, {"id": 4001, "count": 30000},
                   {"id": 1131, "count": 12}])";
    }
    void SetUp() override {
        StoreFixture::SetUp();
        if (HasFatalFailure()) return;
        // A caught prize fish whose special item has its GP row: worth 120 GP, 3 pearls or 2,500 GP
        // a chance.
        tagGPValue& e = G()->GPValues[G()->GetSpecialItemID(kCode)];
        G()->Encrypt->SetValue(&e.gpvalue, 120);
        G()->Encrypt->SetValue(&e.pearlprice, 3);
        G()->Encrypt->SetValue(&e.gpprice, 2500);
        G()->CatchFish = tagFishData();
        G()->CatchFish.code = kCode;
        G()->Encrypt->SetValue(&G()->CatchFish.gp, 120);
        G()->CatchSel = 2;
        G()->ResultFish[2] = G()->CatchFish;
        // x10 wins 1 draw in 10, x100 1 in 50.
        const int chances[4] = {1, 10, 1, 50};
        for (int i = 0; i < 4; ++i) G()->GPChanceValues[i] = chances[i];
    }
    int Gp(const tagFishData& fish) { return G()->Encrypt->GetValue(&fish.gp); }
    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }

    static constexpr int kCode = 9032;
};

TEST_F(GPChance, TheOffersShowTheirPricesAndPrizes) {
    auto* chance = Open<CPopupGPChance>(0);
    ASSERT_NE(chance, nullptr);
    engine::Node* base = chance->GetBase();
    EXPECT_EQ(Text(base, "Image_10pearl/Btn_Puse/Label_price"), "3");
    EXPECT_EQ(Text(base, "Image_100GP/Btn_GPuse/Label_price"), "2,500");
    EXPECT_EQ(Text(base, "Image_10GP/Image_Fbar/Label_Data"), "1,200");
    EXPECT_EQ(Text(base, "Image_100pearl/Image_Fbar/Label_Data"), "12,000");
    EXPECT_EQ(Text(base, "Image_GPbar/Label_Credit_0"), "30,000");
    // The held counts follow what comes in.
    G()->SetHoldItem(4001, 1234567);
    run(0.2);
    EXPECT_EQ(Text(base, "Image_GPbar/Label_Credit_0"), "1,234,567");
}

TEST_F(GPChance, AWinMultipliesTheCatchAndALossLeavesItAndBothPay) {
    struct Case {
        const char* what;
        CPopupGPChance::Offer offer;
        int draw;  // of 0 .. n - 1
        bool win;
        int item;  // what pays
        int price;
        int gp;                 // the catch's GP after it
        int mark;               // its chance mark after it
        std::vector<int> used;  // GP use logged: amount, kind
    } cases[] = {
        {"x10 for GP, the winning draw", CPopupGPChance::kGp10, 9, true, 4001, 2500, 1200, 3, {2500, 1}},
        {"x10 for pearls, a losing draw", CPopupGPChance::kPearl10, 8, false, 1131, 3, 120, 0, {}},
        {"x100 for pearls, the winning draw", CPopupGPChance::kPearl100, 49, true, 1131, 3, 12000, 2, {}},
        {"x100 for GP, a losing draw", CPopupGPChance::kGp100, 0, false, 4001, 2500, 120, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G()->Encrypt->SetValue(&G()->CatchFish.gp, 120);
        G()->CatchFish.GpChanceKind = 0;
        G()->ResultFish[2] = G()->CatchFish;
        G()->UsePointList.clear();
        opener->posts.clear();
        auto* chance = Open<CPopupGPChance>(0);
        ASSERT_NE(chance, nullptr);
        const int held = Held(c.item);
        scriptedRandom().pushInt(c.draw);
        Tap(chance->GetOfferButton(c.offer));
        ASSERT_TRUE(Settle(chance));
        run(0.1);
        EXPECT_EQ(Held(c.item), held - c.price);
        ExpectInStep({c.item});
        EXPECT_EQ(G()->InvenSelItem, c.win ? 1 : 0);
        EXPECT_EQ(Gp(G()->CatchFish), c.gp);
        EXPECT_EQ(Gp(G()->ResultFish[2]), c.gp);
        EXPECT_EQ(G()->CatchFish.GpChanceKind, c.mark);
        EXPECT_EQ(G()->ResultFish[2].GpChanceKind, c.mark);
        std::vector<int> used;
        if (!G()->UsePointList.empty()) used = {G()->UsePointList[0].amount, G()->UsePointList[0].kind};
        EXPECT_EQ(used, c.used);
        if (c.win) {
            // The panel closes with "10"; its message stands on the opener.
            ASSERT_NE(Box(opener.get()), nullptr);
            EXPECT_EQ(BoxText(opener.get()), CBasicUtil::GetLangText(2055));
            run(0.3);
            EXPECT_EQ(opener->childByTag(CPopupGPChance::kTag), nullptr);
            EXPECT_EQ(opener->posts, std::vector<std::string>{"10"});
            CloseBox(opener.get());
        } else {
            // The panel stays with its message over it.
            EXPECT_EQ(BoxText(chance), CBasicUtil::GetLangText(2056));
            CloseBox(chance);
            EXPECT_EQ(chance->IsBusy(), 0);
            chance->removeFromParent(true);
        }
    }
}

TEST_F(GPChance, NoChanceWinsWithoutWinningDrawsAndTooLittleToPayStopsBeforeTheDraw) {
    // No winning draw in the settings: the price is still taken.
    G()->GPChanceValues[0] = 0;
    auto* chance = Open<CPopupGPChance>(0);
    ASSERT_NE(chance, nullptr);
    const int gp = Held(4001);
    scriptedRandom().pushInt(9);
    Tap(chance->GetOfferButton(CPopupGPChance::kGp10));
    ASSERT_TRUE(Settle(chance));
    EXPECT_EQ(G()->InvenSelItem, 0);
    EXPECT_EQ(Held(4001), gp - 2500);
    CloseBox(chance);

    // Too few pearls: the message's OK opens the pearl store over the panel; too little GP: a
    // message alone. Neither draws nor sends.
    G()->SetHoldItem(1131, 2);
    const std::size_t from = mark();
    Tap(chance->GetOfferButton(CPopupGPChance::kPearl100));
    EXPECT_EQ(BoxText(chance), CBasicUtil::GetLangText(2094));
    CloseBox(chance);
    auto* store = dynamic_cast<CPopupStoreMain*>(chance->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(G()->StoreTab, 2);
    run(0.5);
    Tap(store->GetExitButton());
    run(0.3);
    EXPECT_EQ(chance->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_EQ(chance->IsBusy(), 0);

    G()->SetHoldItem(4001, 2499);
    Tap(chance->GetOfferButton(CPopupGPChance::kGp100));
    EXPECT_EQ(BoxText(chance), CBasicUtil::GetLangText(2040));
    CloseBox(chance);
    EXPECT_EQ(chance->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_TRUE(calls(from).empty());

    // The pearl button goes to the same store.
    Tap(chance->GetPearlButton());
    run(0.5);
    ASSERT_NE(chance->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_EQ(G()->StoreTab, 2);
    EXPECT_EQ(chance->IsBusy(), 1);
}

}  // namespace
}  // namespace shop_test
