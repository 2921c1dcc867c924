/*
 * Holds the player's item counters and answers questions about item ids: where a count is stored,
 * which icon an item has, which item a server reward stands for and which group it belongs to.
 * Most other methods build on two lookups, GetHoldCell for storage and GetSpecialItemID for
 * rewards, so a new id has to be entered there first. The GP totals and the list of pending item
 * changes are plain results kept in members; GetChangeGP has to run again after counts or GP
 * values change.
 */
#include "core/CGlobalCore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Adding in unsigned form makes overflow defined: the largest int plus 1 becomes the smallest.
int addWrapped(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool between(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The GP item groups, each in the order its held counts and values are summed.
const int kGpGroup0[] = {1014, 1015, 1016, 1105, 1106, 1017, 1018, 1019, 1107, 1108};
const int kGpGroup1[] = {1020, 1021, 1022, 1023, 1024, 1098};
const int kGpGroup2[] = {1036, 1037, 1038, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071,
                         1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1082, 1083, 1084};
const int kGpGroup3[] = {1085, 1086, 1087, 1088, 1089, 1090, 1091, 1092, 1093, 1094,
                         1095, 1116, 1117, 1118, 1112, 1119, 1120, 1121, 1122, 1099,
                         1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1100};

}  // namespace

// The coder has to exist before the body runs, because ResetHoldItems writes every cell through
// it.
CGlobalCore::CGlobalCore() : Encrypt(new CEncryption()) {
    GPChangeTotal = 0;
    std::fill(std::begin(GPItemCount), std::end(GPItemCount), 0);
    std::fill(std::begin(AdminStock), std::end(AdminStock), 0);
    std::fill(std::begin(StoreItemCount), std::end(StoreItemCount), 0);
    QuestComplete = 0;
    FishBookCount = 0;
    OptBGM = OptEffect = OptVibrate = OptPush = 0;
    TutoCheck = TutoCheck2 = TutoCheck3 = 0;
    LanguageIdx = 0;
    OptNetResultHide = 0;
    std::fill(std::begin(OptFlags), std::end(OptFlags), 0);
    FirstRun = 0;
    ResetHoldItems();
}

CGlobalCore::~CGlobalCore() {
    delete Encrypt;
}

// ---- Held counters ----------------------------------------------------------------------------

_ENUMBER* CGlobalCore::GetHoldCell(int id) {
    // Both forms share one id mapping. The cast only takes back the const that this call added
    // itself.
    return const_cast<_ENUMBER*>(static_cast<const CGlobalCore*>(this)->GetHoldCell(id));
}

// The index is the distance from the first id of a range, so 1002 is HoldCells[1] and 1158 is the
// last slot, 157. Null for 1005 and for 1 to 5 is why callers deal with the plain counters before
// they ask for a cell.
const _ENUMBER* CGlobalCore::GetHoldCell(int id) const {
    if (id == 7) return &HoldTouch;
    if (between(id, 1001, 1158) && id != 1005) return &HoldCells[id - 1001];
    if (between(id, 2001, 2008)) return &HoldBait[id - 2001];
    if (id == 4000 || id == 4001) return &HoldCredit[id - 4000];
    return nullptr;
}

void CGlobalCore::ResetHoldItems() {
    std::fill(std::begin(HoldPlain), std::end(HoldPlain), 0);
    HoldPlain1005 = 0;
    Encrypt->SetValue(&HoldTouch, 0);
    for (_ENUMBER& cell : HoldCells) Encrypt->SetValue(&cell, 0);
    for (_ENUMBER& cell : HoldBait) Encrypt->SetValue(&cell, 0);
    for (_ENUMBER& cell : HoldCredit) Encrypt->SetValue(&cell, 0);
    // The two starting counts come after the loops, which would set them back to 0.
    Encrypt->SetValue(GetHoldCell(1002), 20);
    Encrypt->SetValue(GetHoldCell(1004), 3);
}

int CGlobalCore::GetHoldItem(int id) const {
    if (between(id, 1, 5)) return HoldPlain[id - 1];
    if (id == 1005) return HoldPlain1005;
    const _ENUMBER* cell = GetHoldCell(id);
    return cell ? Encrypt->GetValue(cell) : 0;
}

void CGlobalCore::SetHoldItem(int id, int count) {
    if (between(id, 1, 5)) {
        HoldPlain[id - 1] = count;
        return;
    }
    if (id == 1005) {
        HoldPlain1005 = count;
        return;
    }
    _ENUMBER* cell = GetHoldCell(id);
    if (!cell) return;
    if (id == 7 && count < 0) count = 0;
    Encrypt->SetValue(cell, count);
}

void CGlobalCore::AddHoldItem(int id, int n) {
    if (between(id, 1, 5)) {
        HoldPlain[id - 1] = addWrapped(HoldPlain[id - 1], n);
        return;
    }
    _ENUMBER* cell = GetHoldCell(id);
    if (!cell) return;  // 1005 and ids without a counter
    if (id == 7 && n < 0) n = 0;
    Encrypt->_ADD(cell, n);
}

void CGlobalCore::AddHoldItemClamped(int id, std::int64_t n) {
    const int held = GetHoldItem(id);
    // With 2147483000 held and 1000 to add, the total is cut to 2147483647 and the step handed on
    // is 647. AddHoldItem's own rules still apply to that step, so id 1005 stays unchanged.
    const std::int64_t total = std::clamp<std::int64_t>(held + n, INT32_MIN, INT32_MAX);
    // The step from held to the kept total always fits an int.
    AddHoldItem(id, static_cast<int>(total - held));
}

// ---- Item ids ---------------------------------------------------------------------------------

std::string CGlobalCore::GetItemImage(int id) const {
    auto numbered = [](int n) { return "Store/i" + std::to_string(n) + ".png"; };
    // The switch takes the ids whose picture number follows no run; the ranges after it cover the
    // rest by a fixed offset.
    switch (id) {
        case 2:
            return "Store/i13.png";
        case 3:
            return "Store/i14.png";
        case 1001:
            return "Store/g1.png";
        case 1002:
            return "Store/p1.png";
        case 1003:
            return "Store/i1.png";
        case 1004:
            return "Store/i2.png";
        case 1005:
        case 1006:
            return "Store/i8.png";
        case 1007:
            return "Store/i9.png";
        case 1008:
            return "Store/i10.png";
        case 1009:
            return "Store/i11.png";
        case 1010:
            return "Store/i4.png";
        case 1011:
            return "Store/i5.png";
        case 1012:
            return "Store/i6.png";
        case 1013:
            return "Store/i7.png";
        case 1061:
            return std::string();
        case 1131:
            return "Store/bp1.png";
        case 4001:
            return "Store/i148.png";
        default:
            break;
    }
    if (between(id, 1014, 1019)) return numbered(id - 1014 + 21);
    if (between(id, 1020, 1025)) return numbered(id - 1020 + 15);
    // The offsets keep the picture numbers running on across the ids left out: 1060 is i68 and
    // 1062 is i69, 1130 is i137 and 1132 is i138. After 1141 (i147) the offset changes again,
    // because i148 belongs to 4001, so 1142 is i149.
    if (between(id, 1026, 1060)) return numbered(id - 992);
    if (between(id, 1062, 1130)) return numbered(id - 993);
    if (between(id, 1132, 1141)) return numbered(id - 994);
    if (between(id, 1142, 1158)) return numbered(id - 993);
    if (between(id, 2001, 2008)) return "Store/m" + std::to_string(id - 2000) + ".png";
    return std::string();
}

// Runs in the same order on both sides use an offset, for example 9018 to 1025 and 9032 to 1062;
// the two tables serve rewards whose items are not in sequence. 9070 to 9072 all give 1001, so the
// amount of gold can't be told from the result.
int CGlobalCore::GetSpecialItemID(int rewardId) const {
    static const int kRewards9012[] = {1014, 1017, 1015, 1018, 1016, 1019};              // 9012..9017
    static const int kRewards9073[] = {1103, 1104, 1102, 1105, 1107, 1106, 1108, 1112};  // 9073..9080
    int r = rewardId;
    if (between(r, 9001, 9005)) return r - 9001 + 1020;
    if (between(r, 9006, 9011)) return r - 9006 + 2002;
    if (between(r, 9012, 9017)) return kRewards9012[r - 9012];
    if (between(r, 9018, 9031)) return r - 7993;
    if (between(r, 9032, 9065)) return r - 7970;
    if (r == 9067) return 1099;
    if (r == 9068) return 1100;
    if (r == 9069) return 1002;
    if (between(r, 9070, 9072)) return 1001;
    if (between(r, 9073, 9080)) return kRewards9073[r - 9073];
    if (between(r, 9081, 9095)) return r - 7965;
    if (between(r, 9097, 9101)) return r - 9097 + 1132;
    return 0;  // 9066, 9096 and everything outside 9001..9101
}

// Classes 1 to 4 hold the same item ids as the GP groups 0 to 3 above, so a change to one list
// needs the same change in the other. The argument is a reward id, which is mapped to its item
// first.
int CGlobalCore::GetChanceItem(int rewardId) const {
    int id = GetSpecialItemID(rewardId);
    if (between(id, 1014, 1019)) return 1;
    if (between(id, 1020, 1024)) return 2;
    if (between(id, 1036, 1038)) return 3;
    if (between(id, 1062, 1084)) return 3;
    if (between(id, 1085, 1095)) return 4;
    if (id == 1098) return 2;
    if (id == 1099 || id == 1100) return 4;
    if (between(id, 1105, 1108)) return 1;
    if (id == 1112) return 4;
    if (between(id, 1116, 1130)) return 4;
    return 0;
}

// Takes an item id, not a reward id, and accepts the same items as chance class 4.
int CGlobalCore::CheckGift(int id) const {
    return between(id, 1085, 1095) || id == 1099 || id == 1100 || id == 1112 || between(id, 1116, 1130);
}

// Takes a reward id. Bait (9006 to 9011), pearls (9069) and gold (9070 to 9072) fall outside the
// ranges.
int CGlobalCore::CheckAdminItem(int rewardId) const {
    return between(rewardId, 9001, 9005) || between(rewardId, 9012, 9068) || between(rewardId, 9076, 9095);
}

int CGlobalCore::GetGiftPoint(int id) const {
    auto found = GPValues.find(id);
    if (found == GPValues.end()) return 0;
    // The product is worked out unsigned, so a very large GP value wraps instead of overflowing; a
    // value of 12 gives 1200.
    return static_cast<int>(static_cast<std::uint32_t>(Encrypt->GetValue(&found->second.gpvalue)) * 100u);
}

void CGlobalCore::GetChangeGP() {
    struct Group {
        const int* ids;
        std::size_t count;
    };
    const Group groups[4] = {{kGpGroup0, std::size(kGpGroup0)},
                             {kGpGroup1, std::size(kGpGroup1)},
                             {kGpGroup2, std::size(kGpGroup2)},
                             {kGpGroup3, std::size(kGpGroup3)}};
    std::int64_t total = 0;
    for (int g = 0; g < 4; ++g) {
        // Cleared on each run, so that repeated calls do not pile up. Holding 5 of an item worth
        // 30 and 1 of an item worth 40 in the same group gives a count of 6 and adds 70 to the
        // total.
        GPItemCount[g] = 0;
        for (std::size_t i = 0; i < groups[g].count; ++i) {
            int id = groups[g].ids[i];
            int held = GetHoldItem(id);
            GPItemCount[g] = addWrapped(GPItemCount[g], held);
            // A negative count has already lowered the group's sum at this point, but it brings no
            // GP value.
            if (held <= 0) continue;
            auto found = GPValues.find(id);
            // The value counts once per item held, whatever the count.
            if (found != GPValues.end()) total += Encrypt->GetValue(&found->second.gpvalue);
        }
    }
    // The total is summed in 64 bits; the lower bound only keeps the cast within an int, while
    // 2500 is the real cap.
    GPChangeTotal = static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), 2500));
}

// Starts a new list; further changes for the same request are appended with AddNetItem, since a
// second call here would drop them.
void CGlobalCore::SetNetItem(int op, int type, int id, int attr, long count) {
    NetItems.clear();
    AddNetItem(op, type, id, attr, count);
}

void CGlobalCore::AddNetItem(int op, int type, int id, int attr, long count) {
    tagItemList change;
    change.op = op;
    change.itemtype = type;
    change.itemid = id;
    change.itemattr = attr;
    change.count = count;
    NetItems.push_back(change);
}

void CGlobalCore::AddSpecialItem(int rewardId) {
    // Gold is handled before the mapping, which would give 1001 for all three rewards and add just
    // 1.
    if (between(rewardId, 9070, 9072)) {
        static const int kGold[] = {100, 1000, 10000};
        AddHoldItem(1001, kGold[rewardId - 9070]);
        return;
    }
    int id = GetSpecialItemID(rewardId);
    if (id != 0) AddHoldItem(id, 1);
}

int CGlobalCore::GetFishSpecialItem(int id) const {
    if (!between(id, 1085, 1136)) return 0;
    // Searches the forward mapping, so there is no second table to keep in step: 1085 is found at
    // 9055. Ids in the range that no reward maps to, such as 1096, run through the loop and give
    // 0.
    for (int r = 9001; r <= 9101; ++r)
        if (GetSpecialItemID(r) == id) return r;
    return 0;
}

// Slots are spaced by item id, so ids without stock leave gaps; 1130 takes the last slot, 116. A
// reward without an item arrives here as 0 and gets -1.
int CGlobalCore::AdminSlot(int id) {
    bool stocked = between(id, 1014, 1024) || between(id, 1026, 1038) || between(id, 1040, 1060) ||
                   between(id, 1062, 1095) || id == 1099 || id == 1100 || between(id, 1102, 1108) ||
                   id == 1112 || between(id, 1116, 1130);
    return stocked ? id - 1014 : -1;
}

int* CGlobalCore::GetAdminStock(int id) {
    int slot = AdminSlot(id);
    return slot < 0 ? nullptr : &AdminStock[slot];
}

int CGlobalCore::GetAdminCount(int rewardId, int& count) const {
    int slot = AdminSlot(GetSpecialItemID(rewardId));
    count = slot < 0 ? 0 : AdminStock[slot];
    return slot < 0 ? 0 : 1;
}

void CGlobalCore::SetAdminCount(int rewardId, int n) {
    int* stock = GetAdminStock(GetSpecialItemID(rewardId));
    if (!stock) return;
    // The subtraction is done in 64 bits so it can't overflow before the limits apply. A stock of
    // 3 lowered by 5 ends at 0, and a negative n raises the stock up to the int maximum.
    std::int64_t left = static_cast<std::int64_t>(*stock) - n;
    *stock = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}
