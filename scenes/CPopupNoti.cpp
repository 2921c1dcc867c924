/*
 * Shows a text chosen by id and, when closed, acts on CloseKind: it posts a result to the opener
 * or puts the store in its own place. The caller sets the opener, the message and, if needed, the
 * kind before the box closes.
 */
#include "scenes/CPopupNoti.h"

#include "core/CGlobalData.h"
#include "shop/CPopupStoreMain.h"

CPopupNoti* CPopupNoti::createScene() {
    return create();
}

bool CPopupNoti::init() {
    CloseKind = 0;
    return InitNotice(true);
}

void CPopupNoti::SetMessage(int id) {
    std::string text;
    if (id >= 2223 && id <= 2227)
        text = CBasicUtil::GetLangText(2222) + "\n" + CBasicUtil::GetLangText(id);
    else if (id == 1264)
        text =
            CBasicUtil::FillText(CBasicUtil::GetLangText(id), static_cast<long long>(G_Data()->PearlAmount));
    else
        text = CBasicUtil::GetLangText(id);
    ShowText(text);
}

void CPopupNoti::OpenStore(int storeTab) {
    engine::Node* opener = parent();
    if (opener == nullptr) return;
    // Set before the store is created, so the tab is in place however early the store reads it.
    G_Data()->StoreTab = storeTab;
    CPopupStoreMain* store = CPopupStoreMain::createScene();
    if (store == nullptr) return;
    store->SetBKColor(Dim());
    // The store receives the opener name and id this box was given, not the box itself as opener.
    store->SetCreate(OpenerName, OpenerId, CPopupStoreMain::kTag);
    opener->addChild(store, kPopupZ, CPopupStoreMain::kTag);
}

void CPopupNoti::CloseEndAction(engine::Node*) {
    // An empty name skips the store kinds too, not just the results.
    if (!OpenerName.empty()) {
        switch (CloseKind) {
            case 0:
                PostResult(1);
                break;
            case 1:
                OpenStore(2);
                break;
            case 2:
                OpenStore(0);
                break;
            case 3:
                OpenStore(1);
                break;
            case 4:
                PostResult(4);
                break;
            case 6:
                PostResult(2);
                break;
            case 8:
                OpenStore(3);
                break;
            case 9:
                OpenStore(7);
                break;
            default:
                break;
        }
    }
    // Removal comes last because OpenStore still needs parent() to attach the store.
    removeFromParent(true);
}
