/*
 * Holds the fixed item tables and the arithmetic behind the inventory lists: the items of a
 * category, their row templates, sale prices, counts and page sizes. The functions work from their
 * arguments and constant tables and change no shared state. For a sale, Digits and ParseCount turn
 * typed text into a number, CountFor trims it to what can be sold, and SaleTotal prices it with
 * the result of SalePriceOf. The tables do not refer to each other, so a new item may need an
 * entry in several.
 */
#include "inventory/CInvenRules.h"

#include <climits>
#include <cstdio>

namespace {

// Appends first to last, both included, after the ids in head: 1040 to 1060 gives 21 ids. A last
// below first adds nothing.
std::vector<int> Range(std::vector<int> head, int first, int last) {
    for (int id = first; id <= last; ++id) head.push_back(id);
    return head;
}

// The ids keep the order written here, so 1141 comes before 1138. The vectors are built during
// static initialisation, so static initialisers in other source files must not count on them.
const CInvenRules::Category kCategories[] = {
    {CInvenRules::kBaits, 1020, {2001, 2003, 2004, 2005, 2006, 2007, 2008}},
    {CInvenRules::kConsumables, 1023, Range({1039, 1141, 1138, 1139, 1140}, 1142, 1158)},
    {CInvenRules::kTradables, 1012,
     Range({1014, 1015, 1016, 1105, 1106, 1017, 1018, 1019, 1107, 1108, 1020, 1021, 1022, 1023, 1024, 1098, 1036,
            1037, 1038},
           1062, 1084)},
    {CInvenRules::kSpecials, 1324, {1025, 1033, 1034, 1035, 1085, 1086, 1087, 1088, 1089, 1090, 1091, 1092, 1093,
                                    1094, 1095, 1099, 1100}},
    {CInvenRules::kBoxes, 1304, Range({}, 1040, 1060)},
};

bool Between(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// The pointer leads into the static table, so the caller must not free it. An unknown kind gives
// null.
const CInvenRules::Category* CInvenRules::GetCategory(int kind) {
    for (const Category& c : kCategories)
        if (c.kind == kind) return &c;
    return nullptr;
}

CInvenRules::RowKind CInvenRules::RowOf(int kind, int item) {
    switch (kind) {
        case kConsumables:
            // These are the same six ids that EffectKindOf accepts; a change to one set probably
            // concerns the other.
            if (item == 1096 || item == 1097 || Between(item, 1101, 1104)) return RowKind::Itembar20;
            return RowKind::Mibar;
        case kTradables:
            return RowKind::Itembar2;
        case kSpecials:
            // Of the specials listed above, 1025 and 1033 to 1035 get past this test.
            if (Between(item, 1085, 1095) || item == 1099 || item == 1100) return RowKind::Mibar;
            return RowKind::Itembar;
        case kBoxes:
            return RowKind::PRbar;
        default:
            return RowKind::Mibar;
    }
}

const char* CInvenRules::TemplateName(RowKind row) {
    switch (row) {
        case RowKind::Mibar:
            return "Image_Mibar";
        case RowKind::Itembar20:
            return "Image_Itembar2_0";
        case RowKind::Itembar2:
            return "Image_Itembar2";
        case RowKind::Itembar:
            return "Image_Itembar";
        case RowKind::PRbar:
            return "Image_PRbar";
    }
    return "";
}

float CInvenRules::RowX(int kind, RowKind row) {
    if (kind == kConsumables && row == RowKind::Itembar20) return 5;
    if (kind == kTradables) return 2;
    if (kind == kSpecials) return 30;
    return 28;
}

int CInvenRules::StoreTabOf(int item) {
    if (Between(item, 1109, 1111)) return 0;
    if (item == 1131) return 2;
    return 1;
}

// Writes kind only when it returns true; otherwise the caller's value stays as it was.
bool CInvenRules::EffectKindOf(int item, int& kind) {
    if (item == 1097 || item == 1104) {
        kind = 2;
    } else if (item == 1096 || item == 1103) {
        kind = 1;
    } else if (item == 1101 || item == 1102) {
        kind = 0;
    } else {
        return false;
    }
    return true;
}

bool CInvenRules::Upgradable(int item) {
    return item == 1014 || item == 1015 || item == 1017 || item == 1018;
}

// A price reads as unit of the currency for each full step of items: 1015 has step 3 and unit 1,
// so three of them bring 1 of 1002.
CInvenRules::SalePrice CInvenRules::SalePriceOf(int item) {
    struct Row {
        int first, last, step, unit, currency;
    };
    // Single items are rows of one; the anchors' groups of six share their prices.
    static const Row kRows[] = {
        {1015, 1015, 3, 1, 1002},    {1018, 1018, 3, 1, 1002},    {1016, 1016, 1, 1, 1002},
        {1019, 1019, 1, 1, 1002},    {1020, 1020, 1, 10, 1001},   {1021, 1021, 1, 25, 1001},
        {1022, 1022, 1, 1, 2002},    {1023, 1023, 1, 2, 2002},    {1024, 1024, 1, 5, 2002},
        {1014, 1014, 1, 100, 1001},  {1017, 1017, 1, 100, 1001},  {1036, 1036, 1, 100, 1001},
        {1037, 1037, 1, 200, 1001},  {1038, 1038, 1, 300, 1001},  {1083, 1084, 1, 1000, 1001},
    };
    for (const Row& r : kRows)
        if (Between(item, r.first, r.last)) return {r.step, r.unit, r.currency};
    // 1062 .. 1082: three groups of six after 1062-1064 start the first at 400.
    static const int kGroupUnits[] = {100, 200, 300, 400, 500, 600};
    if (Between(item, 1062, 1064)) return {1, 400 + 100 * (item - 1062), 1001};
    // The remainder repeats the six prices through each group: 1070 gives index 5 and 600, and
    // 1071 starts again at 100.
    if (Between(item, 1065, 1082)) return {1, kGroupUnits[(item - 1065) % 6], 1001};
    return {};
}

int CInvenRules::SaleTotal(const SalePrice& price, int count) {
    if (price.step <= 0 || count <= 0) return 0;
    // Dividing first drops an incomplete step: 7 items at step 3 and unit 1 bring 2. The wide type
    // lets 3,000,000 items at 1000 reach the cap instead of overflowing.
    const long long total = static_cast<long long>(count / price.step) * price.unit;
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// A minus sign or decimal point is dropped like any other character, so "-5" becomes "5" and "1.5"
// becomes "15".
std::string CInvenRules::Digits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out.push_back(c);
    return out;
}

int CInvenRules::ParseCount(const std::string& digits) {
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        n = n * 10 + (c - '0');
        // Checking after each digit keeps n far within long long, however long the text is. An
        // empty text gives 0.
        if (n >= INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

int CInvenRules::CountFor(int typed, int step, int held) {
    if (step <= 0 || typed <= 0) return 0;
    int count = typed / step * step;
    // The stock is rounded down to whole steps too. With step 3, typing 8 gives 6 when 20 are
    // held, but 3 when only 5 are held.
    if (count > held) count = held > 0 ? held / step * step : 0;
    return count;
}

int CInvenRules::FishOnPage(int fish, int page) {
    const int pages = PageCount(fish);
    if (page < 1 || page > pages) return 0;
    if (page < pages) return kSlots;
    const int rest = fish % kSlots;
    // A remainder of 0 on the last page means that it is full, not empty.
    return rest == 0 ? kSlots : rest;
}

std::string CInvenRules::SizeText(int tenths, const std::string& languageCode) {
    float size = static_cast<float>(static_cast<double>(tenths) / 10.0);
    // The cast cuts to two decimals and does not round: 300 tenths become 30, then 11.811, then
    // 11.81. Other languages show 30, as %g drops trailing zeros.
    if (languageCode == "en") size = static_cast<float>(static_cast<int>(size / 2.54f * 100.0f)) / 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(size));
    return text;
}
