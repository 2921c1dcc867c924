#pragma once

#include <string>

#include "core/ServerRecords.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The mailbox of the lobby's mail button: the mails of the last seven days from the server, each a
// gift to take (request 11) or a text to read (the mail view); take all (request 12) credits every
// gift and shows what came in. It loads its list (request 10) when it has popped in.
class CPopupPost : public CShopPopup {
public:
    static constexpr int kTag = 10014;
    static constexpr const char* kLayout = "Popup/post/PostLayer.csb";
    static constexpr const char* kNotiName = "PopupPostNoti";
    static constexpr int kOpenerId = 17;
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 73;
    static constexpr float kMinHeight = 230;
    static constexpr float kWidth = 500;
    static constexpr int kRowTag = 3000;

    // The four-digit code a mail's text begins with, and the text after it.
    static int MailCode(const tagMESSAGE& mail);
    static std::string MailBody(const tagMESSAGE& mail);
    // What a row shows of a mail: its title and its body.
    static void MailTexts(const tagMESSAGE& mail, std::string& title, std::string& body);
    // Days before the mail expires, at the game clock's now (0 shown as 1).
    static int DaysLeft(const tagMESSAGE& mail, std::int64_t nowMs);

    static CPopupPost* createScene() { return create(); }
    static CPopupPost* create() { return CreatePopup<CPopupPost>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupPost"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupPostNoti": "1" (a job or a child is over) rebuilds the list and frees the mailbox.
    void OnNotiCode(int code) override;
    // The end of request 12: what came in.
    void CloseNetEnd() override;

    void SetScroll();
    void Pop_PostView();
    void CallNetwork(int code);

    engine::Button* GetTakeAllButton() const { return BtnOk0; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    void Close();

    engine::Button* BtnExit = nullptr;
    engine::Button* BtnOk0 = nullptr;
};
