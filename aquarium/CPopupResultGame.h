#pragma once

#include "aquarium/CCatchCard.h"

// The result of one catch (CGlobalData::CatchFish): the card of CCatchCard with the catch's points
// and the ad reward it brings, its fish record brought up to date (a new best shows its mark),
// and the quest of a catch of its grade. A fish (grades 1..7) is kept (request 29) or sold
// (request 30); a catch of grade 8 only sold; a special prize (grade 9) only taken (request 33,
// or a plain close when gifts are off). Closing clears CatchBonusOn and posts "2"; after the run's
// last catch it closes at once, 0.1 s after the request, without the shrink.
class CPopupResultGame : public CCatchCard {
public:
    static constexpr int kTag = 10025;
    static constexpr const char* kNotiName = "ResultGameNoti";
    static constexpr int kOpenerId = 25;
    static constexpr float kLastDelay = 0.1f;

    static CPopupResultGame* createScene() { return create(); }
    static CPopupResultGame* create() { return CreatePopup<CPopupResultGame>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultGame"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "ResultGameNoti": "1" frees it; "10" (the GP chance closed) also refreshes the GP and the
    // chance, and closes it when the chance was won; "50" frees it (after request 36 the
    // chapter's completion opens).
    void ResultGameNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;
    // The end of requests 29, 30, 33 and 69.
    void CloseNetEnd() override;

private:
    void Take();
    void Finish();
    // The tutorial's step on a touch; true when the touch is used up by it.
    bool TutorialTouch(engine::RefCounted* sender);
    void Pop_TutoResult();
};
