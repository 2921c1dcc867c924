/*
 * Shows four item counts and the GP total from the global data, then posts 1 to the opener when it
 * closes. The numbers are copied into the labels during init, so the global data has to be filled
 * before the popup is created.
 */
#include "scenes/CPopupNotiGP.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

// The order pairs with GPItemCount: the label at index 2 shows GPItemCount[2].
constexpr const char* kCountLabels[4] = {"Label_name2_2", "Label_name2_0_1", "Label_name2_0_0_1",
                                         "Label_name2_0_0_0_1"};
constexpr const char* kTotalLabel = "Label_name2_0_0_0_0_0";

// The cast gives null for a missing node as well as for one of another type, and either is
// skipped.
void SetNumber(engine::Node* base, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::Label*>(base->childByName(name)))
        label->setText(std::to_string(value));
}

}  // namespace

bool CPopupNotiGP::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    const CGlobalData* data = G_Data();
    for (int i = 0; i < 4; ++i) SetNumber(BaseNode, kCountLabels[i], data->GPItemCount[i]);
    SetNumber(BaseNode, kTotalLabel, data->GPChangeTotal);
    popBoing();
    return true;
}

void CPopupNotiGP::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if ((BtnOk != nullptr && sender == BtnOk) || (BtnExit != nullptr && sender == BtnExit)) CloseBoing();
}

void CPopupNotiGP::CloseEndAction(engine::Node*) {
    // Keeps the popup alive through the post and the removal, either of which could release it.
    engine::Retained<CPopupNotiGP> keep(this);
    PostResult(1);
    removeFromParent(true);
}
