/*
 * Wires the shared notice panel and closes it on either button; ShowText has an effect only after
 * InitNotice, which looks the label up.
 */
#include "scenes/CNoticeBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

bool CNoticeBox::InitNotice(bool play) {
    if (!InitFrame(kLayout, play)) return false;
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    // A missing node or one of another type gives null, which ShowText checks.
    LabelMessage = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_name2"));
    popBoing();
    return true;
}

void CNoticeBox::ShowText(const std::string& text) {
    if (LabelMessage) LabelMessage->setInputString(text);
}

void CNoticeBox::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}
