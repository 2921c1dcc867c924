/*
 * Shows the stored NickName and AuthSeq in two bars of the layout and turns a released OK button
 * into an application quit. The texts are read once in init, so later changes to the global data
 * do not appear.
 */
#include "scenes/CPopupMultiDevice.h"

#include "core/CGlobalData.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

// Both bars name their label "Label_name2", so the search starts inside the bar. A missing bar or
// label is skipped.
void SetBarText(engine::Node* base, const char* bar, const std::string& text) {
    engine::Node* node = base->childByName(bar);
    auto* label = node ? dynamic_cast<engine::Label*>(node->childByName("Label_name2")) : nullptr;
    if (label) label->setText(text);
}

}  // namespace

bool CPopupMultiDevice::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    SetBarText(BaseNode, "Nick_bar", G_Data()->NickName);
    SetBarText(BaseNode, "Nick_bar_0", G_Data()->AuthSeq);
    popBoing();
    return true;
}

void CPopupMultiDevice::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type == engine::TouchStage::Ended && BtnOk != nullptr && sender == BtnOk)
        engine::Runtime::instance().quit();
}
