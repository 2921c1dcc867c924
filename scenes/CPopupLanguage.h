#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The language popup of the first run, over the logo. For now it holds only its title and an OK:
// OK writes the settings file and goes on to the title scene. It has no back key and posts
// nothing to its opener.
class CPopupLanguage : public CPopupFrame {
public:
    static constexpr int kTag = 10039;
    static constexpr const char* kLayout = "Popup/Language/LanguageLayer.csb";

    static CPopupLanguage* createScene() { return CreatePopup<CPopupLanguage>(); }
    bool init() override;
    const char* typeName() const override { return "CPopupLanguage"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Button* BtnOk = nullptr;
};
