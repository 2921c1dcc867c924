#pragma once

#include <string>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class CheckBox;
class Label;
class TextField;
enum class TextFieldEvent : int;
}  // namespace engine

// The support form of the lobby's support button and of the options: a category, a reply address
// and the message, sent to the game server (request 17). A sent message closes the form, leaving
// its message on the opener; a missing address or message is refused over the form.
class CPopupCS : public CShopPopup {
public:
    static constexpr int kTag = 10004;
    static constexpr const char* kLayout = "Popup/QnA/QnALayer.csb";
    static constexpr const char* kNotiName = "CSNoti";
    static constexpr int kOpenerId = 20;
    static constexpr int kBoxOpenerId = 21;
    // What the server keeps of a message and of an address, in bytes: a longer message is cut
    // there, a longer address is refused like a malformed one.
    static constexpr std::size_t kContentLimit = 3000;
    static constexpr std::size_t kEmailLimit = 100;
    // The texts of the refusals and of the empty fields.
    static constexpr int kBadEmailText = 1270;
    static constexpr int kNoEmailText = 1032;
    static constexpr int kNoContentText = 1917;
    static constexpr int kSentText = 1146;

    // The category box of "Cash", "Bug" and "Etc".
    enum Category { kCash = 0, kBug = 1, kEtc = 2 };

    // A reply address the form sends: within the limit, with an "@" and a ".".
    static bool IsEmail(const std::string& text);
    // The text cut to at most `limit` bytes at a whole character.
    static std::string Cut(const std::string& text, std::size_t limit);

    static CPopupCS* createScene() { return create(); }
    static CPopupCS* create() { return CreatePopup<CPopupCS>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupCS"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type);
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "CSNoti": "0" pauses, "1" frees it.
    void OnNotiCode(int code) override;
    // The end of request 17: 0 sent.
    void ClosePopup(int flag) override;

    void CloseBoing(int code);
    void CallNetwork(int code);
    // The message box on the opener (it stays after the form has gone).
    void Pop_Noti(int textId);
    // The message box over the form.
    void Pop_Noti2(int textId);

    const std::string& GetTypedEmail() const { return TypedEmail; }
    const std::string& GetTypedContent() const { return TypedContent; }
    int GetCloseCode() const { return CloseCode; }
    engine::Button* GetSendButton() const { return BtnSend; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::CheckBox* GetCategoryBox(int category) const {
        return category >= 0 && category < 3 ? Boxes[category] : nullptr;
    }
    engine::TextField* GetEmailField() const { return FieldEmail; }
    engine::TextField* GetContentField() const { return FieldContent; }
    engine::Label* GetEmailLabel() const { return LabelEmail; }
    engine::Label* GetContentLabel() const { return LabelContent; }

private:
    // The category of a touched box.
    void Select(int category);
    void Send();
    void ShowContent(const std::string& text);

    engine::Button* BtnSend = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::CheckBox* Boxes[3] = {};
    engine::TextField* FieldEmail = nullptr;
    engine::TextField* FieldContent = nullptr;
    engine::Label* LabelNick = nullptr;
    engine::Label* LabelEmail = nullptr;
    engine::Label* LabelContent = nullptr;
    std::string TypedEmail;
    std::string TypedContent;
    int CloseCode = 1;
};
