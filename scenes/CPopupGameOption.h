#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The lobby's options. For now its layout and its closing: OK, the cross and the back key (unless
// it is still bouncing in) close it, and the opener hears "1".
class CPopupGameOption : public CPopupFrame {
public:
    static constexpr int kTag = 10003;
    static constexpr const char* kLayout = "Popup/option/optionLayer.csb";

    static CPopupGameOption* createScene() { return create(); }
    static CPopupGameOption* create() { return CreatePopup<CPopupGameOption>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGameOption"; }

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
};
