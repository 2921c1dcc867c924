#pragma once

#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Label;
class TextField;
enum class TextFieldEvent : int;
}  // namespace engine

// What the GP and the credit exchanges share: an amount in steps of 10,000 within what is held
// (and the value beside it, both scrambled), the arrows, a reply address typed and checked (never
// the label's hint), the refusals, the support request that takes the amount, and its message left
// on the opener as the exchange closes.
class CExchangePopup : public CShopPopup {
public:
    static constexpr int kBoxOpenerId = 69;
    static constexpr int kStep = 10000;
    static constexpr std::size_t kEmailLimit = 100;
    // The address field's hint, also the message of an exchange without an address.
    static constexpr int kNoEmailText = 1032;

    const char* typeName() const override { return "CExchangePopup"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type);
    void CloseEndAction(engine::Node* node) override;
    // On the exchange's own channel: "1" frees it; "50" after its request leaves its message on
    // the opener and closes it.
    void OnNotiCode(int code) override;

    // What is held; the two amounts too where a touch shows them at once.
    void UpdateScore();
    void CallNetwork(int code);
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kBoxOpenerId); }
    // A message box on the opener, which stays after the exchange has gone.
    void Pop_Noti2(int textId) { Pop_NotiOnOpener(textId, kBoxOpenerId); }

    int GetAmount() const;
    int GetValue() const;
    const std::string& GetTypedEmail() const { return TypedEmail; }
    engine::Button* GetButton(const std::string& name) const;
    engine::TextField* GetEmailField() const { return FieldEmail; }
    engine::Label* GetEmailLabel() const { return LabelEmail; }

protected:
    // What one exchange is.
    struct Form {
        const char* layout = "";
        bool playTimeline = false;
        const char* notiName = "";
        const char* exchangeButton = "";  // the button that sends the request
        int tooFewText = 0;               // the refusal of an amount under one step
        const char* content = "";         // after the amount in the request's content
        int request = 0;
        int requestOpenerId = 0;
        bool hintWhileTyping = false;  // the empty field shows the hint while the player types
        bool amountsAtOnce = false;    // a touch shows the amounts at once, not at the next tick
    };

    // The layout, the shared buttons and labels, the starting amounts, the channel, the tick and
    // the bounce in.
    bool InitExchange(const Form& form);
    // A button of the exchange's own, wired and found by GetButton.
    engine::Button* AddButton(const char* name);
    // What the exchange is counted in, as the amounts count it.
    virtual int Held() const = 0;
    // A touch on one of the exchange's own buttons.
    virtual void OnButton(engine::RefCounted* sender) { (void)sender; }

private:
    void Exchange();
    void SetAmounts(int amount, int value);
    void ShowAmounts();

    std::vector<engine::Button*> Buttons;  // the shared ones and the exchange's own, for GetButton
    engine::Button* BtnExchange = nullptr;
    engine::Button* BtnUp = nullptr;
    engine::Button* BtnDown = nullptr;
    engine::Button* BtnExit = nullptr;
    Form Kind;
    engine::TextField* FieldEmail = nullptr;
    engine::Label* LabelEmail = nullptr;
    std::string TypedEmail;
    engine::Label* LabelCredit = nullptr;
    engine::Label* LabelAmount = nullptr;
    engine::Label* LabelValue = nullptr;
    _ENUMBER Amount;
    _ENUMBER Value;
};
