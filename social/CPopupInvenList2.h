#pragma once

#include <cstdint>
#include <string>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The referral statement: for each tier the players referred, the cash and gifts they brought, the
// player's share and its percentage, the totals, and the credits used and left (request 95 on
// opening); "Btn_Change" opens the credit exchange.
class CPopupInvenList2 : public CShopPopup {
public:
    static constexpr int kTag = 10049;
    static constexpr const char* kLayout = "Popup/Inven/InLayer2.csb";
    static constexpr const char* kNotiName = "InvenListNoti2";
    static constexpr int kOpenerId = 6;
    static constexpr int kCredits = 4000;

    static CPopupInvenList2* createScene() { return create(); }
    static CPopupInvenList2* create() { return CreatePopup<CPopupInvenList2>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupInvenList2"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "InvenListNoti2": "1" and "50" free it.
    void OnNotiCode(int code) override;

    void CallNetwork(int code);
    void Pop_CreditShop();
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }
    void SetScroll(int) {}
    void SetButton(int) {}

    // share x 100 / base followed by "%", "0%" when the base is below 1; the figures are x 100.
    static std::string Percent(std::int64_t share, std::int64_t base);

    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetChangeButton() const { return BtnChange; }

private:
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnChange = nullptr;
};
