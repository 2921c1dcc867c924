#include "inventory/CInvenDealPopup.h"

#include "network/CNetworkLayer.h"
#include "scenes/CPopupNoti.h"

void CInvenDealPopup::Pop_Noti(int textId) {
    engine::Node* list = parent();
    if (list == nullptr) return;
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) return;
    box->SetBKColor(Dim());
    box->SetCreate(OpenerName, kChildOpenerId, kNotiTag);
    box->SetMessage(textId);
    list->addChild(box, kPopupZ, kNotiTag);
}

void CInvenDealPopup::CallNetwork(int code) {
    // The layer answers the list, not this popup.
    if (CNetworkLayer* layer = CPopupFrame::CallNetwork(code, kChildOpenerId))
        layer->SetCreate(OpenerName, kChildOpenerId, CNetworkLayer::kTag);
}

void CInvenDealPopup::JobOver() {
    Busy = 0;
    if (!KeptTargets.Empty()) KeptTargets.ResumeAll();
}

void CInvenDealPopup::CloseEndAction(engine::Node*) {
    engine::Retained<CInvenDealPopup> keep(this);
    // A job that an error ended reported to the list only: what it paused runs again here.
    if (!KeptTargets.Empty()) KeptTargets.ResumeAll();
    PostResult(2);
    removeFromParent(true);
}
