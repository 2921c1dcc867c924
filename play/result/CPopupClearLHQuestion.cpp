/*
 * Asks whether to play the double-up and reports the choice to its opener. Busy starts at 1 to
 * block both buttons, and CSBEndAction clears it when the opening animation ends. The first tap
 * then stores its code in Answer, and CloseEndAction posts it before removing the popup.
 */
#include "play/result/CPopupClearLHQuestion.h"

#include "engine/ui/Button.h"

bool CPopupClearLHQuestion::init() {
    if (!InitOnce(kLayout, "Image_base", [this] { CSBEndAction(); })) return false;
    SetBackKey(BackKey::None);
    RootNode->setAnchor(engine::Vec2(0.5f, 0.5f));
    RootNode->setPosition(engine::Vec2(400, 240));
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    Busy = 1;
    ObserveNoti(kNotiName);
    return true;
}

void CPopupClearLHQuestion::CSBEndAction() {
    Busy = 0;
}

void CPopupClearLHQuestion::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || Closing || type != engine::TouchStage::Ended) return;
    if (BtnOk != nullptr && sender == BtnOk) {
        Answer = kYes;
    } else if (BtnCancel != nullptr && sender == BtnCancel) {
        Answer = kNo;
    } else {
        return;
    }
    Closing = true;
    CloseEndAction(nullptr);
}

void CPopupClearLHQuestion::OnNotiCode(int code) {
    if (code == 1 || code == 50) Busy = 0;
}

void CPopupClearLHQuestion::CloseEndAction(engine::Node*) {
    // Removal may drop the last reference to this popup; the extra one keeps it alive until the
    // function returns.
    engine::Retained<CPopupClearLHQuestion> keep(this);
    PostResult(Answer);
    removeFromParent(true);
}
