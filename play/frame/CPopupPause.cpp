#include "play/frame/CPopupPause.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

CPopupPause::~CPopupPause() {
    if (Tutorial != nullptr) Tutorial->removeFromParent(true);
}

std::string CPopupPause::TutorialFile(int chapter, int phase) {
    char file[64];
    std::snprintf(file, sizeof file, "Tutorial/Tutorial%02d/TutoLayer%d.csb", chapter, phase);
    return file;
}

bool CPopupPause::init() {
    if (!InitFrame(kLayout, true)) return false;
    // The back key resumes at any time, also over the tutorial's pages.
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    popBoing();
    return true;
}

void CPopupPause::boingEndAction(engine::Node*) {
    CGlobalData* data = G_Data();
    if (data->TutoKind == kTutorialChapter && data->TutoOn == 0 && data->TutoPhase == kTutorialPhase) {
        Pop_Tutorial();
        data->TutoOn = 1;
    }
}

void CPopupPause::Pop_Tutorial() {
    CGlobalData* data = G_Data();
    const std::string file = TutorialFile(data->TutoKind, data->TutoPhase);
    CloseTutorial();
    data->TutoStep = 0;
    data->TutoStepMax = 0;
    Tutorial = BasicUtil.GetSCB(this, file);
    if (Tutorial == nullptr) return;
    TutoTimeline = BasicUtil.GetSCBTimeline(file);
    if (TutoTimeline != nullptr) {
        Tutorial->runTimeline(TutoTimeline);
        TutoTimeline->playAnimation("tuto1", true);
        data->TutoStepMax = TutoTimeline->animationCount();
    }
    TutoNext = BasicUtil.KvButton(Tutorial, "Btn_Next", Listener());
}

void CPopupPause::CloseTutorial() {
    if (Tutorial != nullptr) {
        Tutorial->stopActionsAndTimeline();
        Tutorial->removeAllChildren(true);
        Tutorial->removeFromParent(true);
    }
    Tutorial = nullptr;
    TutoTimeline = nullptr;
    TutoNext = nullptr;
}

void CPopupPause::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    if (data->TutoKind > 0) {
        if (data->TutoOn != 1) return;
        const bool lastPage = data->TutoStep >= data->TutoStepMax - 1;
        // The last page stays until its own button (quit) is touched.
        if (TutoNext != nullptr && sender == TutoNext && data->TutoStep < data->TutoStepMax && !lastPage) {
            ++data->TutoStep;
            if (TutoTimeline != nullptr)
                TutoTimeline->playAnimation("tuto" + std::to_string(data->TutoStep + 1), true);
        }
        if (data->TutoStep == data->TutoStepMax - 1 && data->TutoPhase == kTutorialPhase && BtnOk != nullptr &&
            sender == BtnOk && !Closing) {
            Closing = true;  // one scene change, however many touches come before it happens
            data->TutoOn = 0;
            ++data->TutoPhase;
            CloseTutorial();
            data->ShowFullAd = 1;
            data->SceneChange(1);
        }
        return;
    }
    if (BtnOk != nullptr && sender == BtnOk) {
        Quit();
    } else if (BtnCancel != nullptr && sender == BtnCancel) {
        CloseBoing();
    }
}

void CPopupPause::Quit() {
    if (Closing) return;
    // One quit: a second touch before the scene goes must not count the run twice.
    Closing = true;
    CGlobalData* data = G_Data();
    data->StopAllEffect();
    if (data->ReviewDone == 0) ++data->PlaysSinceReview;
    data->ShowFullAd = 1;
    // The scene goes with this box at the end of the frame; nothing is posted or sent.
    data->SceneChange(1);
}

void CPopupPause::CloseEndAction(engine::Node*) {
    PostAndGo(2);
}
