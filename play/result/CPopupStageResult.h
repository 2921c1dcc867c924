#pragma once

#include "play/result/CResultFishGrid.h"
#include "play/result/CRunEndPopup.h"

class CPlayScene;

namespace engine {
class Button;
}

// What tells the two stage result popups apart.
struct StageResultFamily {
    const char* className;
    int tag;
    const char* layout;
    const char* notiName;  // the popup's own channel
    int openerId;          // its own opener id
    FishGridSpec grid;
};

extern const StageResultFamily kBombResult;
extern const StageResultFamily kReefstormResult;

// A cleared Bomb or Reefstorm stage that is not the run's last: the run's figures so far, the
// stage's gold split into catch and bonus gold, and the fish of the stage in the fish grid. OK
// answers "3" to the scene (the next stage, no request); the second button and the back key give
// the run up and go to the lobby, with nothing sent.
//
// A stage mode opens it from its OutClearEnd once it has written the stage's figures
// (RunScore, RunExp, RunGold, RunGp, CatchGold, BonusGold, ResultFish, RunCatchCount):
//     CPopupStageResult::OpenOn(*this, kBombResult);
// and starts the next stage on "3" (CPlayScene::OnNextStage).
class CPopupStageResult : public CRunEndPopup {
public:
    static CPopupStageResult* create(const StageResultFamily& family) {
        return engine::createObject<CPopupStageResult>(family);
    }
    // Opened over the scene as every scene popup is (busy, "0", dimmed, the scene's channel and id).
    static CPopupStageResult* OpenOn(CPlayScene& scene, const StageResultFamily& family);

    explicit CPopupStageResult(const StageResultFamily& family) : Family(family) {}
    ~CPopupStageResult() override;

    bool init() override;
    const char* typeName() const override { return Family.className; }

    void SetScroll();
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void OnNotiCode(int code) override;
    // Posts "3" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;

    const StageResultFamily& GetFamily() const { return Family; }
    const CResultFishGrid& GetGrid() const { return Grid; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetGiveUpButton() const { return BtnGiveUp; }

private:
    void GiveUp();

    const StageResultFamily& Family;
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnGiveUp = nullptr;  // "Btn_ok_0"
    CResultFishGrid Grid;
    bool Leaving = false;
};

// The two twins, by the names the scenes open them by.
struct CPopupBombResult {
    static CPopupStageResult* createScene() { return CPopupStageResult::create(kBombResult); }
};
struct CPopupReefstormResult {
    static CPopupStageResult* createScene() { return CPopupStageResult::create(kReefstormResult); }
};
