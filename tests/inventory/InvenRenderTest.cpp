/*
 * Draws the inventory's screens offscreen and checks that chosen rectangles have enough drawn in
 * them, leaving the finer look to a person who opens the saved pictures. SetUp fills the shared
 * global data with holdings, and each test adds the selection or records its popup reads. Show
 * then builds a popup on the screen and lets it run, the test measures it, and Kept draws it,
 * saves it and removes it. The globals have to be set before Show, since the popup is built there.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "engine/scene/ColorLayer.h"
#include "inventory/CPopupFishBook.h"
#include "inventory/CPopupInfoDetail.h"
#include "inventory/CPopupInven.h"
#include "inventory/CPopupInvenList.h"
#include "inventory/CPopupLureMount.h"
#include "inventory/CPopupSell.h"
#include "inventory/CPopupTutoExit.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "inventory/CPopupUpgrade.h"
#include "tests/scenes/ScreenRender.h"

namespace {

using engine::Color4B;

// The bag, its lists and popups, the fish book and the tutorial's popups drawn offscreen over a
// sea-blue screen with a player's holdings. The frames are kept as build/test/inven-*.png.
class InvenRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        // A fatal failure in the base's SetUp returns only from that function, so it is asked for
        // here before the renderer's scene and the globals are used.
        if (HasFatalFailure()) return;
        UseEnglish();
        g->Load_ItemName();
        g->Load_FishDataString();
        screen = engine::ColorLayer::create(Color4B(38, 112, 190, 255));
        scene->addChild(screen);
        g->NickName = "Marlowe";
        g->SetHoldItem(1061, 640);
        for (int id : {1039, 1141, 1142, 1143, 2001, 2003, 2005}) g->SetHoldItem(id, 7);
        // Above the 110 from which a treasure's row shows its limit ribbon, so the ribbon is in
        // the picture.
        g->SetHoldItem(1014, 112);
        g->SetHoldItem(1015, 4);
        g->UpgradeNeed = 3;
    }
    // Works for any popup class with createScene and kTag. The dim colour is set before SetCreate,
    // and the popup is then given 0.6 seconds before anything is measured.
    template <class P>
    P* Show(Color4B dim = CPopupFrame::Dim()) {
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(dim);
        popup->SetCreate("", 4, P::kTag);
        screen->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        advance(0.6);
        return popup;
    }
    // The frame as it stands kept for a person to look at, and the popup gone.
    void Kept(engine::Node* popup, const char* file) {
        // Takes the null that Show may return, so calls can be nested. Removing the popup leaves
        // the screen clear for the next one.
        ASSERT_NE(popup, nullptr);
        renderer->drawScene(*scene);
        EXPECT_TRUE(renderer->savePng(Out(file)));
        popup->removeFromParent(true);
    }

    engine::ColorLayer* screen = nullptr;
};

TEST_F(InvenRender, TheBagItsListsAndTheRecords) {
    auto* hub = Show<CPopupInven>();
    ASSERT_NE(hub, nullptr);
    EXPECT_GT(ink(340, 390, 460, 420), 20);  // the title
    Kept(hub, "inven-bag.png");
    for (int kind : {2, 3, 1}) {
        // The list takes its category from this global when it is built.
        g->InvenKind = kind;
        auto* list = Show<CPopupInvenList>(Color4B(0, 0, 0, 0));
        ASSERT_NE(list, nullptr);
        EXPECT_GT(ink(150, 330, 400, 370), 20);  // the first row's texts
        Kept(list, kind == 2 ? "inven-items.png" : kind == 3 ? "inven-treasures.png" : "inven-baits.png");
    }
    g->RecordGold = 123456;
    g->RecordHoldFish = 87;
    auto* records = Show<CPopupInfoDetail>(Color4B(0, 0, 0, 0));
    ASSERT_NE(records, nullptr);
    EXPECT_GT(ink(160, 300, 400, 330), 20);
    Kept(records, "inven-records.png");
}

TEST_F(InvenRender, TheSaleTheUpgradeAndTheBaitList) {
    // Sale and upgrade both take their item from InvenSelItem, so it is set anew before each.
    g->InvenSelItem = 1015;
    auto* sale = Show<CPopupSell>();
    ASSERT_NE(sale, nullptr);
    // Three is one full step for item 1015, which sells three for 1, and the 4 held cover it.
    sale->SetCount(3);
    EXPECT_GT(ink(250, 280, 560, 310), 20);  // the item's name
    Kept(sale, "inven-sell.png");
    g->InvenSelItem = 1014;
    auto* up = Show<CPopupUpgrade>();
    ASSERT_NE(up, nullptr);
    Kept(up, "inven-upgrade.png");
    auto* lure = Show<CPopupLureMount>();
    ASSERT_NE(lure, nullptr);
    Kept(lure, "inven-baits-mount.png");
}

TEST_F(InvenRender, TheFishBook) {
    g->FishBookSel = 0;
    const auto& book = g->FishBookList[0];
    int n = 0;
    for (const auto& [idx, row] : book) {
        tagNewScore& r = g->FishRecord[row.fishcode];
        // Leaves each third fish without a record, so that the page shows cards of both sorts.
        // Fish 0 gets size 123 and count 320, fish 1 gets 163 and 5, and fish 2 nothing.
        if (n % 3 != 2) {
            r.size = 123 + 40 * n;
            r.totalcount = n == 0 ? 320 : 5 * n;
        }
        ++n;
    }
    auto* guide = Show<CPopupFishBook>(Color4B(0, 0, 0, 0));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->GetSlot(0).node->isVisible());
    EXPECT_GT(ink(60, 250, 180, 330), 100);  // the first card
    Kept(guide, "inven-fishbook.png");
}

TEST_F(InvenRender, TheTutorialsPopups) {
    // Set once for all three popups, which are built after it.
    g->TutoKind = 8;
    Kept(Show<CPopupTutoSkip>(), "inven-tuto-skip.png");
    Kept(Show<CPopupTutoExit>(), "inven-tuto-exit.png");
    Kept(Show<CPopupTutoResult>(), "inven-tuto-result.png");
}

}  // namespace
