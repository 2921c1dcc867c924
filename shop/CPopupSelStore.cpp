/*
 * Each door writes a store kind to the shared StoreTab and then opens a child popup over the
 * chooser; the store reads StoreTab while it is being built, so the write has to come first. While
 * a tutorial runs, touches leave this path and go to the overlay, and a child opens only from its
 * last page. Children report back through OnNotiCode, which frees the chooser and, on code 1,
 * looks for the next tutorial phase.
 */
#include "shop/CPopupSelStore.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupTutoSkip.h"
#include "shop/CPopupPointShop.h"
#include "shop/CPopupStoreMain.h"

bool CPopupSelStore::init() {
    if (!InitFrame(kLayout, true, "Panel_bg")) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnBasic = BasicUtil.KvButton(BaseNode, "Image_Sle1", "Btn_money", Listener());
    BtnCash = BasicUtil.KvButton(BaseNode, "Image_Sle3", "Btn_money", Listener());
    BtnPoint = BasicUtil.KvButton(BaseNode, "Image_Sle2", "Btn_money", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupSelStore::update), 0.1f);
    // Busy covers the opening animation; boingEndAction clears it and only then looks for a
    // tutorial phase.
    Busy = 1;
    popBoing();
    return true;
}

void CPopupSelStore::boingEndAction(engine::Node*) {
    Busy = 0;
    TutorialCheck();
}

// The chapter's phases on the chooser: its cash-store door (1) and its point-shop door (3).
void CPopupSelStore::TutorialCheck() {
    CGlobalData* g = G_Data();
    if (g->TutoKind != kStoreChapter || g->TutoOn != 0 || (g->TutoPhase != 1 && g->TutoPhase != 3)) return;
    Pop_Tutorial();
    if (Tutorial.IsUp()) g->TutoOn = 1;
}

void CPopupSelStore::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    // A running chapter, whichever it is, blocks the ordinary doors and the cross; touches reach
    // TutorialTouch only while the overlay is marked as on.
    if (g->TutoKind != 0) {
        if (g->TutoOn == 1) TutorialTouch(sender);
        return;
    }
    if (sender == BtnBasic) {
        g->StoreJump = -1;
        g->StoreTab = 0;
        Pop_BasicStore();
    } else if (sender == BtnCash) {
        g->StoreJump = -1;
        g->StoreTab = 2;
        Pop_BasicStore();
    } else if (sender == BtnPoint) {
        g->StoreTab = 8;
        Pop_PointStore();
    } else if (sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupSelStore::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    // When Next returns true the touch ends here. Otherwise, on the last page, only the door of
    // the current phase opens: cash in phase 1, points in phase 3.
    if (Tutorial.Next(sender)) return;
    if (!Tutorial.IsUp() || !CTutorialOverlay::OnLastPage() || g->TutoKind != kStoreChapter) return;
    if (g->TutoPhase == 1 && sender == BtnCash) {
        Tutorial.EndPhase();
        g->StoreTab = 4;
        Pop_BasicStore();
    } else if (g->TutoPhase == 3 && sender == BtnPoint) {
        Tutorial.EndPhase();
        g->StoreTab = 8;
        Pop_PointStore();
    }
}

void CPopupSelStore::CloseEndAction(engine::Node*) {
    PostResult(1);
    removeFromParent(true);
}

void CPopupSelStore::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
        // The phase may have moved on while the child was open, for example from 1 to 3, so the
        // check is repeated on return.
        TutorialCheck();
    } else if (code == 50) {
        Busy = 0;
        if (G_Data()->NetKind == 36) Pop_TutoResult();
    }
}

void CPopupSelStore::Pop_BasicStore() {
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}

void CPopupSelStore::Pop_PointStore() {
    OpenChild<CPopupPointShop>(kNotiName, kOpenerId, CPopupPointShop::kTag);
}

void CPopupSelStore::Pop_TutoResult() {
    OpenChild<CPopupTutoResult>(kNotiName, kOpenerId, CPopupTutoResult::kTag);
}

void CPopupSelStore::Pop_TutoSkip(int chapter) {
    G_Data()->TutoKind = chapter;
    OpenChild<CPopupTutoSkip>(kNotiName, kOpenerId, CPopupTutoSkip::kTag);
}

void CPopupSelStore::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
