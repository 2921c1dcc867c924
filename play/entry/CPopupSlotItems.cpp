/*
 * Lets the player fill three slots from a set of item pictures, for Bomb and for Reefstorm. Slots
 * is the record of the choice: it holds item numbers from 1, with 0 for an empty slot. touchImage
 * fills the first empty slot, EmptySlot clears one, and Choose turns the slots into effect codes
 * and item ids at the start. The same item may fill several slots while enough of it are held.
 */
#include "play/entry/CPopupSlotItems.h"

#include <cstdio>
#include <string>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

// The braced list gives the effect code by item number: item 1 writes 2 into RunItems, item 4
// writes 1.
const SlotPickerFamily kBombItems = {
    "CPopupSelFBItem", 10100, "GamePlay/BGbb/B_ItemLayer.csb", "PopupSelFBItemNoti", 82,
    6, 1152, {2, 4, 5, 1, 6, 7}, true,
};
const SlotPickerFamily kReefstormItems = {
    "CPopupReefstormItem", 10090, "GamePlay/Reefstorm/A_ItemLayer.csb", "PopupReefstormItemNoti", 82,
    8, 1141, {10, 7, 8, 9, 5, 12, 11, 13}, false,
};

void CPopupSlotItems::InitItems() {
    char name[16];
    // The widget arrays are indexed by k - 1, so a larger itemCount is cut to kMaxItems here and
    // in the later checks.
    const int items = Family.itemCount < kMaxItems ? Family.itemCount : kMaxItems;
    for (int k = 1; k <= items; ++k) {
        std::snprintf(name, sizeof name, "Image_Item%d", k);
        engine::Node* panel = BaseNode->childByName(name);
        if (panel == nullptr) continue;
        engine::ImageView* bar = dynamic_cast<engine::ImageView*>(panel->childByName("Image_bar"));
        Bars[k - 1] = bar;
        if (bar != nullptr) {
            bar->setUserInt(k);
            bar->setTouchable(true);
            // This click does not pass through touch_Message, so it checks Closing itself; k is
            // captured by value because the loop has moved on by then.
            bar->onClick([this, k](engine::RefCounted*) {
                if (!Closing) touchImage(k);
            });
            Counts[k - 1] = dynamic_cast<engine::Label*>(bar->childByName("Label_Icount"));
        }
        HideMarkers(k);
        ShowItemName(panel, ItemId(k));
    }
    engine::Node* slotBar = BaseNode->childByName("Image_IB");
    for (int j = 0; j < kSlots; ++j) {
        std::snprintf(name, sizeof name, "Btn_Item%d", j + 1);
        SlotButtons[j] = slotBar ? BasicUtil.KvButton(slotBar, name, Listener()) : nullptr;
        SlotPictures[j] =
            SlotButtons[j] ? dynamic_cast<engine::ImageView*>(SlotButtons[j]->childByName("Image_Item")) : nullptr;
        if (SlotPictures[j] != nullptr) SlotPictures[j]->setVisible(false);
        Slots[j] = 0;
    }
    ShowCounts();
}

void CPopupSlotItems::HideMarkers(int k) {
    engine::ImageView* bar = GetItemBar(k);
    if (bar == nullptr) return;
    for (const char* marker : {"Image_Sel", "Image_SelNo", "Label_SelNo"})
        if (engine::Node* node = bar->childByName(marker)) node->setVisible(false);
}

int CPopupSlotItems::Available(int k) const {
    int inSlots = 0;
    for (int slot : Slots) inSlots += slot == k ? 1 : 0;
    // Choosing takes nothing from the held count, so the slots are subtracted on each call: 3 held
    // with two slots filled shows 1.
    return G_Data()->GetHoldItem(ItemId(k)) - inSlots;
}

void CPopupSlotItems::ShowCounts() {
    for (int k = 1; k <= Family.itemCount && k <= kMaxItems; ++k) {
        if (Counts[k - 1] != nullptr) Counts[k - 1]->setInputString(std::to_string(Available(k)));
        HideMarkers(k);
    }
}

void CPopupSlotItems::touchImage(int k) {
    if (k < 1 || k > Family.itemCount || k > kMaxItems) return;
    int free = -1;
    for (int j = 0; j < kSlots && free < 0; ++j)
        if (Slots[j] == 0) free = j;
    if (free < 0) return;  // all three are filled
    // Tested after the search for a slot, so the store opens only when a slot could take the item.
    if (Available(k) < 1) {
        G_Data()->StoreJump = kStoreRow;
        Pop_Store(kStoreTab);
        return;
    }
    Slots[free] = k;
    if (SlotPictures[free] != nullptr) {
        CBasicUtil::spriteChange(SlotPictures[free], G_Data()->GetItemImage(ItemId(k)));
        SlotPictures[free]->setVisible(true);
    }
    if (Counts[k - 1] != nullptr) Counts[k - 1]->setInputString(std::to_string(Available(k)));
}

void CPopupSlotItems::EmptySlot(int j) {
    if (j < 0 || j >= kSlots || Slots[j] == 0) return;
    // The number is kept before the slot is cleared: the label needs it, and Available must
    // already see the slot empty.
    const int k = Slots[j];
    Slots[j] = 0;
    if (SlotPictures[j] != nullptr) SlotPictures[j]->setVisible(false);
    if (Counts[k - 1] != nullptr) Counts[k - 1]->setInputString(std::to_string(Available(k)));
}

void CPopupSlotItems::OnItemTouch(engine::RefCounted* sender) {
    for (int j = 0; j < kSlots; ++j) {
        if (SlotButtons[j] != nullptr && sender == SlotButtons[j]) {
            EmptySlot(j);
            return;
        }
    }
}

std::vector<int> CPopupSlotItems::Choose() {
    std::vector<int> chosen;
    CGlobalData* data = G_Data();
    for (int j = 0; j < kSlots; ++j) {
        const int k = Slots[j];
        // Each slot keeps its position here while the id list closes the gaps: slots {3, 0, 3} for
        // Bomb write {5, 0, 5} and return item 3's id twice.
        data->RunItems[j] = k > 0 ? Family.effects[k - 1] : 0;
        if (k > 0) chosen.push_back(ItemId(k));
    }
    return chosen;
}
