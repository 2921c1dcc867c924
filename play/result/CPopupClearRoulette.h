#pragma once

#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// The bonus wheel after a cleared run: the five positions show the run's box (what request 21 put
// in WheelSlots); start asks the server to draw (request 22, which credits the prize), the wheel
// turns to the slot of the drawn prize, the prize display shows it, and the wheel closes with "60"
// to its opener. Its tune plays while it stands; the state's music comes back when the prize
// display closes. The back key does nothing.
//
// A result popup opens it when request 21 has answered "50", over itself (dimmed), with its own
// channel and opener id and the tag kTag, and goes on when "60" arrives.
class CPopupClearRoulette : public CRunEndPopup {
public:
    static constexpr int kTag = 10109;
    static constexpr const char* kLayout = "MainIcon/Roulette/BounsRNode.csb";
    static constexpr const char* kNotiName = "PopupClearRouletteNoti";
    static constexpr int kOpenerId = 105;
    static constexpr int kDrawRequest = 22;
    static constexpr int kPrizeTag = 10010;
    static constexpr const char* kTune = "snd/s50.mp3";
    static constexpr const char* kSpinSound = "snd/s12.wav";

    static CPopupClearRoulette* createScene() { return create(); }
    static CPopupClearRoulette* create() { return CreatePopup<CPopupClearRoulette>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupClearRoulette"; }

    // The box's prizes on the positions there are widgets for; then the wheel's tune.
    void First();
    // The end of the opening animation: the wheel takes touches.
    void CSBEndAction();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void PopupClearRouletteNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;
    // The slot of the drawn prize, and the spin to it.
    void CloseRoulettNetwork();
    void RouletteEndAction();
    void Pop_RouletteResult();
    // Posts "60" to the opener once the current call is over, and goes.
    void CloseWheel();
    void CloseEndAction(engine::Node* node) override;

    engine::Button* GetStartButton() const { return BtnStart; }
    engine::Sprite* GetWheel() const { return Wheel; }
    // The positions filled by First().
    int GetFilledSlots() const { return FilledSlots; }

private:
    engine::Button* BtnStart = nullptr;
    engine::Sprite* Wheel = nullptr;  // "Spr_rolu_base1"
    int FilledSlots = 0;
    bool Spun = false;
};
