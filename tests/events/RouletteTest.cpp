// The premium roulette and the prize displays against the local server with its draws scripted:
// one spin and ten with the server's tickets and prizes exact, the wheel's stop, too few tickets,
// and what each prize display shows and tells its opener.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupRoulette.h"
#include "events/CPopupRouletteResult.h"
#include "events/CPopupRouletteResult2.h"
#include "shop/CPopupStoreMain.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Spins two roulettes and opens their prize displays, with the draws scripted as slot numbers so
// that each expected prize can be read from G()->WheelSlots. The premium roulette shows a wheel
// that SetUp has loaded beforehand, while the ticket roulette further down loads its own after it
// opens. A spin runs from the tapped button through the request to OnNotiCode, which settles the
// stop slot, then through the turn to a prize display, whose OK makes the roulette ready again.
// The opener's posts show what a popup reports when it closes.
class Roulette : public StoreFixture {
protected:
    std::string Items() const override {
        return R"([{"id": 1039, "count": 20}, {"id": 1001, "count": 1000}, {"id": 1002, "count": 50}])";
    }
    void SetUp() override {
        StoreFixture::SetUp();
        if (HasFatalFailure()) return;
        // The lobby's roulette button: the wheel's load.
        G()->BoxKey = "roulette";
        G()->BoxDrawCount = 1;
        ASSERT_TRUE(runJob(21));
        ASSERT_EQ(G()->WheelSlotCount, 21);
        clearReports();
        // Requests hands over what was sent since its last call, so calling it here drops the
        // load's own request and the tests count from nothing.
        Requests();
    }
    CPopupPreminumRoulette* OpenRoulette() {
        auto* roulette = Open<CPopupPreminumRoulette>(0);
        if (roulette != nullptr) run(0.4);
        return roulette;
    }
    // The server's prize of a slot of the wheel.
    std::pair<int, int> Slot(int i) const { return {G()->WheelSlots[i][0], G()->WheelSlots[i][1]}; }
    template <class P>
    static P* Child(engine::Node* screen) {
        return dynamic_cast<P*>(screen->childByTag(P::kTag));
    }
};

TEST_F(Roulette, TheWheelStopsOnTheFirstPrizesSlotByAngle) {
    // The angles fit eight full turns, 2880 degrees, less i and a half slots of 360/21 degrees,
    // with the fraction cut off: slot 3 gives 2880 - 3.5 * 360/21 = 2820, and slot 20 gives
    // 2528.57, so 2528.
    EXPECT_EQ(CPopupPreminumRoulette::SlotAngle(0), 2871);
    EXPECT_EQ(CPopupPreminumRoulette::SlotAngle(1), 2854);
    EXPECT_EQ(CPopupPreminumRoulette::SlotAngle(3), 2820);
    EXPECT_EQ(CPopupPreminumRoulette::SlotAngle(10), 2700);
    EXPECT_EQ(CPopupPreminumRoulette::SlotAngle(20), 2528);

    auto* roulette = OpenRoulette();
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kReady);
    // The slots show the wheel's load.
    EXPECT_EQ(roulette->GetSlotLabel(0)->text(), "X" + std::to_string(Slot(0).second));
    EXPECT_EQ(roulette->GetSlotImage(12)->picture().name, "Item/item_" + std::to_string(Slot(12).first) + ".png");
    // Two slots alike: the later one wins; a prize on no slot, or no prize, keeps the last slot.
    G()->WheelSlots[5][0] = G()->WheelSlots[9][0] = 1141;
    G()->WheelSlots[5][1] = G()->WheelSlots[9][1] = 7;
    // The order of the cases matters: the second and third expect 9 only because the first left
    // the wheel there. The last one draws two prizes and expects slot 2, as the first prize alone
    // decides the stop.
    struct Case {
        std::vector<std::pair<int, int>> drawn;
        int slot;
    } cases[] = {{{{1141, 7}}, 9}, {{{4242, 1}}, 9}, {{}, 9}, {{Slot(2), {1141, 7}}, 2}};
    for (const Case& c : cases) {
        G()->DrawnPrizes.clear();
        for (const auto& [id, count] : c.drawn) {
            tagRandomBox box;
            box.itemid = id;
            box.itemcount = count;
            G()->DrawnPrizes.push_back(box);
        }
        // The notice of a finished spin is given by hand, without a request, so that DrawnPrizes
        // can hold what a scripted draw would not give, such as an item on no slot or nothing at
        // all.
        G()->NetKind = 22;
        G()->BoxDrawCount = 1;
        roulette->OnNotiCode(50);
        EXPECT_EQ(G()->WheelWinSlot, c.slot);
        EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kTurning);
        run(4.2);
        // The roulette stays in this state while the prize stands over it and is ready again only
        // after the prize's OK, so each case closes its display before the next one begins.
        EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kTurned);
        // The wheel's angle modulo a turn is the slot's.
        const int angle = static_cast<int>(roulette->GetWheel()->rotation()) % 360;
        // Both sides are cut down to one turn, since only where the wheel comes to rest counts:
        // slot 9 has 2717 degrees, which leaves 197, and slot 2 has 2837, which leaves 317.
        EXPECT_EQ(angle, CPopupPreminumRoulette::SlotAngle(c.slot) % 360);
        auto* prize = Child<CPopupRouletteResult>(roulette);
        ASSERT_NE(prize, nullptr);
        // The display takes its item from the stop slot and not from the draw, so the cases with
        // item 4242 and with no prize still show slot 9's 1141.
        EXPECT_EQ(prize->GetItem(), G()->WheelSlots[c.slot][0]);
        run(0.3);
        Tap(prize->GetOkButton());
        run(0.3);
        EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kReady);
    }
}

TEST_F(Roulette, OneSpinAndTenSpinsPayAndCreditExactlyWhatTheServerDrew) {
    // Slot 0 comes twice among the ten draws, so its prize has to be credited twice.
    struct Case {
        int spins;
        std::vector<int> slots;
    } cases[] = {{1, {13}}, {10, {0, 4, 7, 12, 2, 0, 18, 13, 9, 5}}};
    auto* roulette = OpenRoulette();
    ASSERT_NE(roulette, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spins);
        control().scriptBox("roulette", c.slots);
        const std::vector<int> ids = {1039, 1001, 1002, 1141, 1004, 1010, 2002, 2005, 2008, 1150, 1152};
        std::vector<int> expected = HeldAll(ids);
        // The expected counts are those held now, less one ticket a spin, plus the prize of each
        // scripted slot. Tickets won would be added back to the first entry, as 1039 is in the
        // list too. A prize whose item is missing from ids is passed over without a failure, so
        // ids has to name whatever the scripted slots pay.
        expected[0] -= c.spins;
        for (int slot : c.slots)
            for (std::size_t k = 0; k < ids.size(); ++k)
                if (ids[k] == Slot(slot).first) expected[k] += Slot(slot).second;
        const int spins = G()->PRouletteCount;
        Tap(c.spins == 1 ? roulette->GetStartButton() : roulette->GetTenButton());
        // Both counters move with the tap itself, before the server has answered.
        EXPECT_EQ(G()->BoxDrawCount, c.spins);
        EXPECT_EQ(G()->PRouletteCount, spins + c.spins);
        // The buttons are away while the wheel is at work.
        EXPECT_FALSE(roulette->GetBackButton()->isVisible());
        EXPECT_FALSE(roulette->GetStoreButton()->isEnabled());
        ASSERT_TRUE(Settle(roulette));
        EXPECT_EQ(Count(Requests(), "randomboxresult"), 1);
        // Ten draws still turn the wheel once, to the first of them: slot 13 for the single spin
        // and slot 0 for the ten.
        EXPECT_EQ(G()->WheelWinSlot, c.slots.front() == 0 && c.spins == 10 ? 0 : c.slots.front());
        run(4.2);
        // HeldAll reads the server's counts and GetHoldItem the game's own; checking both against
        // the same sums shows that neither side has drifted.
        EXPECT_EQ(HeldAll(ids), expected);
        for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(G()->GetHoldItem(ids[k]), expected[k]) << ids[k];
        if (c.spins == 1) {
            auto* prize = Child<CPopupRouletteResult>(roulette);
            ASSERT_NE(prize, nullptr);
            EXPECT_EQ(prize->GetItem(), Slot(13).first);
            EXPECT_EQ(prize->GetCount(), Slot(13).second);
            run(0.3);
            Tap(prize->GetOkButton());
        } else {
            auto* prizes = Child<CPopupRouletteResult2>(roulette);
            ASSERT_NE(prizes, nullptr);
            // The display counts its places from 1 and the draws count from 0, in the order drawn:
            // places 1 and 6 both show slot 0's prize.
            for (int n = 1; n <= 10; ++n) {
                const auto [id, count] = Slot(c.slots[static_cast<std::size_t>(n - 1)]);
                EXPECT_EQ(prizes->GetCountLabel(n)->text(), std::to_string(count)) << n;
                EXPECT_EQ(prizes->GetIcon(n)->picture().name, "Item/item_" + std::to_string(id) + ".png") << n;
            }
            run(0.3);
            Tap(prizes->GetOkButton());
        }
        run(0.3);
        EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kReady);
        EXPECT_EQ(roulette->IsBusy(), 0);
        EXPECT_TRUE(roulette->GetBackButton()->isVisible());
        EXPECT_TRUE(opener->posts.empty()) << "the displays report to the roulette alone";
        // The ticket bar follows the count.
        auto* bar = dynamic_cast<engine::DigitLabel*>(find(roulette->GetRoot(), "Image_Pearlbar_0/ALabel_count"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), std::to_string(Held(1039)));
    }
    Tap(roulette->GetBackButton());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

TEST_F(Roulette, TooFewTicketsSendThePlayerToTheStoreOnTheRoulette) {
    // Taken before the game's own count is lowered to 9. The server still has its 20, so the
    // single spin at the end must leave 19 there.
    const int tickets = Held(1039);
    G()->SetHoldItem(1039, 9);
    auto* roulette = OpenRoulette();
    ASSERT_NE(roulette, nullptr);
    Tap(roulette->GetTenButton());
    EXPECT_EQ(BoxText(roulette), CBasicUtil::GetLangText(1234));
    EXPECT_EQ(Count(Requests(), "randomboxresult"), 0);
    // Closing the message is what opens the store. It stands on the roulette and has it as its
    // opener, which keeps the roulette busy until the store is left.
    CloseBox(roulette);
    auto* store = Child<CPopupStoreMain>(roulette);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(G()->StoreTab, 0);
    EXPECT_EQ(store->GetOpenerName(), CPopupPreminumRoulette::kNotiName);
    EXPECT_EQ(roulette->IsBusy(), 1);
    Plugin().fireProducts();
    run(0.5);
    // The grid moved to the premium tickets' cell once.
    EXPECT_EQ(G()->StoreJump, -1);
    // The grid scrolls sideways, so moving on to a later cell pushes its inner node to the left
    // and x falls below 0.
    EXPECT_LT(store->GetScrollView()->inner()->position().x, 0);
    run(0.3);
    Tap(store->GetExitButton());
    run(0.3);
    EXPECT_EQ(roulette->IsBusy(), 0);
    // Nine tickets still turn the wheel once.
    control().scriptBox("roulette", {1});
    Tap(roulette->GetStartButton());
    EXPECT_EQ(G()->BoxDrawCount, 1);
    ASSERT_TRUE(Settle(roulette));
    EXPECT_EQ(Count(Requests(), "randomboxresult"), 1);
    EXPECT_EQ(Held(1039), tickets - 1);
}

TEST_F(Roulette, TheBackKeyClosesTheRouletteOnlyWhenItStandsReady) {
    // Built by hand because OpenRoulette runs 0.4 on, past the first frame, where this test
    // already expects the roulette to be ready.
    auto* roulette = CPopupPreminumRoulette::createScene();
    ASSERT_NE(roulette, nullptr);
    roulette->SetBKColor(CPopupFrame::Dim());
    roulette->SetCreate(network_test::kChannel, network_test::kOpenerId, CPopupPreminumRoulette::kTag);
    opener->addChild(roulette, CPopupFrame::kPopupZ, CPopupPreminumRoulette::kTag);
    frame();
    // Ready as soon as its slots stand; not while the wheel turns, nor during a tutorial chapter.
    EXPECT_EQ(roulette->GetState(), CPopupPreminumRoulette::kReady);
    // DrawnPrizes is left alone: it does not matter here where the wheel stops, only that it is
    // turning when the key comes.
    G()->NetKind = 22;
    roulette->OnNotiCode(50);
    key(engine::KeyCode::Back);
    EXPECT_NE(opener->childByTag(CPopupPreminumRoulette::kTag), nullptr);
    run(4.2);
    auto* prize = Child<CPopupRouletteResult>(roulette);
    ASSERT_NE(prize, nullptr);
    run(0.3);
    Tap(prize->GetOkButton());
    run(0.3);
    G()->TutoKind = 2;
    // The prize is closed and the wheel at rest by now, so the chapter alone can be what holds the
    // key back.
    key(engine::KeyCode::Back);
    EXPECT_NE(opener->childByTag(CPopupPreminumRoulette::kTag), nullptr);
    G()->TutoKind = 0;
    key(engine::KeyCode::Back);
    frame();  // it closes on the frame after the key
    EXPECT_EQ(opener->childByTag(CPopupPreminumRoulette::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

// ---- Prize displays -----------------------------------------------------------------------------

TEST_F(Roulette, APrizeShowsItsGradesOverlayAndSoundAndTellsItsOpener) {
    struct Case {
        int item;
        int grade;  // its effect
        const char* layout;
        const char* sound;
    } cases[] = {{1001, 0, "", ""}, {1002, 1, "Re1NormalLayer", "snd/s15.wav"},
                 {1039, 2, "Re2HiLayer", "snd/s16.wav"}, {1141, 3, "Re3JacktLayer", "snd/s17.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The grade is written into the item table before the display is made, so the four cases
        // cover grades 0 to 3 whatever the loaded table says.
        G()->ItemInfo[c.item].effect = c.grade;
        audio().plays.clear();
        CPopupRouletteResult* prize = CPopupRouletteResult::createScene();
        ASSERT_NE(prize, nullptr);
        prize->SetQuestInit(c.item, 7);
        prize->SetCreate(network_test::kChannel, 105, CPopupRouletteResult::kTag);
        opener->addChild(prize, CPopupFrame::kPopupZ + 1, CPopupRouletteResult::kTag);
        // No time has run since the display was added, so its texts, overlay and sound have to be
        // in place at once.
        EXPECT_EQ(find(prize->GetBase(), "Label_name2")->isVisible(), true);
        EXPECT_FALSE(find(prize->GetBase(), "Label_name3")->isVisible());
        EXPECT_EQ(dynamic_cast<engine::DigitLabel*>(find(prize->GetBase(), "ALabel_count"))->text(), "7");
        if (c.grade == 0) {
            EXPECT_EQ(prize->GetOverlay(), nullptr);
            EXPECT_TRUE(audio().plays.empty());
        } else {
            ASSERT_NE(prize->GetOverlay(), nullptr);
            EXPECT_EQ(prize->GetOverlay()->name(), c.layout);
            ASSERT_EQ(audio().plays.size(), 1u);
            // Only the end of the path is given in the table, so the file is searched for it and a
            // folder in front does no harm.
            EXPECT_NE(audio().plays[0].file.find(c.sound), std::string::npos) << audio().plays[0].file;
        }
        run(0.3);
        Tap(prize->GetExitButton());
        run(0.3);
    }
    // The bonus wheel after a run hears "61"; the fish book and the video rewards "1".
    EXPECT_EQ(opener->posts, (std::vector<std::string>{"61", "61", "61", "61"}));
    opener->posts.clear();
    // These three differ from the displays above both in their opener id and in being set up by
    // SetUnityAdsinit. They are closed with the back key, which has to post just as the exit
    // button does, once for each display.
    for (int id : {43, 45, 48}) {
        CPopupRouletteResult* prize = CPopupRouletteResult::createScene();
        ASSERT_NE(prize, nullptr);
        prize->SetUnityAdsinit();
        prize->SetCreate(network_test::kChannel, id, CPopupRouletteResult::kTag);
        opener->addChild(prize, CPopupFrame::kPopupZ, CPopupRouletteResult::kTag);
        run(0.3);
        key(engine::KeyCode::Back);
        run(0.3);
    }
    EXPECT_EQ(opener->posts, (std::vector<std::string>{"1", "1", "1"}));
}

TEST_F(Roulette, TheTenPrizeDisplayShowsTheDrawsItHasAndPostsNothing) {
    // Four draws are put in by hand for a display with ten places, so places 5 to 10 must be
    // hidden, with their name, icon and count alike.
    G()->DrawnPrizes.clear();
    for (int i = 0; i < 4; ++i) {
        tagRandomBox box;
        box.itemid = Slot(i).first;
        box.itemcount = Slot(i).second;
        G()->DrawnPrizes.push_back(box);
    }
    CPopupRouletteResult2* prizes = CPopupRouletteResult2::createScene();
    ASSERT_NE(prizes, nullptr);
    prizes->SetCreate(network_test::kChannel, 5, CPopupRouletteResult2::kTag);
    prizes->SetRouletteInit();
    opener->addChild(prizes, CPopupFrame::kPopupZ, CPopupRouletteResult2::kTag);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(prizes->GetName(n)->isVisible(), n <= 4);
        EXPECT_EQ(prizes->GetIcon(n)->isVisible(), n <= 4);
        EXPECT_EQ(prizes->GetCountLabel(n)->isVisible(), n <= 4);
    }
    // Place 2 holds the second draw, which was taken from slot 1.
    EXPECT_EQ(prizes->GetName(2)->text(), G()->ItemInfo[Slot(1).first].name);
    EXPECT_EQ(prizes->GetOverlay()->name(), "Re1NormalLayer");
    run(0.3);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupRouletteResult2::kTag), nullptr);
    // It was given a channel and an opener id like the single display, yet closing it must leave
    // the opener without a post.
    EXPECT_TRUE(opener->posts.empty());
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// Starts with four of item 1004, the ticket this roulette takes. No wheel is loaded here, because
// the popup does that itself; a test therefore sets BoxKey and BoxDrawCount before it opens the
// popup.
class TicketRoulette : public StoreFixture {
protected:
    std::string Items() const override { return R"([{"id": 1004, "count": 4}])"; }
};

// Nothing in the game opens it; wired, it loads its wheel after its entrance and turns once a ticket.
TEST_F(TicketRoulette, LoadsItsWheelAndTurnsForATicket) {
    G()->BoxKey = "BarN";
    G()->BoxDrawCount = 1;
    auto* roulette = Open<CPopupRoulette>(0);
    ASSERT_NE(roulette, nullptr);
    // The way back is hidden until the wheel's load has ended, so the player cannot leave in the
    // middle of it.
    EXPECT_FALSE(roulette->GetBackButton()->isVisible());
    ASSERT_TRUE(Settle(roulette));
    run(0.2);
    EXPECT_EQ(roulette->GetState(), CPopupRoulette::kReady);
    EXPECT_TRUE(roulette->GetBackButton()->isVisible());
    EXPECT_EQ(G()->WheelSlotCount, 5);
    control().scriptBox("BarN", {2});
    const int tickets = Held(1004);
    const int spins = G()->CapCount[6];
    Tap(roulette->GetStartButton());
    ASSERT_TRUE(Settle(roulette));
    EXPECT_EQ(G()->WheelWinSlot, 2);
    run(4.2);
    auto* prize = dynamic_cast<CPopupRouletteResult*>(roulette->childByTag(CPopupRouletteResult::kTag));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetItem(), G()->WheelSlots[2][0]);
    // This wheel steps 45 degrees a slot from eight full turns, without the half slot of the
    // premium one: slot 2 gives 2880 - 90 = 2790, which leaves 270.
    EXPECT_EQ(static_cast<int>(roulette->GetWheel()->rotation()) % 360, (2880 - 45 * 2) % 360);
    // The box takes a ticket and the job adds the one spun with, as the bonus wheel's does.
    EXPECT_EQ(Held(1004), tickets);
    EXPECT_EQ(G()->CapCount[6], spins + 1);
    run(0.3);
    Tap(prize->GetOkButton());
    run(0.3);
    EXPECT_EQ(roulette->GetState(), CPopupRoulette::kReady);
    Tap(roulette->GetBackButton());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

// Tutorial chapter 8 over the ticket roulette: a ticket given and Spin on the last page, the
// prize's single page ended by OK, then the back arrow on the roulette's last page.
TEST_F(TicketRoulette, TutorialChapterEightSpinsTakesThePrizeAndLeaves) {
    G()->BoxKey = "BarN";
    G()->BoxDrawCount = 1;
    // The chapter's state is set before the popup opens, as the roulette then brings up the pages
    // by itself. The layer is named after the phase, so phase 2 is looked for as TutoLayer2.
    G()->TutoKind = 8;
    G()->TutoPhase = 2;
    G()->TutoOn = 0;
    auto* roulette = Open<CPopupRoulette>(0);
    ASSERT_NE(roulette, nullptr);
    ASSERT_TRUE(Settle(roulette));
    run(0.3);
    engine::Node* pages = roulette->childByName("TutoLayer2");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(G()->TutoOn, 1);
    EXPECT_EQ(G()->TutoStepMax, 2);
    control().scriptBox("BarN", {2});
    // Spin on the first page does nothing; on the last it ends the phase and turns the wheel.
    Tap(roulette->GetStartButton());
    run(0.2);
    EXPECT_EQ(G()->TutoPhase, 2);
    Tap(pages->childByName("Btn_Next"));
    run(0.3);
    EXPECT_TRUE(pages->childByName("Spr_hand")->isVisible());
    Tap(roulette->GetStartButton());
    // The phase moves on and the pages go with the tap itself, before the spin's request is done.
    // The prize therefore opens in phase 3 and carries TutoLayer3.
    EXPECT_EQ(G()->TutoPhase, 3);
    EXPECT_EQ(roulette->childByName("TutoLayer2"), nullptr);
    ASSERT_TRUE(Settle(roulette));
    run(4.2);
    auto* prize = dynamic_cast<CPopupRouletteResult*>(roulette->childByTag(CPopupRouletteResult::kTag));
    ASSERT_NE(prize, nullptr);
    run(0.5);
    // The prize's page has no arrow: its OK ends the phase and closes it.
    engine::Node* page = prize->childByName("TutoLayer3");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->childByName("Btn_Next"), nullptr);
    EXPECT_EQ(G()->TutoStepMax, 1);
    Tap(prize->GetOkButton());
    EXPECT_EQ(G()->TutoPhase, 4);
    run(0.6);
    EXPECT_EQ(roulette->childByTag(CPopupRouletteResult::kTag), nullptr);
    // Back on the roulette: its next pages, and the back arrow on the last one.
    pages = roulette->childByName("TutoLayer4");
    ASSERT_NE(pages, nullptr);
    Tap(roulette->GetBackButton());
    run(0.2);
    // The back arrow is held on the first page just as Spin was, so the phase stays at 4 until
    // Btn_Next has brought the last page.
    EXPECT_EQ(G()->TutoPhase, 4);
    Tap(pages->childByName("Btn_Next"));
    run(0.3);
    Tap(roulette->GetBackButton());
    EXPECT_EQ(G()->TutoPhase, 5);
    EXPECT_EQ(G()->TutoOn, 0);
    run(0.6);
    // A single post, so the back arrow tapped too early did not report anything to the opener.
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

// The later prizes of chapter 8 turn their pages with the arrow; OK on the last one ends the phase.
TEST_F(TicketRoulette, TheLaterPrizesOfChapterEightEndTheirPhaseOnTheirLastPage) {
    // Phase 9 has two pages and must ignore OK on the first, while phase 11 has one, so the arrow
    // is skipped and OK ends it at once.
    const struct {
        int phase;
        int pages;
    } cases[] = {{9, 2}, {11, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        // Set again for each case, because the case before has moved the phase on by one.
        G()->TutoKind = 8;
        G()->TutoPhase = c.phase;
        G()->TutoOn = 0;
        opener->posts.clear();
        CPopupRouletteResult* prize = CPopupRouletteResult::createScene();
        ASSERT_NE(prize, nullptr);
        prize->SetQuestInit(1002, 3);
        prize->SetCreate(network_test::kChannel, 105, CPopupRouletteResult::kTag);
        opener->addChild(prize, CPopupFrame::kPopupZ + 1, CPopupRouletteResult::kTag);
        run(0.5);
        engine::Node* page = prize->childByName("TutoLayer" + std::to_string(c.phase));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(G()->TutoStepMax, c.pages);
        if (c.pages > 1) {
            Tap(prize->GetOkButton());
            run(0.2);
            EXPECT_EQ(G()->TutoPhase, c.phase);
            Tap(page->childByName("Btn_Next"));
            run(0.3);
        }
        EXPECT_TRUE(page->childByName("Spr_hand")->isVisible());
        Tap(prize->GetOkButton());
        EXPECT_EQ(G()->TutoPhase, c.phase + 1);
        run(0.6);
        EXPECT_EQ(opener->childByTag(CPopupRouletteResult::kTag), nullptr);
        // One post even in phase 9, where OK is tapped twice: the tap on the first page neither
        // closes the display nor reports.
        EXPECT_EQ(opener->posts, std::vector<std::string>{"61"});
    }
}

}  // namespace
}  // namespace shop_test
