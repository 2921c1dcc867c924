#include "social/CPopupGiftRank.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupGiftRank::init() {
    if (!InitRank(kLayout)) return false;
    // It has no switch between periods.
    if (engine::Node* rank = BaseNode->childByName("Btn_Rank")) rank->setVisible(false);
    popBoing();
    ObserveShop(kNotiName);
    Busy = 1;
    return true;
}

// The rows are built once it has popped in; it stays busy, so only its cross closes it.
void CPopupGiftRank::boingEndAction(engine::Node*) {
    SetScroll();
}

void CPopupGiftRank::SetScroll() {
    CGlobalData* g = G_Data();
    BuildRows(g->RankList[kCategory - 1], kWidth, kMinHeight, kRowX);
    ShowOwnBar(g->MyRank[kCategory - 1]);
}

void CPopupGiftRank::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type == engine::TouchStage::Ended && sender != nullptr && sender == BtnExit) Close();
}

void CPopupGiftRank::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupGiftRank::CloseNetEnd() {
    Busy = 0;
    SetScroll();
}

void CPopupGiftRank::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
