#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class CheckBox;
class Sprite;
}  // namespace engine

// The lobby's options. The music, effects, vibration and notification switches act at once; the
// arrows step through the languages, reload the tables and put the new texts on the whole opener;
// logout unbinds the device (request 3) and sends the player back to the title's sign-in; the
// support button opens the support form. OK and the cross write the settings file, the back key
// closes without writing it (the switches stay as set for this run). The opener hears "1".
class CPopupGameOption : public CPopupFrame {
public:
    static constexpr int kTag = 10003;
    static constexpr const char* kLayout = "Popup/option/optionLayer.csb";
    static constexpr const char* kNotiName = "GameOptionNoti";
    static constexpr int kOpenerId = 40;
    static constexpr int kSupportTag = 10004;
    static constexpr const char* kEffectSound = "snd/s10.wav";
    // The languages the arrows step through, by language index: Korean, English, Japanese.
    static constexpr int kLanguageCount = 3;
    static constexpr int kLanguages[kLanguageCount] = {0, 1, 3};

    static CPopupGameOption* createScene() { return create(); }
    static CPopupGameOption* create() { return CreatePopup<CPopupGameOption>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGameOption"; }

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void GameOptionNotification(engine::Object* value) { NotiMessage(value); }
    void CallNetwork(int code);
    void CloseNetEnd() override;
    void ExeClose();
    void Pop_CS();
    void CloseEndAction(engine::Node* node) override;

    // The flag frame of a language index ("Popup/flag_1.png" for Korean).
    static std::string FlagFrame(int languageIdx);
    int GetLanguagePos() const { return LanguagePos; }

protected:
    void OnBackKey() override;
    void OnNotiCode(int code) override;

private:
    // Flips the option; the box ends up ticked exactly when the option is on (it flips itself
    // after this handler). Returns the option's new state.
    bool Toggle(engine::CheckBox* box, unsigned char& option);
    void StepLanguage(int step);

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnLogout = nullptr;
    engine::Button* BtnLogout0 = nullptr;
    engine::Button* BtnArrowL = nullptr;
    engine::Button* BtnArrowR = nullptr;
    engine::CheckBox* CBBGM = nullptr;
    engine::CheckBox* CBEff = nullptr;
    engine::CheckBox* CBVib = nullptr;
    engine::CheckBox* CBPush = nullptr;
    engine::Sprite* SprFlag = nullptr;
    int LanguagePos = 0;
};
