#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The confirmation of leaving the tutorial, over its question: OK saves the tutorial as left
// (request 39) and answers 99, so that the question closes too; "Btn_skip" and any key answer 1,
// back to the question.
class CPopupTutoExit : public CPopupFrame {
public:
    static constexpr int kTag = 10066;
    static constexpr const char* kNotiName = "TutoExitNoti";
    static constexpr int kOpenerId = 38;

    static CPopupTutoExit* createScene() { return create(); }
    static CPopupTutoExit* create() { return CreatePopup<CPopupTutoExit>(); }

    // The chapter's confirmation (no pages of their own for chapters 1 and 2 here).
    static std::string Layout(int chapter);

    bool init() override;
    const char* typeName() const override { return "CPopupTutoExit"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;
    void CloseEndAction(engine::Node* node) override;
    // "TutoExitNoti": "1" clears busy; "50" after request 39 leaves the tutorial.
    void OnNotiCode(int code) override;
    void CallNetwork(int code);

    // Closes and answers the result.
    void Close(int result);
    int GetResult() const { return Result; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetSkipButton() const { return BtnSkip; }

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnSkip = nullptr;
    int Result = 1;
};
