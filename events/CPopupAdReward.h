#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The rewarded-video ladder of the lobby's ad button: up to seven steps a day, each a reward for
// one video watched to its end. The step to watch now is the one button that acts; a video watched
// through runs request 67, and the prize display shows what it credited. Closing it tells the lobby
// "3", which lights its ad button again unless the day's seven are taken.
class CPopupAdReward : public CShopPopup {
public:
    static constexpr int kTag = 10053;
    static constexpr const char* kLayout = "Popup/Adpopup/AdLayer.csb";
    static constexpr const char* kNotiName = "PopupAdRewardNoti";
    static constexpr int kOpenerId = 45;
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 77;
    static constexpr float kMinHeight = 260;
    static constexpr float kWidth = 512;
    static constexpr int kSteps = 7;

    // The looks of a step's button.
    enum ButtonState { kReceived = 0, kLocked = 1, kCurrent = 2 };

    static CPopupAdReward* createScene() { return create(); }
    static CPopupAdReward* create() { return CreatePopup<CPopupAdReward>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupAdReward"; }
    void boingEndAction(engine::Node* node) override;
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupAdRewardNoti": "1" (the prize display closed, or a job ended without its report)
    // rebuilds the ladder and frees it.
    void OnNotiCode(int code) override;
    // The end of request 67: the reward shown.
    void CloseNetEnd() override;

    void SetScroll();
    void SetButton(int row, int state);
    void Pop_Result();
    void Pop_AdIntro();
    void CallNetwork(int code);

    int IsVideoPending() const { return VideoPending; }
    engine::Button* GetExitButton() const { return BtnExit; }
    // The button of a ladder row, or null.
    engine::Button* GetStepButton(int row) const { return GetGridButton(row); }

private:
    engine::Button* BtnExit = nullptr;
    int VideoPending = 0;
};
