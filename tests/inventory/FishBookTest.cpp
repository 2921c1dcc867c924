// The fish book against the local server: pages of eight with the last page's rest and the wrap of
// the arrows, the books' tabs, a caught fish's name, size (centimetres, and inches in English),
// count and tint, an uncaught fish, and the completion reward: shown only when every fish reached
// 300, granted by the server once, and hidden after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "events/CPopupRouletteResult.h"
#include "inventory/CPopupFishBook.h"
#include "tests/inventory/InvenFixture.h"

namespace inventory_test {
namespace {

// Drives the fish book popup through its buttons and checks both what it draws and the state it
// shares with the game through G(): the chosen book, the fish lists, the catch records and the
// rewards. The fixture rewrites two lists and blanks the records, so a test sets just the catches
// it needs. The reward alone goes on to the local server, where the item count is read back. The
// popup stands over a test opener, whose posts show how it closed.
const engine::Rgb kDark(30, 40, 100);

class FishBook : public InvenFixture {
protected:
    // A fatal failure in the base set-up only returns from that call, so it is checked before the
    // loaded tables are read. Books 1 and 2 are filled from the same codes and share their first
    // sixteen fish, so a record set for one counts for both.
    void SetUp() override {
        InvenFixture::SetUp();
        if (HasFatalFailure()) return;
        // Book 3 with 17 fish (the first 17 codes of the table), book 2 with 16.
        std::vector<int> codes;
        for (const auto& [code, fish] : G()->FishData) {
            if (fish.grade >= 1 && fish.grade <= 7 && fish.imageNum > 0) codes.push_back(code);
            if (codes.size() == 17) break;
        }
        ASSERT_EQ(codes.size(), 17u);
        for (int book : {1, 2}) {
            G()->FishBookList[book].clear();
            const std::size_t n = book == 2 ? 17 : 16;
            // The inner key and the entry's first number run from 1 while codes runs from 0: the
            // first fish is entry 1 with codes[0].
            for (std::size_t i = 0; i < n; ++i) G()->FishBookList[book][static_cast<int>(i) + 1] = {static_cast<int>(i) + 1, codes[i]};
        }
        for (auto& [code, record] : G()->FishRecord) record = tagNewScore{-1, code, 0, 0, 0, 0, 0, 0};
    }
    // FishBookSel is written before the popup is made, because the popup takes its first book from
    // it. Open then runs half a second, which carries the popup past its opening.
    CPopupFishBook* OpenBook(int book = 0) {
        G()->FishBookSel = book;
        return Open<CPopupFishBook>(0, 4);
    }
    static std::string TextOf(engine::Label* label) { return label != nullptr ? label->text() : std::string(); }
    // n counts from 0 in the book's own order, so for n below 8 it is also the slot on page 1.
    int Code(int book, int n) { return CPopupFishBook::BookFish(book)[static_cast<std::size_t>(n)]; }
    void CatchAll(int book, int count) {
        for (int code : CPopupFishBook::BookFish(book)) {
            G()->FishRecord[code].size = 150;
            G()->FishRecord[code].totalcount = count;
        }
    }
};

TEST_F(FishBook, SeventeenFishMakeThreePagesAndTheArrowsWrap) {
    auto* book = OpenBook(0);
    ASSERT_NE(book, nullptr);
    book->SelectBook(2);
    EXPECT_EQ(G()->FishBookSel, 2);
    // 17 fish at eight a page: 8 + 8 + 1.
    EXPECT_EQ(book->GetPageCount(), 3);
    run(0.05);
    EXPECT_EQ(TextOf(book->GetPageLabel()), "1");
    EXPECT_EQ(TextOf(book->GetPagesLabel()), "3");
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(book->GetSlot(i).node->isVisible()) << i;
    Tap(book->GetLeftButton());  // page 1 back to the last page
    EXPECT_EQ(book->GetPage(), 3);
    EXPECT_TRUE(book->GetSlot(0).node->isVisible());
    // Page 3 holds only the seventeenth fish, so the other seven slots must be hidden and not go
    // on showing fish of the page before.
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(book->GetSlot(i).node->isVisible()) << i;
    run(0.05);
    EXPECT_EQ(TextOf(book->GetPageLabel()), "3");
    Tap(book->GetRightButton());  // the last page on to page 1
    EXPECT_EQ(book->GetPage(), 1);
    Tap(book->GetRightButton());
    EXPECT_EQ(book->GetPage(), 2);

    // Sixteen fish: two full pages.
    book->SelectBook(1);
    EXPECT_EQ(book->GetPageCount(), 2);
    // Book 2 was left on page 2. One step left now ends on page 2 of 2 only if the choice of a
    // book went back to page 1 first; had page 2 been kept, the step would end on page 1.
    Tap(book->GetLeftButton());
    EXPECT_EQ(book->GetPage(), 2);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(book->GetSlot(i).node->isVisible()) << i;
}

TEST_F(FishBook, TheTabsChooseABookFromItsFirstPage) {
    auto* book = OpenBook(0);
    ASSERT_NE(book, nullptr);
    // A tab is two nodes, one for the chosen state and one for the other, and just one of the pair
    // shows. A tap must therefore go to the false node, as the chosen book's is hidden.
    for (int b = 0; b < CPopupFishBook::kBooks; ++b) {
        EXPECT_EQ(book->GetTab(b, true)->isVisible(), b == 0) << b;
        EXPECT_EQ(book->GetTab(b, false)->isVisible(), b != 0) << b;
    }
    Tap(book->GetRightButton());
    Tap(book->GetTab(2, false));
    EXPECT_EQ(book->GetBook(), 2);
    EXPECT_EQ(G()->FishBookSel, 2);
    EXPECT_EQ(book->GetPage(), 1);
    EXPECT_EQ(book->GetPageCount(), 3);
    for (int b = 0; b < CPopupFishBook::kBooks; ++b) {
        EXPECT_EQ(book->GetTab(b, true)->isVisible(), b == 2) << b;
        EXPECT_EQ(book->GetTab(b, false)->isVisible(), b != 2) << b;
    }
    // One page: the arrows do nothing.
    const int small = static_cast<int>(G()->FishBookList[6].size());
    ASSERT_LE(small, 8);
    Tap(book->GetTab(6, false));
    Tap(book->GetRightButton());
    Tap(book->GetLeftButton());
    EXPECT_EQ(book->GetPage(), 1);
}

TEST_F(FishBook, ACaughtFishShowsItsSizeAndCountAndAnUncaughtOneQuestionMarks) {
    const int caught = Code(1, 0);
    const int master = Code(1, 1);
    const int never = Code(1, 2);
    G()->FishRecord[caught].size = 123;
    G()->FishRecord[caught].totalcount = 7;
    G()->FishRecord[master].size = 150;
    G()->FishRecord[master].totalcount = 300;
    // Sizes are stored in tenths of a centimetre: 123 is 12.3 cm, or 12.3 / 2.54 = 4.842 inches,
    // shown as 4.84. 150 is 15 cm, or 5.905 inches, shown as 5.9: the digits after the second are
    // cut, not rounded to 5.91, and an end zero is dropped.
    struct Case {
        const char* language;
        const char* caughtSize;
        const char* masterSize;
    } cases[] = {{"ko", "12.3", "15"}, {"en", "4.84", "5.9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        G()->LanguageCode = c.language;
        auto* book = OpenBook(1);
        ASSERT_NE(book, nullptr);
        const CPopupFishBook::Slot& a = book->GetSlot(0);
        EXPECT_EQ(TextOf(a.name), G()->FishData[caught].name);
        EXPECT_EQ(TextOf(a.size), c.caughtSize);
        EXPECT_EQ(TextOf(a.count), "7");
        EXPECT_EQ(a.picture->color(), kDark);  // fewer than 300
        char frame[64];
        std::snprintf(frame, sizeof frame, "GamePlay/FishBig/fish_big%02d.png", G()->FishData[caught].imageNum);
        EXPECT_EQ(a.picture->picture().name, frame);
        std::snprintf(frame, sizeof frame, "GamePlay/ResultSub/grade%d.png", G()->FishData[caught].grade);
        EXPECT_EQ(a.grade->picture().name, frame);
        const CPopupFishBook::Slot& b = book->GetSlot(1);
        EXPECT_EQ(TextOf(b.size), c.masterSize);
        EXPECT_EQ(TextOf(b.count), "300");
        EXPECT_EQ(b.picture->color(), engine::Rgb::white());
        // An uncaught fish hides its name but still shows its own picture, in the dark tint. Its
        // size is "0.00" in both languages, unlike the trimmed figures of a caught one.
        const CPopupFishBook::Slot& n = book->GetSlot(2);
        EXPECT_EQ(TextOf(n.name), "???");
        EXPECT_EQ(TextOf(n.count), "0");
        EXPECT_EQ(TextOf(n.size), "0.00");
        EXPECT_EQ(n.picture->color(), kDark);
        std::snprintf(frame, sizeof frame, "GamePlay/FishBig/fish_big%02d.png", G()->FishData[never].imageNum);
        EXPECT_EQ(n.picture->picture().name, frame);
        // Taken off by hand so that the next round's popup is the only child with this tag. No
        // close answer is needed, since Open sets the opener busy again anyway.
        book->removeFromParent(true);
    }
}

TEST_F(FishBook, TheRewardOfAFinishedBookIsGrantedOnce) {
    CatchAll(0, 300);
    const int last = Code(0, 3);
    // One fish at 299 is enough to hold back the whole book's reward.
    G()->FishRecord[last].totalcount = 299;
    auto* book = OpenBook(0);
    ASSERT_NE(book, nullptr);
    run(0.05);
    EXPECT_FALSE(book->GetOkButton()->isVisible());
    // The record changes while the popup is up, and the button must follow within a few frames
    // without the book being opened again.
    G()->FishRecord[last].totalcount = 300;
    run(0.05);
    ASSERT_TRUE(book->GetOkButton()->isVisible());

    // Reward rows are keyed from 1 and books from 0, so book 0 has row 1. The row is checked first
    // because operator[] would add an empty one.
    ASSERT_EQ(G()->FishBookGift.count(1), 1u);
    const tagQuestReward gift = G()->FishBookGift[1];
    const int before = Held(gift.itemid);
    Tap(book->GetOkButton());
    ASSERT_TRUE(Settle(book));
    run(0.1);
    EXPECT_EQ(G()->FishBookDone[0], 1);
    EXPECT_EQ(Held(gift.itemid), before + gift.count);
    auto* prize = Child<CPopupRouletteResult>(book);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetItem(), gift.itemid);
    EXPECT_EQ(prize->GetCount(), gift.count);
    EXPECT_EQ(prize->GetOpenerId(), CPopupFishBook::kOpenerId);
    // The book stays busy under the prize popup and is freed only by its closing.
    EXPECT_EQ(book->IsBusy(), 1);
    run(0.5);
    Tap(prize->GetOkButton());
    run(0.5);
    EXPECT_EQ(Child<CPopupRouletteResult>(book), nullptr);
    EXPECT_EQ(book->IsBusy(), 0);
    EXPECT_FALSE(book->GetOkButton()->isVisible());

    // Saved: the next load of the player's state keeps the book done.
    G()->FishBookDone[0] = 0;
    ASSERT_TRUE(runJob(2));
    EXPECT_EQ(G()->FishBookDone[0], 1);
}

// With no fish in the list, a check that all are caught would hold by itself, so an empty book
// must be refused outright. Book 3 is due at first and stops being due once row 4, its own, is
// erased.
TEST_F(FishBook, NoRewardForAnEmptyBookOrOneWithoutARewardRow) {
    G()->FishBookList[4].clear();
    EXPECT_FALSE(CPopupFishBook::RewardDue(4));
    CatchAll(3, 300);
    EXPECT_TRUE(CPopupFishBook::RewardDue(3));
    G()->FishBookGift.erase(4);
    EXPECT_FALSE(CPopupFishBook::RewardDue(3));
}

// Open is not used here because its half second would run past the opening. The same steps are
// done by hand, so the first back key arrives while the book is still busy and is ignored; the
// second closes it.
TEST_F(FishBook, NothingActsWhileItOpensAndTheBackKeyClosesItAfter) {
    G()->FishBookSel = 2;
    opener->busy = 1;
    auto* book = CPopupFishBook::createScene();
    ASSERT_NE(book, nullptr);
    book->SetBKColor(CPopupFrame::Dim(0));
    book->SetCreate(network_test::kChannel, 4, CPopupFishBook::kTag);
    opener->addChild(book, CPopupFrame::kPopupZ, CPopupFishBook::kTag);
    EXPECT_EQ(book->IsBusy(), 1);
    EXPECT_EQ(book->GetBook(), 2);
    key(engine::KeyCode::Back);
    run(0.5);
    ASSERT_NE(opener->childByTag(CPopupFishBook::kTag), nullptr);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupFishBook::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace inventory_test
