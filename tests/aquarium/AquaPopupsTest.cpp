// The aquarium's popups against the local server: buying the next tank (with and without the
// pearls), the level-up and its shrimp refill, one kept fish fed (one unit, up to full, its bonus)
// and sold, the fish popup while its request runs, and tutorial chapter 7 from the question to its
// completion.

#include "tests/aquarium/AquaFixture.h"

#include "aquarium/CAquaRules.h"
#include "aquarium/CPopupAquaBuy.h"
#include "aquarium/CPopupFishSell.h"
#include "aquarium/CPopupLevelUP.h"
#include "engine/base/StringValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "shop/CPopupStoreMain.h"

namespace aquarium_test {
namespace {

std::string LabelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->text() : std::string("<no label>");
}

// ---- The next tank ------------------------------------------------------------------------------

class TankPurchase : public AquaFixture {
protected:
    int Tanks() override { return 4; }

    CPopupAquaBuy* OpenPurchase(CAquarium* aqua, int tank) {
        Tap(aqua->GetView().GetTankButton(tank));
        run(0.3);
        return Child<CPopupAquaBuy>(aqua);
    }
};

TEST_F(TankPurchase, BuysTheNextTankForItsPearls) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    // Tanks 0..3 are owned: the fifth (index 4) is the next, at 20 pearls.
    EXPECT_FALSE(aqua->GetView().GetTankButton(5)->isVisible());
    const int pearls = Held(1002);
    auto* buy = OpenPurchase(aqua, 4);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(G()->AquaSel, 4);
    EXPECT_EQ(buy->GetPriceLabel()->text(), "20");
    Save("aquarium-buy.png");
    Tap(buy->GetBuyButton());
    EXPECT_EQ(G()->AquaOpen[4], 1);
    EXPECT_EQ(G()->CapCount[5], 20);  // the pearl gauge of the records
    ASSERT_TRUE(Settle(buy));
    run(0.3);
    EXPECT_EQ(Held(1002), pearls - 20);
    EXPECT_EQ(SavedObject("AquaOpen")["slot5"], "1");
    EXPECT_EQ(SavedObject("record")["101_PearlCount"], "20");
    // The popup is gone and its message stands on the aquarium; its close redraws the buttons.
    EXPECT_EQ(Child<CPopupAquaBuy>(aqua), nullptr);
    EXPECT_EQ(BoxText(aqua), Text(1090));
    CloseBox(aqua);
    EXPECT_FALSE(aqua->IsBusy());
    EXPECT_TRUE(aqua->GetView().GetTankButton(5)->isVisible());
    EXPECT_FALSE(aqua->GetView().GetTankButton(4)->childByName("Spr_lock")->isVisible());
}

TEST_F(TankPurchase, ThePriceExactlyHeldIsEnough) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    G()->SetHoldItem(1002, 20);
    auto* buy = OpenPurchase(aqua, 4);
    ASSERT_NE(buy, nullptr);
    Tap(buy->GetBuyButton());
    EXPECT_EQ(G()->GetHoldItem(1002), 0);
    EXPECT_EQ(G()->AquaOpen[4], 1);
    ASSERT_TRUE(Settle(buy));
}

TEST_F(TankPurchase, TooFewPearlsLeadToThePearlStore) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const int pearls = Held(1002);
    G()->SetHoldItem(1002, 19);
    auto* buy = OpenPurchase(aqua, 4);
    ASSERT_NE(buy, nullptr);
    Tap(buy->GetBuyButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupAquaBuy>(aqua), nullptr);
    EXPECT_EQ(BoxText(aqua), Text(1085));
    CloseBox(aqua);
    ASSERT_NE(Child<CPopupStoreMain>(aqua), nullptr);
    EXPECT_EQ(G()->StoreTab, 2);
    // Nothing was spent and the tank stays locked.
    EXPECT_EQ(G()->GetHoldItem(1002), 19);
    EXPECT_EQ(G()->AquaOpen[4], 0);
    EXPECT_EQ(Held(1002), pearls);
}

TEST_F(TankPurchase, CancelAndTheCrossCloseWithoutBuying) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    for (const char* how : {"cancel", "cross", "key"}) {
        auto* buy = OpenPurchase(aqua, 4);
        ASSERT_NE(buy, nullptr) << how;
        if (std::string(how) == "cancel") {
            Tap(buy->GetCancelButton());
        } else if (std::string(how) == "cross") {
            Tap(buy->GetExitButton());
        } else {
            key(engine::KeyCode::Back);
        }
        run(0.3);
        EXPECT_EQ(Child<CPopupAquaBuy>(aqua), nullptr) << how;
        EXPECT_EQ(Box(aqua), nullptr) << how;
        EXPECT_FALSE(aqua->IsBusy()) << how;
        EXPECT_EQ(G()->AquaOpen[4], 0) << how;
    }
}

// ---- The level-up -------------------------------------------------------------------------------

class LevelUp : public AquaFixture {};

TEST_F(LevelUp, OpensOnTheNewLevelAndRefillsTheShrimp) {
    G()->MyCats->SetExp(45);  // level 1 to 2 at 40
    ASSERT_EQ(G()->MyCats->GetLevelUpCheck(), 1);
    G()->MapOpen[2] = 0;
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    auto* up = Child<CPopupLevelUP>(aqua);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->GetLevelLabel()->text(), "2");
    Save("aquarium-levelup.png");
    EXPECT_EQ(G()->MyCats->GetLevelUpCheck(), 0);
    EXPECT_EQ(G()->MapOpen[2], 1);
    EXPECT_TRUE(std::any_of(audio().plays.begin(), audio().plays.end(),
                            [](const auto& p) { return p.file == CPopupLevelUP::kSound; }));
    // Request 34 at the end of its bounce: the shrimp bait up to the level's most.
    ASSERT_TRUE(Settle(up));
    EXPECT_EQ(Held(2001), G()->MyCats->shrimpMax);
    EXPECT_EQ(SavedObject("Cats")["lv"], "2");
    Tap(up->GetOkButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupLevelUP>(aqua), nullptr);
    EXPECT_FALSE(aqua->IsBusy());
}

TEST_F(LevelUp, AboveLevelTwentyFiveTheCatIsProud) {
    const struct {
        int level;
        const char* picture;
    } cases[] = {{25, "Tutorial/tuCA_L3.png"}, {26, "Tutorial/tuCA_L4.png"}};
    for (const auto& c : cases) {
        G()->MyCats->SetLv(c.level);
        auto* up = CPopupLevelUP::create();
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(up->GetCatPicture()->picture().name, c.picture) << c.level;
    }
}

// ---- One kept fish ------------------------------------------------------------------------------

class FishCard : public AquaFixture {
protected:
    // Tank 0: a grade-6 fish at food 9, a grade-1 fish at food 3, a full grade-2 fish.
    std::vector<KeptFish> Kept() override {
        return {{0, 6001, 400, 9, 150, 500}, {0, 1001, 123, 3, 5, 100}, {0, 2001, 300, 10, 20, 200}};
    }

    CPopupFishSell* OpenFish(CAquarium* aqua, int row) {
        Tap(aqua->GetView().GetRowButton(row));
        run(0.3);
        return Child<CPopupFishSell>(aqua);
    }
    std::map<std::string, std::string> Row(const std::string& code) {
        for (auto& r : KeptOnServer(0))
            if (r["code"] == code) return r;
        return {};
    }
};

TEST_F(FishCard, ShowsTheFishOfItsRow) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    auto* card = OpenFish(aqua, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetFish().code, 1001);
    engine::Node* base = card->GetBase();
    EXPECT_EQ(LabelText(base->childByName("Label_fish")), G()->FishData[1001].name);
    EXPECT_EQ(LabelText(base->childByName("Label_Gcount")), "100");
    EXPECT_EQ(LabelText(base->childByName("Label_count")), "4.84");
    EXPECT_EQ(LabelText(base->childByName("Label_cm")), "in");
    EXPECT_FLOAT_EQ(card->GetFishPicture()->scale(), 0.6f);  // food 3
    EXPECT_FALSE(card->GetBonusPanel()->isVisible());
    EXPECT_FALSE(card->GetTenBox()->isSelected());
    EXPECT_EQ(LabelText(card->GetFeedButton()->childByName("Label_count")), std::to_string(Held(1010)));
    Save("aquarium-fish.png");
}

TEST_F(FishCard, OneUnitOfFoodGrowsTheFishOnTheServer) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const int food = Held(1010);
    auto* card = OpenFish(aqua, 1);
    ASSERT_NE(card, nullptr);
    Tap(card->GetFeedButton());
    EXPECT_EQ(card->InProgress(), 1);
    EXPECT_EQ(card->GetTarget().sale, 120);
    EXPECT_EQ(card->GetTarget().gauge, 40);
    ASSERT_TRUE(Settle(card));
    EXPECT_EQ(card->InProgress(), 0);
    EXPECT_TRUE(std::any_of(audio().plays.begin(), audio().plays.end(),
                            [](const auto& p) { return p.file == CPopupFishSell::kFedSound; }));
    EXPECT_EQ(Held(1010), food - 1);
    auto row = Row("1001");
    EXPECT_EQ(row["c_food"], "4");
    EXPECT_EQ(row["c_salemoney"], "120");
    EXPECT_EQ(row["c_exp"], "6");
    EXPECT_EQ(row["c_size"], "130");
    EXPECT_EQ(SavedObject("record")["101_FishFood"], "1");
    // The figures have counted up to the new ones.
    run(0.5);
    EXPECT_EQ(card->GetShown().sale, 120);
    EXPECT_EQ(card->GetShown().gauge, 40);
    EXPECT_FLOAT_EQ(card->GetShown().size, 13.0f);
    EXPECT_EQ(LabelText(card->GetBase()->childByName("Label_Gcount")), "120");
    EXPECT_FLOAT_EQ(card->GetFishPicture()->scale(), 0.65f);
}

TEST_F(FishCard, TheTenBoxFeedsUpToFullWithWhatIsHeld) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    G()->SetHoldItem(1010, 4);
    const int food = Held(1010);
    auto* card = OpenFish(aqua, 1);
    ASSERT_NE(card, nullptr);
    Tap(card->GetTenBox());
    ASSERT_TRUE(card->GetTenBox()->isSelected());
    Tap(card->GetFeedButton());
    EXPECT_EQ(G()->FeedCount, 4);
    EXPECT_EQ(ValueOf(G()->AquaFish[0].begin()->food), 9);  // the first row is not the fed one
    EXPECT_EQ(ValueOf(std::next(G()->AquaFish[0].begin())->food), 7);
    ASSERT_TRUE(Settle(card));
    EXPECT_EQ(Held(1010), food - 4);
    EXPECT_EQ(Row("1001")["c_food"], "7");
}

TEST_F(FishCard, AFishThatReachesFullFoodMayDrawItsBonus) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    Draws() = {5};
    auto* card = OpenFish(aqua, 0);  // grade 6 at food 9
    ASSERT_NE(card, nullptr);
    Tap(card->GetFeedButton());
    ASSERT_TRUE(Settle(card));
    auto row = Row("6001");
    EXPECT_EQ(row["c_food"], "10");
    EXPECT_EQ(row["c_extra1"], "1114");
    EXPECT_EQ(row["c_extra2"], "1");
    run(0.05);
    EXPECT_TRUE(card->GetBonusPanel()->isVisible());
    // Full now: another feed is refused.
    Tap(card->GetFeedButton());
    EXPECT_EQ(BoxText(card), Text(1125));
}

TEST_F(FishCard, NoFoodLeadsToTheStore) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    G()->SetHoldItem(1010, 0);
    auto* card = OpenFish(aqua, 1);
    ASSERT_NE(card, nullptr);
    Tap(card->GetTenBox());
    Tap(card->GetFeedButton());
    EXPECT_EQ(BoxText(card), Text(1124));
    EXPECT_EQ(ValueOf(std::next(G()->AquaFish[0].begin())->food), 3);
    CloseBox(card);
    ASSERT_NE(Child<CPopupStoreMain>(card), nullptr);
    EXPECT_EQ(G()->StoreTab, 1);
}

TEST_F(FishCard, SellingTakesTheFishOutAndPaysItsGold) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    const int gold = Held(1001);
    auto* card = OpenFish(aqua, 0);
    ASSERT_NE(card, nullptr);
    Tap(card->GetSellButton());
    ASSERT_EQ(G()->AquaFish[0].size(), 2u);
    // While the sale runs the card keeps the sold fish, though its row now holds the next one.
    run(0.2);
    ASSERT_NE(card->childByTag(CNetworkLayer::kTag), nullptr);
    EXPECT_EQ(card->GetFish().code, 6001);
    ASSERT_TRUE(Settle(card));
    run(0.3);
    EXPECT_EQ(Held(1001), gold + 500);
    EXPECT_TRUE(Row("6001").empty());
    EXPECT_EQ(KeptOnServer(0).size(), 2u);
    EXPECT_TRUE(std::any_of(audio().plays.begin(), audio().plays.end(),
                            [](const auto& p) { return p.file == CPopupFishSell::kSoldSound; }));
    // Closed with "2": the aquarium shows the tank again.
    EXPECT_EQ(Child<CPopupFishSell>(aqua), nullptr);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 2);
    EXPECT_EQ(LabelText(aqua->GetView().GetTankButton(0)->childByName("Label_count")), "02/10");
}

TEST_F(FishCard, ARowThatIsGoneLeavesTheCardAsItWas) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    auto* card = OpenFish(aqua, 2);
    ASSERT_NE(card, nullptr);
    G()->AquaFish[0].pop_back();
    run(0.1);
    EXPECT_EQ(card->GetFish().code, 2001);
    // The cross closes with "1" and the aquarium takes touches again.
    Tap(card->GetExitButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupFishSell>(aqua), nullptr);
    EXPECT_FALSE(aqua->IsBusy());
}

// ---- Tutorial chapter 7 -------------------------------------------------------------------------

class AquaTutorial : public AquaFixture {
protected:
    void SetUp() override {
        AquaFixture::SetUp();
        if (HasFatalFailure()) return;
        G()->TutoDone[CAquarium::kTutoChapter] = 0;
    }
    void Next(CAquarium* aqua) {
        ASSERT_NE(aqua->GetTutoNext(), nullptr);
        Tap(aqua->GetTutoNext());
    }
};

TEST_F(AquaTutorial, IsOfferedOnEntryUnlessItWasLeftForNow) {
    const struct {
        int skipped, returnTo;
        bool offered;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 3, false}};
    for (const auto& c : cases) {
        G()->TutoSkipped[CAquarium::kTutoChapter] = c.skipped;
        CAquarium* aqua = OpenAquarium(c.returnTo);
        ASSERT_NE(aqua, nullptr);
        auto* question = Child<CPopupTutoSkip>(aqua);
        EXPECT_EQ(question != nullptr, c.offered);
        if (question) {
            // Not now: declined for the rest of the game.
            Tap(question->GetSkipButton());
            run(0.3);
            EXPECT_EQ(G()->TutoKind, 0);
            EXPECT_EQ(G()->TutoSkipped[CAquarium::kTutoChapter], 1);
            EXPECT_FALSE(aqua->IsBusy());
        }
        Tap(aqua->GetButton("Btn_back"));
        frame();
    }
}

TEST_F(AquaTutorial, RunsFromTheQuestionToItsCompletion) {
    CAquarium* aqua = OpenAquarium();
    ASSERT_NE(aqua, nullptr);
    auto* question = Child<CPopupTutoSkip>(aqua);
    ASSERT_NE(question, nullptr);
    Tap(question->GetOkButton());
    run(0.3);
    // Phase 0: the tutorial's fish goes into the empty first tank (not saved), then the pages.
    EXPECT_EQ(G()->TutoKind, 7);
    EXPECT_EQ(G()->TutoPhase, 1);
    EXPECT_EQ(aqua->HasTutoFish(), 1);
    ASSERT_EQ(G()->AquaFish[0].size(), 1u);
    EXPECT_EQ(G()->AquaFish[0].front().code, 1001);
    EXPECT_FLOAT_EQ(G()->AquaFish[0].front().size, G()->FishData[1001].minsize / 10.0f);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 1);
    ASSERT_NE(aqua->GetTutorial(), nullptr);
    Save("aquarium-tutorial1.png");
    // Other buttons do nothing meanwhile; the row's View acts only on the last page.
    Tap(aqua->GetButton("Btn_Allsell"));
    EXPECT_FALSE(aqua->IsBusy());
    Tap(aqua->GetView().GetRowButton(0));
    EXPECT_EQ(Child<CPopupFishSell>(aqua), nullptr);
    Next(aqua);
    Tap(aqua->GetView().GetRowButton(0));
    run(0.3);
    EXPECT_EQ(G()->TutoPhase, 2);
    auto* card = Child<CPopupFishSell>(aqua);
    ASSERT_NE(card, nullptr);
    // Phase 2 on the fish: feeding does nothing; the cross on the last page ends it.
    ASSERT_TRUE(card->GetTutorial().IsUp());
    Tap(card->GetFeedButton());
    EXPECT_EQ(card->InProgress(), 0);
    Tap(card->GetTutorial().NextButton());
    run(0.1);
    Save("aquarium-tutorial2.png");
    Tap(card->GetExitButton());
    run(0.3);
    EXPECT_EQ(Child<CPopupFishSell>(aqua), nullptr);
    EXPECT_EQ(G()->TutoPhase, 3);
    // Phase 3: its pages, and Next on the last one ends it and takes the tutorial's fish out.
    run(0.1);
    ASSERT_NE(aqua->GetTutorial(), nullptr);
    Save("aquarium-tutorial3.png");
    Next(aqua);
    Next(aqua);
    EXPECT_EQ(G()->TutoPhase, 4);
    EXPECT_TRUE(G()->AquaFish[0].empty());
    EXPECT_EQ(aqua->GetView().GetRowCount(), 0);
    // Phase 4: request 36, then the completion.
    ASSERT_TRUE(runUntil([&] { return Child<CPopupTutoResult>(aqua) != nullptr; }, 10));
    run(0.3);
    Tap(Child<CPopupTutoResult>(aqua)->GetOkButton());
    run(0.3);
    EXPECT_EQ(G()->TutoKind, 0);
    EXPECT_EQ(G()->TutoDone[7], 1);
    EXPECT_EQ(SavedObject("tutorial")["07_tutokind"], "1");
    EXPECT_FALSE(aqua->IsBusy());
    // The tutorial's fish never reached the server.
    EXPECT_TRUE(KeptOnServer(0).empty());
}

}  // namespace
}  // namespace aquarium_test
