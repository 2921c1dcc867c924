/*
 * Shows one fish book at a time, eight slots a page, and hands out a book's reward. The widgets
 * are looked up once at the start and the slots are first filled when the opening bounce ends.
 * Touches change the book or the page and refill the slots, while a timer keeps the page numbers
 * and the reward button in step. The reward runs from its button through request 91 and its answer
 * "50" to the prize display. Busy holds back both touches and timer work.
 */
#include "inventory/CPopupFishBook.h"

#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "events/CPopupRouletteResult.h"
#include "inventory/CInvenRows.h"

namespace {

constexpr engine::Rgb kDark(30, 40, 100);

// The format must hold exactly one int conversion. 7 with "fish_big%02d.png" gives
// "fish_big07.png"; a result over 47 characters would be cut.
std::string Numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// An index outside 0 to 6 falls back to the first book, not to the nearest one: 7 gives 0.
int ClampBook(int book) {
    return book < 0 || book >= CInvenRules::kBooks ? 0 : book;
}

}  // namespace

std::vector<int> CPopupFishBook::BookFish(int book) {
    std::vector<int> codes;
    if (book < 0 || book >= kBooks) return codes;
    for (const auto& [idx, row] : G_Data()->FishBookList[book]) codes.push_back(row.fishcode);
    return codes;
}

// Books count from 0 here but the gift table counts from 1, so book 0 looks up gift 1. A fish
// without a record fails the book just as one with 299 catches does.
bool CPopupFishBook::RewardDue(int book) {
    const CGlobalData* g = G_Data();
    if (book < 0 || book >= kBooks || g->FishBookDone[book] != 0) return false;
    // A book without fish or without a reward row has nothing to give.
    if (g->FishBookGift.count(book + 1) == 0) return false;
    const std::vector<int> codes = BookFish(book);
    // The loop below only looks for a fish that fails, so an empty book would pass it.
    if (codes.empty()) return false;
    for (int code : codes) {
        auto record = g->FishRecord.find(code);
        if (record == g->FishRecord.end() || record->second.totalcount < CInvenRules::kCompleteCatches) return false;
    }
    return true;
}

bool CPopupFishBook::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnLeft = BasicUtil.KvButton(BaseNode, "Btn_l", Listener());
    BtnRight = BasicUtil.KvButton(BaseNode, "Btn_r", Listener());
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = Slots[i];
        s.node = CInvenRows::Child(BaseNode, Numbered("Image_%dp", i + 1).c_str());
        engine::Node* top = CInvenRows::Child(s.node, "Image_1");
        engine::Node* bottom = CInvenRows::Child(s.node, "Image_1_1");
        s.name = dynamic_cast<engine::Label*>(CInvenRows::Child(top, "Label_fish"));
        s.picture = dynamic_cast<engine::ImageView*>(CInvenRows::Child(top, "Image_Fish"));
        s.grade = dynamic_cast<engine::ImageView*>(CInvenRows::Child(top, "Image_Rank"));
        s.size = dynamic_cast<engine::Label*>(CInvenRows::Child(bottom, "Label_mnun"));
        s.count = dynamic_cast<engine::Label*>(CInvenRows::Child(bottom, "Label_cnun"));
        // The slots stay hidden until boingEndAction fills them, so the layout's placeholder
        // contents don't show during the bounce.
        if (s.node != nullptr) s.node->setVisible(false);
    }
    engine::Node* pageBar = CInvenRows::Child(BaseNode, "Image_page");
    LabelPage = dynamic_cast<engine::Label*>(CInvenRows::Child(pageBar, "Label_Page1"));
    LabelPages = dynamic_cast<engine::Label*>(CInvenRows::Child(pageBar, "Label_Page3"));
    for (int b = 0; b < kBooks; ++b) {
        TabsOn[b] = BasicUtil.KvImageView(BaseNode, Numbered("Image_sel%d", b + 1));
        TabsOff[b] = BasicUtil.KvImageView(BaseNode, Numbered("Image_unsel%d", b + 1), Listener());
    }

    CGlobalData* g = G_Data();
    // Book indexes FishBookList just below, so a saved selection out of range has to be replaced
    // first.
    Book = ClampBook(g->FishBookSel);
    Page = 1;
    PageCount = CInvenRules::PageCount(static_cast<int>(g->FishBookList[Book].size()));
    // This comes before Busy is set to 1, because update does nothing while busy.
    update(0);
    ShowTabs();

    ObserveNoti(kNotiName);
    Busy = 1;
    // Page turns don't touch the page labels or the reward button themselves; they rely on this
    // timer to show the change.
    schedule(engine::tickHandler(&CPopupFishBook::update), 0.01f);
    popBoing();
    return true;
}

engine::ImageView* CPopupFishBook::GetTab(int book, bool selected) const {
    if (book < 0 || book >= kBooks) return nullptr;
    return selected ? TabsOn[book] : TabsOff[book];
}

void CPopupFishBook::boingEndAction(engine::Node*) {
    Busy = 0;
    SetPage();
}

// Each book has two images in its tab place and one of them is visible. Only the unselected one
// was given a listener, so the open book's tab doesn't react.
void CPopupFishBook::ShowTabs() {
    for (int b = 0; b < kBooks; ++b) {
        if (TabsOn[b] != nullptr) TabsOn[b]->setVisible(b == Book);
        if (TabsOff[b] != nullptr) TabsOff[b]->setVisible(b != Book);
    }
}

// Pages count from 1 and codes from 0: on page 3 first is 8 x 2 = 16, so slot 0 shows codes[16].
// Slots past the fish on the page are hidden before codes is indexed, which keeps a short last
// page in range.
void CPopupFishBook::SetPage() {
    const std::vector<int> codes = BookFish(Book);
    const int onPage = CInvenRules::FishOnPage(static_cast<int>(codes.size()), Page);
    const int first = kSlots * (Page - 1);
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = Slots[i];
        if (slot.node == nullptr) continue;
        if (i >= onPage) {
            slot.node->setVisible(false);
            continue;
        }
        ShowSlot(slot, codes[static_cast<std::size_t>(first + i)]);
        slot.node->setVisible(true);
    }
}

void CPopupFishBook::ShowSlot(const Slot& slot, int code) {
    const CGlobalData* g = G_Data();
    auto fish = g->FishData.find(code);
    auto record = g->FishRecord.find(code);
    const bool known = fish != g->FishData.end();
    // A code the fish table lacks shows as never caught, with no picture.
    if (slot.picture != nullptr) {
        slot.picture->setVisible(known);
        if (known) CInvenRows::SetFrame(slot.picture, Numbered("GamePlay/FishBig/fish_big%02d.png", fish->second.imageNum));
    }
    if (slot.grade != nullptr) {
        slot.grade->setVisible(known);
        if (known) CInvenRows::SetFrame(slot.grade, Numbered("GamePlay/ResultSub/grade%d.png", fish->second.grade));
    }
    // A record with size 0 counts as uncaught whatever its catch count. The order matters: the
    // record is read only after it is known to exist, and the name below needs the fish row.
    const bool caught = known && record != g->FishRecord.end() && record->second.size != 0;
    if (caught) {
        CInvenRows::SetText(slot.name, fish->second.name);
        CInvenRows::SetText(slot.count, std::to_string(record->second.totalcount));
        CInvenRows::SetText(slot.size, CInvenRules::SizeText(record->second.size, g->LanguageCode));
    } else {
        CInvenRows::SetText(slot.name, "???");
        CInvenRows::SetText(slot.count, "0");
        CInvenRows::SetText(slot.size, "0.00");
    }
    // Testing caught first keeps a missing record from being read. At 299 catches the picture
    // stays dark, at 300 it gets its own colours.
    const bool complete = caught && record->second.totalcount >= CInvenRules::kCompleteCatches;
    if (slot.picture != nullptr) slot.picture->setColor(complete ? engine::Rgb::white() : kDark);
}

void CPopupFishBook::update(float) {
    if (Busy != 0) return;
    if (LabelPage != nullptr) LabelPage->setInputString(std::to_string(Page));
    if (LabelPages != nullptr) LabelPages->setInputString(std::to_string(PageCount));
    if (BtnOk != nullptr) BtnOk->setVisible(RewardDue(Book));
}

// The selection is written to the game state as well, since Pop_RouletteResult picks the gift by
// FishBookSel and the next opening starts from it.
void CPopupFishBook::SelectBook(int book) {
    if (book < 0 || book >= kBooks) return;
    CGlobalData* g = G_Data();
    Book = book;
    g->FishBookSel = book;
    Page = 1;
    PageCount = CInvenRules::PageCount(static_cast<int>(g->FishBookList[Book].size()));
    SetPage();
    ShowTabs();
}

void CPopupFishBook::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnOk) {
        CallNetwork(91);
    } else if (sender == BtnExit) {
        // Set before the closing bounce, so that further touches are dropped while the popup goes
        // away.
        Busy = 1;
        CloseBoing();
    } else if (sender == BtnLeft) {
        if (PageCount <= 1) return;
        // The pages wrap round: left from page 1 of 3 goes to 3, and right from 3 goes to 1.
        Page = Page <= 1 ? PageCount : Page - 1;
        SetPage();
    } else if (sender == BtnRight) {
        if (PageCount <= 1) return;
        Page = Page >= PageCount ? 1 : Page + 1;
        SetPage();
    } else {
        for (int b = 0; b < kBooks; ++b) {
            if (TabsOff[b] != nullptr && sender == TabsOff[b]) {
                SelectBook(b);
                return;
            }
        }
    }
}

void CPopupFishBook::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == 91) {
        Pop_RouletteResult();
    }
}

void CPopupFishBook::Pop_RouletteResult() {
    const CGlobalData* g = G_Data();
    auto gift = g->FishBookGift.find(g->FishBookSel + 1);
    if (gift == g->FishBookGift.end()) {
        // With no prize display to post "1" back, busy must be cleared here or the book would stay
        // locked.
        Busy = 0;
        return;
    }
    const int item = gift->second.itemid;
    const int count = gift->second.count;
    if (auto* display = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag))
        display->SetFishbookInit(item, count);
}

void CPopupFishBook::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupFishBook::CloseEndAction(engine::Node*) {
    // Keeps the popup alive until the function returns, as leaving the parent can drop the last
    // other reference.
    engine::Retained<CPopupFishBook> keep(this);
    PostResult(1);
    removeFromParent(true);
}
