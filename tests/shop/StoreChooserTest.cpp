// The store chooser and the ways into the store: the lobby's store button and the chooser's doors,
// a run's shortage message that sends the player to the store, the purchase question's text, a
// purchase request that an error ends, and the stores' tutorial chapter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "scenes/CLobby.h"
#include "shop/CPopupPointShop.h"
#include "shop/CPopupSelStore.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CPopupStoreQuestion.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

using Outcome = platform::plugins::FakePurchase::Outcome;

class StoreChooser : public StoreFixture {
protected:
    CPopupSelStore* OpenChooser() {
        G()->StoreTab = 0;
        opener->busy = 1;
        CPopupSelStore* chooser = CPopupSelStore::createScene();
        if (chooser == nullptr) return nullptr;
        chooser->SetBKColor(CPopupFrame::Dim(0));
        chooser->SetCreate(network_test::kChannel, network_test::kOpenerId, CPopupSelStore::kTag);
        opener->addChild(chooser, CPopupFrame::kPopupZ, CPopupSelStore::kTag);
        run(0.5);
        return chooser;
    }
    template <class P>
    static P* Child(engine::Node* screen) {
        return dynamic_cast<P*>(screen->childByTag(P::kTag));
    }
    // Closes a store screen by its cross.
    void CloseByCross(engine::Node* screen, engine::Node* cross) {
        ASSERT_NE(screen, nullptr);
        run(0.3);
        Tap(cross);
        run(0.3);
    }
};

TEST_F(StoreChooser, EachDoorOpensItsStoreAndTheCrossClosesTheChooser) {
    CPopupSelStore* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->fill().a, 0);  // the lobby stays undimmed behind it
    struct Case {
        engine::Button* door;
        int kind;
        bool pointShop;
    } cases[] = {
        {chooser->GetBasicButton(), 0, false},
        {chooser->GetCashButton(), 2, false},
        {chooser->GetPointButton(), 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        G()->StoreJump = 5;
        Tap(c.door);
        EXPECT_EQ(chooser->IsBusy(), 1);
        EXPECT_EQ(G()->StoreTab, c.kind);
        CShopPopup* store = c.pointShop ? static_cast<CShopPopup*>(Child<CPopupPointShop>(chooser))
                                        : static_cast<CShopPopup*>(Child<CPopupStoreMain>(chooser));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetOpenerName(), CPopupSelStore::kNotiName);
        EXPECT_EQ(store->GetOpenerId(), CPopupSelStore::kOpenerId);
        EXPECT_EQ(store->fill().a, 180);
        if (!c.pointShop) {
            EXPECT_EQ(G()->StoreJump, -1);
        }
        Plugin().fireProducts();
        run(0.5);
        EXPECT_GT(store->GetCellCount(), 0);
        const int tag = store->GetPopupTag();
        CloseByCross(store, find(store->GetBase(), "Btn_exit"));
        EXPECT_EQ(chooser->childByTag(tag), nullptr);
        EXPECT_EQ(chooser->IsBusy(), 0);
        EXPECT_TRUE(opener->posts.empty());
    }
    CloseByCross(chooser, chooser->GetExitButton());
    EXPECT_EQ(opener->childByTag(CPopupSelStore::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});

    // The back key closes it too, but not while a store stands over it.
    opener->posts.clear();
    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    Tap(chooser->GetBasicButton());
    key(engine::KeyCode::Back);  // the store's back key
    run(0.3);
    EXPECT_NE(opener->childByTag(CPopupSelStore::kTag), nullptr);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupSelStore::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

TEST_F(StoreChooser, FromTheLobbyThePlayerBuysAndTheLobbyShowsTheServersCounts) {
    G()->AttendState = 4;
    G()->FirstGiftState = 0;
    G()->NoticeShow = 0;
    CLobby* lobby = CLobby::createScene(scene.get());
    ASSERT_NE(lobby, nullptr);
    auto idle = [&] {
        return lobby->IsBusy() == 0 && lobby->IsWired() == 1 && lobby->childByTag(CNetworkLayer::kTag) == nullptr;
    };
    ASSERT_TRUE(runUntil(idle, 20));
    Tap(find(lobby->GetButtonRoot(), "Panel_1/Btn_Store"));
    auto* chooser = Child<CPopupSelStore>(lobby);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetOpenerName(), CLobby::kNotiName);
    run(0.5);
    Tap(chooser->GetCashButton());
    auto* store = Child<CPopupStoreMain>(chooser);
    ASSERT_NE(store, nullptr);
    Plugin().fireProducts();
    run(0.5);
    // Gold for pearls.
    Tap(store->GetTab(1, false));
    const int gold = Held(1001);
    const int pearls = Held(1002);
    TapCell(store, 0);
    auto* question = Child<CPopupStoreQuestion>(store);
    ASSERT_NE(question, nullptr);
    run(0.3);
    Tap(question->GetOkButton());
    ASSERT_TRUE(Settle(question));
    run(0.3);
    CloseBox(store);
    EXPECT_EQ(Held(1001), gold + 1000);
    EXPECT_EQ(Held(1002), pearls - 1);
    // Pearls for real money.
    Tap(store->GetTab(0, false));
    Plugin().outcomes.push_back({Outcome::Success, ""});
    TapCell(store, 0);
    ASSERT_TRUE(Settle(store));
    EXPECT_EQ(Held(1002), pearls - 1 + 10);
    CloseByCross(store, store->GetExitButton());
    CloseByCross(chooser, chooser->GetExitButton());
    ASSERT_TRUE(runUntil(idle, 2));
    lobby->UpdateScore();
    auto* bar = dynamic_cast<engine::DigitLabel*>(find(lobby->GetButtonRoot(), "Image_goldbar/ALabel_count"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), std::to_string(Held(1001)));
    EXPECT_EQ(G()->GetHoldItem(1002), Held(1002));
}

TEST_F(StoreChooser, ARunsShortageMessageSendsThePlayerToTheStoreAndBack) {
    // As a run's popup does: its message box with a store close kind; closing it opens the store
    // over the screen with the screen's own name and id.
    const int pearls = Held(1002);
    opener->busy = 1;
    CPopupNoti* box = CPopupNoti::createScene();
    ASSERT_NE(box, nullptr);
    box->SetBKColor(CPopupFrame::Dim());
    box->SetCreate(network_test::kChannel, network_test::kOpenerId, CPopupNoti::kTag);
    box->SetMessage(1085);
    box->SetCloseKind(1);
    opener->addChild(box, CPopupFrame::kPopupZ, CPopupNoti::kTag);
    CloseBox(opener.get());
    auto* store = Child<CPopupStoreMain>(opener.get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(G()->StoreTab, 2);
    EXPECT_EQ(store->GetOpenerName(), network_test::kChannel);
    Plugin().fireProducts();
    run(0.5);
    Plugin().outcomes.push_back({Outcome::Success, ""});
    TapCell(store, 1);
    ASSERT_TRUE(Settle(store));
    EXPECT_EQ(Held(1002), pearls + 33);
    EXPECT_TRUE(opener->posts.empty());
    CloseByCross(store, store->GetExitButton());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    EXPECT_EQ(G()->GetHoldItem(1002), Held(1002));
}

TEST_F(StoreChooser, TheQuestionNamesTheItemFirstInEnglishOnly) {
    tagStoreItem record;
    record.code = 1141;
    record.percent = 4500;
    record.buykind = 0;
    EXPECT_EQ(CPopupStoreQuestion::QuestionText(record, "en"), "Buy Ticket for 4,500 Gold?");
    record.buykind = 2;
    EXPECT_EQ(CPopupStoreQuestion::QuestionText(record, "en"),
              "Buy Ticket for 4,500 " + CBasicUtil::GetLangText(1320) + "?");
    G()->LanguageCode = "ko";
    G()->Load_Language();
    G()->Load_ItemName();
    record.buykind = 1;
    EXPECT_EQ(CPopupStoreQuestion::QuestionText(record, "ko"),
              "4,500 " + CBasicUtil::GetLangText(1088) + "(으)로 " + G()->ItemInfo[1141].name + "을(를) 구매하시겠습니까?");
}

TEST_F(StoreChooser, APurchaseThatAnErrorEndsKeepsTheQuestionAndBuysNothing) {
    auto* store = Open<CPopupStoreMain>(1);
    ASSERT_NE(store, nullptr);
    const std::vector<int> before = HeldAll({1001, 1138});
    server::FaultRule refused;
    refused.method = "pointshopresult";
    refused.code = 10015;
    control().addFault(refused);
    TapCell(store, 0);
    auto* question = Child<CPopupStoreQuestion>(store);
    ASSERT_NE(question, nullptr);
    run(0.3);
    Tap(question->GetOkButton());
    ASSERT_TRUE(Settle(question, 1));
    run(0.3);
    // No "purchase complete": the question stands, free, and the player cancels it.
    ASSERT_EQ(Child<CPopupStoreQuestion>(store), question);
    EXPECT_EQ(question->IsBusy(), 0);
    EXPECT_EQ(Box(store), nullptr);
    Tap(question->GetCancelButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupStoreQuestion>(store), nullptr);
    EXPECT_EQ(store->IsBusy(), 0);
    EXPECT_EQ(HeldAll({1001, 1138}), before);
}

TEST_F(StoreChooser, TheStoresTutorialChapterLeadsThroughItsPhases) {
    G()->TutoKind = CPopupSelStore::kStoreChapter;
    G()->TutoPhase = 1;
    G()->TutoOn = 0;
    CPopupSelStore* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // Phase 1 on the chooser: its page; the back key and the other doors do nothing.
    ASSERT_TRUE(chooser->GetTutorial().IsUp());
    EXPECT_EQ(G()->TutoOn, 1);
    key(engine::KeyCode::Back);
    Tap(chooser->GetBasicButton());
    run(0.3);
    EXPECT_EQ(chooser->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_NE(opener->childByTag(CPopupSelStore::kTag), nullptr);
    // Its last page's door: the phase ends and the cash store opens on the bait.
    Tap(chooser->GetCashButton());
    EXPECT_EQ(G()->TutoPhase, 2);
    EXPECT_FALSE(chooser->GetTutorial().IsUp());
    auto* store = Child<CPopupStoreMain>(chooser);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(G()->StoreTab, 4);
    Plugin().fireProducts();
    run(0.5);
    // Phase 2 in the store, once its grid stands.
    EXPECT_TRUE(store->GetTutorial().IsUp());
    store->removeFromParent(true);

    // Phase 4 in the point shop: its cross on the last page ends it.
    G()->TutoPhase = 4;
    G()->TutoOn = 0;
    G()->StoreTab = 8;
    chooser->Pop_PointStore();
    run(0.5);
    auto* shop = Child<CPopupPointShop>(chooser);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->GetTutorial().IsUp());
    Tap(shop->GetTutorial().NextButton());  // one page: Next stays on it
    EXPECT_EQ(G()->TutoStep, 0);
    Tap(shop->GetExitButton());
    run(0.3);
    EXPECT_EQ(G()->TutoPhase, 5);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(Child<CPopupPointShop>(chooser), nullptr);
}

}  // namespace
}  // namespace shop_test
