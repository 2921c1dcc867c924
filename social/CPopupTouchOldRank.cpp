/*
 * Shows a past ranking from lists already in the global data, so no request is made and init fills
 * the rows before the popup pops in. The rows belong to the layout: SetScroll writes into them or
 * hides them instead of building new ones. Busy holds from init until the opening animation ends.
 */
#include "social/CPopupTouchOldRank.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

bool CPopupTouchOldRank::init() {
    if (!InitRank(kLayout)) return false;
    schedule(engine::tickHandler(&CPopupTouchOldRank::update), 0.1f);
    SetScroll();
    Busy = 1;
    popBoing();
    ObserveShop(kNotiName);
    return true;
}

void CPopupTouchOldRank::boingEndAction(engine::Node*) {
    Busy = 0;
}

engine::Node* CPopupTouchOldRank::GetFixedRow(int k) const {
    if (ScrollV == nullptr) return nullptr;
    // Row names count from 1, so k = 3 looks up "Image_Rbar3". Without the scroll view or the row
    // the result is null, which SetScroll skips.
    return ScrollV->childByName("Image_Rbar" + std::to_string(k));
}

void CPopupTouchOldRank::SetScroll() {
    CGlobalData* g = G_Data();
    const std::vector<tagRank>& list = g->RankOldList[kCategory - 1];
    for (int k = 1; k <= kFixedRows; ++k) {
        engine::Node* row = GetFixedRow(k);
        if (row == nullptr) continue;
        // Row k shows entry k - 1. With four entries, row 4 reads index 3 and rows 5 to 10 are
        // hidden; entries past the tenth aren't shown.
        if (static_cast<int>(list.size()) < k) {
            row->setVisible(false);
            continue;
        }
        const tagRank& entry = list[static_cast<std::size_t>(k - 1)];
        if (auto* nick = dynamic_cast<engine::Label*>(row->childByName("Label_Nickname"))) {
            nick->setText(entry.nickname);
            CBasicUtil::SetNickFont(nick);
        }
        if (auto* score = dynamic_cast<engine::Label*>(row->childByName("Label_Tnumber")))
            score->setText(std::to_string(entry.score));
        row->setVisible(true);
    }
    if (ScrollV != nullptr) {
        ScrollV->setScrollBarVisible(false);
        ScrollV->snapToTop();
    }
    ShowOldOwnBar(g->MyOldRank[kCategory - 1]);
}

void CPopupTouchOldRank::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    // The null test comes first so that a missing exit button, itself null, can't match an empty
    // sender.
    if (type == engine::TouchStage::Ended && sender != nullptr && sender == BtnExit) Close();
}

void CPopupTouchOldRank::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupTouchOldRank::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
