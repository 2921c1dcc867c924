#pragma once

#include "social/CExchangePopup.h"

// The GP exchange: an amount of GP in steps of 10,000 and a reply address, sent as a support
// request (request 97) that takes the GP and logs the use; the logs of GP earned and used open from
// it. Only the inventory's Pop_GPShop would open it, and nothing calls that.
class CPopupGPShop : public CExchangePopup {
public:
    static constexpr int kTag = 72;
    static constexpr const char* kLayout = "Popup/Inven/GPStoreLayer.csb";
    static constexpr const char* kNotiName = "PopupGPShopNoti";
    static constexpr int kOpenerId = 72;
    static constexpr int kGp = 4001;

    static CPopupGPShop* createScene() { return create(); }
    static CPopupGPShop* create() { return CreatePopup<CPopupGPShop>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGPShop"; }

    void Pop_GPGetList();
    void Pop_GPUseList();
    // Nothing calls it.
    void Pop_StoreQuestion();

protected:
    int Held() const override;
    void OnButton(engine::RefCounted* sender) override;

private:
    engine::Button* BtnGPget = nullptr;
    engine::Button* BtnGPuse = nullptr;
};
