#include "scenes/CPopupGameOption.h"

#include "engine/ui/Button.h"

bool CPopupGameOption::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    Busy = 1;
    popBoing();
    return true;
}

void CPopupGameOption::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupGameOption::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}

void CPopupGameOption::CloseEndAction(engine::Node*) {
    PostResult(1);
    removeFromParent(true);
}
