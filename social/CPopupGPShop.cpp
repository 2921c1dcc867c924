/*
 * Configures the shared exchange popup for GP: init passes the layout, texts and request number to
 * InitExchange, and Held supplies the amount the player owns. Two extra buttons, told apart by
 * pointer in OnButton, open the logs of GP earned and used as child popups.
 */
#include "social/CPopupGPShop.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "shop/CPopupStoreQuestion.h"
#include "social/CPopupGPGetList.h"
#include "social/CPopupGPUseList.h"

bool CPopupGPShop::init() {
    if (!InitExchange({.layout = kLayout, .playTimeline = true, .notiName = kNotiName,
                       .exchangeButton = "Btn_Gpchange", .tooFewText = 2040, .content = " GP Change!",
                       .request = 97, .requestOpenerId = kOpenerId, .hintWhileTyping = true,
                       .amountsAtOnce = true}))
        return false;
    // Reached only after InitExchange has succeeded; on failure both pointers stay null.
    BtnGPget = AddButton("Btn_GPget");
    BtnGPuse = AddButton("Btn_GPuse");
    return true;
}

int CPopupGPShop::Held() const {
    return G_Data()->GetHoldItem(kGp);
}

void CPopupGPShop::OnButton(engine::RefCounted* sender) {
    if (sender == BtnGPget)
        Pop_GPGetList();
    else if (sender == BtnGPuse)
        Pop_GPUseList();
}

void CPopupGPShop::Pop_GPGetList() {
    OpenChild<CPopupGPGetList>(kNotiName, kOpenerId, CPopupGPGetList::kTag);
}

void CPopupGPShop::Pop_GPUseList() {
    OpenChild<CPopupGPUseList>(kNotiName, kOpenerId, CPopupGPUseList::kTag);
}

void CPopupGPShop::Pop_StoreQuestion() {
    OpenChild<CPopupStoreQuestion>(kNotiName, kOpenerId, CPopupStoreQuestion::kTag);
}
