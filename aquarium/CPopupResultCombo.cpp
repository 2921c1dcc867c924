/*
 * Presents the fish in CatchFish and reports it to the quests while opening. The layout's own
 * timeline starts in init, and the end of the bounce adds the result layer chosen by the fish's
 * code. The cross and the back key both lead through CloseBoing to CloseEndAction, which posts
 * Result.
 */
#include "aquarium/CPopupResultCombo.h"

#include "aquarium/CAquaTankView.h"
#include "aquarium/CPopupResultFishnetDetail.h"
#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

bool CPopupResultCombo::init() {
    if (!InitFrame(kLayout, false)) return false;
    if (engine::Timeline* once = BasicUtil.GetSCBTimeline(kLayout)) {
        RootNode->runTimeline(once);
        once->playFrom(0, false);
    }
    SetBackKey(BackKey::Own);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    if (BtnExit) BtnExit->setVisible(true);
    CGlobalData* g = G_Data();
    CAquaTankView::SetText(BaseNode->childByName("Label_fish"), CAquaTankView::FishName(g->CatchFish));
    CAquaTankView::SetPicture(BaseNode->childByName("fish_image"), CAquaTankView::FishPicture(g->CatchFish.imageNum));
    // Counted in init, so each opened popup reports its catch once, however it is closed.
    g->QuestProcess(26, g->CatchFish.grade, 1);
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupResultCombo::boingEndAction(engine::Node*) {
    Busy = 0;
    CGlobalData* g = G_Data();
    // A catch with no layout gets neither layer nor sound; one with a layout may still have no
    // sound.
    if (const char* layout = CPopupResultFishnetDetail::LayoutFor(*g, g->CatchFish.code)) {
        ResultLayer = BasicUtil.SCBAction(this, layout, true, false, [] {});
        if (const char* sound = CPopupResultFishnetDetail::SoundFor(*g, g->CatchFish.code))
            g->SetEffectSound(sound, false);
    }
}

void CPopupResultCombo::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    // If the layout has no cross, BtnExit is null and would equal a null sender, hence the extra
    // test.
    if (type != engine::TouchStage::Ended || sender != BtnExit || BtnExit == nullptr) return;
    Result = 2;
    CloseBoing();
}

void CPopupResultCombo::OnBackKey() {
    // The back key waits for the bounce to end and does nothing while a tutorial chapter runs.
    if (Busy || G_Data()->TutoKind > 0) return;
    Result = 2;
    CloseBoing();
}

void CPopupResultCombo::OnNotiCode(int code) {
    if (code == 1 || code == 50) Busy = 0;
    if (code == 50 && G_Data()->NetKind == 69) {
        if (engine::Node* face = BaseNode->childByName("Image_face")) face->setVisible(false);
    }
}

void CPopupResultCombo::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupResultCombo> keep(this);
    PostResult(Result);
    removeFromParent(true);
}
