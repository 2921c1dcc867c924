#include "shop/CPopupStoreMain.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

CPopupStoreMain* CPopupStoreMain::createScene() {
    return create();
}

bool CPopupStoreMain::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    StoreTab = G_Data()->StoreTab;
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    popBoing();
    return true;
}

void CPopupStoreMain::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || Busy != 0) return;
    if (sender == BtnExit) CloseBoing();
}

void CPopupStoreMain::CloseEndAction(engine::Node*) {
    PostResult(1);
    removeFromParent(true);
}
