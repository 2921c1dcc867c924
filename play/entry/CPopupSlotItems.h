#pragma once

#include "play/entry/CPopupRunItems.h"

namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

// What tells the two slot pickers apart.
struct SlotPickerFamily {
    const char* className;
    int tag;
    const char* layout;
    const char* notiName;
    int openerId;
    int itemCount;      // items offered: firstItem + 1 .. firstItem + itemCount
    int firstItem;
    int effects[8];     // the effect code of item k in effects[k - 1]
    bool requestsWithoutItems;
};

extern const SlotPickerFamily kBombItems;
extern const SlotPickerFamily kReefstormItems;

// Bomb's and Reefstorm's run items: a list of items and three slots. Tapping an item puts it into
// the first free slot (the same item into as many slots as are held of it), tapping a slot empties
// it; an item with none left to put in opens the store. RunItems gets the effect code of each
// slot's item.
class CPopupSlotItems : public CPopupRunItems {
public:
    static constexpr int kSlots = 3;
    static constexpr int kMaxItems = 8;
    static constexpr int kStoreRow = 9;

    explicit CPopupSlotItems(const SlotPickerFamily& family)
        : CPopupRunItems({family.layout, family.notiName, family.openerId}), Family(family) {}
    const char* typeName() const override { return Family.className; }

    // Item k (1-based) tapped: into the first free slot, or the store when none is left of it.
    void touchImage(int k);
    // Slot j (0-based) emptied.
    void EmptySlot(int j);
    // Held count of item k less the slots that hold it.
    int Available(int k) const;

    const SlotPickerFamily& GetFamily() const { return Family; }
    int GetSlot(int j) const { return j >= 0 && j < kSlots ? Slots[j] : 0; }
    engine::ImageView* GetItemBar(int k) const { return k >= 1 && k <= kMaxItems ? Bars[k - 1] : nullptr; }
    engine::Label* GetCountLabel(int k) const { return k >= 1 && k <= kMaxItems ? Counts[k - 1] : nullptr; }
    engine::Button* GetSlotButton(int j) const { return j >= 0 && j < kSlots ? SlotButtons[j] : nullptr; }
    engine::ImageView* GetSlotPicture(int j) const { return j >= 0 && j < kSlots ? SlotPictures[j] : nullptr; }

protected:
    void InitItems() override;
    void ShowCounts() override;
    void OnItemTouch(engine::RefCounted* sender) override;
    std::vector<int> Choose() override;
    bool RequestsWithoutItems() const override { return Family.requestsWithoutItems; }

private:
    int ItemId(int k) const { return Family.firstItem + k; }
    void HideMarkers(int k);

    const SlotPickerFamily& Family;
    engine::ImageView* Bars[kMaxItems] = {};
    engine::Label* Counts[kMaxItems] = {};
    engine::Button* SlotButtons[kSlots] = {};
    engine::ImageView* SlotPictures[kSlots] = {};
    int Slots[kSlots] = {};
};

// The two twins, by the names the scenes open them by.
class CPopupSelFBItem : public CPopupSlotItems {
public:
    static constexpr int kTag = 10100;
    static CPopupSelFBItem* createScene() { return CreatePopup<CPopupSelFBItem>(); }
    CPopupSelFBItem() : CPopupSlotItems(kBombItems) {}
};

class CPopupReefstormItem : public CPopupSlotItems {
public:
    static constexpr int kTag = 10090;
    static CPopupReefstormItem* createScene() { return CreatePopup<CPopupReefstormItem>(); }
    CPopupReefstormItem() : CPopupSlotItems(kReefstormItems) {}
};
