#pragma once

#include "aquarium/CCatchCard.h"

// One catch of a multi-catch grid (CGlobalData::CatchFish, the grid's row CatchSel) on the card of
// CCatchCard, with a close cross: kept (request 29) or sold (request 30) on its own, it leaves the
// run's catches and the popup closes with "2", or "51" when it was the last one; a special prize's
// take closes with "2" (the grid's sale grants it); the cross and the back key close with "1".
// Its new-record mark is the one its tile showed (NewScoreOn); it changes no record itself.
class CPopupResultFishnetDetail : public CCatchCard {
public:
    static constexpr int kTag = 10058;
    static constexpr const char* kNotiName = "PopupResultFishnetDetailNoti";
    static constexpr int kOpenerId = 52;
    static constexpr const char* kJackpotSound = "snd/s19.wav";

    static CPopupResultFishnetDetail* createScene() { return create(); }
    static CPopupResultFishnetDetail* create() { return CreatePopup<CPopupResultFishnetDetail>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultFishnetDetail"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupResultFishnetDetailNoti": "1" frees it; "10" (the GP chance closed) also refreshes the
    // GP and the chance; "50" ends requests 29, 30 and 69.
    void DetailNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;

    engine::Button* GetExitButton() const { return BtnExit; }
    int GetCloseResult() const { return Result; }

    // The result layer and sound of a catch on the detail and the combo: the jackpot codes always
    // the jackpot's with its fanfare, else by the fish's effect.
    static const char* LayoutFor(const CGlobalData& g, int code);
    static const char* SoundFor(const CGlobalData& g, int code);

private:
    void CloseWith(int result);
    void RequestEnded();

    engine::Button* BtnExit = nullptr;
    int Result = 1;
};
