/*
 * Asks once more before a whole catch is sold, then either sells it or closes with nothing
 * changed. Opened is up from init until the sale starts and gates the back key, so that key cannot
 * close the popup while the request runs.
 */
#include "aquarium/CPopupResultFishnetSellNoti.h"

#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

bool CPopupResultFishnetSellNoti::init() {
    if (!InitFrame(kLayout, false, kBase)) return false;
    SetBackKey(BackKey::Own);
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    CheckKor = BasicUtil.KvCheckBox(BaseNode, "CB_Kor", Listener());
    if (CheckKor) CheckKor->setSelected(false);
    ObserveNoti(kNotiName);
    Opened = 1;
    popBoing();
    return true;
}

void CPopupResultFishnetSellNoti::Sell() {
    CGlobalData* g = G_Data();
    if (CheckKor && CheckKor->isSelected()) {
        // The choice is saved before the request goes out, so it holds however the request ends.
        g->OptNetResultHide = 1;
        g->Save_Option();
    }
    // Everything is marked for sale first, because the credit that follows is worked out from the
    // run's catches.
    CCatchRules::SellEverything(*g);
    CCatchRules::CreditSale(*g, true);
    Opened = 0;
    CPopupFrame::CallNetwork(73, kOpenerId);
}

void CPopupResultFishnetSellNoti::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    if (sender == BtnCancel) {
        Sell();
    } else if (sender == BtnOk || sender == BtnExit) {
        CloseAsked();
    }
}

void CPopupResultFishnetSellNoti::OnBackKey() {
    if (!Opened || Busy) return;
    CloseAsked();
}
