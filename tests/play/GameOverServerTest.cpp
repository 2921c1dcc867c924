#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "play/bomb/CGamePlayPull.h"
#include "play/catch/CGamePlay.h"
#include "play/frame/CPopupGameOver.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

constexpr int kTicket = 1141;

class GameOverServer : public PlayServer {
protected:
    // A run of the scene class lost: the defeat effect has played and the touch after it opened
    // the game over, which stands.
    template <class S>
    CPopupGameOver* Lose(int playMode) {
        G()->PlayMode = playMode;
        play = Open<S>();
        PassPicker(play);
        run(2.6 + StartDelay(play->GetTable().gameState));
        EXPECT_EQ(play->Running, 1);
        play->EndRun(CPlayScene::kLost);
        run(2.0);
        tap(400, 300);
        auto* over = dynamic_cast<CPopupGameOver*>(play->childByTag(play->GetTable().gameOver->tag));
        run(0.3);
        return over;
    }
    engine::Node* Base(engine::Node* popup) const { return In(popup, "Image_base"); }

    CPlayScene* play = nullptr;
};

// A continue costs 1, 1, 3 or 5 tickets by the mode row and needs more tickets than that: with
// exactly the cost it is refused, with one more it is charged on the server, and "5" plays again.
TEST_F(GameOverServer, AContinueNeedsMoreTicketsThanItCostsAndIsChargedOnTheServer) {
    struct Case {
        int playMode;
        int held;
        int cost;
        bool continues;
    } cases[] = {
        {0, 1, 1, false}, {0, 2, 1, true}, {1, 2, 1, true}, {2, 3, 3, false},
        {2, 4, 3, true},  {3, 5, 5, false}, {3, 9, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.playMode << " holding " << c.held);
        SetHeld({{kTicket, c.held}});
        const int used = G()->TicketsUsed;
        CPopupGameOver* over = Lose<CGamePlay>(c.playMode);
        ASSERT_NE(over, nullptr);
        auto* price = dynamic_cast<engine::Label*>(In(over, "Image_base/Btn_go/Label_price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), std::to_string(c.cost));

        TapOn(over->GetContinueButton());
        if (c.continues) {
            EXPECT_EQ(G()->NetKind, 114);
            // The back key while the request runs gives nothing up.
            key(engine::KeyCode::Back);
            const int tag = over->GetFamily().tag;
            ASSERT_TRUE(runUntil([&] { return play->childByTag(tag) == nullptr; }));
            EXPECT_EQ(G()->TicketsUsed, used + c.cost);
            EXPECT_EQ(G()->GetHoldItem(kTicket), c.held - c.cost);
            EXPECT_EQ(ServerHeld(kTicket), c.held - c.cost);
            // "5": Catch plays the run again from its item picker.
            EXPECT_EQ(play->EndKind, CPlayScene::kPlaying);
            EXPECT_EQ(play->LoseShown, 0);
            EXPECT_NE(Picker(play), nullptr);
        } else {
            run(0.3);
            auto* box = dynamic_cast<CPopupNoti*>(over->childByTag(10027));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(G()->TicketsUsed, used);
            EXPECT_EQ(ServerHeld(kTicket), c.held);
            EXPECT_EQ(G()->StoreJump, -1);
        }
        play->removeFromParent(true);
        run(0.1);
    }
}

// Short of tickets: the message, then the store over the game over; after it closes the popup is
// still there, and a press after buying tickets counts what is held then.
TEST_F(GameOverServer, ShortOfTicketsTheStoreOpensAndAPressAfterBuyingContinues) {
    SetHeld({{kTicket, 1}});
    CPopupGameOver* over = Lose<CGameReefstorm>(2);
    ASSERT_NE(over, nullptr);
    TapOn(over->GetContinueButton());
    run(0.3);
    engine::Node* box = over->childByTag(10027);
    ASSERT_NE(box, nullptr);
    // The back key meant for the box must not also give the run up.
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(over->childByTag(10027), nullptr);
    EXPECT_NE(G()->GameState, 1) << "the run is not given up";
    auto* store = dynamic_cast<CPopupStoreMain*>(over->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStoreTab(), 0);
    EXPECT_EQ(over->IsBusy(), 1);
    run(0.3);

    // Tickets bought meanwhile: the server's reply sets the count held.
    SetHeld({{kTicket, 6}});
    TapOn(In(store, "Image_base/Btn_exit"));
    run(0.3);
    EXPECT_EQ(over->childByTag(CPopupStoreMain::kTag), nullptr);
    ASSERT_EQ(play->childByTag(over->GetFamily().tag), over);
    EXPECT_EQ(over->IsBusy(), 0);

    TapOn(over->GetContinueButton());
    ASSERT_TRUE(runUntil([&] { return play->childByTag(kReefstormGameOver.tag) == nullptr; }));
    EXPECT_EQ(ServerHeld(kTicket), 3);
}

TEST_F(GameOverServer, GivingUpGoesToTheLobbyWithoutAskingTheServer) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        SetHeld({{kTicket, 0}});
        G()->ShowFullAd = 0;
        CPopupGameOver* over = Lose<CGamePlayPull>(0);
        ASSERT_NE(over, nullptr);
        const std::size_t from = mark();
        if (byKey) {
            key(engine::KeyCode::Back);
        } else {
            TapOn(In(over, "Image_base/Btn_exit"));
        }
        EXPECT_EQ(G()->GameState, 1);
        EXPECT_EQ(G()->ShowFullAd, 1);
        EXPECT_TRUE(calls(from).empty());
        // Back on the fixture's scene for the next case.
        tick();
        engine::Runtime::instance().switchScene(scene.get());
        tick();
    }
}

}  // namespace
}  // namespace play_test
