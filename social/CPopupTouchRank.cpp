/*
 * Shows one ranking in two views, picked by the global TouchRankPage: 0 is the current period, 1
 * the previous one. The page lives outside the popup, so reopening starts with the view last
 * chosen, unless other code changes it. Each view is requested when needed, and notification 50
 * then redraws from the list that matches the page.
 */
#include "social/CPopupTouchRank.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

bool CPopupTouchRank::init() {
    if (!InitRank(kLayout)) return false;
    BtnRank = BasicUtil.KvButton(BaseNode, "Btn_Rank", Listener());
    schedule(engine::tickHandler(&CPopupTouchRank::update), 0.1f);
    popBoing();
    ObserveShop(kNotiName);
    Busy = 1;
    return true;
}

void CPopupTouchRank::boingEndAction(engine::Node*) {
    const int view = G_Data()->TouchRankPage;
    // Any other view asks for nothing and the popup stays busy.
    if (view == 0) CallNetwork(108);
    if (view == 1) CallNetwork(109);
}

void CPopupTouchRank::update(float) {
    if (BtnRank == nullptr) return;
    // The button's text is set from the page on each tick, so the code that switches views needn't
    // touch the label.
    if (auto* label = dynamic_cast<engine::Label*>(BtnRank->childByName("Label_text"))) {
        const int view = G_Data()->TouchRankPage;
        if (view == 0) label->setText(CBasicUtil::GetLangText(2232));
        if (view == 1) label->setText(CBasicUtil::GetLangText(2233));
    }
}

void CPopupTouchRank::SetScroll() {
    CGlobalData* g = G_Data();
    const int view = g->TouchRankPage;
    // The list below is bound by reference, so the empty case needs a vector that outlives the
    // expression; a static one also avoids copying the real lists.
    static const std::vector<tagRank> kNone;
    const std::vector<tagRank>& list = view == 0   ? g->RankList[kCategory - 1]
                                       : view == 1 ? g->RankOldList[kCategory - 1]
                                                   : kNone;
    BuildRows(list, kWidth, kMinHeight, kRowX);
    if (view == 0)
        ShowOwnBar(g->MyRank[kCategory - 1]);
    else
        ShowOldOwnBar(g->MyOldRank[kCategory - 1]);
}

void CPopupTouchRank::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnExit) {
        Close();
    } else if (sender == BtnRank && Busy == 0) {
        CGlobalData* g = G_Data();
        if (g->TouchRankPage == 0) {
            // The page changes before the request goes out, because SetScroll reads it when 50
            // arrives: request 109 must find page 1, request 108 page 0.
            g->TouchRankPage = 1;
            CallNetwork(109);
        } else if (g->TouchRankPage == 1) {
            g->TouchRankPage = 0;
            CallNetwork(108);
        }
    }
}

void CPopupTouchRank::OnNotiCode(int code) {
    if (code == 1) {
        // Only frees the popup; the rows on screen stay as they were.
        Busy = 0;
    } else if (code == 50) {
        Busy = 0;
        SetScroll();
    }
}

void CPopupTouchRank::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
