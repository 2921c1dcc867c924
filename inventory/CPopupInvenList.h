#pragma once

#include <map>
#include <vector>

#include "inventory/CInvenRules.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Label;
class Widget;
}  // namespace engine

// The item list of one inventory category (CGlobalData::InvenKind when it opens): a scrolled row
// per item with its name, description, held count and icon, and the category's buttons: the
// store for a consumable, equip for a bait, sell and upgrade for a treasure, open for a box. The
// hub always opens the consumables. Closing posts "1".
class CPopupInvenList : public CShopPopup {
public:
    static constexpr int kTag = 10048;
    static constexpr const char* kLayout = "Popup/Inven/InLayer.csb";
    static constexpr const char* kNotiName = "InvenListNoti";
    static constexpr int kOpenerId = 5;
    static constexpr int kMaxItems = 42;
    // The chapter whose phase 13 shows its pages over the list, and whose phase 14 ends there.
    static constexpr int kTutoChapter = 8;
    static constexpr int kTutoPhase = 13;
    static constexpr int kRowWidth = 480;

    struct Row {
        int item = 0;
        engine::Node* node = nullptr;     // held by the row container
        engine::Button* button = nullptr;  // "Btn_equip"
        engine::Button* second = nullptr;  // "Btn_equip_0", on the two-button templates
    };

    static CPopupInvenList* createScene() { return create(); }
    static CPopupInvenList* create() { return CreatePopup<CPopupInvenList>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupInvenList"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "InvenListNoti": "1" frees the list (and sets the bait buttons again, or shows a box's prizes);
    // "2" frees it; "50" after request 36 shows the chapter's result, after 28 goes to game state 5,
    // after 20 shows a box's prizes.
    void OnNotiCode(int code) override;

    // The rows of the category, anew.
    void SetScroll();
    // The equip buttons of the baits.
    void SetButton();

    // ---- Children ----------------------------------------------------------------------------
    void Pop_Store();
    void Pop_Sell();
    void Pop_Upgrade();
    void Pop_TutoResult();
    void Pop_RouletteResult2();
    void Pop_Noti(int textId) { CShopPopup::Pop_Noti(textId, 0, kOpenerId); }
    void CallNetwork(int code);

    int GetKind() const { return Kind; }
    const std::vector<int>& GetItems() const { return Items; }
    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    const Row* GetRow(int i) const;
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Label* GetTitle() const { return LabelName; }
    bool IsBoxPending() const { return BoxPending; }

private:
    void RowTouch(int index, bool second);
    void BaitTouch(int index);
    void TutorialTouch(engine::RefCounted* sender);
    // Counts, and the treasures' "Image_max".
    void RefreshRows();

    int Kind = 0;
    std::vector<int> Items;
    std::vector<Row> Rows;
    std::map<CInvenRules::RowKind, engine::Widget*> Templates;  // held by the layout, hidden
    bool BoxPending = false;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelName = nullptr;
};
