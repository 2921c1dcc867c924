#pragma once

#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// What a screen of the lobby opens until the screen itself is built: its layout with its title
// and a close cross. The cross and the back key close it, and the opener hears the result (1
// unless the screen says otherwise). A play mode's entry also has a play button ("Btn_go") that
// goes straight into the mode's scene.
class CStandInPopup : public CPopupFrame {
public:
    const char* typeName() const override { return "CStandInPopup"; }

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

protected:
    // The frame on the layout and its base panel, the cross wired, then the bounce in.
    bool InitStandIn(const std::string& layout, const std::string& baseName = "Image_base");
    // A play mode's entry: the frame as above and "Btn_go" into the game state's scene.
    bool InitPlayStandIn(const std::string& layout, int playState);
    // What the screen settles as it closes, before the result goes out.
    virtual void OnClose() {}
    virtual int Result() const { return 1; }

    engine::Button* BtnExit = nullptr;
    engine::Button* BtnGo = nullptr;
    int PlayState = -1;
};
