#pragma once

#include <string>
#include <vector>

// The inventory's rules as plain data and arithmetic, so that the popups drive them and the tests
// can call them alone: the five item categories of the item list, the sale price table and the
// typed amount, the upgrade's limit, and the fish book's pages and sizes.
class CInvenRules {
public:
    // ---- Item categories (CGlobalData::InvenKind) ----------------------------------------------
    enum InvenListKind { kBaits = 1, kConsumables = 2, kTradables = 3, kSpecials = 4, kBoxes = 5 };

    // Which row template an item of a category is drawn with.
    enum class RowKind {
        Mibar,      // "Image_Mibar": one button
        Itembar20,  // "Image_Itembar2_0": two buttons
        Itembar2,   // "Image_Itembar2": sell and upgrade
        Itembar,    // "Image_Itembar": no button
        PRbar,      // "Image_PRbar": one button
    };

    struct Category {
        int kind = 0;
        int titleText = 0;
        std::vector<int> items;  // in list order
    };

    // The category of a kind 1..5; null for any other kind.
    static const Category* GetCategory(int kind);
    static RowKind RowOf(int kind, int item);
    static const char* TemplateName(RowKind row);
    // The left edge of a row of that template in its category.
    static float RowX(int kind, RowKind row);

    // Rows are 73 high; the first row sits at the top of a container of rows x 73.
    static constexpr float kRowPitch = 73;
    static float ListHeight(int rows) { return kRowPitch * static_cast<float>(rows); }
    static float RowY(int rows, int index) { return kRowPitch * static_cast<float>(rows - index) - 36; }

    // The store kind a consumable's buy button opens.
    static int StoreTabOf(int item);
    // The effect kind of a two-button consumable's use button; false for an item that sets none.
    static bool EffectKindOf(int item, int& kind);
    // The point-shop product that opens a box.
    static int BoxProductOf(int item) { return item - 909; }
    // The upgrade button of a treasure row is shown for these.
    static bool Upgradable(int item);
    // A treasure row shows its "Image_max" from this many held on.
    static constexpr int kMaxShownFrom = 110;

    // ---- Sale -------------------------------------------------------------------------------
    struct SalePrice {
        int step = 0;      // sold per press; the count is a multiple of it (0: the item does not sell)
        int unit = 0;      // what one step pays
        int currency = 0;  // 1001 gold, 1002 pearls, 2002 bait
    };
    // The price row of an item; step 0 for an item without one.
    static SalePrice SalePriceOf(int item);
    // What a count of the item pays: count / step x unit (0 without a step).
    static int SaleTotal(const SalePrice& price, int count);
    // The digits of a text ('0' to '9') in order; every other character dropped.
    static std::string Digits(const std::string& text);
    // The typed digits as a number, stopping at the largest int instead of overflowing; 0 for none.
    static int ParseCount(const std::string& digits);
    // The count a typed amount gives: rounded down to a multiple of the step and, when more than is
    // held, the held count rounded down the same way. 0 for a step of 0.
    static int CountFor(int typed, int step, int held);

    // ---- Upgrade ----------------------------------------------------------------------------
    // At most this many of an item may be held.
    static constexpr int kHoldLimit = 110;
    static bool UpgradeFits(int productHeld, int made) { return productHeld + made <= kHoldLimit; }

    // ---- Fish book --------------------------------------------------------------------------
    static constexpr int kSlots = 8;
    static constexpr int kBooks = 7;
    // A fish counts as complete from this many catches on.
    static constexpr int kCompleteCatches = 300;
    static int PageCount(int fish) { return fish <= 0 ? 0 : (fish + kSlots - 1) / kSlots; }
    // Fish on a page (from 1) of a book of that many fish.
    static int FishOnPage(int fish, int page);
    // The best size (tenths of a centimetre) as the book writes it: centimetres, or inches for
    // English, in the shortest form of at most six significant digits.
    static std::string SizeText(int tenths, const std::string& languageCode);
};
