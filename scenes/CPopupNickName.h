#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class TextField;
}  // namespace engine

// The nickname entry of a new account. OK sends the name (request 4, its network layer over this
// popup); when the request ends the popup closes and the title checks the nickname again, so a
// name the server refused brings the popup back.
class CPopupNickName : public CPopupFrame {
public:
    static constexpr int kTag = 10034;
    static constexpr const char* kLayout = "Popup/Nickname/Nickname_old.csb";
    static constexpr int kRefusedText = 1036;
    static constexpr int kNotiTag = 10027;
    // The longest name the server takes, in characters; the field takes no more.
    static constexpr int kMaxLength = 12;

    static CPopupNickName* createScene() { return create(); }
    static CPopupNickName* create() { return CreatePopup<CPopupNickName>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupNickName"; }

    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type);
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CallNetwork(int code);
    void Pop_Noti(int id);
    void ClosePopup(int kind) override;
    void CloseEndAction(engine::Node* node) override;

    // A name the popup sends: two to twelve characters, not "null", and nothing that would break
    // the record the name is written into or that the server refuses in a name (blanks, ",", "=",
    // "{", "}", "%", "<", ">", "&", quotes, control characters).
    static bool IsAcceptable(const std::string& name);

    const std::string& GetEnteredName() const { return EnteredName; }

private:
    engine::TextField* TFieldNickname = nullptr;
    engine::Button* BtnOk = nullptr;
    std::string EnteredName;
};
