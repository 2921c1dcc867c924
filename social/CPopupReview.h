#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The review prompt the lobby offers after more than five plays: agreeing mails the player ten
// pearls (request 86) and opens the game's store page; declining starts the count again.
class CPopupReview : public CPopupFrame {
public:
    static constexpr int kTag = 10062;
    static constexpr const char* kLayout = "Popup/Review/ReviewLayer.csb";
    static constexpr const char* kNotiName = "PopupReviewNoti";
    static constexpr int kOpenerId = 56;

    static CPopupReview* createScene() { return create(); }
    static CPopupReview* create() { return CreatePopup<CPopupReview>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupReview"; }
    void update(float) override {}
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupReviewNoti": "0" pauses, "1" frees it, "50" (the reward mailed) opens the store page
    // and closes it.
    void OnNotiCode(int code) override;
    // Nothing calls it.
    void CloseNetEnd() override {}
    void CallNetwork(int code);

    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetCancelButton() const { return BtnCancle; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    void Decline();

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancle = nullptr;
    engine::Button* BtnExit = nullptr;
};
