#pragma once

// Reefstorm's player side apart from any screen: the star shots (their kind, turn and flight
// time) and the target in the centre with its hit points and barrier: what a fish or the boss
// reaching it does, the repair by tapping it, and the heals and repair of the items.

#include "engine/base/Geometry.h"

namespace Reefstorm {

constexpr int kShots = 100;
constexpr int kShotAtBoss = 100;
constexpr int kShotAtBox = 200;  // 200 + the box's index
constexpr int kTargetStartHP = 50;
constexpr int kTargetMaxHP = 100;
// Tapping repairs up to this, whatever the maximum.
constexpr int kTapRepairCap = 100;

struct ShotKind {
    const char* picture;
    int power;
    int dieMode;  // 0 the fish fades away, 1 it bursts
    float scale;
};

// The shot fired now: the star weapon's, a broken barrier's, a full target's or the plain one; a
// power argument above 0 replaces the kind's.
ShotKind ShotKindFor(bool starWeapon, bool shieldUp, int targetHP, int targetMaxHP, int dieMode, int power);
// The shot's turn (degrees) on its way from the centre to (x, y).
float ShotRotation(float x, float y);
// Its flight from the centre to (x, y): half a second across the screen's half, at least 0.1 s.
float ShotFlightTime(float x, float y);

// The barrier's picture level by hit points: 100 → 1, 76..99 → 2, 51..75 → 3, 26..50 → 4, else 5.
int BarrierLevel(int hp);

// The target's hit points and barrier.
struct TargetState {
    int hp = kTargetStartHP;
    int maxHP = kTargetMaxHP;
    int shieldUp = 1;
    int defenceOn = 0;
};

// What a hit on the target did.
struct TargetHit {
    bool barrierBroke = false;  // it fell to 0 now: the target picture goes, the break effect plays
    bool destroyed = false;     // it hit a broken barrier: the run's stage is lost
    bool comboEnds = false;     // the stage score becomes the combo × 0.01 and the combo ends
    bool explosion = false;     // a boss's dash bursts on the barrier
};

// A swimming fish reached the target.
TargetHit FishReachesTarget(TargetState& target, int damage);
// The boss's dash reached the centre.
TargetHit BossReachesTarget(TargetState& target, int damage);
// The stage score after a hit on the target: the integer part of combo × 0.01.
int ScoreAfterHit(int combo);
// A tap on the target: 1 more hit point while the barrier stands and it is below 100. True when it
// repaired; `full` when that brought it to exactly 100.
bool TapRepair(TargetState& target, bool* full);
// A heal of `percent` of the maximum: more than the maximum fills it and raises the barrier;
// otherwise it only adds (a broken barrier stays broken). True when the barrier was raised.
bool Heal(TargetState& target, int percent);
// The repair item: full, and the barrier up.
void RepairFull(TargetState& target);
// The target bars' percent.
int TargetPercent(const TargetState& target);

}  // namespace Reefstorm
