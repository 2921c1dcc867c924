/*
 * Shows a two-page tutorial whose layout follows the shared counter TutoCheck2. init starts the
 * looping animation "tuto1"; the first tap on "Btn_Next" plays "tuto2", and the second raises the
 * counter and calls CloseBoing. CloseEndAction then posts the result and removes the popup.
 */
#include "inventory/CPopupTutorial.h"

#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

// Two steps of progress share a layout: 0 and 1 give layer 1, 2 and 3 give layer 2.
std::string CPopupTutorial::Layout(int progress) {
    return "Tutorial/TutoLayer" + std::to_string((progress < 0 ? 0 : progress) / 2 + 1) + ".csb";
}

bool CPopupTutorial::init() {
    if (!initColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);
    SetBackKey(BackKey::Always);
    const std::string file = Layout(G_Data()->TutoCheck2);
    RootNode = BasicUtil.GetSCB(this, file);
    if (RootNode == nullptr) return false;
    Timeline = BasicUtil.GetSCBTimeline(file);
    if (Timeline != nullptr) {
        RootNode->runTimeline(Timeline);
        Timeline->playAnimation("tuto1", true);
    }
    BtnNext = BasicUtil.KvButton(RootNode, "Btn_Next", Listener());
    Page = 0;
    return true;
}

void CPopupTutorial::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || sender != BtnNext) return;
    ++Page;
    if (Page >= kPages) {
        ++G_Data()->TutoCheck2;
        CloseBoing();
        return;
    }
    if (Timeline != nullptr) Timeline->playAnimation("tuto" + std::to_string(Page + 1), true);
}

void CPopupTutorial::CloseEndAction(engine::Node*) {
    // Holds a reference so that removal from the parent cannot destroy the object in mid-call.
    engine::Retained<CPopupTutorial> keep(this);
    PostResult(1);
    removeFromParent(true);
}
