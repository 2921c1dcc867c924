/*
 * Shows the figures of a cleared stage and lets the player go on or give up. init fills the panel
 * and the fish grid, then blocks input through Busy until the pop-in has ended. OK closes the
 * popup, which posts code 3, while the second button and the back key share GiveUp and change the
 * scene instead. Leaving makes that choice final.
 */
#include "play/result/CPopupStageResult.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "play/frame/CPlayScene.h"

const StageResultFamily kBombResult = {
    "CPopupBombResult",    10101, "GamePlay/Reefstorm/ResultLayer.csb",
    "PopupBombResultNoti", 84,    {100, 75.0f, 290.0f},
};
const StageResultFamily kReefstormResult = {
    "CPopupReefstormResult",    10091, "GamePlay/Reefstorm/ResultLayer.csb",
    "PopupReefstormResultNoti", 84,    {50, 75.0f, 290.0f},
};

CPopupStageResult* CPopupStageResult::OpenOn(CPlayScene& scene, const StageResultFamily& family) {
    // The family is kept by reference for the popup's whole life, so it has to be one of the
    // constants.
    return scene.OpenPopup<CPopupStageResult>(family.tag, [&family] { return create(family); });
}

CPopupStageResult::~CPopupStageResult() {
    Grid.Clear();
}

bool CPopupStageResult::init() {
    if (!InitOnce(Family.layout, "Image_base")) return false;
    // Own sends the back key to OnBackKey, which gives the run up just as the second button does.
    SetBackKey(BackKey::Own);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnGiveUp = BasicUtil.KvButton(BaseNode, "Btn_ok_0", Listener());

    ShowRunFigures();
    ShowGoldSplit();
    SetScroll();
    ObserveNoti(Family.notiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupStageResult::SetScroll() {
    Busy = 1;
    Grid.Build(RootNode, BaseNode, Family.grid, BasicUtil, Listener());
}

void CPopupStageResult::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupStageResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || Leaving) return;
    if (type == engine::TouchStage::Ended) {
        if (BtnOk != nullptr && sender == BtnOk) {
            CloseBoing();
            return;
        }
        if (BtnGiveUp != nullptr && sender == BtnGiveUp) {
            GiveUp();
            return;
        }
    }
    // Began and Moved from the two buttons arrive here as well; the grid turns away a sender whose
    // tag matches none of its cells.
    Grid.OnTouch(sender, type);
}

void CPopupStageResult::OnBackKey() {
    if (Busy == 0 && !Leaving) GiveUp();
}

void CPopupStageResult::GiveUp() {
    // Set before the scene change is asked for, so that a further touch or back key can't start a
    // second one.
    Leaving = true;
    CGlobalData* data = G_Data();
    data->ShowFullAd = 1;
    // The scene goes with this popup at the end of the frame; the run's progress is given up.
    data->SceneChange(1);
}

void CPopupStageResult::OnNotiCode(int code) {
    if (code == 1 || code == 50) Busy = 0;
}

void CPopupStageResult::CloseEndAction(engine::Node*) {
    // Keeps the popup alive through its own removal.
    engine::Retained<CPopupStageResult> keep(this);
    PostResult(3);
    removeFromParent(true);
}
