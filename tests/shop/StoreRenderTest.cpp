#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "engine/scene/ColorLayer.h"
#include "platform/Settings.h"
#include "platform/plugins/DesktopPurchase.h"
#include "shop/CPopupPointShop.h"
#include "shop/CPopupSelStore.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CPopupStoreQuestion.h"
#include "tests/scenes/ScreenRender.h"

namespace {

using engine::Color4B;

// The store chooser, the store on its kinds, the purchase question and the point shop drawn
// offscreen over a sea-blue screen, with the desktop's product list. The frames are kept as
// build/test/store-*.png.
class StoreRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        g->Load_ItemName();
        screen = engine::ColorLayer::create(Color4B(38, 112, 190, 255));
        scene->addChild(screen);
        // The game's own desktop listing.
        ASSERT_TRUE(platform::Settings::instance().loadFile(sourceDir() + "/config/settings.json"));
        plugins().purchase().products = platform::plugins::DesktopPurchase::configuredProducts();
        ASSERT_FALSE(plugins().purchase().products.empty());
        g->SetHoldItem(1001, 12500);
        g->SetHoldItem(1002, 42);
        g->SetHoldItem(1141, 7);
        g->SetHoldItem(2001, 8);
        g->SetHoldItem(1061, 640);
        g->ShrimpTimer = 100;
    }
    template <class P>
    P* Show(Color4B dim) {
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(dim);
        popup->SetCreate("", 2, P::kTag);
        screen->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        plugins().purchase().fireProducts();
        advance(0.6);
        return popup;
    }
    // The light face of a cell (its top half is near white).
    bool light(Color4B c) { return c.r + c.g + c.b > 600; }

    engine::ColorLayer* screen = nullptr;
};

TEST_F(StoreRender, TheChooserAndTheStoresKinds) {
    auto* chooser = Show<CPopupSelStore>(Color4B(0, 0, 0, 0));
    ASSERT_NE(chooser, nullptr);
    EXPECT_GT(ink(240, 410, 420, 440), 20);  // the title
    EXPECT_TRUE(renderer->savePng(Out("store-chooser.png")));
    chooser->removeFromParent(true);

    struct Case {
        int kind;
        const char* file;
    } cases[] = {{2, "store-pearls.png"}, {3, "store-gold.png"}, {0, "store-basic.png"}, {6, "store-packages.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g->StoreTab = c.kind;
        g->StoreJump = -1;
        auto* store = Show<CPopupStoreMain>(CPopupFrame::Dim());
        ASSERT_NE(store, nullptr);
        ASSERT_GT(store->GetCellCount(), 2);
        // The first cell's face at the grid's left end, and its button's label.
        EXPECT_TRUE(light(at(160, 250)));
        EXPECT_TRUE(renderer->savePng(Out(c.file)));
        store->removeFromParent(true);
    }
}

TEST_F(StoreRender, TheQuestionAndThePointShop) {
    g->StoreTab = 1;
    g->StoreSel = 0;
    auto* question = Show<CPopupStoreQuestion>(CPopupFrame::Dim());
    ASSERT_NE(question, nullptr);
    EXPECT_GT(ink(250, 230, 550, 260), 20);
    EXPECT_TRUE(renderer->savePng(Out("store-question.png")));
    question->removeFromParent(true);

    g->StoreTab = 8;
    auto* shop = Show<CPopupPointShop>(CPopupFrame::Dim());
    ASSERT_NE(shop, nullptr);
    EXPECT_GT(shop->GetCellCount(), 2);
    EXPECT_TRUE(light(at(160, 250)));
    EXPECT_TRUE(renderer->savePng(Out("store-points.png")));
}

}  // namespace
