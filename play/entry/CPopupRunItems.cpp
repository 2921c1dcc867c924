/*
 * Runs the part of an item picker that does not depend on which items are offered. init clears the
 * last choice and sets up the shared widgets, a 0.1 s tick refreshes the counts, and a touch goes
 * either to Start or to the derived picker. Start turns the choice into a request, and its reply
 * closes the popup through OnNotiCode. Busy stops the tick during the opening animation.
 */
#include "play/entry/CPopupRunItems.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/CPopupStoreMain.h"

bool CPopupRunItems::init() {
    if (!InitFrame(Own.layout, false)) return false;
    SetBackKey(BackKey::None);
    CGlobalData* data = G_Data();
    for (int& code : data->RunItems) code = 0;
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    if (engine::Node* bar = BaseNode->childByName("Image_Tbar")) {
        LabelTickets = dynamic_cast<engine::Label*>(bar->childByName("Label_text"));
        if (LabelTickets != nullptr) LabelTickets->setInputString(std::to_string(data->GetHoldItem(kTicket)));
    }
    InitItems();
    ObserveNoti(Own.notiName);
    schedule(engine::tickHandler(&CPopupRunItems::update), 0.1f);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupRunItems::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupRunItems::update(float) {
    if (Busy) return;
    ShowCounts();
}

void CPopupRunItems::ShowItemName(engine::Node* panel, int id) {
    auto* label = panel ? dynamic_cast<engine::Label*>(panel->childByName("Label_name")) : nullptr;
    if (label == nullptr) return;
    const auto& items = G_Data()->ItemInfo;
    auto it = items.find(id);
    if (it != items.end()) label->setInputString(it->second.name);
}

void CPopupRunItems::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (BtnStart != nullptr && sender == BtnStart) {
        Start();
        return;
    }
    OnItemTouch(sender);
}

void CPopupRunItems::Start() {
    CGlobalData* data = G_Data();
    data->NetItems.clear();
    const std::vector<int> chosen = Choose();
    bool first = true;
    // The first id goes through SetNetItem and the rest through AddNetItem; an empty choice leaves
    // NetItems cleared.
    for (int id : chosen) {
        // One taken of each; only the server's reply changes the counts held.
        if (first) {
            data->SetNetItem(2, 1, id, 0, 1);
        } else {
            data->AddNetItem(2, 1, id, 0, 1);
        }
        first = false;
        CountChosen(id);
    }
    // With no request sent there is no reply to wait for, so the popup closes here instead of on
    // code 50.
    if (!chosen.empty() || RequestsWithoutItems()) {
        CallNetwork(kItemsRequest, Own.openerId);
    } else {
        CloseBoing();
    }
}

void CPopupRunItems::Pop_Store(int tab) {
    G_Data()->StoreTab = tab;
    OpenOwn<CPopupStoreMain>(CPopupStoreMain::kTag, Own.notiName, Own.openerId);
}

void CPopupRunItems::OnNotiCode(int code) {
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50:
            Busy = 0;
            // The store is opened on this same channel, so a 50 closes the picker only while
            // NetKind is the item request.
            if (G_Data()->NetKind == kItemsRequest) CloseBoing();
            break;
        default:
            break;
    }
}

void CPopupRunItems::CloseEndAction(engine::Node*) {
    PostAndGo(6);
}
