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

// The credit exchange: an amount of credits in steps of 10,000 and a reply address, filed as a
// support request (request 96) that takes the credits.
class CPopupCreditShop : public CShopPopup {
public:
    static constexpr int kTag = 10075;
    static constexpr const char* kLayout = "Popup/Inven/CrStoreLayer.csb";
    static constexpr const char* kNotiName = "PopupCreditShopNoti";
    static constexpr int kBoxOpenerId = 69;
    static constexpr int kCredits = 4000;  // held x 100
    static constexpr int kStep = 10000;
    static constexpr std::size_t kEmailLimit = 100;
    static constexpr int kNoEmailText = 1032;

    static CPopupCreditShop* createScene() { return create(); }
    static CPopupCreditShop* create() { return CreatePopup<CPopupCreditShop>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupCreditShop"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type);
    void CloseEndAction(engine::Node* node) override;
    // "PopupCreditShopNoti": "1" frees it; "50" after request 96 leaves its message on the
    // statement and closes it.
    void OnNotiCode(int code) override;

    void UpdateScore();
    void CallNetwork(int code);
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kBoxOpenerId); }
    void Pop_Noti2(int textId) { Pop_NotiOnOpener(textId, kBoxOpenerId); }

    // The credits held (item 4000 / 100).
    static int HeldCredits();
    int GetAmount() const;
    int GetValue() const;
    engine::Button* GetButton(const std::string& name) const;
    engine::TextField* GetEmailField() const { return FieldEmail; }

private:
    void Exchange();
    void SetAmounts(int amount, int value);

    engine::Button* BtnMoney = nullptr;
    engine::Button* BtnUp = nullptr;
    engine::Button* BtnDown = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::TextField* FieldEmail = nullptr;
    engine::Label* LabelEmail = nullptr;
    engine::Label* LabelCredit = nullptr;
    engine::Label* LabelAmount = nullptr;
    engine::Label* LabelValue = nullptr;
    std::string TypedEmail;
    _ENUMBER Amount;
    _ENUMBER Value;
};
