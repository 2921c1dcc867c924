#pragma once

#include "social/CExchangePopup.h"

// The credit exchange: an amount of credits in steps of 10,000 and a reply address, filed as a
// support request (request 96) that takes the credits.
class CPopupCreditShop : public CExchangePopup {
public:
    static constexpr int kTag = 10075;
    static constexpr const char* kLayout = "Popup/Inven/CrStoreLayer.csb";
    static constexpr const char* kNotiName = "PopupCreditShopNoti";
    static constexpr int kCredits = 4000;  // held x 100

    static CPopupCreditShop* createScene() { return create(); }
    static CPopupCreditShop* create() { return CreatePopup<CPopupCreditShop>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupCreditShop"; }

    // The credits held (item 4000 / 100).
    static int HeldCredits();

protected:
    int Held() const override { return HeldCredits(); }
};
