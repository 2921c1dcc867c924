#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The list of what the last reward request credited (CGlobalData::QuestRewardList), in crediting
// order: each item's icon, count, name and explanation. The quest list opens it after claims, the
// mailbox after taking all mail; either button closes it and posts "1".
class CPopupQuestResult : public CShopPopup {
public:
    static constexpr int kTag = 10016;
    static constexpr const char* kLayout = "Popup/Result/ResultLayer.csb";
    static constexpr const char* kNotiName = "PopupQuestResultNoti";
    static constexpr int kOpenerId = 30;
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 77;
    static constexpr float kMinHeight = 210;
    static constexpr float kWidth = 430;

    static CPopupQuestResult* createScene() { return create(); }
    static CPopupQuestResult* create() { return CreatePopup<CPopupQuestResult>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupQuestResult"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    void SetScroll();
    void CallNetwork(int code);

    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
};
