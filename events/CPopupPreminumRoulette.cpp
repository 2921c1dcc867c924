/*
 * Runs a prize wheel that takes one ticket for a single spin and ten for a tenfold one. Spin
 * checks the tickets, hides the buttons and sends request 22; code 50 brings its end, upon which
 * the winning slot is found and the wheel turned to it. The end of the turn opens the prize
 * display for one or for many draws. Spinning is set from the request to its answer, so a code 1
 * in that span is taken as a failed spin and brings the buttons back.
 */
#include "events/CPopupPreminumRoulette.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/actions/InstantActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "events/CPopupRouletteResult.h"
#include "events/CPopupRouletteResult2.h"
#include "shop/CPopupStoreMain.h"

namespace {

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

int CPopupPreminumRoulette::SlotAngle(int slot) {
    // 2880 is eight full turns, 17.14 degrees is about a twenty-first of one, and 8.5 is about
    // half a slot, which stops the wheel inside the slot and not on its edge. Slot 0 gives 2871
    // and slot 5 gives 2785, the fractions cut off.
    return static_cast<int>(2880.0 - slot * 17.14 - 8.5);
}

bool CPopupPreminumRoulette::init() {
    if (!InitRoulette(kLayout, kNotiName, kOpenerId, kTicket)) return false;
    Pan = BaseNode->childByName("Image_pan");
    for (int i = 0; i < kSlots && Pan != nullptr; ++i) {
        // The widgets are numbered from 1 and the slots from 0. One that is missing leaves null in
        // its place.
        SlotImages[i] = dynamic_cast<engine::ImageView*>(Pan->childByName("Image_" + std::to_string(i + 1)));
        SlotLabels[i] = dynamic_cast<engine::Label*>(Pan->childByName("Label_" + std::to_string(i + 1)));
    }
    BtnX10 = BasicUtil.KvButton(RootNode, "Btn_X10start", Listener());
    // Fills the widgets looked up above, so it has to follow them.
    First();
    schedule(engine::tickHandler(&CPopupPreminumRoulette::update), 0.1f);
    return true;
}

void CPopupPreminumRoulette::First() {
    const CGlobalData* g = G_Data();
    // Only the slots the wheel has widgets for are shown.
    for (int i = 0; i < g->BoxReplyCount && i < kSlots && i < 100; ++i) {
        char frame[40];
        // A wheel row holds the item's number at index 0 and its count at index 1.
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", g->WheelSlots[i][0]);
        CBasicUtil::spriteChange(SlotImages[i], frame);
        if (SlotLabels[i] != nullptr) SlotLabels[i]->setText("X" + std::to_string(g->WheelSlots[i][1]));
    }
    State = kReady;
    Busy = 0;
}

void CPopupPreminumRoulette::CSBEndAction() {
    Busy = 0;
}

engine::ImageView* CPopupPreminumRoulette::GetSlotImage(int slot) const {
    return slot >= 0 && slot < kSlots ? SlotImages[slot] : nullptr;
}

engine::Label* CPopupPreminumRoulette::GetSlotLabel(int slot) const {
    return slot >= 0 && slot < kSlots ? SlotLabels[slot] : nullptr;
}

void CPopupPreminumRoulette::update(float) {
    // The ticket figure is left alone while the roulette is busy.
    if (Busy == 0) ShowTickets(G_Data()->GetHoldItem(kTicket));
}

void CPopupPreminumRoulette::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnStart) {
        Spin(1);
    } else if (sender == BtnX10) {
        Spin(10);
    } else if (sender == BtnBack) {
        // Called directly, so the roulette closes without a closing animation.
        CloseEndAction(nullptr);
    } else if (sender == BtnLV) {
        Pop_Inven();
    } else if (sender == BtnRoullet) {
        G_Data()->StoreTab = 0;
        Pop_Store();
    }
}

void CPopupPreminumRoulette::Spin(int n) {
    CGlobalData* g = G_Data();
    // A tenfold spin needs all ten: with nine tickets it is refused, though single spins would
    // still go.
    if (g->GetHoldItem(kTicket) < n) {
        // Closing the message opens the basic store on the roulette, its grid at the premium tickets.
        g->StoreJump = 4;
        Pop_Noti(1234, 2, kOpenerId);
        return;
    }
    ShowButtons(false);
    // Read again when the wheel stops, to choose between the two prize displays.
    g->BoxDrawCount = n;
    g->PRouletteCount += n;
    // Set before the request, so that an error's code 1 finds it.
    Spinning = true;
    CallNetwork(22);
}

void CPopupPreminumRoulette::ShowButtons(bool on) {
    SetShown(BtnStart, on);
    SetShown(BtnBack, on);
    SetShown(BtnX10, on);
    SetShown(BtnLV, on);
    // This one stays in view and is merely disabled.
    if (BtnRoullet != nullptr) BtnRoullet->setEnabled(on);
}

void CPopupPreminumRoulette::OnBackKey() {
    // Closed on the next frame: closing at once frees the lobby before it hears the same key,
    // which would then offer to quit as well.
    if (Busy == 0 && G_Data()->TutoKind < 1 && State == kReady)
        run(engine::Call::create([this] { CloseEndAction(nullptr); }));
}

void CPopupPreminumRoulette::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
        // A spin whose request an error ended: nothing was drawn, and the roulette stands as before.
        if (Spinning) {
            Spinning = false;
            ShowButtons(true);
        }
    } else if (code == 50 && G_Data()->NetKind == 22) {
        // The answer is in, so a later code 1 no longer counts as a failed spin.
        Spinning = false;
        // Must run before the turn, which takes its angle from WheelWinSlot.
        FindWinSlot(kSlots);
        TurnWheel(Pan, SlotAngle(G_Data()->WheelWinSlot));
        SetShown(BtnStart, false);
    }
}

void CPopupPreminumRoulette::RouletteEndAction() {
    CGlobalData* g = G_Data();
    g->StopAllEffect();
    State = kTurned;
    if (g->BoxDrawCount < 2) {
        if (auto* prize = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag))
            prize->SetRouletteInit();
    } else if (auto* prizes = OpenChild<CPopupRouletteResult2>(kNotiName, kOpenerId, CPopupRouletteResult2::kTag)) {
        prizes->SetRouletteInit();
    }
}

void CPopupPreminumRoulette::Pop_Store() {
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}
