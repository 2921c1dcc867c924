/*
 * Offers three run items with a check box each, on top of the shared picker flow. The boxes
 * themselves hold the choice: OnItemTouch only decides whether a tick may stay, and Choose reads
 * them once the start button is pressed.
 */
#include "play/entry/CPopupSelFCItem.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"

void CPopupSelFCItem::InitItems() {
    char name[16];
    for (int j = 0; j < kItems; ++j) {
        std::snprintf(name, sizeof name, "Image_Item%d", j + 1);
        engine::Node* panel = BaseNode->childByName(name);
        // A panel missing from the layout leaves its box and label null; the later loops skip
        // those, and Choose takes the item as not ticked.
        if (panel == nullptr) continue;
        if (engine::Node* bar = panel->childByName("Image_bar"))
            Counts[j] = dynamic_cast<engine::Label*>(bar->childByName("Label_Icount"));
        Boxes[j] = BasicUtil.KvCheckBox(panel, "CB_use", Listener());
        if (Boxes[j] != nullptr) Boxes[j]->setSelected(false);
        ShowItemName(panel, kFirstItem + j);
    }
    ShowCounts();
}

void CPopupSelFCItem::ShowCounts() {
    for (int j = 0; j < kItems; ++j)
        if (Counts[j] != nullptr) Counts[j]->setInputString(std::to_string(G_Data()->GetHoldItem(kFirstItem + j)));
}

void CPopupSelFCItem::OnItemTouch(engine::RefCounted* sender) {
    for (int j = 0; j < kItems; ++j) {
        engine::CheckBox* box = Boxes[j];
        if (box == nullptr || sender != box) continue;
        // The box flips after this handler: what is set here is the opposite of what stays.
        if (box->isSelected()) return;  // unticking always unticks
        if (G_Data()->GetHoldItem(kFirstItem + j) >= 1) return;  // ticks
        box->setSelected(true);  // flips back to unticked
        // The row must be set before the store opens: item 1151 is j = 1, so row 28.
        G_Data()->StoreJump = kStoreRow[j];
        Pop_Store(kStoreTab);
        return;
    }
}

std::vector<int> CPopupSelFCItem::Choose() {
    std::vector<int> chosen;
    CGlobalData* data = G_Data();
    for (int j = 0; j < kItems; ++j) {
        const bool ticked = Boxes[j] != nullptr && Boxes[j]->isSelected();
        // Unticked items are written too, which resets their flags: ticking the first and third
        // gives {1, 0, 1} and returns 1150 and 1152.
        data->RunItems[j] = ticked ? 1 : 0;
        if (ticked) chosen.push_back(kFirstItem + j);
    }
    return chosen;
}

void CPopupSelFCItem::CountChosen(int) {
    CGlobalData* data = G_Data();
    data->QuestProcess(37, 1, 1);
    data->QuestProcess(37, 0, 1);
    ++data->RecordFishery1;
}
