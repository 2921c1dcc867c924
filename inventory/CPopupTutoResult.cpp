/*
 * Shows the completion page of the current tutorial chapter and closes it on OK. The layout is
 * chosen by TutoKind in init, so the chapter must still be set when the popup is created.
 */
#include "inventory/CPopupTutoResult.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "scenes/CLobby.h"

std::string CPopupTutoResult::Layout(int chapter) {
    return CLobby::TutorialFile(chapter, "Tutoresult.csb");
}

bool CPopupTutoResult::init() {
    if (!InitFrame(Layout(G_Data()->TutoKind), true)) return false;
    SetBackKey(BackKey::None);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupTutoResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || sender != BtnOk) return;
    CGlobalData* g = G_Data();
    // Cleared before the closing starts, so the chapter is already over when the opener hears 1.
    g->TutoKind = 0;
    g->TutoOn = 0;
    CloseBoing();
}

void CPopupTutoResult::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupTutoResult::CloseNetEnd() {
    CloseBoing();
}

void CPopupTutoResult::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupTutoResult::CloseEndAction(engine::Node*) {
    // Leaving the parent may drop the last reference; this one lasts until the function returns.
    engine::Retained<CPopupTutoResult> keep(this);
    PostResult(1);
    removeFromParent(true);
}
