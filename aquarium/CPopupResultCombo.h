#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// A combo catch of a multi-catch grid (CGlobalData::CatchFish): its layout plays once, the result
// layer of the catch plays over it at the end of the bounce, and its cross (or the back key, once
// it has bounced in) closes it with "2".
class CPopupResultCombo : public CPopupFrame {
public:
    static constexpr int kTag = 10074;
    static constexpr const char* kLayout = "GamePlay/BGbb/ComboReLayer.csb";
    static constexpr const char* kNotiName = "PopupResultComboNoti";
    static constexpr int kOpenerId = 53;

    static CPopupResultCombo* createScene() { return create(); }
    static CPopupResultCombo* create() { return CreatePopup<CPopupResultCombo>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultCombo"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupResultComboNoti": "1" frees it; "50" frees it (after request 69 the face hides).
    void ComboNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;

    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Node* GetResultLayer() const { return ResultLayer; }

private:
    engine::Button* BtnExit = nullptr;
    engine::Node* ResultLayer = nullptr;  // held by the popup
    int Result = 2;
};
