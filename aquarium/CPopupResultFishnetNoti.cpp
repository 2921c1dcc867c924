/*
 * Asks how a multi-catch result is to be settled and carries out the answer. Opening it spreads
 * the catches over the tanks to get the count shown, and a slow poll in update keeps the free
 * places and the aquarium button current. Confirm spreads them once more, credits the sale and
 * sends the request.
 */
#include "aquarium/CPopupResultFishnetNoti.h"

#include "aquarium/CAquaRules.h"
#include "aquarium/CAquaTankView.h"
#include "aquarium/CAquarium.h"
#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

bool CPopupResultFishnetNoti::init() {
    if (!InitFrame(kLayout, false)) return false;
    SetBackKey(BackKey::Own);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancle = BasicUtil.KvButton(BaseNode, "Btn_cancle", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnRef = BasicUtil.KvButton(BaseNode, "Btn_ref", Listener());
    CAquaTankView::SetText(BaseNode->childByName("Label_name2"), CBasicUtil::GetLangText(kQuestionText));
    // KeptCount must be set before ShowPlaces, which compares it with the free places.
    KeptCount = Result();
    CAquaTankView::SetText(BaseNode->childByName("Label_AquaCount1"), std::to_string(KeptCount));
    ShowPlaces();
    CGlobalData* g = G_Data();
    if (g->TutoKind == 10 && g->TutoPhase == 5 && g->TutoOn == 0 && Tutorial.Show(this, BasicUtil, Listener())) {
        if (engine::Timeline* pages = Tutorial.Overlay()->timeline()) pages->playAnimation("tuto1", true);
        g->TutoOn = 1;
    }
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupResultFishnetNoti::update), 0.01f);
    Busy = 0;
    popBoing();
    return true;
}

// Not a plain getter: each call runs the distribution again on the global data.
int CPopupResultFishnetNoti::Result() {
    return CCatchRules::Distribute(*G_Data());
}

void CPopupResultFishnetNoti::ShowPlaces() {
    const CGlobalData* g = G_Data();
    const int free = CCatchRules::FreePlaces(*g);
    CAquaTankView::SetText(BaseNode->childByName("Label_AquaCount"), std::to_string(free));
    if (BtnRef)
        BtnRef->setVisible(CAquaRules::OwnedTanks(g->AquaOpen) < CAquaRules::kTanks && KeptCount >= free);
}

void CPopupResultFishnetNoti::update(float dt) {
    Clock += dt;
    // Ten ticks of 0.01 can add up to slightly less than 0.1 in float; the small margin lets the
    // tenth one count.
    if (Clock + 1e-4f < kRecount) return;
    Clock = 0;
    if (!Busy) ShowPlaces();
}

void CPopupResultFishnetNoti::Confirm() {
    CGlobalData* g = G_Data();
    // The tanks may have changed since init, for example during a visit to the aquarium, so the
    // split is made anew, and before the sale is credited.
    KeptCount = Result();
    CCatchRules::CreditSale(*g, g->RunTouchOn == 1);
    CPopupFrame::CallNetwork(73, kOpenerId);
}

void CPopupResultFishnetNoti::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        if (g->TutoOn != 1 || Tutorial.Next(sender)) return;
        // In a chapter OK is the only button that acts; cancel, the cross and the aquarium button
        // are ignored.
        if (CTutorialOverlay::OnLastPage() && g->TutoKind == 10 && g->TutoPhase == 5 && sender == BtnOk) {
            Tutorial.EndPhase();  // TutoPhase 6
            Confirm();
        }
        return;
    }
    if (Busy) return;
    if (sender == BtnOk) {
        Confirm();
    } else if (sender == BtnCancle || sender == BtnExit) {
        CloseAsked();
    } else if (sender == BtnRef) {
        // The aquarium sets its own game state; leaving it brings back the one from before.
        CAquarium::Push(3);
    }
}

void CPopupResultFishnetNoti::OnBackKey() {
    if (Busy) return;
    CloseAsked();
}
