#pragma once

#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
}

// A lost round of the double-up: the stake lost. As soon as it has popped in the run's gold is
// taken back (request 120, before the player can act); its OK then goes to the lobby. The back key
// does nothing.
class CPopupClearLHLose : public CRunEndPopup {
public:
    static constexpr int kTag = 10113;
    static constexpr const char* kLayout = "GamePlay/Double/LoseLayer.csb";
    static constexpr const char* kNotiName = "PopupClearLHLoseNoti";
    static constexpr int kOpenerId = 109;
    static constexpr int kLoseRequest = 120;

    static CPopupClearLHLose* createScene() { return create(); }
    static CPopupClearLHLose* create() { return CreatePopup<CPopupClearLHLose>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupClearLHLose"; }

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void PopupClearLHLoseNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;

    engine::Button* GetOkButton() const { return BtnOk; }

private:
    engine::Button* BtnOk = nullptr;
    bool Leaving = false;
};
