#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// One text-only mail of the mailbox (CGlobalData::MailIndex of MailRecent): its text; OK closes it,
// Delete answers the mail (request 14) and closes it. Closing posts "1" to the mailbox.
class CPopupPostView : public CShopPopup {
public:
    static constexpr int kTag = 10047;
    static constexpr const char* kLayout = "Popup/post/Message.csb";
    static constexpr const char* kNotiName = "PopupPostViewNoti";
    static constexpr int kOpenerId = 42;

    static CPopupPostView* createScene() { return create(); }
    static CPopupPostView* create() { return CreatePopup<CPopupPostView>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupPostView"; }
    void update(float dt) override { (void)dt; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // The end of request 14: the view closes.
    void CloseNetEnd() override;
    void CallNetwork(int code);
    void Pop_Noti(int textId) { CShopPopup::Pop_Noti(textId, 0, kOpenerId); }

    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetDeleteButton() const { return BtnDel; }
    engine::Label* GetText() const { return LabelCs; }

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnDel = nullptr;
    engine::Label* LabelCs = nullptr;
};
