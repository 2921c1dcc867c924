/*
 * Puts a tutorial chapter to the player and turns the answer into tutorial state. OK leads to
 * Take, after a request for some chapters; the skip button and the keys lead to Decline; cancel
 * opens CPopupTutoExit on top. Whatever the answer, the result posted is 1, so the opener can tell
 * the choices apart only by CGlobalData.
 */
#include "inventory/CPopupTutoSkip.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "inventory/CPopupTutoExit.h"
#include "network/CNetworkLayer.h"
#include "scenes/CLobby.h"

std::string CPopupTutoSkip::Layout(int chapter) {
    return CLobby::TutorialFile(chapter, "Tutoskip.csb");
}

int CPopupTutoSkip::RequestFor(int chapter) {
    switch (chapter) {
        case 8:
            return 36;
        case 3:
        case 4:
        case 5:
        case 10:
        case 11:
            return 37;
        default:
            // No request: touch_Message then takes the chapter at once. Chapter 8 gives 36,
            // chapter 3 gives 37 and chapter 6 gives 0.
            return 0;
    }
}

bool CPopupTutoSkip::init() {
    if (!InitFrame(Layout(G_Data()->TutoKind), true)) return false;
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnSkip = BasicUtil.KvButton(BaseNode, "Btn_skip", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupTutoSkip::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk) {
        const int request = RequestFor(G_Data()->TutoKind);
        if (request != 0) {
            // Take waits for code 50 here, so the question stays open until the request succeeds.
            CallNetwork(request);
        } else {
            Take();
        }
    } else if (sender == BtnSkip) {
        Decline();
    } else if (sender == BtnCancel) {
        Pop_TutoExit();
    }
}

void CPopupTutoSkip::onKeyReleased(engine::KeyCode, engine::InputEvent*) {
    // Every key declines, but not while the job runs or the confirmation stands over the question
    // (which hears the same key).
    if (Closing || childByTag(CNetworkLayer::kTag) != nullptr || childByTag(CPopupTutoExit::kTag) != nullptr) return;
    Decline();
}

void CPopupTutoSkip::Take() {
    CGlobalData* g = G_Data();
    // TutoKind is kept: the chapter goes on from phase 0, with no pages marked as showing.
    g->TutoOn = 0;
    g->TutoPhase = 0;
    CloseBoing();
}

void CPopupTutoSkip::Decline() {
    CGlobalData* g = G_Data();
    // Marked before TutoKind is cleared, or entry 0 would be set instead. The range check keeps
    // the index within 0 to 12.
    if (g->TutoKind >= 0 && g->TutoKind < 13) g->TutoSkipped[g->TutoKind] = 1;
    g->TutoKind = 0;
    CloseBoing();
}

void CPopupTutoSkip::OnNotiCode(int code) {
    const CGlobalData* g = G_Data();
    if (code == 1) {
        Busy = 0;
    } else if (code == 50) {
        if (g->NetKind == 36 || g->NetKind == 37) Take();
    } else if (code == kLeft) {
        // Neither Take nor Decline runs, so leaving the tutorial does not mark the chapter as
        // skipped.
        CloseBoing();
    }
}

void CPopupTutoSkip::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupTutoSkip> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupTutoSkip::Pop_TutoExit() {
    OpenChild<CPopupTutoExit>(kNotiName, kOpenerId, CPopupTutoExit::kTag);
}

void CPopupTutoSkip::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
