/*
 * Runs the wheel as a cycle steered by Busy, State and the notices of its two requests. Notice 50
 * means that a request has ended, and NetKind tells which: after 21 the slots are drawn and input
 * opens, after 22 the winning slot is found and the wheel turns. RouletteEndAction then sets Busy
 * again and hands over to the prize display. Tutorial touches take a branch of their own in
 * touch_Message and never reach the ordinary buttons.
 */
#include "events/CPopupRoulette.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/actions/InstantActions.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "events/CPopupRouletteResult.h"
#include "shop/CPopupStoreMain.h"

namespace {

constexpr int kInventoryChapter = 8;
constexpr int kRouletteCap = 6;  // the capped counter "101_RouletteCount"

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

bool CPopupRoulette::init() {
    if (!InitRoulette(kLayout, kNotiName, kOpenerId, kTicket)) return false;
    Wheel = BaseNode->childByName("Spr_rolu_base1");
    // The test of Wheel in the condition leaves both arrays null when the layout has no wheel.
    // Node names count from 1.
    for (int i = 0; i < kSlots && Wheel != nullptr; ++i) {
        SlotSprites[i] = dynamic_cast<engine::Sprite*>(Wheel->childByName("Spr_" + std::to_string(i + 1)));
        SlotLabels[i] = dynamic_cast<engine::DigitLabel*>(Wheel->childByName("ALabel_" + std::to_string(i + 1)));
    }
    // Hidden until First shows it, so the popup cannot be left by this button before the wheel has
    // loaded.
    SetShown(BtnBack, false);
    schedule(engine::tickHandler(&CPopupRoulette::update), 0.1f);
    return true;
}

void CPopupRoulette::CSBEndAction() {
    CallNetwork(21);
}

void CPopupRoulette::CloseRouletteList() {
    First();
}

void CPopupRoulette::First() {
    const CGlobalData* g = G_Data();
    // Stops at the smaller of the eight widgets and the slots sent; widgets beyond the load keep
    // their layout look.
    for (int i = 0; i < kSlots && i < g->WheelSlotCount; ++i) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", g->WheelSlots[i][0]);
        CBasicUtil::spriteChange(SlotSprites[i], frame);
        if (SlotLabels[i] != nullptr) SlotLabels[i]->setText("." + std::to_string(g->WheelSlots[i][1]));
    }
    State = kReady;
    SetShown(BtnBack, true);
    SetShown(BtnRoullet, true);
    SetShown(BtnLV, true);
    Busy = 0;
}

void CPopupRoulette::update(float) {
    if (Busy != 0) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind == kInventoryChapter && g->TutoOn == 0 && (g->TutoPhase == 2 || g->TutoPhase == 4)) {
        // Phase 2 asks for a spin, so a ticket is given for it. TutoOn turns 1 once the overlay is
        // up, which keeps the next 0.1 s tick from giving another.
        if (g->TutoPhase == 2) g->AddHoldItem(kTicket, 1);
        Pop_Tutorial();
        if (Tutorial.IsUp()) g->TutoOn = 1;
    }
    // In the inventory chapter the display shows five fewer than are held, so 6 tickets read as 1.
    // The holding itself is not changed.
    ShowTickets(g->GetHoldItem(kTicket) - (g->TutoKind == kInventoryChapter ? 5 : 0));
}

void CPopupRoulette::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        // Next gets the tap first; only a tap it does not use can count as the button the phase
        // asks for, and then only on the last page.
        if (g->TutoOn != 1 || Tutorial.Next(sender)) return;
        if (!Tutorial.IsUp() || !CTutorialOverlay::OnLastPage() || g->TutoKind != kInventoryChapter) return;
        if (g->TutoPhase == 2 && sender == BtnStart) {
            Tutorial.EndPhase();
            CallNetwork(22);
        } else if (g->TutoPhase == 4 && sender == BtnBack) {
            Tutorial.EndPhase();
            CloseEndAction(nullptr);
        }
        return;
    }
    if (Busy != 0) return;
    // kTurned is accepted too, so another spin can follow a finished one.
    if (sender == BtnStart && (State == kReady || State == kTurned)) {
        if (g->GetHoldItem(kTicket) >= 1) {
            g->BoxCostItem = kTicket;
            g->QuestProcess(7, 0, 1);
            int& count = g->CapCount[kRouletteCap];
            // The counter sticks at its limit: with a limit of 10, a count of 10 becomes 11 and is
            // set back to 10.
            if (++count > g->CapLimit[kRouletteCap]) count = g->CapLimit[kRouletteCap];
            CallNetwork(22);
        } else {
            Pop_Noti(1234, 3, kOpenerId);
        }
    } else if (sender == BtnBack) {
        CloseEndAction(nullptr);
    } else if (sender == BtnRoullet) {
        g->StoreTab = 1;
        OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
    } else if (sender == BtnLV) {
        Pop_Inven();
    }
}

void CPopupRoulette::OnBackKey() {
    // Closed on the next frame: closing at once frees the lobby before it hears the same key,
    // which would then offer to quit as well.
    if (Busy == 0 && G_Data()->TutoKind < 1 && State == kReady)
        run(engine::Call::create([this] { CloseEndAction(nullptr); }));
}

void CPopupRoulette::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && g->NetKind == 21) {
        CloseRouletteList();
    } else if (code == 50 && g->NetKind == 22) {
        // Must run before CloseRoulettNetwork, which takes the angle from the winning slot.
        FindWinSlot(kSlots);
        CloseRoulettNetwork();
    }
}

void CPopupRoulette::ShowButtons(bool on) {
    SetShown(BtnStart, on);
    SetShown(BtnBack, on);
    SetShown(BtnLV, on);
    // This button is disabled where the others are hidden, so it stays in view during the turn.
    if (BtnRoullet != nullptr) BtnRoullet->setEnabled(on);
}

void CPopupRoulette::CloseRoulettNetwork() {
    // 2880 is eight full turns, and each of the eight slots takes 45 degrees: slot 0 ends at 2880,
    // slot 3 at 2745.
    TurnWheel(Wheel, 2880 - 45 * G_Data()->WheelWinSlot);
    ShowButtons(false);
}

void CPopupRoulette::RouletteEndAction() {
    G_Data()->StopAllEffect();
    // Keeps the wheel's buttons dead while the prize display is opened over it.
    Busy = 1;
    State = kTurned;
    if (auto* prize = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag))
        prize->SetRouletteInit();
}
