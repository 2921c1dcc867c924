#pragma once

#include "play/entry/CPopupRunItems.h"

namespace engine {
class CheckBox;
}

// Catch's run items: three fixed items (1150, 1151, 1152), a check box each. A box ticks only
// while its item is held; ticking one that is not held opens the store on its row instead.
// RunItems gets one flag per item.
class CPopupSelFCItem : public CPopupRunItems {
public:
    static constexpr int kTag = 88;  // not in the 10000 range, as the scene adds it
    static constexpr int kItems = 3;
    static constexpr int kFirstItem = 1150;
    static constexpr int kStoreRow[kItems] = {25, 28, 30};

    static CPopupSelFCItem* createScene() { return CreatePopup<CPopupSelFCItem>(); }
    CPopupSelFCItem() : CPopupRunItems({"GamePlay/C_ItemLayer.csb", "PopupSelFCItemNoti", 88}) {}
    const char* typeName() const override { return "CPopupSelFCItem"; }

    engine::CheckBox* GetBox(int j) const { return j >= 0 && j < kItems ? Boxes[j] : nullptr; }
    engine::Label* GetCountLabel(int j) const { return j >= 0 && j < kItems ? Counts[j] : nullptr; }

protected:
    void InitItems() override;
    void ShowCounts() override;
    void OnItemTouch(engine::RefCounted* sender) override;
    std::vector<int> Choose() override;
    void CountChosen(int id) override;

private:
    engine::CheckBox* Boxes[kItems] = {};
    engine::Label* Counts[kItems] = {};
};
