#include "scenes/CPopupGameExit.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"

bool CPopupGameExit::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    popBoing();
    return true;
}

void CPopupGameExit::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnOk != nullptr && sender == BtnOk) {
        engine::Runtime::instance().quit();
    } else if ((BtnCancel != nullptr && sender == BtnCancel) || (BtnExit != nullptr && sender == BtnExit)) {
        CloseBoing();
    }
}

void CPopupGameExit::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupGameExit> keep(this);
    if (CPopupOpener* opener = Opener()) opener->ClosePopup(0);
    removeFromParent(true);
}
