/*
 * Asks whether to sell all fish of the selected tank and carries the sale out. It shows the fish
 * count, the exp and gold found in SellExp and SellGold, and the bonus items the fish bring; both
 * totals must be set before it opens, since nothing here works them out. The sell button credits
 * exp and quests and sends request 66. CloseNetEnd then empties the tank, and the result posted on
 * closing tells the opener whether a sale took place.
 */
#include "aquarium/CPopupAllFishSell.h"

#include "aquarium/CAquaRules.h"
#include "aquarium/CAquaTankView.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

bool CPopupAllFishSell::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnSell = BasicUtil.KvButton(BaseNode, "Btn_sell", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    CGlobalData* g = G_Data();
    CEncryption& enc = *g->Encrypt;
    // An index out of range falls back to tank 0, so the array is never read outside its bounds.
    const int tank = g->AquaSel >= 0 && g->AquaSel < CAquaRules::kTanks ? g->AquaSel : 0;
    CAquaTankView::SetText(BaseNode->childByName("Label_Fcount"), std::to_string(g->AquaFish[tank].size()));
    CAquaTankView::SetText(BaseNode->childByName("Label_Ecount"),
                           CAquaTankView::Money(enc.GetValue(&g->SellExp)));
    CAquaTankView::SetText(BaseNode->childByName("Label_Gcount"),
                           CAquaTankView::Money(enc.GetValue(&g->SellGold)));
    Bonus = BaseNode->childByName("Panel_Bouns");
    FillBonus();
    ObserveNoti(kNotiName);
    popBoing();
    // Holds the back key off until code 1 arrives and clears it.
    Busy = 1;
    return true;
}

// Null without the bonus panel or without the node, so callers test each of the three slot nodes
// on its own.
engine::Node* CPopupAllFishSell::GetSlotItem(int slot) const {
    return Bonus ? Bonus->findDescendant("Image_item" + std::to_string(slot)) : nullptr;
}

engine::Node* CPopupAllFishSell::GetSlotX(int slot) const {
    return Bonus ? Bonus->findDescendant("Label_x" + std::to_string(slot)) : nullptr;
}

engine::Node* CPopupAllFishSell::GetSlotCount(int slot) const {
    return Bonus ? Bonus->findDescendant("Label_count" + std::to_string(slot)) : nullptr;
}

void CPopupAllFishSell::FillBonus() {
    // All slots are hidden first, because the loop below shows only those it fills.
    for (int slot = 1; slot <= kSlots; ++slot) {
        for (engine::Node* node : {GetSlotItem(slot), GetSlotX(slot), GetSlotCount(slot)})
            if (node) node->setVisible(false);
    }
    CGlobalData* g = G_Data();
    CEncryption& enc = *g->Encrypt;
    const int tank = g->AquaSel >= 0 && g->AquaSel < CAquaRules::kTanks ? g->AquaSel : 0;
    int slot = 1;
    for (const tagFishData& fish : g->AquaFish[tank]) {
        if (slot > kSlots) break;
        const int item = enc.GetValue(&fish.extra1);
        // A fish without an item uses up no slot. Items 0, 7, 0 and 9 fill slots 1 and 2 with 7
        // and 9; fish past the last slot are not shown.
        if (item == 0) continue;
        if (engine::Node* picture = GetSlotItem(slot)) {
            CAquaTankView::SetPicture(picture, g->GetItemImage(item));
            picture->setVisible(true);
        }
        if (engine::Node* x = GetSlotX(slot)) x->setVisible(true);
        if (engine::Node* count = GetSlotCount(slot)) {
            CAquaTankView::SetText(count, std::to_string(enc.GetValue(&fish.extra2)));
            count->setVisible(true);
        }
        ++slot;
    }
}

void CPopupAllFishSell::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (sender == BtnSell) {
        CEncryption& enc = *g->Encrypt;
        const int tank = g->AquaSel >= 0 && g->AquaSel < CAquaRules::kTanks ? g->AquaSel : 0;
        // Comes before GetLv, so that the level quest counts a level reached through this sale.
        g->MyCats->SetExp(enc.GetValue(&g->SellExp));
        // The tank still holds its fish at this point; it is emptied only in CloseNetEnd.
        g->QuestProcess(13, 0, static_cast<int>(g->AquaFish[tank].size()));
        g->QuestProcess(1, 0, enc.GetValue(&g->SellGold));
        g->QuestProcess(0, 0, g->MyCats->GetLv());
        CPopupFrame::CallNetwork(66, kOpenerId);
    } else if (sender == BtnExit) {
        Sold = 0;
        CloseBoing();
    }
}

void CPopupAllFishSell::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupAllFishSell::CloseNetEnd() {
    KeptTargets.ResumeAll();
    Busy = 0;
    CGlobalData* g = G_Data();
    if (g->AquaSel >= 0 && g->AquaSel < CAquaRules::kTanks) g->AquaFish[g->AquaSel].clear();
    // Set before closing starts, since CloseEndAction picks the posted result by it.
    Sold = 1;
    CloseBoing();
}

void CPopupAllFishSell::CloseEndAction(engine::Node*) {
    // Keeps the popup alive to the end of the function, as removal from the parent may release it.
    engine::Retained<CPopupAllFishSell> keep(this);
    // 2 stands for a completed sale, 1 for a close without one.
    PostResult(Sold ? 2 : 1);
    removeFromParent(true);
}
