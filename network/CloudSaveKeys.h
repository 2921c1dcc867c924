#pragma once

// The keys that the saved-object writer and readers share, so that a key spelt once is spelt the
// same way on both sides.

#include <array>

#include "core/CGlobalData.h"

namespace cloudsave {

// The "record" object: nineteen counters, in the order a friend's record keeps them.
inline constexpr std::array<const char*, 19> kRecordKeys = {
    "RecommendCount",
    "Gold",
    "Pearl",
    "RouletteCount",
    "PRouletteCount",
    "HoldFishCount",
    "Fishery1Count",
    "Fishery2Count",
    "Fishery3Count",
    "Fishery4Count",
    "Fishery5Count",
    "Fishery6Count",
    "101_FishFood",
    "101_NormalTicket",
    "101_SteelTicket",
    "101_GoldTicket",
    "101_FisheryTicket",
    "101_PearlCount",
    "101_RouletteCount",
};
// Counters from this one on (the seven capped ones) read as 0 when missing, like "RecommendCount".
inline constexpr int kFirstCappedRecord = 12;

// The player's own counters behind kRecordKeys, in the same order.
inline std::array<int*, 19> recordCounters(CGlobalData& g) {
    return {&g.RecommendCount, &g.RecordGold,     &g.RecordPearl,    &g.TicketsUsed,    &g.PRouletteCount,
            &g.RecordHoldFish, &g.RecordFishery1, &g.RecordFishery2, &g.RecordFishery3, &g.RecordFishery4,
            &g.RecordFishery5, &g.RecordFishery6, &g.CapCount[0],    &g.CapCount[1],    &g.CapCount[2],
            &g.CapCount[3],    &g.CapCount[4],    &g.CapCount[5],    &g.CapCount[6]};
}

// "TouchObject": the counters 1..12 after "01_TotalCount", "02_RankRewardDate", "03_TouchDayDate".
// "12_DBigHitCoun" is the stored spelling.
inline constexpr std::array<const char*, 12> kTouchKeys = {
    "04_LuckyCount", "05_GolfCount",  "06_PullCount",   "07_BigHitCount", "08_TrapCount",   "09_DLuckyCount",
    "10_DGolfCount", "11_DPullCount", "12_DBigHitCoun", "13_DTrapCount",  "14_DayTopCount", "15_TrapTopCount",
};

// "printf" of one int into a key pattern.
std::string keyOf(const char* pattern, int n);
std::string keyOf(const char* pattern, int a, int b);

}  // namespace cloudsave
