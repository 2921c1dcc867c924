/*
 * Decides what item drops, slots, combos and bonus boxes give, as plain rules over two constant
 * tables. A drawn number goes through DropKind to a kind, whose ItemRow says whether it acts at
 * once or belongs in a slot; ItemSlots::Use later hands the kind back. Nothing here draws a number
 * or applies an effect: callers pass in the draw and the mode flags and act on what is returned.
 * CheckItems and CheckBonus test the tables against the draw ranges.
 */
#include "play/reefstorm/ReefstormItems.h"

#include <cstdio>

namespace Reefstorm {

// text, amount, sound, drop weight, at once.
const ItemRow kItemTable[kItemKinds] = {
    {2262, 10, nullptr, 15, false},          // heal 10 %
    {2262, 25, nullptr, 15, false},          // heal 25 %
    {2263, 100, nullptr, 10, true},          // 100 gold
    {2264, 1000, nullptr, 10, true},         // 1000 score
    {2266, 0, nullptr, 10, false},           // barrage
    {2262, 10, nullptr, 5, true},            // heal 10 %, dropped as gold
    {2268, 0, "snd/s40.wav", 10, false},     // defence
    {2271, 0, "snd/s47.wav", 5, false},      // lightning
    {2272, 0, "snd/s48.wav", 5, false},      // shark
    {2273, 0, "snd/s40.wav", 5, false},      // repair
    {2275, 0, nullptr, 2, false},            // star weapon
    {2279, 0, nullptr, 2, false},            // Poseidon
    {2327, 0, nullptr, 0, false},            // double gold (a run item only)
};

// up to, picture, reward type, value, fall, chest.
const BonusRow kBonusTable[kBonusChoices] = {
    {20, "GamePlay/Reefstorm/R_itemBox.png", 0, 100, 10.0f, false},
    {30, "GamePlay/Reefstorm/R_itemBox.png", 0, 1000, 7.5f, false},
    {35, "GamePlay/BGbb/Ttrea_GBox.png", 0, 10000, 5.0f, true},
    {65, "GamePlay/Reefstorm/R_itemBox.png", 1, 50, 10.0f, false},
    {85, "GamePlay/Reefstorm/R_itemBox.png", 1, 100, 10.0f, false},
    {95, "GamePlay/Reefstorm/R_itemBox.png", 1, 200, 7.5f, false},
    {100, "GamePlay/BGbb/Ttrea_GBox.png", 1, 500, 5.0f, true},
};

// Callers must test for null before reading the row. The pointer leads into the constant table, so
// it stays valid.
const ItemRow* Item(int kind) {
    return kind >= 0 && kind < kItemKinds ? &kItemTable[kind] : nullptr;
}

// The kind is compared before the table is read, so any number may be passed. Other kinds' amounts
// are not percentages, such as the 100 of gold, and give 0.
int HealPercent(int kind) {
    return kind == kHeal10 || kind == kHeal25 || kind == kHealNow ? kItemTable[kind].amount : 0;
}

int DropKind(int r, bool shieldUp, bool bossStage) {
    // This start value stands only if no running sum exceeds r. The weights sum to 94, so a draw
    // of 93 still finds its kind in the loop.
    int kind = kPoseidon;
    int sum = 0;
    for (int k = 0; k <= kPoseidon; ++k) {
        sum += kItemTable[k].weight;
        if (sum > r) {
            kind = k;
            break;
        }
    }
    // Kind 5 can be drawn but is not given out: r = 62 stops at the running sum 65, which is kind
    // 5, and becomes gold.
    if (kind == kHealNow) kind = kGold;
    if (!shieldUp && (kind == kHeal10 || kind == kHeal25 || kind == kDefence || kind == kRepair)) kind = kGold;
    // Runs after the barrier test, so the heal chosen here is not turned into gold by it.
    if (bossStage && kind == kPoseidon) kind = kHeal10;
    return kind;
}

std::string ItemPicture(int kind) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/Reefstorm/R_item%d.png", kind + 1);
    return name;
}

// Takes the value stored in a slot, which is already kind + 1, so nothing is added. Kind 2 is
// number 3 both here and in ItemPicture.
std::string SlotPicture(int slotValue) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/Reefstorm/T_item%d.png", slotValue);
    return name;
}

int ItemSlots::Count() const {
    int n = 0;
    for (int s : v) n += s != 0 ? 1 : 0;
    return n;
}

// The count serves as the index of the first free slot, which holds only while the slots are
// packed to the front. Storing kind + 1 lets 0 mean empty although kind 0 exists.
bool ItemSlots::Add(int kind) {
    const int n = Count();
    if (n >= kItemSlots) return false;
    v[n] = kind + 1;
    return true;
}

// A return of -1 leaves the slots as they were. Using slot 0 of {3, 5, 8} returns kind 2 and
// leaves {5, 8, 0}.
int ItemSlots::Use(int slot, bool bonusMode, bool bossStage) {
    if (bonusMode || slot < 0 || slot >= kItemSlots || v[slot] == 0) return -1;
    const int kind = v[slot] - 1;
    if (bossStage && kind == kPoseidon) return -1;
    v[slot] = 0;
    // One pass, front to back: what follows a gap moves into it.
    if (v[0] == 0) {
        v[0] = v[1];
        v[1] = 0;
    }
    // Must follow the step above, which may just have moved the gap to slot 1. One pass is enough
    // because a single use opens a single gap.
    if (v[1] == 0) {
        v[1] = v[2];
        v[2] = 0;
    }
    return kind;
}

int RunItemKind(int code) {
    return code > 0 ? code - 1 : -1;
}

// Code 8 reads offset 3 and gives 1144; code 6 reads 0 and gives 1141, the same id as a code
// outside the range.
int RunItemPictureId(int code) {
    static const int kOffsets[9] = {5, 0, 2, 3, 4, 1, 7, 6, 8};
    return 1141 + (code >= 5 && code <= 13 ? kOffsets[code - 5] : 0);
}

// Applies the refusals of ItemSlots::Use but stores nothing, so the caller has to record that the
// item was spent.
int UseRunItem(int code, bool bonusMode, bool bossStage) {
    if (bonusMode || code <= 0) return -1;
    const int kind = RunItemKind(code);
    if (bossStage && kind == kPoseidon) return -1;
    return kind;
}

// The hit that starts a combo counts as 1, so true comes at 50, 100 and so on within one unbroken
// run.
bool Combo::Add() {
    if (on == 0) count = 0;
    on = 1;
    count += 1;
    return count % kComboStar == 0;
}

// A second call in a row returns false, so a caller can react once to the end of a combo.
bool Combo::Cancel() {
    if (on != 1) return false;
    on = 0;
    count = 0;
    return true;
}

// The comparison is strict: draws 0 to 19 give choice 0 and 20 already gives choice 1. The
// thresholds must rise, or a later row could never be reached.
int BonusChoice(int r) {
    for (int c = 0; c < kBonusChoices; ++c)
        if (kBonusTable[c].upTo > r) return c;
    return 0;
}

std::vector<std::string> CheckItems(std::span<const ItemRow> items) {
    std::vector<std::string> problems;
    if (items.size() != kItemKinds) problems.push_back("the item table has " + std::to_string(items.size()) + " rows");
    int sum = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ItemRow& row = items[k];
        if (row.weight < 0) problems.push_back("item " + std::to_string(k) + ": negative weight");
        // Only the kinds DropKind walks through are summed; double gold lies beyond them.
        if (k <= kPoseidon) sum += row.weight;
        if (row.textId <= 0) problems.push_back("item " + std::to_string(k) + ": no text");
    }
    // With a sum of kDropDraw + 1, each draw from 0 to kDropDraw falls within some kind's weight.
    if (sum != kDropDraw + 1) problems.push_back("the drop weights sum to " + std::to_string(sum));
    return problems;
}

std::vector<std::string> CheckBonus(std::span<const BonusRow> bonus) {
    std::vector<std::string> problems;
    // Starting from 0 makes the first threshold at least 1. An empty table is reported too, as
    // ending at 0.
    int last = 0;
    for (std::size_t c = 0; c < bonus.size(); ++c) {
        if (bonus[c].upTo <= last) problems.push_back("bonus choice " + std::to_string(c) + ": threshold does not rise");
        last = bonus[c].upTo;
        if (bonus[c].fall <= 0) problems.push_back("bonus choice " + std::to_string(c) + ": fall time");
        if (bonus[c].rewardType != 0 && bonus[c].rewardType != 1)
            problems.push_back("bonus choice " + std::to_string(c) + ": reward type");
    }
    if (last != kBonusDraw) problems.push_back("the bonus thresholds end at " + std::to_string(last));
    return problems;
}

}  // namespace Reefstorm
