/*
 * Picks the star shot with its turn and flight time, and keeps the rules of the target's hit
 * points and barrier. The functions hold no state of their own: the caller passes a TargetState,
 * which hits, taps and heals change in place. A hit that empties the barrier only breaks it; the
 * next one finds shieldUp at 0 and can destroy the target. Here a broken barrier rises again only
 * through RepairFull, called directly or by a Heal that overflows.
 */
#include "play/reefstorm/ReefstormTarget.h"

#include <cmath>
#include <numbers>

namespace Reefstorm {

ShotKind ShotKindFor(bool starWeapon, bool shieldUp, int targetHP, int targetMaxHP, int dieMode, int power) {
    ShotKind kind;
    // The order decides: the star weapon comes before any barrier state and ignores dieMode, so
    // its fish burst.
    if (starWeapon) {
        kind = {"GamePlay/Reefstorm/shot4.png", 5, 1, 1.0f};
    } else if (!shieldUp) {
        kind = {"GamePlay/Reefstorm/shot3.png", 3, dieMode, 1.5f};
    } else if (targetHP == targetMaxHP) {
        kind = {"GamePlay/Reefstorm/shot2.png", 2, dieMode, 1.0f};
    } else {
        kind = {"GamePlay/Reefstorm/shot1.png", 1, dieMode, 1.0f};
    }
    if (power > 0) kind.power = power;
    return kind;
}

float ShotRotation(float x, float y) {
    double theta = 0;
    // The two branches keep 400 - x away from 0; (0, 240) gives 270 degrees and (800, 240) gives
    // 90.
    if (x < 400) {
        theta = std::atan((240.0 - y) / (400.0 - x)) + std::numbers::pi / 2;
    } else if (x > 400) {
        theta = std::atan((240.0 - y) / (400.0 - x)) + 3 * std::numbers::pi / 2;
    }
    return static_cast<float>(360.0 - theta * 180.0 / std::numbers::pi);
}

float ShotFlightTime(float x, float y) {
    const float dx = std::fabs(x - 400);
    const float dy = std::fabs(y - 240);
    const float t = dx > dy ? dx * 0.5f / 400 : dy * 0.5f / 240;
    return t < 0.1f ? 0.1f : t;
}

int BarrierLevel(int hp) {
    if (hp == 100) return 1;
    if (hp >= 76 && hp <= 99) return 2;
    if (hp >= 51 && hp <= 75) return 3;
    if (hp >= 26 && hp <= 50) return 4;
    return 5;
}

namespace {

// The barrier takes the hit; below 1 it breaks.
bool TakeHit(TargetState& target, int damage) {
    // The defence absorbs the whole hit, yet both callers still end the combo.
    if (target.defenceOn) return false;
    target.hp -= damage;
    if (target.hp >= 1) return false;
    target.hp = 0;
    target.shieldUp = 0;
    return true;
}

}  // namespace

TargetHit FishReachesTarget(TargetState& target, int damage) {
    TargetHit hit;
    if (target.shieldUp) {
        hit.barrierBroke = TakeHit(target, damage);
        hit.comboEnds = true;
    } else {
        // Also under the defence: a broken barrier lets the fish through.
        hit.destroyed = true;
    }
    return hit;
}

// Unlike a fish, the dash spares a target with a broken barrier while the defence is on.
TargetHit BossReachesTarget(TargetState& target, int damage) {
    TargetHit hit;
    if (target.shieldUp) {
        hit.barrierBroke = TakeHit(target, damage);
        hit.comboEnds = true;
        hit.explosion = true;
    } else if (!target.defenceOn) {
        hit.destroyed = true;
    } else {
        hit.comboEnds = true;
    }
    return hit;
}

int ScoreAfterHit(int combo) {
    return static_cast<int>(combo * 0.01);
}

bool TapRepair(TargetState& target, bool* full) {
    if (full) *full = false;
    if (!target.shieldUp || target.hp >= kTapRepairCap) return false;
    target.hp += 1;
    if (full) *full = target.hp == kTapRepairCap;
    return true;
}

bool Heal(TargetState& target, int percent) {
    const int gain = target.maxHP * percent / 100;
    // Reaching the maximum exactly only adds: 50 of 100 healed by 50 percent gives 100 and returns
    // false.
    if (target.hp + gain > target.maxHP) {
        RepairFull(target);
        return true;
    }
    target.hp += gain;
    return false;
}

void RepairFull(TargetState& target) {
    target.hp = target.maxHP;
    target.shieldUp = 1;
}

int TargetPercent(const TargetState& target) {
    return target.maxHP > 0 ? target.hp * 100 / target.maxHP : 0;
}

}  // namespace Reefstorm
