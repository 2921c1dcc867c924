#pragma once

#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
}

// A won round of the double-up: the revealed card, the stake and the multiplier. Play on ("60" to
// the table, with new cards) or take the winnings: the stake times the multiplier, credited beyond
// the run's gold by request 121, then the lobby. After the fifth won round only the take is left.
// The back key does nothing.
class CPopupClearLHWin : public CRunEndPopup {
public:
    static constexpr int kTag = 10112;
    static constexpr const char* kLayout = "GamePlay/Double/WinLayer.csb";
    static constexpr const char* kNotiName = "PopupClearLHWinNoti";
    static constexpr int kOpenerId = 108;
    static constexpr int kTakeRequest = 121;
    static constexpr int kTakeText = 2122;  // the one button's caption after the last round
    static constexpr float kLastRoundX = 210.0f;

    static CPopupClearLHWin* createScene() { return create(); }
    static CPopupClearLHWin* create() { return CreatePopup<CPopupClearLHWin>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupClearLHWin"; }

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void PopupClearLHWinNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;
    // Posts "60" to the table and goes.
    void CloseEndAction(engine::Node* node) override;

    engine::Button* GetPlayOnButton() const { return BtnPlayOn; }
    engine::Button* GetTakeButton() const { return BtnTake; }

private:
    void Take();

    engine::Button* BtnPlayOn = nullptr;  // "Btn_ok_0"
    engine::Button* BtnTake = nullptr;    // "Btn_ok"
    bool Taken = false;                   // the stake has been multiplied: a repeated take only asks again
};
