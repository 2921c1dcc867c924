#pragma once

#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
}

// The course result after the fifth hole's request 105: the course's name and play type, the last
// hole's reward and the course's gold (coins and seagulls). Five seconds after it has popped in it
// claims the run's box ("Bar" and the course's letter, request 21) and opens the bonus wheel over
// itself; the wheel's close may offer the double-up (which ends in the lobby by itself); otherwise,
// or declined, "Btn_ok" shows, confirms the result (request 119) and leads to the lobby. It never
// closes by itself and the back key does nothing.
class CPopupGolfResultTwo : public CRunEndPopup {
public:
    static constexpr int kTag = 10086;
    static constexpr const char* kLayout = "GamePlay/Golf/ClearLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfResultTwoNoti";
    static constexpr int kOpenerId = 78;
    static constexpr float kBoxClaimDelay = 5.0f;
    static constexpr int kBoxRequest = 21;
    static constexpr int kConfirmRequest = 119;
    static constexpr const char* kBoxPrefix = "Bar";
    static constexpr int kCourseNameText = 2104;

    static CPopupGolfResultTwo* createScene() { return create(); }
    static CPopupGolfResultTwo* create() { return CreatePopup<CPopupGolfResultTwo>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGolfResultTwo"; }
    // The box claim in five seconds; the popup stays busy.
    void boingEndAction(engine::Node* node) override;
    void ClaimBox();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;
    void PopupGolfResultTwoNotification(engine::Object* value) { NotiMessage(value); }

    void Pop_ClearRoulette();
    void Pop_HiLowQuestion();
    void Pop_HiLow();

    engine::Button* GetOkButton() const { return BtnOk; }

private:
    void ShowOk();

    engine::Button* BtnOk = nullptr;
};
