#pragma once

#include "aquarium/CCatchGridPopup.h"

// The catch of a fish-net run (CGlobalData::ResultFish) on the grid of CCatchGridPopup, built once
// it has bounced in; its jackpot catches are shown one by one first (a combo catch, code 9055 while
// ComboOn is 1, on CPopupResultCombo). Closing clears ComboOn and posts "2".
class CPopupResultFishnet : public CCatchGridPopup {
public:
    static constexpr int kTag = 10049;
    static constexpr const char* kLayout = "GamePlay/Result/popupALL.csb";
    static constexpr const char* kNotiName = "PopupResultFishnet";
    static constexpr int kOpenerId = 49;
    static constexpr int kTutoTile = 6;

    CPopupResultFishnet() : CCatchGridPopup({kNotiName, kOpenerId, 2, true, false}) {}
    static CPopupResultFishnet* createScene() { return create(); }
    static CPopupResultFishnet* create() { return CreatePopup<CPopupResultFishnet>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultFishnet"; }
    void boingEndAction(engine::Node* node) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupResultFishnet".
    void ResultFishnetNotification(engine::Object* value) { NotiMessage(value); }

protected:
    void TutorialTouch(engine::RefCounted* sender) override;
    void OnTick() override;
};
