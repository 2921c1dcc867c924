/*
 * Shows the results of one draw in ten fixed rows and hands control back to the premium roulette
 * on closing. init looks the row widgets up once and keeps plain pointers to them, and both the
 * fill and the getters work on those arrays, so init has to come before SetRouletteInit. A tap on
 * either button only starts the closing through CloseBoing; CloseEndAction then tells the roulette
 * and takes the popup off the tree.
 */
#include "events/CPopupRouletteResult2.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupRouletteResult.h"

bool CPopupRouletteResult2::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    engine::Node* list = BaseNode->childByName("ScrollView_list");
    // Row 1 of the layout lands at index 0. Without the scroll view the loop is skipped, every row
    // pointer stays null and the popup still opens.
    for (int n = 1; n <= kRows && list != nullptr; ++n) {
        const std::string i = std::to_string(n);
        Names[n - 1] = dynamic_cast<engine::Label*>(list->childByName("Label_Item" + i));
        Icons[n - 1] = dynamic_cast<engine::ImageView*>(list->childByName("Image_Irem" + i));
        Counts[n - 1] = dynamic_cast<engine::Label*>(list->childByName("Laber_Count" + i));
    }
    ObserveNoti(kNotiName);
    popBoing();
    return true;
}

void CPopupRouletteResult2::SetRouletteInit() {
    CGlobalData* g = G_Data();
    for (int n = 1; n <= kRows; ++n) {
        const std::size_t at = static_cast<std::size_t>(n - 1);
        // A draw of fewer results leaves its other rows hidden.
        const bool present = at < g->DrawnPrizes.size();
        // The casts give the three widget types one common type, which the braced list needs.
        for (engine::Node* node : {static_cast<engine::Node*>(Names[at]), static_cast<engine::Node*>(Icons[at]),
                                   static_cast<engine::Node*>(Counts[at])})
            if (node != nullptr) node->setVisible(present);
        if (!present) continue;
        const tagRandomBox& prize = g->DrawnPrizes[at];
        auto info = g->ItemInfo.find(prize.itemid);
        // An item missing from the table clears the name instead of leaving the layout's text.
        if (Names[at] != nullptr) Names[at]->setText(info != g->ItemInfo.end() ? info->second.name : std::string());
        char frame[40];
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", prize.itemid);
        CBasicUtil::spriteChange(Icons[at], frame);
        if (Counts[at] != nullptr) Counts[at]->setText(std::to_string(prize.itemcount));
    }
    // A repeated fill takes the earlier overlay off first, so two never stack.
    if (Overlay != nullptr) Overlay->removeFromParent(true);
    Overlay = BasicUtil.SCBAction(this, CPopupRouletteResult::GradeLayout(1), true, false, [] {});
    g->SetEffectSound(CPopupRouletteResult::GradeSound(1), false);
}

engine::Label* CPopupRouletteResult2::GetName(int n) const {
    return n >= 1 && n <= kRows ? Names[n - 1] : nullptr;
}

engine::ImageView* CPopupRouletteResult2::GetIcon(int n) const {
    return n >= 1 && n <= kRows ? Icons[n - 1] : nullptr;
}

engine::Label* CPopupRouletteResult2::GetCountLabel(int n) const {
    return n >= 1 && n <= kRows ? Counts[n - 1] : nullptr;
}

void CPopupRouletteResult2::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}

void CPopupRouletteResult2::CloseEndAction(engine::Node*) {
    // Keeps the popup alive to the end of the function, since removeFromParent may drop the last
    // reference.
    engine::Retained<CPopupRouletteResult2> keep(this);
    if (OpenerId == kPremiumRoulette) {
        // Has to run before the removal, while parent() still leads to the roulette.
        if (auto* roulette = dynamic_cast<CPopupPreminumRoulette*>(parent())) roulette->ResultData();
    }
    removeFromParent(true);
}

void CPopupRouletteResult2::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupRouletteResult2::CloseNetEnd() {
    Busy = 0;
    CloseBoing();
}

void CPopupRouletteResult2::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
