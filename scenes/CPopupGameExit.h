#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// Quit the game? OK ends the application; cancel, the cross and the back key go back to the
// opener (its ClosePopup).
class CPopupGameExit : public CPopupFrame {
public:
    static constexpr int kTag = 10000;
    static constexpr const char* kLayout = "Popup/game_over/gameoverLayer.csb";

    static CPopupGameExit* createScene() { return create(); }
    static CPopupGameExit* create() { return CreatePopup<CPopupGameExit>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGameExit"; }

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
};
