#pragma once

#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
}

// The offer of the double-up: yes answers "70", no "71", at once and without a shrink. Nothing
// reacts before its opening animation has ended; the back key does nothing.
class CPopupClearLHQuestion : public CRunEndPopup {
public:
    static constexpr int kTag = 10111;
    static constexpr const char* kLayout = "GamePlay/Double/DoUPNode.csb";
    static constexpr const char* kNotiName = "PopupClearLHQuestionNoti";
    static constexpr int kYes = 70;
    static constexpr int kNo = 71;

    static CPopupClearLHQuestion* createScene() { return create(); }
    static CPopupClearLHQuestion* create() { return CreatePopup<CPopupClearLHQuestion>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupClearLHQuestion"; }

    void CSBEndAction();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void PopupClearLHQuestionNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;
    // Posts the answer to the opener and goes.
    void CloseEndAction(engine::Node* node) override;

    engine::Button* GetYesButton() const { return BtnOk; }
    engine::Button* GetNoButton() const { return BtnCancel; }

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    int Answer = 0;
};
