// The tabbed store's kinds, tabs, switch button and cells: what each store kind shows, how the
// tabs and the switch change it, and what a cell says of its record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "shop/CPopupStoreMain.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

class StoreGrid : public StoreFixture {
protected:
    // The tabs that show their selected picture.
    static std::vector<int> Selected(const CPopupStoreMain* store) {
        std::vector<int> on;
        for (int i = 0; i < CPopupStoreMain::kTabPictures; ++i)
            if (store->GetTab(i, true)->isVisible()) on.push_back(i);
        return on;
    }
    static std::vector<int> Shown(const CPopupStoreMain* store) {
        std::vector<int> on;
        for (int i = 0; i < CPopupStoreMain::kTabPictures; ++i)
            if (store->GetTab(i, true)->isVisible() || store->GetTab(i, false)->isVisible()) on.push_back(i);
        return on;
    }
    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }
    static bool Visible(engine::Node* node, const std::string& path) {
        engine::Node* n = find(node, path);
        return n != nullptr && n->isVisible();
    }
    // The icon the store put on a cell.
    static std::string Icon(engine::Node* cell) {
        for (engine::Node* child : cell->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->zOrder() == 1)
                return sprite->frameName();
        return "";
    }
    static tagStoreItem Record(int idx, int code, int buykind, int price, int price2, int percent,
                               const std::string& explain = "") {
        tagStoreItem r;
        r.idx = idx;
        r.code = code;
        r.buykind = buykind;
        r.price = price;
        r.price2 = price2;
        r.percent = percent;
        r.count = 5;
        r.explain = explain;
        return r;
    }
};

TEST_F(StoreGrid, EachStoreKindOpensOnItsTab) {
    struct Case {
        int kind;
        int mode;   // 0 cash store, 1 currency store
        int title;  // text id
        int tab;    // the current tab, -1 none
        std::vector<int> shown;
        std::vector<int> selected;
        float cellWidth;
        const char* firstTemplate;
    } cases[] = {
        {0, 1, 2029, 0, {0, 1}, {0}, 178, "Image_2"},
        {1, 1, 2029, 1, {0, 1}, {1}, 178, "Image_2"},
        {2, 0, 2030, 0, {0, 1, 2, 3}, {0}, 178, "Image_1"},
        {3, 0, 2030, 1, {0, 1, 2, 3}, {1}, 178, "Image_1"},
        {4, 0, 2030, 2, {0, 1, 2, 3}, {2}, 178, "Image_2"},
        {5, 0, 2030, 3, {0, 1, 2, 3}, {3}, 178, "Image_2"},
        {6, 0, 2030, 4, {0, 1, 2, 3}, {}, 368, "Image_3"},
        // The "CPoint" kind has no tab: the store last shown (here the basic store), none selected.
        {7, 1, 2029, -1, {0, 1}, {}, 178, "Image_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        G()->StoreMode = 1;
        auto* store = Open<CPopupStoreMain>(c.kind);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(G()->StoreMode, c.mode);
        EXPECT_EQ(store->GetTabCount(), c.mode == 0 ? 4 : 2);
        EXPECT_EQ(store->GetCurrentTab(), c.tab);
        EXPECT_EQ(Shown(store), c.shown);
        EXPECT_EQ(Selected(store), c.selected);
        EXPECT_EQ(Text(store->GetBase(), "Label_name"), CBasicUtil::GetLangText(c.title));
        EXPECT_EQ(Text(store->GetMoveButton(), "Label_currency"), CBasicUtil::GetLangText(c.mode == 0 ? 2031 : 2032));
        // One cell a record, in ascending idx, from the kind's template.
        const int n = static_cast<int>(G()->StoreItems[c.kind].size());
        ASSERT_EQ(store->GetCellCount(), n);
        EXPECT_EQ(store->GetScrollView()->requestedInnerSize().width, c.cellWidth * static_cast<float>(n));
        EXPECT_EQ(store->GetCell(0)->name(), c.firstTemplate);
        EXPECT_EQ(store->GetCell(1)->position().x, c.cellWidth * 1.5f);
        EXPECT_EQ(store->GetGridButton(1)->tag(), 3001);
        store->removeFromParent(true);
    }
}

TEST_F(StoreGrid, TheTabsAndTheSwitchButton) {
    auto* store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetCellCount(), 8);
    EXPECT_EQ(Text(store->GetTab(1, false), "Label_name"), CBasicUtil::GetLangText(1087));
    // The gold tab: the cash store's kind 3.
    Tap(store->GetTab(1, false));
    EXPECT_EQ(G()->StoreTab, 3);
    EXPECT_EQ(store->GetCurrentTab(), 1);
    EXPECT_EQ(Selected(store), std::vector<int>{1});
    EXPECT_EQ(store->GetCellCount(), 9);
    // The tab already shown changes nothing.
    engine::Node* first = store->GetCell(0);
    Tap(store->GetTab(1, true));
    EXPECT_EQ(G()->StoreTab, 3);
    EXPECT_EQ(store->GetCell(0), first);
    // The switch: to the basic store's first kind, and back to the cash store's bait.
    Tap(store->GetMoveButton());
    EXPECT_EQ(G()->StoreTab, 0);
    EXPECT_EQ(G()->StoreMode, 1);
    EXPECT_EQ(Shown(store), (std::vector<int>{0, 1}));
    EXPECT_EQ(store->GetCellCount(), 16);
    Tap(store->GetTab(1, false));
    EXPECT_EQ(G()->StoreTab, 1);  // the currency store's tabs are its kinds
    Tap(store->GetMoveButton());
    EXPECT_EQ(G()->StoreTab, 4);
    EXPECT_EQ(Selected(store), std::vector<int>{2});
    store->removeFromParent(true);

    // From the packages, which have no tab, the switch leads to the basic store.
    store = Open<CPopupStoreMain>(6);
    ASSERT_NE(store, nullptr);
    Tap(store->GetMoveButton());
    EXPECT_EQ(G()->StoreTab, 0);
    EXPECT_EQ(Selected(store), std::vector<int>{0});
}

TEST_F(StoreGrid, ACellShowsItsRecordsPriceBonusAndIcon) {
    // The bonus over the reference amount: gold records compare with price, pearl and real-money
    // records with price2; no bonus at equal amounts, nor when the cost is 0.
    G()->StoreItems[1] = {
        {1, Record(1, 1138, 0, 1000, 5, 800)},    // 25 %
        {2, Record(2, 1138, 0, 1000, 5, 1000)},   // none
        {3, Record(3, 1138, 0, 1000, 5, 900)},    // 11 (11.1 truncated)
        {4, Record(4, 1138, 0, 1000, 5, 0)},      // none: nothing to divide by
        {5, Record(5, 1138, 1, 5, 1200, 1000)},   // 20 %, from price2
        {6, Record(6, 1138, 1, 999, 1000, 1000)}, // none: price2 equals the cost
    };
    G()->StoreItemCount[1] = 6;
    auto* store = Open<CPopupStoreMain>(1);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetCellCount(), 6);
    const char* bonus[] = {"25% Bonus", nullptr, "11% Bonus", nullptr, "20% Bonus", nullptr};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        engine::Node* cell = store->GetCell(i);
        EXPECT_EQ(Visible(cell, "Image_bonus"), bonus[i] != nullptr);
        if (bonus[i] != nullptr) {
            EXPECT_EQ(Text(cell, "Image_bonus/Label_name"), bonus[i]);
        }
    }
    // A gold price shows the gold sign, a pearl price the pearl sign; the cost with commas.
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_name"), "800");
    EXPECT_TRUE(Visible(store->GetCell(0), "Btn_money/Image_g"));
    EXPECT_FALSE(Visible(store->GetCell(0), "Btn_money/Image_p"));
    EXPECT_EQ(Text(store->GetCell(4), "Btn_money/Label_name"), "1,000");
    EXPECT_FALSE(Visible(store->GetCell(4), "Btn_money/Image_g"));
    EXPECT_TRUE(Visible(store->GetCell(4), "Btn_money/Image_p"));
    EXPECT_EQ(Text(store->GetCell(0), "Label_count"), "5");
    EXPECT_EQ(Icon(store->GetCell(0)), G()->GetItemImage(1138));
    store->removeFromParent(true);

    // Real money: the listing's price from its first digit on, the currency beside it; a price
    // without digits whole; a product the listing does not have shows no price.
    Plugin().products = {{"mlw_pearl_10", "mlw_pearl_10", "\xE2\x82\xA9" "1,200", "KRW", ""},
                         {"mlw_pearl_33", "mlw_pearl_33", "Free", "USD", ""}};
    store = Open<CPopupStoreMain>(2);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_name_1"), "1,200");
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_currency"), "KRW");
    EXPECT_EQ(Text(store->GetCell(1), "Btn_money/Label_name_1"), "Free");
    EXPECT_EQ(Text(store->GetCell(2), "Btn_money/Label_name_1"), "");
    EXPECT_EQ(Text(store->GetCell(2), "Btn_money/Label_currency"), "");
    for (const char* hidden : {"Btn_money/Image_p", "Btn_money/Image_g", "Btn_money/Label_name", "Label_x",
                               "Label_count", "Image_add"})
        EXPECT_FALSE(Visible(store->GetCell(0), hidden)) << hidden;
    EXPECT_EQ(Text(store->GetCell(0), "Label_name"), "10 " + G()->ItemInfo[1002].name);
    // The pearl packs' pictures: p1 to p6, then bp1 on.
    EXPECT_EQ(Icon(store->GetCell(0)), "Store/p1.png");
    EXPECT_EQ(Icon(store->GetCell(5)), "Store/p6.png");
    EXPECT_EQ(Icon(store->GetCell(7)), "Store/bp2.png");
    // A product without a price in the listing cannot be bought: the touch does nothing.
    Tap(store->GetGridButton(2));
    EXPECT_EQ(store->IsBusy(), 0);
    EXPECT_TRUE(Plugin().calls.empty() || Plugin().calls.back().rfind("purchase", 0) != 0);
    store->removeFromParent(true);
}

TEST_F(StoreGrid, TheGoldPacksPicturesAndTheBaitPictures) {
    auto* store = Open<CPopupStoreMain>(3);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetCellCount(), 9);
    std::vector<std::string> icons;
    for (int i = 0; i < 9; ++i) icons.push_back(Icon(store->GetCell(i)));
    // The eighth pack shows the seventh's picture.
    EXPECT_EQ(icons, (std::vector<std::string>{"Store/g1.png", "Store/g2.png", "Store/g3.png", "Store/g4.png",
                                               "Store/g5.png", "Store/g6.png", "Store/g7.png", "Store/g7.png",
                                               "Store/g9.png"}));
    // Gold bought with pearls: the pearl sign and the cost, no count.
    EXPECT_TRUE(Visible(store->GetCell(0), "Btn_money/Image_p"));
    EXPECT_FALSE(Visible(store->GetCell(0), "Label_count"));
    EXPECT_EQ(Text(store->GetCell(0), "Label_name"), "1,000 " + G()->ItemInfo[1001].name);
    store->removeFromParent(true);

    // Bait shows the bait pictures m2.. by code; the real-money rows of kind 4 their own template.
    store = Open<CPopupStoreMain>(4);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Icon(store->GetCell(0)), "Store/m2.png");
    EXPECT_EQ(store->GetCell(7)->name(), "Image_1");
    EXPECT_EQ(store->GetCell(6)->name(), "Image_2");
    EXPECT_FALSE(Visible(store->GetCell(7), "Image_add"));
}

TEST_F(StoreGrid, TheGridMovesToItsCellOnceAndAnEmptyKindIsEmpty) {
    // Cell 4 of eight: half way (4 x 100 / 8), and the next grid starts at the left end again.
    auto* store = Open<CPopupStoreMain>(2, 4);
    ASSERT_NE(store, nullptr);
    engine::ScrollView* view = store->GetScrollView();
    const float range = view->innerSize().width - view->size().width;
    EXPECT_FLOAT_EQ(view->inner()->position().x, -range * 0.5f);
    EXPECT_EQ(G()->StoreJump, -1);
    Tap(store->GetTab(0, true));  // the tab shown: no new grid
    Tap(store->GetTab(2, false));
    EXPECT_FLOAT_EQ(view->inner()->position().x, 0);
    store->removeFromParent(true);

    G()->StoreItems[5].clear();
    G()->StoreItemCount[5] = 0;
    store = Open<CPopupStoreMain>(5, 3);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetCellCount(), 0);
    EXPECT_EQ(store->GetScrollView()->requestedInnerSize().width, 0);
    EXPECT_EQ(G()->StoreJump, -1);
}

TEST_F(StoreGrid, TheGridWaitsForTheListingUnlessATabComesFirst) {
    G()->StoreTab = 2;
    auto* store = CPopupStoreMain::createScene();
    ASSERT_NE(store, nullptr);
    store->SetBKColor(CPopupFrame::Dim());
    store->SetCreate(network_test::kChannel, network_test::kOpenerId, CPopupStoreMain::kTag);
    opener->addChild(store, CPopupFrame::kPopupZ, CPopupStoreMain::kTag);
    run(0.5);
    // The plug-in was asked for its listing, and until it comes there is no grid.
    EXPECT_EQ(Plugin().calls, (std::vector<std::string>{"refreshProducts", "setUserSideVerification true"}));
    EXPECT_EQ(store->GetGridState(), CPopupStoreMain::kWaitingForProducts);
    EXPECT_EQ(store->GetCellCount(), 0);
    // A tab builds it at once, without prices for real money.
    Tap(store->GetTab(2, false));
    EXPECT_EQ(store->GetCellCount(), 10);
    Tap(store->GetTab(0, false));
    ASSERT_EQ(store->GetCellCount(), 8);
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_name_1"), "");
    // The listing comes: the grid is built anew with the prices.
    Plugin().fireProducts();
    run(0.3);
    EXPECT_EQ(store->GetGridState(), CPopupStoreMain::kTutorialChecked);
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_name_1"), "0.99");
    EXPECT_EQ(Text(store->GetCell(0), "Btn_money/Label_currency"), "USD");
}

TEST_F(StoreGrid, TheTopBarShowsWhatThePlayerHolds) {
    G()->ShrimpTimer = 100;
    auto* store = Open<CPopupStoreMain>(0);
    ASSERT_NE(store, nullptr);
    auto digits = [&](const std::string& path) {
        auto* label = dynamic_cast<engine::DigitLabel*>(find(store->GetRoot(), path));
        return label ? label->text() : "<none>";
    };
    EXPECT_EQ(digits("Image_goldbar/ALabel_count"), std::to_string(G()->GetHoldItem(1001)));
    EXPECT_EQ(digits("Image_Pearlbar/ALabel_count"), std::to_string(G()->GetHoldItem(1002)));
    EXPECT_EQ(digits("Image_ticketbar/ALabel_count"), std::to_string(G()->GetHoldItem(1141)));
    EXPECT_EQ(digits("Image_shrimpbar/ALabel_count2"), std::to_string(G()->GetHoldItem(2001)));
    EXPECT_EQ(digits("Image_shrimpbar/ALabel_count3"), std::to_string(G()->MyCats->shrimpMax));
    EXPECT_EQ(Text(store->GetRoot(), "Image_shrimpbar/Text_14"), "04:20");
    // A refill time outside the period starts it again; the bar follows the counts.
    G()->ShrimpTimer = 400;
    G()->SetHoldItem(1001, 777);
    run(0.2);
    EXPECT_EQ(G()->ShrimpTimer, 0);
    EXPECT_EQ(Text(store->GetRoot(), "Image_shrimpbar/Text_14"), "06:00");
    EXPECT_EQ(digits("Image_goldbar/ALabel_count"), "777");
}

}  // namespace
}  // namespace shop_test
