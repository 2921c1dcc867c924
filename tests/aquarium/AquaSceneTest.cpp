// The aquarium scene against the local server: opening it (its entry request and the daily
// clear-out), the tank buttons, the rows and the swimming fish, the free feed's hour, feeding and
// selling a whole tank, the counters and the way back.

#include "tests/aquarium/AquaFixture.h"

#include "aquarium/CAquaRules.h"
#include "aquarium/CPopupAllFishSell.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "shop/CPopupStoreMain.h"

namespace aquarium_test {
namespace {

std::string LabelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->text() : std::string("<no label>");
}

class AquaScene : public AquaFixture {
protected:
    std::vector<KeptFish> Kept() override {
        // Exp stays below the first level-up (40) even when every fish is sold.
        return {{0, 1001, 123, 7, 5, 100},
                {0, 2001, 400, 9, 15, 300},
                {0, 5001, 500, 10, 10, 900, 1113, 1},
                {1, 3001, 250, 3, 4, 60}};
    }
    int Tanks() override { return 2; }
};

TEST_F(AquaScene, OpensOverTheRunningSceneWithTheFirstTank) {
    engine::Scene* under = engine::Runtime::instance().runningScene();
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    EXPECT_NE(engine::Runtime::instance().runningScene(), under);
    EXPECT_EQ(G()->GameState, 3);
    // The entry request ran without a clear-out: the fish are still there.
    EXPECT_EQ(G()->AquaResetNoti, 0);
    EXPECT_EQ(aqua->GetShownTank(), 0);
    const CAquaTankView& view = aqua->GetView();
    ASSERT_EQ(view.GetRowCount(), 3);
    EXPECT_EQ(view.GetFish().size(), 3u);
    // Rows in list order, with the fish's texts and the bonus mark of the one that carries one.
    EXPECT_EQ(LabelText(view.GetRow(0)->childByName("Label_name")), G()->FishData[1001].name);
    EXPECT_EQ(LabelText(view.GetRow(0)->childByName("Label_gauge")), "70%");
    EXPECT_EQ(LabelText(view.GetRow(1)->childByName("Label_count")), "15.74");
    EXPECT_EQ(LabelText(view.GetRow(1)->childByName("Label_cm")), "in");
    EXPECT_FALSE(view.GetRow(0)->childByName("Image_bonus")->isVisible());
    EXPECT_TRUE(view.GetRow(2)->childByName("Image_bonus")->isVisible());
    EXPECT_EQ(view.GetRowButton(2)->tag(), CAquaTankView::kRowTag + 2);
    // The fish swim at the scale of their sizes: 12.3 cm at the least, 50 cm at 0.35.
    auto fish = view.GetFish().begin();
    EXPECT_FLOAT_EQ(fish->image->scale(), 0.3f);
    std::advance(fish, 2);
    EXPECT_FLOAT_EQ(fish->image->scale(), 0.35f);
    Save("aquarium.png");
}

TEST_F(AquaScene, TheTankButtonsShowTheOwnedTanksAndTheNextOne) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const CAquaTankView& view = aqua->GetView();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(view.GetTankButton(k)->isVisible(), k <= 2) << k;
    EXPECT_EQ(LabelText(view.GetTankButton(0)->childByName("Label_count")), "03/10");
    EXPECT_EQ(LabelText(view.GetTankButton(1)->childByName("Label_count")), "01/10");
    EXPECT_FALSE(view.GetTankButton(1)->childByName("Spr_lock")->isVisible());
    EXPECT_TRUE(view.GetTankButton(2)->childByName("Spr_lock")->isVisible());
    // The shown tank's ring turns; the other owned tank's is hidden.
    EXPECT_TRUE(view.GetRing(0)->isVisible());
    EXPECT_GT(view.GetRing(0)->actionCount(), 0u);
    EXPECT_FALSE(view.GetRing(1)->isVisible());
    // Both tanks were fed two hours ago: their marks show.
    EXPECT_TRUE(view.GetTankButton(0)->childByName("Image_new")->isVisible());

    Tap(view.GetTankButton(1));
    EXPECT_EQ(aqua->GetShownTank(), 1);
    EXPECT_EQ(view.GetRowCount(), 1);
    EXPECT_EQ(view.GetInner()->size().height, 104);
    EXPECT_FLOAT_EQ(view.GetRow(0)->position().y, 428);
    EXPECT_TRUE(view.GetRing(1)->isVisible());
    EXPECT_FALSE(view.GetRing(0)->isVisible());
}

TEST_F(AquaScene, TenOwnedTanksShowEveryButtonAndNoLock) {
    for (int k = 0; k < 10; ++k) G()->AquaOpen[k] = 1;
    for (int i = 0; i < 5; ++i) G()->AquaFish[3].push_back(G()->AquaFish[1].front());
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const CAquaTankView& view = aqua->GetView();
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(view.GetTankButton(k)->isVisible()) << k;
        EXPECT_FALSE(view.GetTankButton(k)->childByName("Spr_lock")->isVisible()) << k;
    }
    // More than five tanks: the cat's happiest face.
    auto* cat = dynamic_cast<engine::ImageView*>(view.GetLayerRoot()->childByName("Image_tr"));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->picture().name, "Tutorial/tuCA_L5.png");
    // Five rows do not fit the list: the first sits at the inner layer's top.
    Tap(view.GetTankButton(3));
    EXPECT_EQ(view.GetRowCount(), 5);
    EXPECT_FLOAT_EQ(view.GetRow(0)->position().y, 468);
    EXPECT_FLOAT_EQ(view.GetRow(4)->position().y, 52);
}

TEST_F(AquaScene, FishTurnBackAtTheirTargetAndWhenTouched) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const CAquaTankView& view = aqua->GetView();
    // Each swims within 2 to 5 s to a point in the half it heads into.
    for (const tagAquaFish& f : view.GetFish()) {
        const float w = f.image->size().width;
        if (f.facing == 1) {
            EXPECT_GE(f.targetx, static_cast<int>(350 - w / 2));
            EXPECT_LE(f.targetx, static_cast<int>(705 - w / 2));
        } else {
            EXPECT_LE(f.targetx, static_cast<int>(350 - w / 2));
        }
        EXPECT_EQ(f.image->isFlipX(), f.facing == 0);
    }
    const tagAquaFish& first = view.GetFish().front();
    const int facing = first.facing;
    const engine::Vec2 target(static_cast<float>(first.targetx), static_cast<float>(first.targety));
    // Within five seconds it arrives and turns: the other way, a new target, the picture flipped.
    ASSERT_TRUE(runUntil([&] { return first.facing != facing; }, 5.2));
    EXPECT_EQ(first.image->position(), target);
    EXPECT_NE(engine::Vec2(static_cast<float>(first.targetx), static_cast<float>(first.targety)), target);
    EXPECT_EQ(first.image->isFlipX(), first.facing == 0);

    // A touch on it turns it at once and it darts there in half a second (and turns again).
    first.image->setPosition(250, 250);
    const int before = first.facing;
    tap(250, 250);
    EXPECT_NE(first.facing, before);
    const engine::Vec2 dart(static_cast<float>(first.targetx), static_cast<float>(first.targety));
    run(0.3);
    EXPECT_NE(first.image->position(), dart);
    run(0.25);
    EXPECT_EQ(first.facing, before);
    // And the water ripples from the touch.
    engine::GridSurface* back = view.GetBackground();
    ASSERT_FALSE(back->ripples().empty());
    EXPECT_FLOAT_EQ(back->ripples().back().centre.x, 250);
    EXPECT_FLOAT_EQ(back->ripples().back().centre.y, 250);
    EXPECT_FLOAT_EQ(back->ripples().back().radius, 200);
    // The swim layer ripples for ever, centred on the window.
    ASSERT_NE(view.GetSwimLayer()->ripple(), nullptr);
    EXPECT_FLOAT_EQ(view.GetSwimLayer()->ripple()->radius, 800);
}

TEST_F(AquaScene, TheFreeFeedFeedsTheHungryFishOnceAnHour) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    engine::Button* free = aqua->GetFeedButton();
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->isEnabled());
    EXPECT_TRUE(aqua->GetFeedPullLabel()->isVisible());
    const std::int64_t now = Now();
    Tap(free);
    ASSERT_TRUE(Settle(aqua));
    // Fish below full food gained one unit, the full one nothing; the server has the rows and the time.
    auto rows = KeptOnServer(0);
    ASSERT_EQ(rows.size(), 3u);
    std::map<std::string, std::string> food;
    for (auto& r : rows) food[r["code"]] = r["c_food"];
    EXPECT_EQ(food["1001"], "8");
    EXPECT_EQ(food["2001"], "10");
    EXPECT_EQ(food["5001"], "10");
    const int saved = std::stoi(SavedObject("aqua1")["12_foodtime"]);
    EXPECT_NEAR(saved, now, 2);
    EXPECT_FALSE(free->isEnabled());
    EXPECT_TRUE(aqua->GetFeedTimeLabel()->isVisible());
    EXPECT_FALSE(aqua->GetFeedPullLabel()->isVisible());
    EXPECT_TRUE(aqua->GetFeedParticles()->isActive());
    run(0.05);
    EXPECT_EQ(aqua->GetFeedTimeLabel()->text(),
              CAquaRules::ClockText(CAquaRules::FreeFeedLeft(Now(), saved)));
    EXPECT_FALSE(aqua->GetView().GetTankButton(0)->childByName("Image_new")->isVisible());

    // An hour later the button is back.
    G()->ServerTimeMs += 3600 * 1000;
    run(0.05);
    EXPECT_TRUE(free->isEnabled());
    EXPECT_TRUE(aqua->GetFeedPullLabel()->isVisible());
    EXPECT_TRUE(aqua->GetView().GetTankButton(0)->childByName("Image_new")->isVisible());
}

TEST_F(AquaScene, FeedAllHandsOutTheHeldFoodToTheHungryFish) {
    // The tank: food 7, 9 and 10: 4 units are needed, 30 held.
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const int food = Held(1010);
    Draws() = {5, 3};  // the first fish to fill draws its bonus, the second not
    Tap(aqua->GetButton("Btn_Allfeed"));
    ASSERT_TRUE(Settle(aqua));
    EXPECT_EQ(Held(1010), food - 4);
    EXPECT_EQ(G()->GetHoldItem(1010), food - 4);
    EXPECT_EQ(G()->CapCount[0], 4);  // "101_FishFood"
    auto rows = KeptOnServer(0);
    for (auto& r : rows) EXPECT_EQ(r["c_food"], "10") << r["code"];
    const tagFishData& first = G()->AquaFish[0].front();
    EXPECT_EQ(ValueOf(first.extra1), 1001);  // a grade-1 fish's bonus: 100 gold
    EXPECT_EQ(ValueOf(first.extra2), 100);
    EXPECT_EQ(ValueOf(std::next(G()->AquaFish[0].begin())->extra1), 0);
    // The rows show it at the next update.
    run(0.05);
    EXPECT_EQ(LabelText(aqua->GetView().GetRow(0)->childByName("Label_gauge")), "100%");
    EXPECT_TRUE(aqua->GetView().GetRow(0)->childByName("Image_bonus")->isVisible());

    // Now every fish is full.
    Tap(aqua->GetButton("Btn_Allfeed"));
    EXPECT_EQ(BoxText(aqua), Text(1125));
}

TEST_F(AquaScene, FeedAllWithoutFoodLeadsToTheStore) {
    G()->SetHoldItem(1010, 0);
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    Tap(aqua->GetButton("Btn_Allfeed"));
    EXPECT_EQ(BoxText(aqua), Text(1124));
    CloseBox(aqua);
    auto* store = Child<CPopupStoreMain>(aqua);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(G()->StoreTab, 1);
}

TEST_F(AquaScene, AnEmptyTankHasNothingToFeedOrSell) {
    G()->AquaFish[1].clear();
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    Tap(aqua->GetView().GetTankButton(1));
    // No free feed for an empty tank.
    EXPECT_FALSE(aqua->GetFeedLayer()->isVisible());
    for (const char* button : {"Btn_Allfeed", "Btn_Allsell"}) {
        Tap(aqua->GetButton(button));
        EXPECT_EQ(BoxText(aqua), Text(1336)) << button;
        CloseBox(aqua);
        EXPECT_FALSE(aqua->IsBusy());
    }
}

TEST_F(AquaScene, SellAllSellsTheTankWithItsBonusItems) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const int gold = Held(1001);
    const int bonus = Held(1113);
    Tap(aqua->GetButton("Btn_Allsell"));
    run(0.3);
    auto* sell = Child<CPopupAllFishSell>(aqua);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(LabelText(sell->GetBase()->childByName("Label_Fcount")), "3");
    EXPECT_EQ(LabelText(sell->GetBase()->childByName("Label_Gcount")), "1,300");
    EXPECT_EQ(LabelText(sell->GetBase()->childByName("Label_Ecount")), "30");
    // One fish carries a bonus: the first slot shows it, the others are hidden.
    EXPECT_TRUE(sell->GetSlotItem(1)->isVisible());
    EXPECT_EQ(LabelText(sell->GetSlotCount(1)), "1");
    EXPECT_FALSE(sell->GetSlotItem(2)->isVisible());
    Tap(sell->GetSellButton());
    ASSERT_TRUE(Settle(sell));
    run(0.4);
    EXPECT_EQ(Held(1001), gold + 1300);
    EXPECT_EQ(Held(1113), bonus + 1);
    EXPECT_TRUE(KeptOnServer(0).empty());
    EXPECT_EQ(KeptOnServer(1).size(), 1u);
    EXPECT_TRUE(G()->AquaFish[0].empty());
    // The popup closed with "2": the scene shows the empty tank.
    EXPECT_EQ(Child<CPopupAllFishSell>(aqua), nullptr);
    EXPECT_FALSE(aqua->IsBusy());
    EXPECT_EQ(aqua->GetView().GetRowCount(), 0);
    EXPECT_EQ(LabelText(aqua->GetView().GetTankButton(0)->childByName("Label_count")), "00/10");
}

TEST_F(AquaScene, TheSaleListsTheBonusItemsOfAFullTankInOrder) {
    // Ten fish in the second tank, the third, sixth and tenth carrying bonus items.
    std::list<tagFishData>& tank = G()->AquaFish[1];
    const tagFishData fish = tank.front();
    tank.clear();
    for (int i = 0; i < 10; ++i) {
        tagFishData f = fish;
        const int item = i == 2 ? 1011 : i == 5 ? 1113 : i == 9 ? 1001 : 0;
        G()->Encrypt->SetValue(&f.extra1, item);
        G()->Encrypt->SetValue(&f.extra2, item == 1001 ? 100 : item ? 5 : 0);
        tank.push_back(f);
    }
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    Tap(aqua->GetView().GetTankButton(1));
    Tap(aqua->GetButton("Btn_Allsell"));
    run(0.3);
    auto* sell = Child<CPopupAllFishSell>(aqua);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(LabelText(sell->GetBase()->childByName("Label_Fcount")), "10");
    const char* counts[] = {"5", "5", "100"};
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(sell->GetSlotItem(slot)->isVisible(), slot <= 3) << slot;
        EXPECT_EQ(sell->GetSlotX(slot)->isVisible(), slot <= 3) << slot;
        if (slot <= 3) EXPECT_EQ(LabelText(sell->GetSlotCount(slot)), counts[slot - 1]) << slot;
    }
    auto* third = dynamic_cast<engine::ImageView*>(sell->GetSlotItem(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->picture().name, G()->GetItemImage(1001));
    Save("aquarium-sellall.png");
}

TEST_F(AquaScene, TheCrossOfTheSaleKeepsTheFish) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    Tap(aqua->GetButton("Btn_Allsell"));
    run(0.3);
    auto* sell = Child<CPopupAllFishSell>(aqua);
    ASSERT_NE(sell, nullptr);
    // The back key waits for a request's end; the cross does not.
    key(engine::KeyCode::Back);
    run(0.3);
    ASSERT_NE(Child<CPopupAllFishSell>(aqua), nullptr);
    Tap(sell->GetExitButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupAllFishSell>(aqua), nullptr);
    EXPECT_EQ(KeptOnServer(0).size(), 3u);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 3);
    EXPECT_FALSE(aqua->IsBusy());
}

TEST_F(AquaScene, TheCountersShowWhatIsHeld) {
    G()->ShrimpTimer = 400;
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    // A timer outside its six minutes starts again.
    EXPECT_EQ(G()->ShrimpTimer, 0);
    EXPECT_EQ(aqua->GetShrimpTimeLabel()->text(), "06:00");
    auto digits = [&](const char* bar, const char* name) {
        auto* label = dynamic_cast<engine::DigitLabel*>(
            aqua->GetView().GetLayerRoot()->childByName(bar)->childByName(name));
        return label ? label->text() : std::string();
    };
    EXPECT_EQ(digits("Image_goldbar", "ALabel_count"), std::to_string(Held(1001)));
    EXPECT_EQ(digits("Image_Pearlbar", "ALabel_count"), std::to_string(Held(1002)));
    EXPECT_EQ(digits("Image_Feedbar", "ALabel_count"), std::to_string(Held(1010)));
    EXPECT_EQ(digits("Image_shrimpbar", "ALabel_count3"), std::to_string(G()->MyCats->shrimpMax));
    // Each bar's plus opens the store on its kind.
    const struct {
        const char* button;
        int kind;
    } stores[] = {{"Btn_shrimp", 0}, {"Btn_gold", 3}, {"Btn_ticket", 1}, {"Btn_Pearl", 2}, {"Btn_Feed", 1}};
    for (const auto& s : stores) {
        Tap(aqua->GetButton(s.button));
        auto* store = Child<CPopupStoreMain>(aqua);
        ASSERT_NE(store, nullptr) << s.button;
        EXPECT_EQ(G()->StoreTab, s.kind) << s.button;
        store->removeFromParent(true);
        aqua->AquariumNotification(engine::StringValue::create("1"));
    }
}

TEST_F(AquaScene, TheDailyClearOutSellsEveryKeptFish) {
    const std::int64_t opened = Now();
    G()->AquaResetTime = opened - 86401;
    const int gold = Held(1001);
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    // Both tanks' fish sold: their gold, the bonus item, the rows gone.
    EXPECT_EQ(Held(1001), gold + 100 + 300 + 900 + 60);
    EXPECT_TRUE(KeptOnServer(0).empty());
    EXPECT_TRUE(KeptOnServer(1).empty());
    EXPECT_EQ(BoxText(aqua), Text(2213));
    EXPECT_EQ(aqua->GetView().GetRowCount(), 0);
    EXPECT_EQ(G()->AquaResetNoti, 0);
    CloseBox(aqua);
    EXPECT_FALSE(aqua->IsBusy());
    // The next clear-out is a day from the opening.
    EXPECT_GE(G()->AquaResetTime, opened);
    EXPECT_LE(G()->AquaResetTime, opened + 2);
}

TEST_F(AquaScene, LeavingReturnsToTheStateItWasToldOf) {
    const struct {
        int returnTo;
        bool byButton;
        short state;
        int lobbyLoaded;
    } cases[] = {{0, true, 1, 0}, {0, false, 1, 1}, {1, true, 2, 1}, {2, true, 4, 1}, {3, true, 6, 1}};
    for (const auto& c : cases) {
        G()->GameState = 6;
        G()->LobbyLoaded = 1;
        engine::Scene* under = engine::Runtime::instance().runningScene();
        CAquarium* aqua = OpenAquarium(c.returnTo);
        ASSERT_NE(aqua, nullptr);
        if (c.byButton) {
            Tap(aqua->GetButton("Btn_back"));
        } else {
            key(engine::KeyCode::Back);
            frame();
        }
        frame();
        EXPECT_EQ(engine::Runtime::instance().runningScene(), under) << c.returnTo;
        EXPECT_EQ(G()->GameState, c.state) << c.returnTo;
        EXPECT_EQ(G()->LobbyLoaded, c.lobbyLoaded) << c.returnTo;
    }
}

}  // namespace
}  // namespace aquarium_test
