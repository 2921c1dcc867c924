#include "social/CPopupCreditShop.h"

#include "core/CGlobalData.h"

int CPopupCreditShop::HeldCredits() {
    return G_Data()->GetHoldItem(kCredits) / 100;
}

bool CPopupCreditShop::init() {
    // The amounts show at the next tick, and the field keeps no hint of its own.
    return InitExchange({.layout = kLayout, .notiName = kNotiName, .exchangeButton = "Btn_money",
                         .tooFewText = 2011, .content = " Credit Change!", .request = 96,
                         .requestOpenerId = kBoxOpenerId});
}
