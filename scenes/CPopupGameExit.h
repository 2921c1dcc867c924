#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

class CGlobalData;

// Quit the game? OK ends the application, scheduling the local reminders first while push
// messages are on (the shrimp bait full again, each running trap done); cancel, the cross and the
// back key go back to the opener (its ClosePopup).
class CPopupGameExit : public CPopupFrame {
public:
    static constexpr int kTag = 10000;
    static constexpr const char* kLayout = "Popup/game_over/gameoverLayer.csb";
    // One shrimp bait refills every 360 s.
    static constexpr long kShrimpRefillSeconds = 360;

    static CPopupGameExit* createScene() { return create(); }
    static CPopupGameExit* create() { return CreatePopup<CPopupGameExit>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGameExit"; }

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    // The reminders of the state: the shrimp bait (alarm 0) when some is missing, and each open,
    // running trap slot (alarm slot + 1).
    static void SetReminders(CGlobalData& data);

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
};
