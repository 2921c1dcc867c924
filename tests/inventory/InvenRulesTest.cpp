// The inventory's rules alone: the categories and their row templates, the sale's price table and
// the typed amount, and the fish book's pages and sizes.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "inventory/CInvenRules.h"

namespace {

using Row = CInvenRules::RowKind;

TEST(InvenRules, EachCategoryListsItsItemsUnderItsTitle) {
    struct Case {
        int kind;
        int title;
        std::size_t count;
        int first;
        int last;
    } cases[] = {
        {CInvenRules::kBaits, 1020, 7, 2001, 2008},
        {CInvenRules::kConsumables, 1023, 22, 1039, 1158},
        {CInvenRules::kTradables, 1012, 42, 1014, 1084},
        {CInvenRules::kSpecials, 1324, 17, 1025, 1100},
        {CInvenRules::kBoxes, 1304, 21, 1040, 1060},
    };
    // Size, first and last item together catch a row lost or added at either end without repeating
    // the whole table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CInvenRules::Category* category = CInvenRules::GetCategory(c.kind);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->titleText, c.title);
        EXPECT_EQ(category->items.size(), c.count);
        EXPECT_EQ(category->items.front(), c.first);
        EXPECT_EQ(category->items.back(), c.last);
    }
    // The baits skip the second; the consumables start with the tickets, then the golf items.
    EXPECT_EQ(CInvenRules::GetCategory(1)->items[1], 2003);
    // The order is part of the rule, since the list shows its rows in table order; only the first
    // six are spelled out.
    const std::vector<int> head = {1039, 1141, 1138, 1139, 1140, 1142};
    EXPECT_EQ(std::vector<int>(CInvenRules::GetCategory(2)->items.begin(),
                               CInvenRules::GetCategory(2)->items.begin() + 6),
              head);
    EXPECT_EQ(CInvenRules::GetCategory(0), nullptr);
    EXPECT_EQ(CInvenRules::GetCategory(6), nullptr);
}

TEST(InvenRules, RowTemplatesAndTheirLeftEdges) {
    struct Case {
        int kind;
        int item;
        Row row;
        float x;
    } cases[] = {
        {2, 1039, Row::Mibar, 28},     {2, 1097, Row::Itembar20, 5}, {2, 1101, Row::Itembar20, 5},
        {3, 1014, Row::Itembar2, 2},   {4, 1025, Row::Itembar, 30},  {4, 1085, Row::Mibar, 30},
        {4, 1100, Row::Mibar, 30},     {5, 1040, Row::PRbar, 28},    {1, 2001, Row::Mibar, 28},
    };
    // The left edge depends on the kind as well as the template: Mibar stands at 28 for baits and
    // consumables but at 30 for the specials. Items 1097 and 1101 get a template of their own
    // under kind 2, though the loop below shows that the consumables' table does not have them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(CInvenRules::RowOf(c.kind, c.item), c.row);
        EXPECT_EQ(CInvenRules::RowX(c.kind, c.row), c.x);
    }
    // No consumable of the list itself is drawn with two buttons.
    for (int item : CInvenRules::GetCategory(2)->items) EXPECT_EQ(CInvenRules::RowOf(2, item), Row::Mibar) << item;
}

TEST(InvenRules, TheFirstRowIsAtTheTopOfAListOfPitch73) {
    // 22 rows of 73 make 1606. The first row is at 1606 - 36 = 1570, each next one 73 lower, and
    // the last at 73 - 36 = 37.
    EXPECT_EQ(CInvenRules::ListHeight(22), 1606);
    EXPECT_EQ(CInvenRules::RowY(22, 0), 1570);
    EXPECT_EQ(CInvenRules::RowY(22, 1), 1497);
    EXPECT_EQ(CInvenRules::RowY(22, 21), 37);
}

TEST(InvenRules, AConsumablesStoreAndAUseItemsEffect) {
    // Tabs 0 and 2 belong to particular items; the ticket 1039 and the golf item 1142 both go to
    // tab 1.
    EXPECT_EQ(CInvenRules::StoreTabOf(1109), 0);
    EXPECT_EQ(CInvenRules::StoreTabOf(1111), 0);
    EXPECT_EQ(CInvenRules::StoreTabOf(1131), 2);
    EXPECT_EQ(CInvenRules::StoreTabOf(1142), 1);
    EXPECT_EQ(CInvenRules::StoreTabOf(1039), 1);
    struct Case {
        int item;
        bool sets;
        int kind;
    } cases[] = {{1097, true, 2}, {1104, true, 2}, {1096, true, 1}, {1103, true, 1},
                 {1101, true, 0}, {1102, true, 0}, {1098, false, 0}, {1100, false, 0}};
    for (const Case& c : cases) {
        // EffectKindOf answers by its return value and writes the kind through the reference. The
        // kind is compared only where the answer is true, since it has no meaning otherwise.
        int kind = -1;
        EXPECT_EQ(CInvenRules::EffectKindOf(c.item, kind), c.sets) << c.item;
        if (c.sets) {
            EXPECT_EQ(kind, c.kind) << c.item;
        }
    }
    // The list sends this number as the product when a box is opened.
    EXPECT_EQ(CInvenRules::BoxProductOf(1040), 131);
}

TEST(InvenRules, ThePriceTable) {
    // A sale pays unit of the currency for each step items: three of 1015 bring 1 of item 1002,
    // and one of 1021 brings 25 of item 1001.
    struct Case {
        int item, step, unit, currency;
    } cases[] = {
        {1015, 3, 1, 1002},   {1018, 3, 1, 1002},   {1016, 1, 1, 1002},   {1019, 1, 1, 1002},
        {1020, 1, 10, 1001},  {1021, 1, 25, 1001},  {1022, 1, 1, 2002},   {1023, 1, 2, 2002},
        {1024, 1, 5, 2002},   {1014, 1, 100, 1001}, {1017, 1, 100, 1001}, {1036, 1, 100, 1001},
        {1065, 1, 100, 1001}, {1071, 1, 100, 1001}, {1077, 1, 100, 1001}, {1037, 1, 200, 1001},
        {1066, 1, 200, 1001}, {1078, 1, 200, 1001}, {1038, 1, 300, 1001}, {1079, 1, 300, 1001},
        {1062, 1, 400, 1001}, {1068, 1, 400, 1001}, {1080, 1, 400, 1001}, {1063, 1, 500, 1001},
        {1075, 1, 500, 1001}, {1064, 1, 600, 1001}, {1070, 1, 600, 1001}, {1082, 1, 600, 1001},
        {1083, 1, 1000, 1001}, {1084, 1, 1000, 1001},
        // Tradables without a row do not sell.
        {1098, 0, 0, 0},      {1105, 0, 0, 0},      {1108, 0, 0, 0},      {1061, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const CInvenRules::SalePrice p = CInvenRules::SalePriceOf(c.item);
        EXPECT_EQ(p.step, c.step);
        EXPECT_EQ(p.unit, c.unit);
        EXPECT_EQ(p.currency, c.currency);
    }
    // The price of 6 of item 1015 is 2 pearls; a step of 0 pays nothing.
    EXPECT_EQ(CInvenRules::SaleTotal(CInvenRules::SalePriceOf(1015), 6), 2);
    EXPECT_EQ(CInvenRules::SaleTotal(CInvenRules::SalePriceOf(1084), 3), 3000);
    // An item that does not sell has a step of 0, so the total must be settled without dividing by
    // it.
    EXPECT_EQ(CInvenRules::SaleTotal(CInvenRules::SalePriceOf(1098), 5), 0);
    // INT_MAX * 1000 does not fit an int, so the total stops at the largest one.
    EXPECT_EQ(CInvenRules::SaleTotal(CInvenRules::SalePriceOf(1084), INT_MAX), INT_MAX);
}

TEST(InvenRules, TheTypedAmount) {
    // Digits keeps the figures in their order and drops the rest, so the text may come out empty,
    // which ParseCount reads as 0.
    EXPECT_EQ(CInvenRules::Digits("1a2-3 4"), "1234");
    EXPECT_EQ(CInvenRules::Digits("abc"), "");
    EXPECT_EQ(CInvenRules::ParseCount(""), 0);
    EXPECT_EQ(CInvenRules::ParseCount("0025"), 25);
    // Far more digits than an int holds: the largest int, not a wrapped number.
    EXPECT_EQ(CInvenRules::ParseCount("99999999999999999999"), INT_MAX);
    // One more than INT_MAX, the first value that has to be held back.
    EXPECT_EQ(CInvenRules::ParseCount("2147483648"), INT_MAX);
    // The amount is first cut to what is held and then rounded down to the step: 25 typed with 20
    // held gives 20, then 18. The other way round, 24 would be cut to 20, which is no multiple of
    // 3.
    struct Case {
        int typed, step, held, count;
    } cases[] = {
        {25, 3, 20, 18},       // more than held: the held count, rounded down to the step
        {7, 3, 20, 6},         // rounded down
        {2, 3, 20, 0},         // below one step
        {5, 1, 3, 3},          // more than held
        {5, 1, 8, 5},
        {INT_MAX, 3, 20, 18},  // a saturated amount still ends at what is held
        {4, 0, 10, 0},         // no step: nothing to sell
        {4, 3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInvenRules::CountFor(c.typed, c.step, c.held), c.count) << c.typed << " " << c.step << " " << c.held;
    }
}

TEST(InvenRules, TheUpgradesLimit) {
    // The held count and the need together may reach 110 but not pass it: 108 + 3 = 111 fails, 107
    // + 3 = 110 fits.
    EXPECT_FALSE(CInvenRules::UpgradeFits(108, 3));
    EXPECT_TRUE(CInvenRules::UpgradeFits(107, 3));
    EXPECT_TRUE(CInvenRules::UpgradeFits(0, 110));
}

TEST(InvenRules, FishBookPages) {
    // A page takes 8 fish and pages count from 1. So 17 fish need 3 pages with 17 - 16 = 1 on the
    // last, while 16 fill two exactly and open no empty third.
    struct Case {
        int fish, pages, last;
    } cases[] = {{17, 3, 1}, {16, 2, 8}, {8, 1, 8}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fish);
        EXPECT_EQ(CInvenRules::PageCount(c.fish), c.pages);
        EXPECT_EQ(CInvenRules::FishOnPage(c.fish, c.pages), c.last);
        // With a single page the first is also the last, which the check above has covered.
        if (c.pages > 1) {
            EXPECT_EQ(CInvenRules::FishOnPage(c.fish, 1), 8);
        }
        // A page past the end has no fish, and that holds for an empty book too.
        EXPECT_EQ(CInvenRules::FishOnPage(c.fish, c.pages + 1), 0);
    }
}

TEST(InvenRules, BestSizesInCentimetresAndForEnglishInInches) {
    // Sizes come in tenths of a centimetre: 123 is 12.3, and 150 drops its zero to read 15.
    // English divides by 2.54, so 12.3 becomes 4.84, and 15 becomes 5.9055, shown as 5.9 where
    // rounding to two places would give 5.91.
    struct Case {
        int tenths;
        const char* language;
        const char* text;
    } cases[] = {
        {123, "ko", "12.3"}, {123, "en", "4.84"}, {150, "jp", "15"}, {150, "en", "5.9"},
        {1, "es", "0.1"},    {1234567, "cn", "123457"},  // at most six significant digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInvenRules::SizeText(c.tenths, c.language), c.text) << c.tenths << " " << c.language;
    }
}

}  // namespace
