/*
 * Asks for confirmation before the tutorial is left and answers the opener. Close stores the
 * result and starts the closing, and CloseEndAction posts it: 1 to stay, or 99 once request 39 has
 * come back and the tutorial state is cleared.
 */
#include "inventory/CPopupTutoExit.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "network/CNetworkLayer.h"

std::string CPopupTutoExit::Layout(int chapter) {
    char name[64];
    // The chapter is padded to two digits: 8 gives "Tutorial/Tutorial08/Tutocancel.csb".
    std::snprintf(name, sizeof name, "Tutorial/Tutorial%02d/Tutocancel.csb", chapter);
    return name;
}

bool CPopupTutoExit::init() {
    if (!InitFrame(Layout(G_Data()->TutoKind), true)) return false;
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnSkip = BasicUtil.KvButton(BaseNode, "Btn_skip", Listener());
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupTutoExit::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk) {
        CallNetwork(39);
    } else if (sender == BtnSkip) {
        Close(1);
    }
}

void CPopupTutoExit::onKeyReleased(engine::KeyCode, engine::InputEvent*) {
    // Not while the job runs: the layer would go with the popup in the middle of it.
    if (Closing || childByTag(CNetworkLayer::kTag) != nullptr) return;
    Close(1);
}

void CPopupTutoExit::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == 39) {
        CGlobalData* g = G_Data();
        // Cleared only on the reply, so the chapter stays set for as long as the request has not
        // succeeded.
        g->TutoKind = 0;
        g->TutoOn = 0;
        g->TutoPhase = 0;
        Close(99);
    }
}

void CPopupTutoExit::Close(int result) {
    // The first answer wins: a later call cannot turn a 99 into a 1 during the closing.
    if (Closing) return;
    Result = result;
    CloseBoing();
}

void CPopupTutoExit::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupTutoExit> keep(this);
    PostResult(Result);
    removeFromParent(true);
}

void CPopupTutoExit::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
