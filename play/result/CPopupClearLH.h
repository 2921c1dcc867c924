#pragma once

#include "play/result/CRunEndPopup.h"
#include "play/result/RunEndRules.h"

namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

// The High/Low table of the double-up. CGlobalData holds the game: DoubleRound (rounds won),
// DoubleStake (the run's gold staked), CardNow (shown) and CardNext (hidden). A round shows the
// shown card after 1 s + 1 s, then the two buttons; a guess reveals the hidden card the same way
// and is judged (RunEnd::GuessWins): a win opens CPopupClearLHWin ("60" from it plays the next
// round), a loss CPopupClearLHLose. The table never closes itself: the game ends in the lobby
// from its round popups. The back key does nothing.
//
// An opener starts the game with RunEnd::StartDoubleUp and then opens the table over itself
// (dimmed, its own channel and opener id, tag kTag).
class CPopupClearLH : public CRunEndPopup {
public:
    static constexpr int kTag = 10110;
    static constexpr const char* kLayout = "GamePlay/Double/DgameLayer.csb";
    static constexpr const char* kNotiName = "PopupClearLHNoti";
    static constexpr int kOpenerId = 106;
    static constexpr int kRoundText = 2348;  // the round's heading, "$d" its name
    static constexpr float kRevealDelay = 1.0f;
    static constexpr float kRevealFade = 1.0f;

    static CPopupClearLH* createScene() { return create(); }
    static CPopupClearLH* create() { return CreatePopup<CPopupClearLH>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupClearLH"; }

    // Sets up a round from CGlobalData's cards, stake and rounds won.
    void SetAgain();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void PopupClearLHNotification(engine::Object* value) { NotiMessage(value); }
    void OnNotiCode(int code) override;
    void Pop_Win();
    void Pop_Lose();

    engine::Button* GetHighButton() const { return BtnHigh; }
    engine::Button* GetLowButton() const { return BtnLow; }
    engine::ImageView* GetShownCover() const { return Cover1; }
    engine::ImageView* GetHiddenCover() const { return Cover2; }
    engine::ImageView* GetShownFace() const { return Number1; }
    engine::ImageView* GetHiddenFace() const { return Number2; }

private:
    void Judge();

    engine::Button* BtnHigh = nullptr;
    engine::Button* BtnLow = nullptr;
    engine::ImageView* Cover1 = nullptr;   // "Image_CCard1"
    engine::ImageView* Cover2 = nullptr;   // "Image_CCard2"
    engine::ImageView* Number1 = nullptr;  // "Image_OCard1/Image_Number"
    engine::ImageView* Number2 = nullptr;  // "Image_OCard2/Image_Number"
    RunEnd::Guess Guessed = RunEnd::Guess::High;
};
