#pragma once

// The rules at the end of a cleared run, apart from any screen, so that the result popups, the
// bonus wheel, the double-up and the tests share one reading of them:
//   - the run's box: its name by mode row and the box prize the result shows;
//   - the bonus wheel: where it stops for a slot, and which slot the server's draw lands on;
//   - the High/Low double-up: the cards of a round, the judgement of a guess, the round's heading,
//     the multiplier and the stake taken.
// Every play mode's result (golf's too) starts the double-up with StartDoubleUp.

#include <string>
#include <vector>

#include "core/Records.h"
#include "core/ServerRecords.h"

class CGlobalData;

namespace RunEnd {

constexpr int kModeRows = 4;

// The run's box for a mode row: the prefix followed by "N", "B", "S" or "G" for rows 0..3, the
// prefix alone for any other row.
std::string BoxKey(const std::string& prefix, int playMode);
// The box prize of a mode row from the four amounts; -1 for a row outside 0..3 (nothing shown).
int BoxPrize(const int (&prizes)[kModeRows], int playMode);

// ---- Bonus wheel ------------------------------------------------------------------------------
constexpr int kWheelPositions = 5;
constexpr float kWheelSpinSeconds = 3.0f;
constexpr float kWheelSpinRate = 3.0f;
constexpr float kWheelRestSeconds = 1.0f;
// The rotate-to angle of a slot: eight whole turns and 36 degrees, less 72 a slot.
float WheelStopAngle(int slot);
// The slot the first drawn prize lands on: the last of the first `slotCount` slots (at most the
// 100 the game keeps) whose item id and count both equal the prize's. `previous` when nothing was
// drawn or nothing matches.
int WheelWinSlot(const int (&slots)[100][2], int slotCount, const std::vector<tagRandomBox>& drawn,
                 int previous);

// ---- High/Low double-up -----------------------------------------------------------------------
constexpr int kMaxRounds = 5;
constexpr int kCardMax = 9;
constexpr int kNextCardMin = 1;
constexpr int kShownCardMax = 6;
// The shown card's lowest value when a Catch run starts the game and on every "play on".
constexpr int kCatchShownMin = 4;
// The same when a Bomb, Reefstorm or golf run starts it.
constexpr int kStageShownMin = 3;

struct Cards {
    int now = 0;   // the shown card
    int next = 0;  // the hidden card
};
// The shown card drawn from shownMin..6, then the hidden one from 1..9 (the engine's generator,
// in that order); equal cards lower the shown one by one.
Cards DrawCards(int shownMin);
// The two cards never start equal: the shown one is lowered by one.
Cards Separate(int now, int next);

enum class Guess { High, Low };
// High wins when the hidden card is higher, Low when it is lower; equal cards lose either way.
bool GuessWins(Guess guess, int now, int next);

// "1st", "2nd", "3rd", "4th" for rounds 0..3 and "Last" from round 4 on.
std::string RoundName(int round);
// The heading with its first "$d" replaced by the round's name; a text without "$d" unchanged.
std::string RoundText(const std::string& text, int round);
// 2 to the power of the rounds won (1 .. 32).
int Multiplier(int round);
// The stake times the multiplier, worked out in 64 bits and kept within what a scrambled cell
// holds (a take never wraps round into a loss).
int TakenStake(int stake, int round);

// The picture of a card's face (cards 1..9).
std::string CardFace(int card);

// The start of the game on "70": no round won, the stake is the run's gold, the first cards.
void StartDoubleUp(CGlobalData& data, int shownMin);

}  // namespace RunEnd
