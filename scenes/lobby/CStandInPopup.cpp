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

bool CStandInPopup::InitPlayStandIn(const std::string& layout, int playState) {
    if (!InitStandIn(layout)) return false;
    PlayState = playState;
    BtnGo = BasicUtil.KvButton(BaseNode, "Btn_go", Listener());
    return true;
}

void CStandInPopup::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnExit != nullptr && sender == BtnExit) CloseBoing();
    if (BtnGo != nullptr && sender == BtnGo && PlayState >= 0) {
        // The scene change releases the lobby with this popup at the end of the frame.
        Closing = true;
        G_Data()->SceneChange(PlayState);
    }
}

void CStandInPopup::CloseEndAction(engine::Node*) {
    engine::Retained<CStandInPopup> keep(this);
    OnClose();
    PostResult(Result());
    removeFromParent(true);
}
