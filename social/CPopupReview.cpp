/*
 * Asks the player for a review and leaves by one of two ways. Declining, by either button or the
 * back key, sets the play count to 0 and closes. Agreeing runs request 86 and waits for a
 * notification: 50 opens the address from the settings and closes, while 1 only unlocks the
 * buttons, so the player can choose again.
 */
#include "social/CPopupReview.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "platform/Settings.h"

bool CPopupReview::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancle = BasicUtil.KvButton(BaseNode, "Btn_cancle", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupReview::update), 0.1f);
    popBoing();
    return true;
}

void CPopupReview::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    if (sender == BtnOk) {
        CallNetwork(86);
    } else if (sender == BtnCancle || sender == BtnExit) {
        Decline();
    }
}

void CPopupReview::Decline() {
    G_Data()->PlaysSinceReview = 0;
    CloseBoing();
}

void CPopupReview::OnBackKey() {
    // While a request runs the back key does nothing, as the buttons do, so the popup stays to
    // receive the answer.
    if (Busy == 0) Decline();
}

void CPopupReview::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50) {
        Busy = 0;
        G_Data()->ExeOpenUrl(platform::Settings::instance().text("ReviewUrl"));
        CloseBoing();
    }
}

void CPopupReview::CloseEndAction(engine::Node*) {
    // Removal from the parent may drop the last other reference; this one keeps the object alive
    // until the method returns.
    engine::Retained<CPopupReview> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupReview::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
