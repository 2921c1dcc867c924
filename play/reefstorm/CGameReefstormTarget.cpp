// CGameReefstorm: the touches, the star shots they fire, and the target with its barrier.
#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/input/Input.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "play/reefstorm/CGameReefstorm.h"

using namespace Reefstorm;

namespace {

const engine::Vec2 kCentre(kTargetX, kTargetY);
constexpr int kShotZ = 50;
// One below the shots, so a trail is drawn behind the star that leaves it.
constexpr int kTrailZ = 49;
constexpr int kTextZ = 22;

}  // namespace

// ---- Touches ------------------------------------------------------------------------------------

void CGameReefstorm::PlayTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (PoseidonPhase > 0 || Running == 0 || Busy) return;
    for (engine::Touch* touch : touches) {
        if (touch == nullptr) continue;
        const engine::Vec2 p = touch->location();
        if (!BonusMode) {
            // One fish a touch, the first in slot order.
            for (int i = 0; i < kFishSlots; ++i) {
                FishSlot& f = Fish[i];
                if (f.State != 1 || f.Targeted || !FishRect(i).contains(p)) continue;
                SetStarWeapon(i, p.x, p.y, 0, 0);
                // Marked at once, so a second touch at the same place in this call takes the next
                // fish under it instead.
                f.Targeted = 1;
                break;
            }
            // The boss has no Targeted mark: each touch on it in state 2 asks for another shot.
            if (BossStage && BossState == 2 && BossRect().contains(p)) SetStarWeapon(kShotAtBoss, p.x, p.y, 0, 0);
            for (int b = 0; b < kItemBoxes; ++b) {
                ItemBox& box = Boxes[b];
                if (box.State == 1 && !box.Targeted && box.box != nullptr &&
                    CentredRect(box.box->position(), box.box->size(), 0.5f).contains(p)) {
                    box.Targeted = 1;
                    SetStarWeapon(kShotAtBox + b, p.x, p.y, 0, 0);
                } else if (box.State == 2 && box.item != nullptr &&
                           CentredRect(box.item->position(), box.item->size(), 0.7f).contains(p)) {
                    PickUpItem(b);
                }
            }
        } else {
            for (int b = 0; b < kItemBoxes; ++b) {
                ItemBox& box = Boxes[b];
                if (box.State != 1 || box.Targeted || box.box == nullptr) continue;
                if (!CentredRect(box.box->position(), box.box->size(), box.Chest ? 1.0f : 0.5f).contains(p)) continue;
                box.Targeted = 1;
                SetStarWeapon(kShotAtBox + b, p.x, p.y, 0, 0);
            }
        }
        SetTouchEffect(p.x, p.y);
        // Tapping the target repairs it only while the shield is up and hp is below the cap. The
        // picture's corner is converted to world coordinates because the touch is compared with it
        // there.
        if (!BonusMode && Target.shieldUp && ImageTarget != nullptr && Target.hp < kTapRepairCap) {
            const engine::Vec2 at = ImageTarget->toWorld(engine::Vec2(0, 0));
            const engine::Size size = ImageTarget->size();
            if (engine::Rect(at.x, at.y, size.width, size.height).contains(p)) RepairByTap(p.x, p.y);
        }
    }
}

// ---- Shots --------------------------------------------------------------------------------------

void CGameReefstorm::SetStarWeapon(int target, float x, float y, int dieMode, int power) {
    for (int i = 0; i < kShots; ++i) {
        StarShot& s = Shots[i];
        if (s.State != 0) continue;
        // The shot's final look, dieMode and power depend on the star weapon and the state of the
        // target, so the values passed in are a request and those in kind are what gets stored.
        const ShotKind kind = ShotKindFor(StarWeaponOn != 0, Target.shieldUp != 0, Target.hp, Target.maxHP, dieMode, power);
        s.State = 1;
        s.Target = target;
        s.DieMode = kind.dieMode;
        s.Power = kind.power;
        if (s.image == nullptr) {
            if (ShotTemplate == nullptr) return;
            s.image = dynamic_cast<engine::ImageView*>(ShotTemplate->clone());
            if (s.image == nullptr) return;
            addChild(s.image, kShotZ);
        }
        s.image->stopActions();
        s.image->setPicture(kind.picture, engine::PictureSource::File);
        s.image->setPosition(kCentre);
        s.image->setScale(0);
        s.image->setOpacity(255);
        s.image->setVisible(true);
        s.image->setRotation(ShotRotation(x, y));
        // The star flies to the touched point and doesn't follow its target. After landing it is
        // hidden but holds its slot for one more second, during which ShotLoop still tests it, so
        // a target that moves onto that point is still hit.
        s.image->run(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, kind.scale),
            engine::MoveTo::create(ShotFlightTime(x, y), engine::Vec2(x, y)),
            engine::Hide::create(),
            engine::DelayTime::create(1.0f),
            engine::Call::create([this, i] { StarWeaponEnd(i); }),
        }));
        Sound("snd/s37.wav");
        return;
    }
}

// Frees a shot after its flight or on a hit. On a hit, stopActions removes the pending call that
// could later free the slot under a newer shot.
void CGameReefstorm::StarWeaponEnd(int slot) {
    StarShot& s = Shots[slot];
    if (s.image != nullptr) {
        s.image->stopActions();
        s.image->setVisible(false);
    }
    s.State = 0;
}

// Tests each active shot against its own target only; whatever else it passes over is not hit. A
// shot whose target is gone flies on until its sequence ends.
void CGameReefstorm::ShotLoop() {
    for (int i = 0; i < kShots; ++i) {
        StarShot& s = Shots[i];
        if (s.State != 1 || s.image == nullptr) continue;
        // Its trail: a faint copy left behind, fading out.
        if (s.image->isVisible()) {
            if (auto* trail = dynamic_cast<engine::ImageView*>(s.image->clone())) {
                trail->setOpacity(50);
                addChild(trail, kTrailZ);
                // Every pass leaves a new copy for each visible star, so the copies must remove
                // themselves or they would pile up.
                trail->run(engine::Sequence::create({engine::FadeOut::create(0.4f), engine::RemoveSelf::create()}));
            }
        }
        const engine::Rect shot = s.image->bounds();
        if (s.Target == kShotAtBoss) {
            if (BossState != 2 || BossNode == nullptr || !shot.intersects(BossRect())) continue;
            Sound("snd/s38.wav");
            SetParticle(BossNode->position().x, BossNode->position().y);
            StarWeaponEnd(i);
            HitBoss(s.Power);
        } else if (s.Target >= 0 && s.Target < kFishSlots) {
            FishSlot& f = Fish[s.Target];
            if (f.State != 1 || !shot.intersects(FishRect(s.Target))) continue;
            Sound("snd/s38.wav");
            SetParticle(f.image->position().x, f.image->position().y);
            StarWeaponEnd(i);
            // The slot is already free here, but StarWeaponEnd clears just State and the picture,
            // so Target, Power and DieMode can still be read.
            HitFish(s.Target, s.Power, s.DieMode);
        } else if (s.Target >= kShotAtBox && s.Target < kShotAtBox + kItemBoxes) {
            const int b = s.Target - kShotAtBox;
            ItemBox& box = Boxes[b];
            if (box.State != 1 || box.box == nullptr ||
                !shot.intersects(CentredRect(box.box->position(), box.box->size(), 0.5f)))
                continue;
            Sound("snd/s38.wav");
            SetParticle(box.box->position().x, box.box->position().y);
            StarWeaponEnd(i);
            // The mode at the moment of the hit decides: a bonus box pays its reward, an ordinary
            // one opens and shows its item.
            if (BonusMode) {
                ShootBonusBox(b);
            } else {
                OpenBox(b);
            }
        }
    }
}

void CGameReefstorm::SetTouchEffect(float x, float y) {
    StartEffect(TouchEffects, kEffects, "GamePlay/Reefstorm/EffectNode.csb", x, y);
}

void CGameReefstorm::SetTargetEffect(float x, float y) {
    StartEffect(TargetEffects, kEffects, "GamePlay/Reefstorm/Effect2Node.csb", x, y);
}

// ---- The target ---------------------------------------------------------------------------------

void CGameReefstorm::DefenceState() {
    // The namespace must be written out, because inside the class the plain name means the member
    // that holds the last drawn level.
    const int level = Reefstorm::BarrierLevel(Target.hp);
    // Leaving an unchanged level alone keeps the blinking of level 5 from starting over at every
    // call.
    if (level == BarrierLevel || ImageBarrier == nullptr) return;
    BarrierLevel = level;
    ImageBarrier->stopActions();
    // The blinking may have been stopped halfway through a fade, so full opacity is restored
    // before the new picture is set.
    ImageBarrier->setOpacity(255);
    char picture[48];
    std::snprintf(picture, sizeof picture, "GamePlay/Reefstorm/Barrier%d.png", level);
    ImageBarrier->setPicture(picture, engine::PictureSource::File);
    // Level 5 blinks in a two-second cycle until a change of level, a repair or the break stops
    // it.
    if (level == 5)
        ImageBarrier->run(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f)})));
}

void CGameReefstorm::DefenceBomb() {
    if (BreakNode != nullptr) {
        // The call below keeps this bare pointer, so BreakTimeline must stay alive while the
        // sequence runs.
        engine::Timeline* timeline = BreakTimeline.get();
        BreakNode->stopActions();
        BreakNode->setVisible(true);
        if (timeline != nullptr) timeline->playFrom(0, false);
        BreakNode->run(engine::Sequence::create({
            engine::Call::create([timeline] {
                if (timeline != nullptr) timeline->playFrom(0, false);
            }),
            engine::DelayTime::create(0.5f),
            engine::Hide::create(),
        }));
    }
    if (ImageBarrier != nullptr) {
        ImageBarrier->stopActions();
        ImageBarrier->setOpacity(255);
        // The barrier ends up hidden, not merely transparent, which is why a later repair has to
        // make it visible as well as opaque.
        ImageBarrier->run(engine::Sequence::create({engine::FadeOut::create(0.5f), engine::Hide::create()}));
    }
}

// After a hit the first call clears TargetAni and goes back to ani1; a call with the flag already
// clear stops the layer's actions.
void CGameReefstorm::TargetAniEnd2() {
    if (TargetAni == 1) {
        TargetAni = 0;
        if (TargetTimeline) TargetTimeline->playAnimation("ani1", false);
    } else if (TargetLayer != nullptr) {
        TargetLayer->stopActions();
    }
}

// Common part of a hit by a fish or the boss. Destruction and the explosion are left to the
// callers, which handle them differently.
void CGameReefstorm::ApplyHit(const TargetHit& hit) {
    if (hit.barrierBroke) {
        if (ImageTarget != nullptr) ImageTarget->setVisible(false);
        DefenceBomb();
    }
    if (hit.comboEnds) {
        // The score is worked out from the combo count, so this must come before the combo is
        // cancelled.
        Code().SetValue(&StageScore, ScoreAfterHit(Combo.count));
        SetComboCancle();
    }
}

void CGameReefstorm::FishHitTarget(int slot) {
    TargetAni = 1;
    if (TargetTimeline) TargetTimeline->playAnimation("ani2", false);
    const TargetHit hit = FishReachesTarget(Target, Fish[slot].Damage);
    ApplyHit(hit);
    if (hit.destroyed) TargetDestroyed();
}

// Returns true when the hit destroyed the target; by then the boss is hidden and the losing
// sequence has begun. BossNode must exist at that point, as it is used unchecked.
bool CGameReefstorm::BossHitTarget() {
    const TargetHit hit = BossReachesTarget(Target, BossDamage);
    ApplyHit(hit);
    if (hit.explosion) SetExplosionEffect(kCentre.x, kCentre.y);
    if (!hit.destroyed) return false;
    BossNode->stopActions();
    BossNode->setVisible(false);
    TargetDestroyed();
    return true;
}

void CGameReefstorm::TargetDestroyed() {
    // Destroyed once: later contacts of the same moment change nothing.
    if (LoseShown != 0) return;
    // Clearing Running makes PlayTouchesBegan ignore touches from here on.
    Running = 0;
    LoseShown = 1;
    FishPause();
    if (BombNode != nullptr) {
        BombNode->stopActions();
        BombNode->setPosition(kCentre);
        BombNode->setVisible(true);
    }
    if (BombTimeline) {
        BombTimeline->playFrom(0, false);
    } else {
        // Without a timeline the next step is called directly, since BombAniEnd is what leads to
        // the end of the run.
        BombAniEnd();
    }
    Sound("snd/s41.wav");
}

void CGameReefstorm::BombAniEnd() {
    if (BombNode != nullptr) {
        BombNode->stopActionsAndTimeline();
        BombNode->setVisible(false);
    }
    // The wait runs on the game node, so the run ends as lost one second later even if there is no
    // bomb node.
    run(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::Call::create([this] { EndRun(kLost); })}));
}

// If TapRepair refuses, the tap shows nothing at all. The sound is kept for the tap that reports
// the repair as full; the effect appears at the finger, the text at a fixed place.
void CGameReefstorm::RepairByTap(float x, float y) {
    bool full = false;
    if (!TapRepair(Target, &full)) return;
    if (full) Sound("snd/s42.wav");
    SetTargetEffect(x, y);
    if (RepairTemplate == nullptr) return;
    auto* text = dynamic_cast<engine::Label*>(RepairTemplate->clone());
    if (text == nullptr) return;
    text->setVisible(true);
    text->setOpacity(255);
    text->setPosition(400, 309);
    addChild(text, kTextZ);
    // The text rises by 50, grows to three times its size and fades, all within the same second.
    // Then the copy removes itself, since each successful tap makes a new one.
    text->run(engine::Sequence::create({
        engine::Spawn::create({engine::MoveBy::create(1.0f, engine::Vec2(0, 50)), engine::ScaleTo::create(1.0f, 3.0f),
                               engine::FadeOut::create(1.0f)}),
        engine::RemoveSelf::create(),
    }));
}
