/*
 * Builds the popup from its layout and, once its closing ends, settles the screen, posts the
 * result and removes the node, in that order.
 */
#include "scenes/lobby/CStandInPopup.h"

#include "engine/ui/Button.h"

bool CStandInPopup::InitStandIn(const std::string& layout, const std::string& baseName) {
    if (!InitFrame(layout, true, baseName)) return false;
    SetBackKey(BackKey::Always);
    BasicUtil.LayerTextChange(this);  // tagged captions in the player's language
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    popBoing();
    return true;
}

void CStandInPopup::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnExit != nullptr && sender == BtnExit) CloseBoing();
}

void CStandInPopup::CloseEndAction(engine::Node*) {
    // Held to the end, since posting the result or the removal may release the last other
    // reference.
    engine::Retained<CStandInPopup> keep(this);
    OnClose();
    PostResult(Result());
    removeFromParent(true);
}
