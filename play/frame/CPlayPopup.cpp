/*
 * Opens the message box over a run's popup, and posts the popup's result before taking it away.
 */
#include "play/frame/CPlayPopup.h"

#include "scenes/CPopupNoti.h"

void CPlayPopup::OpenOwnNoti(int textId, int closeKind, const char* ownName, int ownId) {
    OpenOwn<CPopupNoti>(10027, ownName, ownId, [textId, closeKind](CPopupNoti* box) {
        box->SetMessage(textId);
        box->SetCloseKind(closeKind);
    });
}

void CPlayPopup::PostAndGo(int code) {
    // The result's handler may drop the popup; this reference keeps it alive for the removal.
    engine::Retained<CPlayPopup> keep(this);
    PostResult(code);
    removeFromParent(true);
}
