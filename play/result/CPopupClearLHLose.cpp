/*
 * Shows the stake lost in the double-up, sends the request that settles the loss, then waits for
 * OK to leave. Busy starts at 1 and holds the button until code 1 or the loss request's own 50
 * clears it.
 */
#include "play/result/CPopupClearLHLose.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupClearLHLose::init() {
    if (!InitOnce(kLayout, "Image_base")) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    CGlobalData* data = G_Data();
    ShowNumber(BaseNode, "Label_x_0", data->Encrypt->GetValue(&data->DoubleStake));
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupClearLHLose::boingEndAction(engine::Node*) {
    // The stake goes back before the player can do anything.
    CallNetwork(kLoseRequest, kOpenerId, NetPause::Usual);
}

void CPopupClearLHLose::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || Leaving || type != engine::TouchStage::Ended) return;
    if (BtnOk == nullptr || sender != BtnOk) return;
    // Set once and not cleared again, so a second tap cannot change the scene twice.
    Leaving = true;
    CGlobalData* data = G_Data();
    data->ShowFullAd = 1;
    data->SceneChange(1);
}

void CPopupClearLHLose::OnNotiCode(int code) {
    if (code == 1 || (code == 50 && G_Data()->NetKind == kLoseRequest)) Busy = 0;
}
