#pragma once

#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// What a screen of the lobby opens until the screen itself is built: its layout with its title
// and a close cross. The cross and the back key close it, and the opener hears the result (1
// unless the screen says otherwise).
class CStandInPopup : public CPopupFrame {
public:
    const char* typeName() const override { return "CStandInPopup"; }

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

protected:
    // The frame on the layout and its base panel, the cross wired, then the bounce in.
    bool InitStandIn(const std::string& layout, const std::string& baseName = "Image_base");
    // What the screen settles as it closes, before the result goes out.
    virtual void OnClose() {}
    virtual int Result() const { return 1; }

    engine::Button* BtnExit = nullptr;
};
