#pragma once

// Reefstorm's items apart from any screen: the thirteen item kinds with their texts, sounds and
// drop weights, the drop of an item box, the three item slots, the run items chosen before the
// run, the combo and its stars, and the boxes of the bonus mode.

#include <span>
#include <string>
#include <vector>

namespace Reefstorm {

constexpr int kItemKinds = 13;
constexpr int kItemBoxes = 50;
constexpr int kItemSlots = 3;
constexpr int kRunItems = 3;
constexpr int kDropDraw = 93;       // a drop draws 0..93 over the weights
constexpr int kBonusDraw = 100;     // a bonus box draws 0..100
constexpr int kComboStar = 50;      // every 50th combo drops an item and lights a star
constexpr int kFullSlotsScore = 500;
constexpr int kBoxStartY = 560;
constexpr int kBoxEndY = -80;
constexpr float kBoxFall = 10.0f;
constexpr float kDefenceSeconds = 9;      // the defence ends once more than 9 s have passed
constexpr float kStarWeaponSeconds = 14;  // the star weapon once more than 14 s have passed
constexpr int kPoseidonTimes = 20;

enum ItemKind {
    kHeal10 = 0,
    kHeal25 = 1,
    kGold = 2,
    kScore = 3,
    kBarrage = 4,
    kHealNow = 5,
    kDefence = 6,
    kLightning = 7,
    kShark = 8,
    kRepair = 9,
    kStarWeapon = 10,
    kPoseidon = 11,
    kDoubleGold = 12,
};

struct ItemRow {
    int textId;        // the text shown on the target's label
    int amount;        // put into that text where it is a format (0: the text alone)
    const char* sound; // besides "snd/s43.wav"; null none
    int weight;        // drop weight (0: not dropped)
    bool atOnce;       // takes effect when picked up (else it goes to a slot)
};

extern const ItemRow kItemTable[kItemKinds];
// The row of a kind; null for a kind outside 0..12.
const ItemRow* Item(int kind);
// Percent of the maximum that a heal kind gives (0, 1, 5); 0 for the others.
int HealPercent(int kind);

// The kind a drop of `r` (0..93) gives: the first whose running sum of weights exceeds r, then
// kind 5 as kind 2, with the barrier broken heals, defence and repair as kind 2, and in a boss
// stage the Poseidon event as a 10 % heal.
int DropKind(int r, bool shieldUp, bool bossStage);

// The box and item pictures of a dropped kind.
std::string ItemPicture(int kind);        // "GamePlay/Reefstorm/R_item%d.png" (kind + 1)
std::string SlotPicture(int slotValue);   // "GamePlay/Reefstorm/T_item%d.png" (the slot value)

// ---- Slots --------------------------------------------------------------------------------------
// Three slots holding kind + 1 (0 empty), always packed to the front.
struct ItemSlots {
    int v[kItemSlots] = {};
    int Count() const;
    // Into the first free slot; false when all three hold one (it is lost for 500 score).
    bool Add(int kind);
    // The kind slot `slot` gives for use, or -1: empty, the bonus mode, or the Poseidon event in a
    // boss stage (it stays). The slot is emptied and the rest close up.
    int Use(int slot, bool bonusMode, bool bossStage);
};

// ---- Run items ----------------------------------------------------------------------------------
// The kind of a run item's effect code (code − 1); -1 for code 0.
int RunItemKind(int code);
// The item id whose picture a run item's button shows: 1141 + {5, 0, 2, 3, 4, 1, 7, 6, 8} by code
// 5..13 (1141 for any other code).
int RunItemPictureId(int code);
// Whether run item `code` can be used now (-1 none): the Poseidon event is refused in a boss stage.
int UseRunItem(int code, bool bonusMode, bool bossStage);

// ---- Combo --------------------------------------------------------------------------------------
struct Combo {
    int count = 0;
    int on = 0;
    // One more hit; true on every 50th.
    bool Add();
    // The target was hit: the combo ends (true when one ran).
    bool Cancel();
};

// ---- Bonus boxes --------------------------------------------------------------------------------
constexpr int kBonusChoices = 7;
struct BonusRow {
    int upTo;            // the choice of a draw r is the first whose upTo exceeds r
    const char* picture;
    int rewardType;      // 0 score, 1 gold
    int value;
    float fall;          // seconds to fall through the screen
    bool chest;          // the chest pictures are aimed at by their whole size
};
extern const BonusRow kBonusTable[kBonusChoices];
// The choice of a draw r (0..100); choice 0 when none exceeds it.
int BonusChoice(int r);

// ---- Checks -------------------------------------------------------------------------------------
// What is wrong with the item table (weights summing to other than 94, a format without an amount)
// and the bonus table (thresholds not rising to 100, a fall of 0).
std::vector<std::string> CheckItems(std::span<const ItemRow> items);
std::vector<std::string> CheckBonus(std::span<const BonusRow> bonus);

}  // namespace Reefstorm
