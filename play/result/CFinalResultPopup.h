#pragma once

#include "network/CallNetwork.h"
#include "play/result/CRunEndPopup.h"

namespace engine {
class Button;
}

// What a run's final result and golf's course result share once they have popped in: five
// seconds on they claim the run's box (its name and one draw, request 21) and open the bonus wheel
// over themselves (CPopupClearRoulette, "60" when it closes); a draw of HiLowCheck then offers the
// double-up (CPopupClearLHQuestion: "70" opens the table CPopupClearLH, which ends in the lobby on
// its own; "71" declines). Otherwise, or when declined, "Btn_ok" shows; it confirms the result
// (request 119) and goes to the lobby. Each popup finds its own "Btn_ok" in its layout.
class CFinalResultPopup : public CRunEndPopup {
public:
    static constexpr float kBoxClaimDelay = 5.0f;
    static constexpr int kBoxRequest = 21;
    static constexpr int kConfirmRequest = 119;

    // What tells the results apart in these steps.
    struct Claim {
        const char* boxPrefix;  // the run's box: "Bar" or "Att", then the mode row's letter
        int openerId;           // the popup's own opener id, given to its requests and children
        NetPause pause;         // how the popup holds still while its requests run
        int firstShownMin;      // the lowest first shown card of the double-up
    };

    explicit CFinalResultPopup(const Claim& claim) : Steps(claim) {}
    const char* typeName() const override { return "CFinalResultPopup"; }

    // The box claim in five seconds, on the popup's own actions (so that a "0" pause of the
    // screen holds the wait too).
    void boingEndAction(engine::Node* node) override;
    // The box's name and one draw, then request 21.
    void ClaimBox();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override {
        ConfirmOnOk(sender, type);
    }
    void OnNotiCode(int code) override;

    void Pop_ClearRoulette();
    void Pop_HiLowQuestion();
    void Pop_HiLow();

    engine::Button* GetOkButton() const { return BtnOk; }

protected:
    void ShowOk();
    // The end of a touch on OK while it shows sends the confirmation (request 119); true when it
    // did.
    bool ConfirmOnOk(engine::RefCounted* sender, engine::TouchStage type);

    engine::Button* BtnOk = nullptr;

private:
    Claim Steps;
};
