#pragma once

#include "play/result/CFinalResultPopup.h"
#include "play/result/CResultFishGrid.h"
#include "play/result/RunEndRules.h"

class CPlayScene;

// What tells the three final result popups apart.
struct LastResultFamily {
    const char* className;
    int tag;
    const char* layout;
    const char* notiName;              // the popup's own channel
    int openerId;                      // its own opener id, given to its children and jobs
    bool gradeCounts;                  // Catch: the seven grade counts and the bonus count
    FishGridSpec grid;                 // Bomb and Reefstorm: the gold panel and the fish grid (cells 0: none)
    int boxPrizes[RunEnd::kModeRows];  // the box prize shown for mode rows 0..3
    const char* boxPrefix;             // the run's box: "Bar" or "Att", then the mode row's letter
    int firstShownMin;                 // the lowest first shown card of the double-up
};

extern const LastResultFamily kCatchResult;
extern const LastResultFamily kBombLastResult;
extern const LastResultFamily kReefstormLastResult;

// The end of a cleared Catch run, or of a Bomb or Reefstorm run after its last stage. The scene
// opens it when its result request (113) has answered "50", with the run's figures written
// (RunScore, RunExp, RunGold with the box prize in it, RunGp; Catch GradeCatch and BonusCount;
// Bomb and Reefstorm CatchGold, BonusGold, ResultFish and RunCatchCount):
//     void OnResultJobEnd() override { CPopupLastResult::OpenOn(*this, kCatchResult); }
//
// Then the popup runs the end of the run by itself: five seconds after it has popped in it claims
// the run's box (request 21) and opens the bonus wheel over itself (CPopupClearRoulette, "60" when
// it closes); a draw of HiLowCheck then offers the double-up (CPopupClearLHQuestion: "70" opens
// the table CPopupClearLH, which ends in the lobby on its own; "71" declines). Otherwise, or when
// declined, OK shows; it confirms the result (request 119) and goes to the lobby (these steps are
// CFinalResultPopup's; the requests pause nothing). The back key does nothing; the popup never
// closes, the scene change takes it.
class CPopupLastResult : public CFinalResultPopup {
public:
    static constexpr int kResultRequest = 113;

    static CPopupLastResult* create(const LastResultFamily& family) {
        return engine::createObject<CPopupLastResult>(family);
    }
    // Opened over the scene as every scene popup is (busy, "0", dimmed, the scene's channel and id).
    static CPopupLastResult* OpenOn(CPlayScene& scene, const LastResultFamily& family);

    explicit CPopupLastResult(const LastResultFamily& family);
    ~CPopupLastResult() override;

    bool init() override;
    const char* typeName() const override { return Family.className; }

    void SetScroll();
    // Not busy, and the box claim in five seconds (held by a "0" pause like every action).
    void boingEndAction(engine::Node* node) override;
    // While busy nothing; else OK's confirmation, or the fish grid's touches.
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    // Besides the shared steps: any "50" leaves it idle, and the scene's result request (113)
    // answered under it shows OK.
    void OnNotiCode(int code) override;

    const LastResultFamily& GetFamily() const { return Family; }
    const CResultFishGrid& GetGrid() const { return Grid; }

private:
    const LastResultFamily& Family;
    CResultFishGrid Grid;
};

// The three twins, by the names the scenes open them by.
struct CPopupCatchResult {
    static CPopupLastResult* createScene() { return CPopupLastResult::create(kCatchResult); }
};
struct CPopupBombLastResult {
    static CPopupLastResult* createScene() { return CPopupLastResult::create(kBombLastResult); }
};
struct CPopupReefstormLastResult {
    static CPopupLastResult* createScene() { return CPopupLastResult::create(kReefstormLastResult); }
};
