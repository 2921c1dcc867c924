/*
 * Works out everything about a multi-catch that needs no screen: tile places, record rights,
 * totals, and the split into kept, sold and special catches. Distribute or SellEverything first
 * fills the three lists and the sale totals; CreditSale then pays out from them, and KeepInTanks
 * moves the kept fish into the tanks. The money cells are read and written through the Encrypt
 * object of CGlobalData. Sums run in 64 bits and are clamped to an int when stored.
 */
#include "aquarium/CCatchRules.h"

#include <algorithm>
#include <cstdint>

#include "aquarium/CAquaRules.h"
#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"

namespace {

int valueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

void setValue(_ENUMBER& cell, std::int64_t value) {
    CGlobalData::G_Data()->Encrypt->SetValue(&cell, CBasicUtil::ClampToInt(value));
}

}  // namespace

bool CCatchRules::IsJackpotCode(int code) {
    // Not one unbroken range: 9066 is left out.
    return (code >= 9055 && code <= 9065) || code == 9067 || code == 9068;
}

int CCatchRules::EffectOf(const CGlobalData& g, int code) {
    const auto found = g.FishData.find(code);
    return found == g.FishData.end() ? 0 : found->second.effect;
}

// A row begun counts in full. 12 catches need three rows, 318, which is raised to the minimum of
// 340; 16 need four rows and give 424. A negative count is treated as 0.
float CCatchRules::GridHeight(int count) {
    const int n = std::max(count, 0);
    float height = kRowHeight * static_cast<float>(n / kPerRow);
    if (n % kPerRow > 0) height += kRowHeight;
    return std::max(height, kMinHeight);
}

engine::Vec2 CCatchRules::TilePosition(int index, float height) {
    // Gives the tile's centre, with y growing upwards. Index 7 at height 424 is the third tile of
    // the second row: x = 2 * 146 + 73 = 365 and y = 424 - 106 - 53 = 265.
    return engine::Vec2(static_cast<float>(index % kPerRow) * kTileStep + kTileStep / 2,
                        height - static_cast<float>(index / kPerRow) * kRowHeight - kRowHeight / 2);
}

std::vector<bool> CCatchRules::MaySetRecord(const std::map<int, tagFishData>& catches) {
    std::vector<bool> may;
    may.reserve(catches.size());
    for (const auto& [key, fish] : catches) {
        if (!IsFish(fish.grade)) {
            may.push_back(false);
            continue;
        }
        bool alone = true;
        bool largerThanOne = false;
        for (const auto& [other, it] : catches) {
            if (other == key || it.code != fish.code) continue;
            alone = false;
            // Being larger than one other is enough. Of three catches of one code with sizes 10,
            // 12 and 15, both 12 and 15 may set the record; two of equal size block each other.
            if (fish.size > it.size) largerThanOne = true;
        }
        may.push_back(alone || largerThanOne);
    }
    return may;
}

bool CCatchRules::CountOnRecord(tagNewScore& record, float size, int today, bool maySet) {
    bool best = false;
    // Records hold tenths as whole numbers: a size of 12.5 becomes 125 and beats a best of 120. An
    // equal size is no new best.
    if (maySet && size * 10.0f > static_cast<float>(record.size)) {
        record.size = static_cast<int>(size * 10.0f);
        record.regtime = today;
        best = true;
    }
    // From here on it applies to each counted catch, whether or not it set a new best.
    CBasicUtil::AddClamped(record.totalcount, 1);
    record.lv = 0;
    record.count = 0;
    record.maxcount = 0;
    return best;
}

CCatchRules::Totals CCatchRules::Sum(const std::map<int, tagFishData>& catches) {
    std::int64_t exp = 0, gold = 0, gp = 0;
    for (const auto& [key, fish] : catches) {
        exp += valueOf(fish.expvalue);
        // A special prize has no part in the gold, though its exp and gp still count.
        if (fish.grade != kSpecial) gold += valueOf(fish.salevalue);
        gp += valueOf(fish.gp);
    }
    return {CBasicUtil::ClampToInt(exp), CBasicUtil::ClampToInt(gold), CBasicUtil::ClampToInt(gp)};
}

bool CCatchRules::PolicyKeeps(int policy, int grade) {
    switch (policy) {
        case 0:
            return true;
        case 2:
            return grade > 2;
        case 3:
            return grade > 4;
        // Policy 1 ends up here, as does any unknown value, so in doubt nothing is kept.
        default:
            return false;
    }
}

int CCatchRules::FreePlaces(const CGlobalData& g) {
    int free = 0;
    for (int k = 0; k < CAquaRules::kTanks; ++k) {
        if (g.AquaOpen[k] != 1) continue;
        // Cut off at 0 for each tank, so an overfull one cannot eat into the places of the others.
        free += std::max(CAquaRules::kFishPerTank - static_cast<int>(g.AquaFish[k].size()), 0);
    }
    return free;
}

int CCatchRules::Distribute(CGlobalData& g) {
    g.CatchSellList.clear();
    g.CatchKeepList.clear();
    g.CatchSpecialList.clear();
    // The tanks themselves do not change until KeepInTanks, so places given away in this pass must
    // be counted down here. With 9 fish in tank 0 and 8 in tank 1, four fish to keep go to tanks
    // 0, 1 and 1, and the fourth is sold if no other tank has room.
    int free[CAquaRules::kTanks] = {};
    for (int k = 0; k < CAquaRules::kTanks; ++k) {
        if (g.AquaOpen[k] == 1)
            free[k] = std::max(CAquaRules::kFishPerTank - static_cast<int>(g.AquaFish[k].size()), 0);
    }
    int kept = 0;
    std::int64_t gold = 0, exp = 0;
    for (const auto& [key, catchOf] : g.ResultFish) {
        // A copy, so the tank index ends up in the lists only and ResultFish stays as it was if
        // the player turns the keep down.
        tagFishData fish = catchOf;
        if (fish.grade == kSpecial) {
            exp += valueOf(fish.expvalue);
            g.CatchSpecialList[key] = fish;
            continue;
        }
        bool keep = false;
        if (IsFish(fish.grade)) {
            CBasicUtil::AddClamped(g.RecordHoldFish, 1);
            if (PolicyKeeps(g.CatchKeepPolicy, fish.grade)) {
                // Counted before a place is looked for, so the result can exceed the size of
                // CatchKeepList; the difference is the number of fish that found no room.
                ++kept;
                for (int k = 0; k < CAquaRules::kTanks && !keep; ++k) {
                    if (free[k] < 1) continue;
                    fish.aquaidx = k;
                    --free[k];
                    keep = true;
                }
            }
        }
        if (keep) {
            g.CatchKeepList[key] = fish;
        } else {
            // Reached by fish the policy refuses, by fish without a place and by catches that are
            // not fish, such as grade 8.
            gold += valueOf(fish.salevalue);
            exp += valueOf(fish.expvalue);
            g.CatchSellList[key] = fish;
        }
    }
    setValue(g.SellGold, gold);
    setValue(g.SellExp, exp);
    return kept;
}

void CCatchRules::SellEverything(CGlobalData& g) {
    g.CatchSellList.clear();
    g.CatchKeepList.clear();
    g.CatchSpecialList.clear();
    for (const auto& [key, fish] : g.ResultFish) {
        if (fish.grade == kSpecial) {
            g.CatchSpecialList[key] = fish;
            continue;
        }
        if (IsFish(fish.grade)) CBasicUtil::AddClamped(g.RecordHoldFish, 1);
        g.CatchSellList[key] = fish;
    }
    // What is sold now, not what a keep the player turned down left in the totals.
    const Totals totals = Sum(g.ResultFish);
    setValue(g.SellGold, totals.gold);
    setValue(g.SellExp, totals.exp);
}

void CCatchRules::CreditSale(CGlobalData& g, bool countTouches) {
    const int gold = valueOf(g.SellGold);
    g.AddHoldItemClamped(CAquaRules::kGold, gold);
    // Exp goes in before the level is read below, so the level quest sees a level gained by this
    // very sale.
    g.MyCats->SetExp(valueOf(g.SellExp));
    g.QuestProcess(13, 0, static_cast<int>(g.CatchSellList.size()));
    g.QuestProcess(1, 0, gold);
    g.QuestProcess(0, 0, g.MyCats->GetLv());
    CBasicUtil::AddClamped(g.RecordGold, gold);
    if (countTouches) g.QuestProcess(31, 0, g.RunTouchCount);
}

void CCatchRules::KeepInTanks(CGlobalData& g) {
    for (const auto& [key, fish] : g.CatchKeepList) {
        if (fish.aquaidx < 0 || fish.aquaidx >= CAquaRules::kTanks) continue;
        // Appends without looking for duplicates, so it must run once per keep.
        g.AquaFish[fish.aquaidx].push_back(fish);
    }
}

bool CCatchRules::RemoveCatch(CGlobalData& g, int key) {
    const bool found = g.ResultFish.erase(key) > 0;
    // Set from the map's size rather than counted down, so it stays right even when the key was
    // not there.
    g.RunCatchCount = static_cast<int>(g.ResultFish.size());
    return found;
}
