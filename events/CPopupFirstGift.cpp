/*
 * Shows the seven-day gift card and, when the tutorial stands at chapter 1, phase 3, lays its
 * pages over the card once the opening animation ends. In a chapter touches serve the pages' Next,
 * and the last page ends the phase and closes the card. Outside a chapter the cross closes it.
 */
#include "events/CPopupFirstGift.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupFirstGift::init() {
    if (!InitCard(kLayout, true, kDays, G_Data()->FirstGiftRewards, G_Data()->FirstGiftCount)) return false;
    SetBackKey(BackKey::Own);
    popBoing();
    return true;
}

void CPopupFirstGift::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    // TutoOn must still be 0, so a chapter already running its pages does not get them a second
    // time.
    if (g->TutoKind != kTutorialChapter || g->TutoOn != 0 || g->TutoPhase != kTutorialPhase) return;
    Pop_Tutorial();
    // Without pages the chapter would wait on a card that nothing can close.
    if (Tutorial.IsUp()) g->TutoOn = 1;
}

void CPopupFirstGift::Pop_Tutorial() {
    Tutorial.Show(this, BasicUtil, Listener());
}

void CPopupFirstGift::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        // In a tutorial chapter only the pages' Next acts; the cross does nothing.
        if (g->TutoOn != 1 || !Tutorial.IsUp() || sender != Tutorial.NextButton()) return;
        if (CTutorialOverlay::OnLastPage() && g->TutoPhase == kTutorialPhase) {
            Tutorial.EndPhase();
            CloseBoing();
            return;
        }
        Tutorial.Next(sender);
        return;
    }
    if (sender == BtnExit) {
        g->AttendState = 4;
        CloseBoing();
    }
}

void CPopupFirstGift::OnBackKey() {
    // The key is ignored while pages are up, so the phase cannot be left before its last page.
    if (!Tutorial.IsUp()) CloseBoing();
}

void CPopupFirstGift::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupFirstGift> keep(this);
    PostResult(1);
    removeFromParent(true);
}
