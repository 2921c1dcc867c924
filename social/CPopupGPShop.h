#pragma once

#include <string>

#include "core/CEncryption.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Label;
class TextField;
enum class TextFieldEvent : int;
}  // namespace engine

// The GP exchange: an amount of GP in steps of 10,000 and a reply address, sent as a support
// request (request 97) that takes the GP and logs the use; the logs of GP earned and used open from
// it. Only the inventory's Pop_GPShop would open it, and nothing calls that.
class CPopupGPShop : public CShopPopup {
public:
    static constexpr int kTag = 72;
    static constexpr const char* kLayout = "Popup/Inven/GPStoreLayer.csb";
    static constexpr const char* kNotiName = "PopupGPShopNoti";
    static constexpr int kOpenerId = 72;
    static constexpr int kBoxOpenerId = 69;
    static constexpr int kGp = 4001;
    static constexpr int kStep = 10000;
    static constexpr std::size_t kEmailLimit = 100;
    // The address field's hint, also the message of an exchange without an address.
    static constexpr int kNoEmailText = 1032;

    static CPopupGPShop* createScene() { return create(); }
    static CPopupGPShop* create() { return CreatePopup<CPopupGPShop>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGPShop"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type);
    void CloseEndAction(engine::Node* node) override;
    // "PopupGPShopNoti": "1" frees it; "50" after request 97 leaves its message on the opener and
    // closes it.
    void OnNotiCode(int code) override;

    void UpdateScore();
    void CallNetwork(int code);
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kBoxOpenerId); }
    // A message box on the opener, which stays after the exchange has gone.
    void Pop_Noti2(int textId);
    void Pop_GPGetList();
    void Pop_GPUseList();
    // Nothing calls it.
    void Pop_StoreQuestion();

    int GetAmount() const;
    int GetValue() const;
    const std::string& GetTypedEmail() const { return TypedEmail; }
    engine::Button* GetButton(const std::string& name) const;
    engine::TextField* GetEmailField() const { return FieldEmail; }
    engine::Label* GetEmailLabel() const { return LabelEmail; }

private:
    void Exchange();
    void SetAmounts(int amount, int value);

    engine::Button* BtnGpchange = nullptr;
    engine::Button* BtnUp = nullptr;
    engine::Button* BtnDown = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnGPget = nullptr;
    engine::Button* BtnGPuse = nullptr;
    engine::TextField* FieldEmail = nullptr;
    engine::Label* LabelEmail = nullptr;
    engine::Label* LabelCredit = nullptr;
    engine::Label* LabelAmount = nullptr;
    engine::Label* LabelValue = nullptr;
    std::string TypedEmail;
    _ENUMBER Amount;
    _ENUMBER Value;
};
