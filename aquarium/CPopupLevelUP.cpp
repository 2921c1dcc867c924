/*
 * Announces the level held by MyCats and runs request 34 once the popup has bounced in. Busy is
 * set in init and stays set through the bounce and the request until notification "1" arrives,
 * which holds back the back key for that time.
 */
#include "aquarium/CPopupLevelUP.h"

#include "aquarium/CAquaTankView.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"

bool CPopupLevelUP::init() {
    if (!InitFrame(kLayout, true, "Image_bg")) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    CGlobalData* g = G_Data();
    const int level = g->MyCats->GetLv();
    LabelLevel = dynamic_cast<engine::DigitLabel*>(BaseNode->childByName("ALabel_count"));
    if (LabelLevel) LabelLevel->setText(std::to_string(level));
    g->SetEffectSound(kSound, false);
    // The level has already been read for the label, so the text doesn't depend on what this call
    // changes.
    g->MyCats->SetLevelUpCheck();
    ImageTr = dynamic_cast<engine::ImageView*>(BaseNode->childByName("Image_tr"));
    if (level >= kProudFrom) CAquaTankView::SetPicture(ImageTr, "Tutorial/tuCA_L4.png");
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupLevelUP::boingEndAction(engine::Node*) {
    CPopupFrame::CallNetwork(34, kOpenerId);
}

void CPopupLevelUP::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupLevelUP::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    // The null test on the sender also covers a layout without the button: a null BtnOk can't
    // match a missing sender.
    if (type != engine::TouchStage::Ended || sender == nullptr || sender != BtnOk) return;
    CloseBoing();
}

void CPopupLevelUP::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupLevelUP> keep(this);
    PostResult(1);
    removeFromParent(true);
}
