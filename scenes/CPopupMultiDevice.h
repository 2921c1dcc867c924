#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The account is in use on another device: its nickname and account number; OK ends the
// application, and nothing else closes it.
class CPopupMultiDevice : public CPopupFrame {
public:
    static constexpr int kTag = 10041;
    static constexpr const char* kLayout = "Popup/2device/2device.csb";

    static CPopupMultiDevice* createScene() { return create(); }
    static CPopupMultiDevice* create() { return CreatePopup<CPopupMultiDevice>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupMultiDevice"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;

private:
    engine::Button* BtnOk = nullptr;
};
