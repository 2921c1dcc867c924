#pragma once

#include "aquarium/CCatchGridPopup.h"

// Every catch of a run at once (CGlobalData::ResultFish) on the grid of CCatchGridPopup; a run
// with a jackpot code plays its fanfare, and the jackpot catches are shown one by one first.
// Closing posts "3".
class CPopupResultSpecial : public CCatchGridPopup {
public:
    static constexpr int kTag = 10063;
    static constexpr const char* kLayout = "GamePlay/Result/popupALLSF.csb";
    static constexpr const char* kNotiName = "PopupResultSpecial";
    static constexpr int kOpenerId = 63;
    static constexpr const char* kFanfare = "snd/s19.wav";

    CPopupResultSpecial() : CCatchGridPopup({kNotiName, kOpenerId, 3, false, true}) {}
    static CPopupResultSpecial* createScene() { return create(); }
    static CPopupResultSpecial* create() { return CreatePopup<CPopupResultSpecial>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultSpecial"; }
    // The bounce's end leaves it busy: a child or a request frees it.
    void boingEndAction(engine::Node*) override {}
    // "PopupResultSpecial".
    void ResultSpecialNotification(engine::Object* value) { NotiMessage(value); }

protected:
    void TutorialTouch(engine::RefCounted* sender) override;
};
