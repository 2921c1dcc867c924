/*
 * Shows the stamps for AttendCount on a 28-day card. The cross sets AttendState to 4 and starts
 * the closing animation, whose end posts 1 and removes the card.
 */
#include "events/CPopupAttend.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupAttend::init() {
    if (!InitCard(kLayout, false, kDays, G_Data()->AttendRewards, G_Data()->AttendCount)) return false;
    SetBackKey(BackKey::UnlessBusy);
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupAttend::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    // Busy is not checked here, since init leaves it set.
    if (type != engine::TouchStage::Ended || sender == nullptr || sender != BtnExit) return;
    G_Data()->AttendState = 4;
    CloseBoing();
}

void CPopupAttend::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupAttend> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupAttend::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}
