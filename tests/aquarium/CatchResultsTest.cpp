// The catch results against the local server: one catch kept, sold and taken (and kept when the
// first tank is full, or refused when every tank is), the grid of a run's catches (its tiles, its
// records, its totals), a special prize sold with the shared stock in stock and at 0, the
// fish-net result of many fish with its jackpot chain, its detail and its combo, the keep and
// sell confirmations, and the whole catch sold after a keep was turned down.

#include "tests/aquarium/AquaFixture.h"

#include <fstream>
#include <iterator>

#include "aquarium/CCatchRules.h"
#include "aquarium/CPopupResultCombo.h"
#include "aquarium/CPopupResultFishnet.h"
#include "aquarium/CPopupResultFishnetDetail.h"
#include "aquarium/CPopupResultFishnetNoti.h"
#include "aquarium/CPopupResultFishnetSellNoti.h"
#include "aquarium/CPopupResultGame.h"
#include "aquarium/CPopupResultSpecial.h"
#include "engine/scene/Notifications.h"
#include "engine/base/StringValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "events/CPopupGPChance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"

namespace aquarium_test {
namespace {

std::string LabelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->text() : std::string("<no label>");
}

class CatchResults : public AquaFixture {
protected:
    int Tanks() override { return 2; }
    // The first tank is full.
    std::vector<KeptFish> Kept() override {
        std::vector<KeptFish> kept;
        for (int i = 0; i < 10; ++i) kept.push_back({0, 1001, 100, 5, 6, 20});
        return kept;
    }

    void SetUp() override {
        AquaFixture::SetUp();
        if (HasFatalFailure()) return;
        G()->CatchPoint = 10;
        G()->OptNetResultHide = 0;
    }

    // A catch of a fish of the table: its size, its table's exp and sale value, GP.
    static tagFishData Catch(int code, float size, int gp = 0) {
        tagFishData f = G()->FishData.at(code);
        f.size = size;
        f.weight = static_cast<int>(size * static_cast<float>(f.spw));
        G()->Encrypt->SetValue(&f.expvalue, f.exp);
        G()->Encrypt->SetValue(&f.salevalue, f.salemoney);
        G()->Encrypt->SetValue(&f.gp, gp);
        return f;
    }
    // The run's catches, keyed 1, 2, ...; the single result shows the first.
    static void Stage(const std::vector<tagFishData>& catches) {
        G()->ResultFish.clear();
        int key = 1;
        for (const tagFishData& f : catches) G()->ResultFish[key++] = f;
        G()->RunCatchCount = static_cast<int>(catches.size());
        G()->ResultFishCursor = 0;
        if (!catches.empty()) G()->CatchFish = catches.front();
    }
    static int SaleOf(int code) { return G()->FishData.at(code).salemoney; }
    // The codes of the table's fish of a grade, in code order.
    static std::vector<int> Codes(int grade) {
        std::vector<int> out;
        for (const auto& [code, fish] : G()->FishData)
            if (fish.grade == grade && fish.effect != 3) out.push_back(code);
        return out;
    }
    // A run of n fish of grades 1..5 by turns.
    static std::vector<tagFishData> Fish(int n) {
        std::vector<tagFishData> out;
        for (int i = 0; i < n; ++i) out.push_back(Catch(Codes(1 + i % 5)[static_cast<std::size_t>(i / 5)], 20));
        return out;
    }
    bool Posted(const std::string& value) const {
        return std::find(opener->posts.begin(), opener->posts.end(), value) != opener->posts.end();
    }
    void TapTile(CCatchGridPopup* grid, int index) {
        const auto& tiles = grid->GetGrid().GetTiles();
        ASSERT_LT(static_cast<std::size_t>(index), tiles.size());
        TapInList(grid->GetGrid().GetScrollView(), tiles[static_cast<std::size_t>(index)],
                  tiles[static_cast<std::size_t>(index)]);
    }
    template <class P>
    P* Done(P* popup) {
        if (popup) Settle(popup);
        run(0.5);
        return popup;
    }
    std::string OptionFile() {
        std::ifstream in(tempDir() + "/option", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// ---- One catch ----------------------------------------------------------------------------------

TEST_F(CatchResults, AFishIsKeptInTheFirstTankWithRoom) {
    G()->FishRecord[1001].size = 90;
    const int count = G()->FishRecord[1001].totalcount;
    Stage({Catch(1001, 12.5f, 3)});
    auto* card = Open<CPopupResultGame>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(LabelText(card->Find("Label_fish")), G()->FishData.at(1001).name);
    EXPECT_EQ(LabelText(card->Find("Label_Gpount")), "3");
    EXPECT_EQ(LabelText(card->Find("Label_Ccount")), "10");
    EXPECT_TRUE(card->GetKeepButton()->isShown());
    EXPECT_TRUE(card->GetSellButton()->isShown());
    EXPECT_FALSE(card->GetTakeButton()->isVisible());
    // 12.5 cm beats the record of 9.0 cm.
    EXPECT_TRUE(card->Find("Image_Newscore")->isVisible());
    EXPECT_EQ(G()->FishRecord[1001].size, 125);
    EXPECT_EQ(G()->FishRecord[1001].totalcount, count + 1);
    ASSERT_NE(card->GetResultLayer(), nullptr);
    Save("catch-one.png");

    Tap(card->GetKeepButton());
    Done(card);
    // Tank 0 is full: the fish went to tank 1, on the server too, with the catch's points.
    EXPECT_EQ(G()->AquaFish[1].size(), 1u);
    ASSERT_EQ(KeptOnServer(1).size(), 1u);
    EXPECT_EQ(KeptOnServer(1)[0]["code"], "1001");
    EXPECT_EQ(KeptOnServer(1)[0]["c_size"], "125");
    EXPECT_EQ(Held(1061), 10);
    EXPECT_EQ(Child<CPopupResultGame>(opener.get()), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
}

TEST_F(CatchResults, ASoldCatchPaysItsGoldAndAFullAquariumKeepsNothing) {
    // Both tanks full: keeping is refused with the message, and the catch can still be sold.
    for (int i = 0; i < 10; ++i) G()->AquaFish[1].push_back(Catch(1001, 10));
    const int gold = Held(1001);
    Stage({Catch(2001, 20), Catch(1001, 10)});
    auto* card = Open<CPopupResultGame>();
    ASSERT_NE(card, nullptr);
    Tap(card->GetKeepButton());
    run(0.3);
    EXPECT_EQ(BoxText(card), Text(1126));
    EXPECT_EQ(card->childByTag(CNetworkLayer::kTag), nullptr);
    CloseBox(card);
    Tap(card->GetSellButton());
    Done(card);
    EXPECT_EQ(Held(1001), gold + SaleOf(2001));
    EXPECT_EQ(G()->GetHoldItem(1001), gold + SaleOf(2001));
    EXPECT_TRUE(KeptOnServer(1).empty());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
}

TEST_F(CatchResults, ASpecialPrizeIsOnlyTaken) {
    const struct {
        int giftOff;
        int granted;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.giftOff);
        const int held = Held(1015);
        opener->posts.clear();
        G()->CatchGiftOff = c.giftOff;
        Stage({Catch(9014, 0, 5), Catch(1001, 10)});
        auto* card = Open<CPopupResultGame>();
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->GetKeepButton()->isVisible());
        EXPECT_FALSE(card->GetSellButton()->isVisible());
        EXPECT_FALSE(card->Find("Label_Gcount")->isVisible());
        ASSERT_TRUE(card->GetTakeButton()->isShown());
        EXPECT_EQ(LabelText(card->GetTakeButton()->childByName("POPUP_BTN_3")), c.giftOff ? Text(1017) : "");
        Tap(card->GetTakeButton());
        Done(card);
        EXPECT_EQ(Held(1015), held + c.granted);
        EXPECT_EQ(Child<CPopupResultGame>(opener.get()), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
    }
    // The prize taken once came out of the shared stock.
    EXPECT_EQ(SharedStock(1015), 99);
}

TEST_F(CatchResults, TheGpChanceIsOfferedOnceAndAWonChanceEndsTheCard) {
    const struct {
        int chanceOn;
        int mark;
        bool offered;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chanceOn * 10 + c.mark);
        G()->GPChanceOn = c.chanceOn;
        tagFishData prize = Catch(9014, 0, 5);
        prize.GpChanceKind = c.mark;
        Stage({prize});
        auto* card = Open<CPopupResultGame>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetChanceButton()->isVisible(), c.offered);
        card->removeFromParent(true);
        run(0.1);
    }
    G()->GPChanceOn = 1;
    Stage({Catch(9014, 0, 5)});
    auto* card = Open<CPopupResultGame>();
    ASSERT_NE(card, nullptr);
    Tap(card->GetChanceButton());
    run(0.5);
    ASSERT_NE(card->childByTag(CPopupGPChance::kTag), nullptr);
    // The chance closes won: the GP grew, the card shows it and closes with "2".
    card->childByTag(CPopupGPChance::kTag)->removeFromParent(true);
    G()->CatchFish.GpChanceKind = 1;
    G()->Encrypt->SetValue(&G()->CatchFish.gp, 50);
    engine::Notifications::instance().post(CPopupResultGame::kNotiName, engine::StringValue::create("10"));
    EXPECT_EQ(LabelText(card->Find("Label_Gpount")), "50");
    run(0.5);
    EXPECT_EQ(Child<CPopupResultGame>(opener.get()), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
}

// ---- Tutorial pages -----------------------------------------------------------------------------

// The overlay a tutorial phase shows over a card; null when none is up.
engine::Node* TutorialOverlay(engine::Node* popup, int phase) {
    return popup ? popup->childByName("TutoLayer" + std::to_string(phase)) : nullptr;
}

TEST_F(CatchResults, TheTutorialPagesOverOneCatchEndWithThePhasesButton) {
    enum Button { kKeep, kSell, kTake };
    const struct {
        int chapter;
        int phase;
        int pages;
        int code;
        Button button;
        const char* shot;
    } cases[] = {{2, 10, 2, 1001, kKeep, "catch-tuto-keep.png"}, {2, 17, 2, 2001, kSell, nullptr},
                 {2, 19, 1, 2001, kSell, nullptr},          {4, 2, 2, 9014, kTake, "catch-tuto-take.png"},
                 {5, 2, 2, 9014, kTake, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.phase));
        opener->posts.clear();
        G()->TutoKind = c.chapter;
        G()->TutoPhase = c.phase;
        G()->TutoOn = 0;
        Stage({Catch(c.code, 20, 0), Catch(1001, 10)});
        auto* card = Open<CPopupResultGame>();
        ASSERT_NE(card, nullptr);
        const CTutorialOverlay& tutorial = card->GetTutorial();
        ASSERT_TRUE(tutorial.IsUp());
        EXPECT_EQ(tutorial.Overlay(), TutorialOverlay(card, c.phase));
        EXPECT_EQ(G()->TutoOn, 1);
        EXPECT_EQ(G()->TutoStepMax, c.pages);
        engine::Button* button = c.button == kKeep   ? card->GetKeepButton()
                                 : c.button == kSell ? card->GetSellButton()
                                                     : card->GetTakeButton();
        ASSERT_NE(button, nullptr);
        engine::Node* hand = tutorial.Overlay()->childByName("Spr_hand");
        ASSERT_NE(hand, nullptr);
        if (c.pages > 1) {
            // Before the last page the phase's button does nothing, and the pointer waits.
            EXPECT_FALSE(hand->isVisible());
            Tap(button);
            run(0.2);
            EXPECT_EQ(G()->TutoPhase, c.phase);
            EXPECT_EQ(Child<CPopupResultGame>(opener.get()), card);
            for (int page = 1; page < c.pages; ++page) Tap(tutorial.NextButton());
            run(0.3);
            EXPECT_EQ(G()->TutoStep, c.pages - 1);
            EXPECT_FALSE(tutorial.NextButton()->isShown());
        } else {
            EXPECT_EQ(tutorial.NextButton(), nullptr);
        }
        EXPECT_TRUE(hand->isVisible());
        if (c.shot) Save(c.shot);
        Tap(button);
        EXPECT_EQ(G()->TutoPhase, c.phase + 1);
        EXPECT_EQ(G()->TutoOn, 0);
        EXPECT_EQ(TutorialOverlay(card, c.phase), nullptr);
        Done(card);
        EXPECT_EQ(Child<CPopupResultGame>(opener.get()), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
    }
    // Kept in the tank with room, sold twice, taken twice.
    EXPECT_EQ(KeptOnServer(1).size(), 1u);
    EXPECT_EQ(SharedStock(1015), 98);
}

TEST_F(CatchResults, TheTutorialPagesOverTheKeepConfirmationEndWithOk) {
    G()->TutoKind = 10;
    G()->TutoPhase = 5;
    G()->TutoOn = 0;
    Stage(Fish(3));
    G()->CatchKeepPolicy = 0;
    auto* keep = Open<CPopupResultFishnetNoti>();
    ASSERT_NE(keep, nullptr);
    engine::Node* overlay = TutorialOverlay(keep, 5);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(G()->TutoOn, 1);
    EXPECT_EQ(G()->TutoStepMax, 2);
    // OK on the first page does nothing; the arrow turns to the last, where OK keeps the catch.
    Tap(keep->GetOkButton());
    run(0.2);
    EXPECT_EQ(G()->TutoPhase, 5);
    auto* next = dynamic_cast<engine::Button*>(overlay->childByName("Btn_Next"));
    ASSERT_NE(next, nullptr);
    Tap(next);
    run(0.3);
    EXPECT_EQ(G()->TutoStep, 1);
    EXPECT_TRUE(overlay->childByName("Spr_hand")->isVisible());
    Save("catch-tuto-keep-confirmation.png");
    Tap(keep->GetOkButton());
    EXPECT_EQ(G()->TutoPhase, 6);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(TutorialOverlay(keep, 5), nullptr);
    Done(keep);
    EXPECT_EQ(KeptOnServer(1).size(), 3u);
}

// Chapter 3 over a fish-net catch: the seventh tile on the grid's last page, the prize's Take on
// its detail's, then Sell All on the grid's next pages.
TEST_F(CatchResults, TheTutorialPagesOverAFishnetCatchLeadToItsDetailAndTheSale) {
    G()->TutoKind = 3;
    G()->TutoPhase = 6;
    G()->TutoOn = 0;
    std::vector<tagFishData> catches = Fish(8);
    catches[CPopupResultFishnet::kTutoTile] = Catch(9014, 0, 5);
    Stage(catches);
    const int gold = Held(1001);
    auto* grid = Open<CPopupResultFishnet>();
    ASSERT_NE(grid, nullptr);
    run(0.3);
    const CTutorialOverlay& tutorial = grid->GetTutorial();
    ASSERT_TRUE(tutorial.IsUp());
    EXPECT_EQ(tutorial.Overlay(), TutorialOverlay(grid, 6));
    EXPECT_EQ(G()->TutoStepMax, 2);
    // The tile does nothing before the last page.
    TapTile(grid, CPopupResultFishnet::kTutoTile);
    run(0.3);
    EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid), nullptr);
    Tap(tutorial.NextButton());
    run(0.3);
    EXPECT_FALSE(tutorial.NextButton()->isShown());
    Save("catch-tuto-fishnet.png");
    TapTile(grid, CPopupResultFishnet::kTutoTile);
    EXPECT_EQ(G()->TutoPhase, 7);
    run(0.6);
    auto* detail = Child<CPopupResultFishnetDetail>(grid);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->GetTutorial().IsUp());
    EXPECT_EQ(detail->GetTutorial().Overlay(), TutorialOverlay(detail, 7));
    Tap(detail->GetTutorial().NextButton());
    run(0.3);
    Tap(detail->GetTakeButton());
    EXPECT_EQ(G()->TutoPhase, 8);
    run(0.6);
    EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid), nullptr);
    // The grid's own pages come up again for the sale.
    ASSERT_TRUE(runUntil([&] { return tutorial.IsUp(); }, 2));
    EXPECT_EQ(tutorial.Overlay(), TutorialOverlay(grid, 8));
    Tap(grid->GetButton(2));
    run(0.2);
    EXPECT_EQ(G()->TutoPhase, 8);
    Tap(tutorial.NextButton());
    run(0.3);
    Tap(grid->GetButton(2));
    EXPECT_EQ(G()->TutoPhase, 9);
    EXPECT_FALSE(tutorial.IsUp());
    Done(grid);
    EXPECT_GT(Held(1001), gold);
}

// Chapter 11 over a fish-net result: the arrow turns the pages and, on the last, ends the phase
// with the chapter's reward request; the grid then takes its touches again.
TEST_F(CatchResults, TheLastArrowOfChapterElevenOverAFishnetResultEndsItsPhase) {
    G()->TutoKind = 11;
    G()->TutoPhase = 5;
    G()->TutoOn = 0;
    Stage(Fish(8));
    auto* grid = Open<CPopupResultFishnet>();
    ASSERT_NE(grid, nullptr);
    run(0.3);
    const CTutorialOverlay& tutorial = grid->GetTutorial();
    ASSERT_TRUE(tutorial.IsUp());
    EXPECT_EQ(tutorial.Overlay(), TutorialOverlay(grid, 5));
    ASSERT_GE(G()->TutoStepMax, 1);
    for (int page = 1; page < G()->TutoStepMax; ++page) {
        Tap(tutorial.NextButton());
        run(0.3);
        EXPECT_EQ(G()->TutoPhase, 5);
    }
    EXPECT_EQ(G()->TutoStep, G()->TutoStepMax - 1);
    G()->NetKind = 0;
    Tap(tutorial.NextButton());
    EXPECT_EQ(G()->NetKind, 36);
    EXPECT_EQ(G()->TutoPhase, 6);
    EXPECT_EQ(G()->TutoOn, 0);
    EXPECT_EQ(TutorialOverlay(grid, 5), nullptr);
}

// ---- The grid of a run's catches -----------------------------------------------------------------

TEST_F(CatchResults, TheGridShowsEveryCatchWithItsRecordsAndTotals) {
    // Sixteen catches, three of them of one fish at 30, 35 and 40 cm (its record 25.0 cm).
    std::vector<tagFishData> catches = Fish(13);
    const int code = Codes(2).back();
    catches.insert(catches.begin() + 2, Catch(code, 30));
    catches.insert(catches.begin() + 6, Catch(code, 35));
    catches.push_back(Catch(code, 40));
    for (const tagFishData& f : catches)
        if (f.code != code) G()->FishRecord[f.code].size = 9999;
    G()->FishRecord[code].size = 250;
    const int count = G()->FishRecord[code].totalcount;
    Stage(catches);
    auto* grid = Open<CPopupResultSpecial>();
    ASSERT_NE(grid, nullptr);
    const auto& tiles = grid->GetGrid().GetTiles();
    ASSERT_EQ(tiles.size(), 16u);
    EXPECT_FLOAT_EQ(grid->GetGrid().GetInner()->size().height, 424);
    EXPECT_FLOAT_EQ(tiles[15]->position().x, 73);
    EXPECT_FLOAT_EQ(tiles[15]->position().y, 53);
    auto newScore = [&](int i) { return tiles[static_cast<std::size_t>(i)]->childByName("Image_btn")
                                     ->childByName("Image_Newscore")->isVisible(); };
    EXPECT_FALSE(newScore(2));
    EXPECT_TRUE(newScore(6));
    EXPECT_TRUE(newScore(15));
    EXPECT_FALSE(newScore(0));
    EXPECT_EQ(G()->FishRecord[code].size, 400);
    EXPECT_EQ(G()->FishRecord[code].totalcount, count + 3);
    // The totals.
    int exp = 0, gold = 0;
    for (const tagFishData& f : catches) exp += f.exp, gold += f.salemoney;
    engine::Node* data = grid->GetDataPanel();
    EXPECT_EQ(LabelText(data->childByName("Label_Ecount")), CAquaTankView::Money(exp));
    EXPECT_EQ(LabelText(data->childByName("Label_Gcount")), CAquaTankView::Money(gold));
    EXPECT_EQ(LabelText(data->childByName("Label_Ccount")), "160");
    Save("catch-grid.png");

    // A drag over a tile scrolls the list and opens nothing; a tap opens the catch alone.
    engine::Button* tile = tiles[6];
    const engine::Vec2 at = tile->toWorld(engine::Vec2(tile->size().width / 2, tile->size().height / 2));
    input().touchDown(1, at.x, at.y);
    for (int step = 1; step <= 6; ++step) {
        input().touchMove(1, at.x, at.y + 10.0f * static_cast<float>(step));
        frame();
    }
    input().touchUp(1, at.x, at.y + 60);
    run(0.3);
    EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid), nullptr);
    TapTile(grid, 6);
    run(0.5);
    auto* detail = Child<CPopupResultFishnetDetail>(grid);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(G()->CatchSel, 7);
    EXPECT_EQ(G()->NewScoreOn, 1);
    EXPECT_TRUE(detail->Find("Image_Newscore")->isVisible());
    EXPECT_EQ(G()->FishRecord[code].totalcount, count + 3);  // the detail counts nothing again
    Save("catch-detail.png");
    Tap(detail->GetExitButton());
    run(0.5);
    EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid), nullptr);
    EXPECT_EQ(grid->GetGrid().GetTiles().size(), 16u);
    EXPECT_EQ(G()->FishRecord[code].totalcount, count + 3);  // nor does the rebuilt grid
}

// The whole catch with a special prize sold through the question, its box ticked: the prize is
// granted whether the shared stock has it or not, the stock goes down only as far as 0, and the
// next result sells without asking.
class SharedStockCatch : public CatchResults {
protected:
    void SellWithTheQuestion(int stockBefore) {
        const int gold = Held(1001);
        const std::vector<tagFishData> catches = {Catch(1001, 10), Catch(Codes(3)[0], 30), Catch(9014, 0, 4)};
        Stage(catches);
        auto* grid = Open<CPopupResultSpecial>();
        ASSERT_NE(grid, nullptr);
        Tap(grid->GetButton(2));
        run(0.5);
        auto* ask = Child<CPopupResultFishnetSellNoti>(grid);
        ASSERT_NE(ask, nullptr);
        Save("catch-sell.png");
        Tap(ask->GetNoAskBox());
        Tap(ask->GetSellButton());
        Done(ask);
        run(0.5);
        EXPECT_EQ(Held(1015), 1);
        EXPECT_EQ(SharedStock(1015), std::max(stockBefore - 1, 0));
        EXPECT_EQ(Held(1001), gold + SaleOf(1001) + SaleOf(Codes(3)[0]));
        EXPECT_EQ(Held(4001), 4);
        EXPECT_EQ(Child<CPopupResultSpecial>(opener.get()), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
        EXPECT_EQ(G()->OptNetResultHide, 1);
        EXPECT_FALSE(OptionFile().empty());

        // Never asked again.
        Stage({Catch(1001, 10)});
        grid = Open<CPopupResultSpecial>();
        ASSERT_NE(grid, nullptr);
        Tap(grid->GetButton(2));
        EXPECT_EQ(Child<CPopupResultFishnetSellNoti>(grid), nullptr);
        Done(grid);
        EXPECT_EQ(Held(1001), gold + 2 * SaleOf(1001) + SaleOf(Codes(3)[0]));
    }
};

TEST_F(SharedStockCatch, ASpecialPrizeInStockLeavesTheStock) {
    SellWithTheQuestion(100);
}

class EmptyStockCatch : public SharedStockCatch {
protected:
    std::vector<inventory_test::Holding> StockItems() override { return {{1015, 0}, {1016, 100}}; }
};

TEST_F(EmptyStockCatch, ASpecialPrizeOutOfStockIsGrantedAllTheSame) {
    SellWithTheQuestion(0);
}

TEST_F(CatchResults, ATurnedDownKeepThenSellAllPaysTheWholeCatch) {
    G()->OptNetResultHide = 1;
    const int gold = Held(1001);
    // Grade S and up would keep the grade-6 fish and sell the rest.
    const std::vector<tagFishData> catches = {Catch(Codes(6)[0], 50), Catch(1001, 10), Catch(Codes(4)[0], 30)};
    Stage(catches);
    auto* grid = Open<CPopupResultSpecial>();
    ASSERT_NE(grid, nullptr);
    Tap(grid->GetButton(4));
    run(0.5);
    auto* keep = Child<CPopupResultFishnetNoti>(grid);
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->GetKeptCount(), 1);
    EXPECT_EQ(G()->Encrypt->GetValue(&G()->SellGold), SaleOf(1001) + SaleOf(Codes(4)[0]));
    Tap(keep->GetCancelButton());
    run(0.5);
    EXPECT_EQ(Child<CPopupResultFishnetNoti>(grid), nullptr);
    EXPECT_TRUE(opener->posts.empty());
    // Sold without a question: every catch's gold, on the server and here.
    Tap(grid->GetButton(2));
    Done(grid);
    const int total = SaleOf(Codes(6)[0]) + SaleOf(1001) + SaleOf(Codes(4)[0]);
    EXPECT_EQ(Held(1001), gold + total);
    EXPECT_EQ(G()->GetHoldItem(1001), gold + total);
    EXPECT_TRUE(KeptOnServer(1).empty());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
}

// ---- The fish-net result -------------------------------------------------------------------------

TEST_F(CatchResults, AFishnetResultOfManyFishWalksItsJackpotsThenKeepsTheRest) {
    // Twelve fish, two of them jackpots (rows 3 and 8).
    std::vector<tagFishData> catches = Fish(10);
    catches.insert(catches.begin() + 2, Catch(7001, 150));
    catches.insert(catches.begin() + 7, Catch(7002, 300));
    Stage(catches);
    const int gold = Held(1001);
    auto* grid = Open<CPopupResultFishnet>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetGrid().GetTiles().size(), 12u);
    EXPECT_EQ(grid->ChainKeys(), (std::vector<int>{3, 8}));
    // The first jackpot alone, its jackpot layer over it; its cross leads to the second.
    auto* detail = Child<CPopupResultFishnetDetail>(grid);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(G()->CatchFish.code, 7001);
    ASSERT_NE(detail->GetResultLayer(), nullptr);
    EXPECT_EQ(detail->GetResultLayer()->name(), "Re3JacktLayer");
    Tap(detail->GetExitButton());
    run(0.5);
    detail = Child<CPopupResultFishnetDetail>(grid);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(G()->CatchFish.code, 7002);
    // The second is kept on its own: it leaves the run, and the grid comes back without it.
    Tap(detail->GetKeepButton());
    Done(detail);
    EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid), nullptr);
    EXPECT_EQ(grid->ChainRuns(), 0);
    EXPECT_EQ(G()->RunCatchCount, 11);
    EXPECT_EQ(grid->GetGrid().GetTiles().size(), 11u);
    EXPECT_EQ(KeptOnServer(1).size(), 1u);

    // Keep every fish: nine places left for eleven fish.
    Tap(grid->GetButton(1));
    run(0.5);
    auto* keep = Child<CPopupResultFishnetNoti>(grid);
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(LabelText(keep->GetBase()->childByName("Label_AquaCount")), "9");
    EXPECT_EQ(LabelText(keep->GetBase()->childByName("Label_AquaCount1")), "11");
    EXPECT_TRUE(keep->GetAquariumButton()->isVisible());
    EXPECT_EQ(LabelText(keep->GetBase()->childByName("Label_name2")), Text(1383));
    Save("catch-keep.png");
    int sold = 0;
    for (const auto& [key, fish] : G()->CatchSellList) sold += fish.salemoney;
    Tap(keep->GetOkButton());
    Done(keep);
    run(0.5);
    EXPECT_EQ(KeptOnServer(1).size(), 10u);
    EXPECT_EQ(G()->AquaFish[1].size(), 10u);
    EXPECT_EQ(Held(1001), gold + sold);
    EXPECT_EQ(Child<CPopupResultFishnet>(opener.get()), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
}

TEST_F(CatchResults, TheKeepConfirmationLeadsToTheAquariumAndCountsTheNewPlaces) {
    // Eleven fish for the ten places of the second tank.
    Stage(Fish(11));
    auto* grid = Open<CPopupResultFishnet>();
    ASSERT_NE(grid, nullptr);
    Tap(grid->GetButton(1));
    run(0.5);
    auto* keep = Child<CPopupResultFishnetNoti>(grid);
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(LabelText(keep->GetBase()->childByName("Label_AquaCount")), "10");
    ASSERT_TRUE(keep->GetAquariumButton()->isShown());
    engine::Scene* before = engine::Runtime::instance().runningScene();
    Tap(keep->GetAquariumButton());
    frame();
    CAquarium* aqua = Running();
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(G()->AquaReturn, 3);
    Settle(aqua);
    // A third tank bought there; back on the result the places are counted again.
    G()->AquaOpen[2] = 1;
    run(0.3);
    Tap(aqua->GetButton("Btn_back"));
    frame();
    run(0.3);
    EXPECT_EQ(engine::Runtime::instance().runningScene(), before);
    EXPECT_EQ(LabelText(keep->GetBase()->childByName("Label_AquaCount")), "20");
    EXPECT_FALSE(keep->GetAquariumButton()->isVisible());
}

TEST_F(CatchResults, TheDetailOfTheLastCatchClosesTheFishnetResultToo) {
    Stage({Catch(1001, 10)});
    const int gold = Held(1001);
    auto* grid = Open<CPopupResultFishnet>();
    ASSERT_NE(grid, nullptr);
    TapTile(grid, 0);
    run(0.5);
    auto* detail = Child<CPopupResultFishnetDetail>(grid);
    ASSERT_NE(detail, nullptr);
    Tap(detail->GetSellButton());
    Done(detail);
    run(0.5);
    EXPECT_EQ(Held(1001), gold + SaleOf(1001));
    EXPECT_TRUE(G()->ResultFish.empty());
    EXPECT_EQ(Child<CPopupResultFishnet>(opener.get()), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"2"});
}

TEST_F(CatchResults, AComboCatchShowsOnItsOwnPopupWhileCombosAreOn) {
    const struct {
        int comboOn;
        bool combo;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comboOn);
        G()->ComboOn = c.comboOn;
        Stage({Catch(1001, 10), Catch(9055, 0)});
        auto* grid = Open<CPopupResultFishnet>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(Child<CPopupResultCombo>(grid) != nullptr, c.combo);
        EXPECT_EQ(Child<CPopupResultFishnetDetail>(grid) != nullptr, !c.combo);
        if (c.combo) {
            auto* combo = Child<CPopupResultCombo>(grid);
            ASSERT_NE(combo->GetResultLayer(), nullptr);
            Save("catch-combo.png");
            Tap(combo->GetExitButton());
        } else {
            Tap(Child<CPopupResultFishnetDetail>(grid)->GetExitButton());
        }
        run(0.5);
        EXPECT_EQ(Child<CPopupResultCombo>(grid), nullptr);
        EXPECT_EQ(grid->GetGrid().GetTiles().size(), 2u);
        grid->removeFromParent(true);
        run(0.1);
    }
}

}  // namespace
}  // namespace aquarium_test
