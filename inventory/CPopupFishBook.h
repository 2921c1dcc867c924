#pragma once

#include "inventory/CInvenRules.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

// The fish book: seven books, each eight fish a page with the fish's picture, grade, name, best size
// and catch count (an uncaught fish shows "???"). A book whose every fish was caught 300 times or
// more offers its reward once (request 91, then the prize display). Opened by the inventory;
// closing posts "1".
class CPopupFishBook : public CShopPopup {
public:
    static constexpr int kTag = 10050;
    static constexpr const char* kLayout = "MainIcon/Fishguide/GuideLayer.csb";
    static constexpr const char* kNotiName = "FishBookNoti";
    static constexpr int kOpenerId = 48;
    static constexpr int kSlots = CInvenRules::kSlots;
    static constexpr int kBooks = CInvenRules::kBooks;

    // One slot's widgets.
    struct Slot {
        engine::Node* node = nullptr;  // "Image_<n>p"
        engine::Label* name = nullptr;  // "Image_1/Label_fish"
        engine::ImageView* picture = nullptr;  // "Image_1/Image_Fish"
        engine::ImageView* grade = nullptr;    // "Image_1/Image_Rank"
        engine::Label* size = nullptr;   // "Image_1_1/Label_mnun"
        engine::Label* count = nullptr;  // "Image_1_1/Label_cnun"
    };

    static CPopupFishBook* createScene() { return create(); }
    static CPopupFishBook* create() { return CreatePopup<CPopupFishBook>(); }

    // The fish codes of a book in its key order.
    static std::vector<int> BookFish(int book);
    // Every fish of the book caught 300 times or more, its reward not taken yet and there to give.
    static bool RewardDue(int book);

    bool init() override;
    const char* typeName() const override { return "CPopupFishBook"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "FishBookNoti": "1" clears busy; "50" (the reward granted) shows the prize.
    void OnNotiCode(int code) override;
    void CloseNetEnd() override { Busy = 0; }

    void SetPage();
    // Another book, from its first page.
    void SelectBook(int book);
    void Pop_RouletteResult();
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }
    void CallNetwork(int code);

    int GetBook() const { return Book; }
    int GetPage() const { return Page; }
    int GetPageCount() const { return PageCount; }
    const Slot& GetSlot(int i) const { return Slots[i]; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetLeftButton() const { return BtnLeft; }
    engine::Button* GetRightButton() const { return BtnRight; }
    engine::ImageView* GetTab(int book, bool selected) const;
    engine::Label* GetPageLabel() const { return LabelPage; }
    engine::Label* GetPagesLabel() const { return LabelPages; }

private:
    void ShowTabs();
    void ShowSlot(const Slot& slot, int code);

    engine::Button* BtnExit = nullptr;
    engine::Button* BtnLeft = nullptr;
    engine::Button* BtnRight = nullptr;
    engine::Button* BtnOk = nullptr;
    engine::Label* LabelPage = nullptr;   // "Image_page/Label_Page1"
    engine::Label* LabelPages = nullptr;  // "Image_page/Label_Page3"
    Slot Slots[kSlots];
    engine::ImageView* TabsOn[kBooks] = {};   // "Image_sel%d"
    engine::ImageView* TabsOff[kBooks] = {};  // "Image_unsel%d"
    int Book = 0;
    int Page = 1;
    int PageCount = 0;
};
