#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The close of a finished tutorial chapter (CGlobalData::TutoKind): OK ends the chapter and posts "1"
// to the opener. The back key does nothing.
class CPopupTutoResult : public CPopupFrame {
public:
    static constexpr int kTag = 10032;
    static constexpr const char* kNotiName = "TutoResultNoti";
    static constexpr int kOpenerId = 38;

    static CPopupTutoResult* createScene() { return create(); }
    static CPopupTutoResult* create() { return CreatePopup<CPopupTutoResult>(); }

    // The chapter's completion: chapters 1 and 2 have pages of their own.
    static std::string Layout(int chapter);

    bool init() override;
    const char* typeName() const override { return "CPopupTutoResult"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // The end of request 38 (nothing starts it): the completion closes.
    void CloseNetEnd() override;
    void CallNetwork(int code);

    engine::Button* GetOkButton() const { return BtnOk; }

private:
    engine::Button* BtnOk = nullptr;
};
