#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class CheckBox;
}  // namespace engine

// The language popup of the first run, over the logo: the player picks Korean, English or Japanese
// (the popup takes the new texts at once) and ticks the consents to the terms of service and the
// privacy policy, whose pages its two buttons open. OK shows only while both consents are ticked;
// it loads the language's tables, writes the settings file and goes on to the title scene. It has
// no back key and posts nothing to its opener.
class CPopupLanguage : public CPopupFrame {
public:
    static constexpr int kTag = 10039;
    static constexpr const char* kLayout = "Popup/Language/LanguageLayer.csb";
    // The language check boxes by language index; 2 and 4 have none.
    static constexpr int kSlots = 5;
    static constexpr const char* kSlotNames[kSlots] = {"CB_Kor", "CB_En", nullptr, "CB_Jp", nullptr};

    static CPopupLanguage* createScene() { return CreatePopup<CPopupLanguage>(); }
    bool init() override;
    const char* typeName() const override { return "CPopupLanguage"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    // Both consents ticked.
    bool Agreed() const;

private:
    // The touched box flips itself after the handler: every box is set to the opposite of what it
    // must show then.
    void ChooseLanguage(int languageIdx, engine::RefCounted* touched);

    engine::Button* BtnOk = nullptr;
    engine::CheckBox* LanguageBoxes[kSlots] = {};
    engine::CheckBox* CBSer = nullptr;
    engine::CheckBox* CBPrivate = nullptr;
    engine::Button* BtnDetail1 = nullptr;
    engine::Button* BtnDetail2 = nullptr;
};
