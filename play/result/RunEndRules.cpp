/*
 * Works out prizes, wheel slots, cards and stakes from plain arguments, and keeps no state of its
 * own. Out-of-range modes, rounds and cards are clamped or get a fallback, so callers need not
 * check them first. Only StartDoubleUp writes to the game's data, storing what DrawCards returns.
 */
#include "play/result/RunEndRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CGlobalData.h"
#include "engine/base/Random.h"

namespace RunEnd {

std::string BoxKey(const std::string& prefix, int playMode) {
    static const char* const kSuffix[kModeRows] = {"N", "B", "S", "G"};
    if (playMode < 0 || playMode >= kModeRows) return prefix;
    return prefix + kSuffix[playMode];
}

int BoxPrize(const int (&prizes)[kModeRows], int playMode) {
    return playMode >= 0 && playMode < kModeRows ? prizes[playMode] : -1;
}

float WheelStopAngle(int slot) {
    // Slot 0 gives 2916 (8 * 360 + 36), slot 1 gives 2844 and slot 4 gives 2628.
    return 2916.0f - 72.0f * static_cast<float>(slot);
}

int WheelWinSlot(const int (&slots)[100][2], int slotCount, const std::vector<tagRandomBox>& drawn,
                 int previous) {
    // An empty draw (a reply without rows) leaves the wheel where it was.
    if (drawn.empty()) return previous;
    const tagRandomBox& prize = drawn.front();
    const int count = std::clamp(slotCount, 0, 100);
    int win = previous;
    for (int i = 0; i < count; ++i) {
        // The loop runs on after a match, so with equal prizes in slots 1 and 3 the answer is 3.
        if (slots[i][0] == prize.itemid && slots[i][1] == prize.itemcount) win = i;
    }
    return win;
}

Cards Separate(int now, int next) {
    // Cards 3 and 3 become 2 and 3, so the shown card can fall one below shownMin, and High wins
    // that round.
    return Cards{now == next ? next - 1 : now, next};
}

Cards DrawCards(int shownMin) {
    const int now = engine::randomInt(shownMin, kShownCardMax);
    const int next = engine::randomInt(kNextCardMin, kCardMax);
    return Separate(now, next);
}

bool GuessWins(Guess guess, int now, int next) {
    return guess == Guess::High ? now < next : next < now;
}

std::string RoundName(int round) {
    static const char* const kNames[] = {"1st", "2nd", "3rd", "4th"};
    return round >= 0 && round < 4 ? kNames[round] : "Last";
}

std::string RoundText(const std::string& text, int round) {
    const std::size_t at = text.find("$d");
    if (at == std::string::npos) return text;
    std::string out = text;
    out.replace(at, 2, RoundName(round));
    return out;
}

int Multiplier(int round) {
    return 1 << std::clamp(round, 0, kMaxRounds);
}

int TakenStake(int stake, int round) {
    // A stake of 100000000 at round 5 is 3200000000, which the clamp below brings down to
    // 2147483647.
    const std::int64_t taken = static_cast<std::int64_t>(stake) * Multiplier(round);
    return static_cast<int>(
        std::clamp<std::int64_t>(taken, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string CardFace(int card) {
    return "GamePlay/Double/card_" + std::to_string(std::clamp(card, 1, kCardMax)) + ".png";
}

void StartDoubleUp(CGlobalData& data, int shownMin) {
    data.DoubleRound = 0;
    // Both the gold and the stake go through Encrypt; a plain assignment would bypass its reading
    // and writing of the cells.
    data.Encrypt->SetValue(&data.DoubleStake, data.Encrypt->GetValue(&data.RunGold));
    const Cards cards = DrawCards(shownMin);
    data.CardNow = cards.now;
    data.CardNext = cards.next;
}

}  // namespace RunEnd
