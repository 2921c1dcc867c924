#pragma once

#include "events/CAttendCard.h"
#include "shop/CTutorialOverlay.h"

// The new-player gift card: a stamp for every first-gift day so far (seven days). The lobby opens
// it after the day's gift was paid, and in the first tutorial chapter at phase 3, where the card
// carries that phase's pages and closes through their last one.
class CPopupFirstGift : public CAttendCard {
public:
    static constexpr int kTag = 10013;
    static constexpr const char* kLayout = "MainIcon/Attend/AttNewLayer.csb";
    static constexpr int kDays = 7;
    static constexpr int kTutorialChapter = 1;
    static constexpr int kTutorialPhase = 3;

    static CPopupFirstGift* createScene() { return create(); }
    static CPopupFirstGift* create() { return CreatePopup<CPopupFirstGift>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupFirstGift"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;

    // The tutorial phase's pages over the card.
    void Pop_Tutorial();
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

private:
    CTutorialOverlay Tutorial;
};
