// CGameReefstorm: the fish that swim at the target and the boss of a boss stage.
#include <cmath>
#include <iterator>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "play/reefstorm/CGameReefstorm.h"

using namespace Reefstorm;

namespace {

// Runs one wave of fish and the boss by way of engine actions whose final callbacks move a state
// number on. A fish slot goes from 0 (free) to 1 (swimming); a hit takes it to 3 and back to 1,
// and death takes it to 2, then 0 again. FishLoop does the collision tests, while HitFish and
// KillMarked lead into the same dying and reward steps. The boss cycles through approach, weak
// window, then attack or retreat, until its HP runs out and a chain of explosions ends the run as
// cleared. Nodes are built on first use and reused, so each start must first stop what the last
// use left running.
const engine::Vec2 kCentre(kTargetX, kTargetY);
// Fish and the boss are children of Grid, so 25 and 5 order them against each other there, with
// fish drawn over the boss. The bar, text, effect and particle values order children of the game
// node itself and are not comparable with those two.
constexpr int kFishZ = 25;
constexpr int kBarZ = 21;
constexpr int kTextZ = 22;
constexpr int kEffectZ = 50;
constexpr int kParticleZ = 60;
constexpr int kBossZ = 5;
constexpr float kBossScale = 0.5f;
constexpr const char* kEye = "GamePlay/Reefstorm/Xeye.png";
constexpr const char* kDieEffect = "GamePlay/Reefstorm/Effect8_Node.csb";
constexpr const char* kSecondEffect = "GamePlay/Reefstorm/Effect13_Node.csb";
constexpr const char* kStarParticle = "Particle/star/particle_texture.plist";

}  // namespace

// ---- Fish ---------------------------------------------------------------------------------------

engine::Rect CGameReefstorm::FishRect(int slot) const {
    // The picture's size is unscaled, so kFishScale has to be applied here to match what SetFish
    // shows. A slot that has never held a fish has no image and yields an empty rectangle.
    const FishSlot& f = Fish[slot];
    if (f.image == nullptr) return engine::Rect();
    return CentredRect(f.image->position(), f.image->size(), kFishScale);
}

// Brings one fish into the first free slot, or does nothing when every slot is taken. The slot's
// nodes are created on its first fish and kept, so everything a former fish may have changed
// (colour, opacity, flip, eyes, effects, bars) is set again here.
void CGameReefstorm::SetFish() {
    int slot = -1;
    for (int i = 0; i < kFishSlots && slot < 0; ++i)
        if (Fish[i].State == 0) slot = i;
    if (slot < 0) return;
    CGlobalData* data = G_Data();
    const StageRow& stage = Stage(data->StageIndex);
    const int grade = RandomInt(stage.spawnLow, stage.spawnHigh);
    const auto& list = GradeLists[grade];
    // Checked when the table loaded: a grade without fish brings nobody in.
    if (list.empty()) return;
    // The grade's fish are held in a container without indexing, so a random number of steps from
    // the start picks the row. The limit is size - 1 because stepping size times would land on
    // end().
    const tagFishData& row = std::next(list.begin(), RandomInt(0, static_cast<int>(list.size()) - 1))->second;

    FishSlot& f = Fish[slot];
    f.State = 1;
    f.Targeted = 0;
    f.Grade = grade;
    const std::string picture = FishPicture(row);
    if (f.image == nullptr) {
        f.image = engine::ImageView::create(picture, engine::PictureSource::Frame);
        Grid->addChild(f.image, kFishZ);
        f.dieEffect = BasicUtil.GetSCB(this, kDieEffect);
        f.dieTimeline = BasicUtil.GetSCBTimeline(kDieEffect);
        f.secondEffect = BasicUtil.GetSCB(this, kSecondEffect);
        f.secondTimeline = BasicUtil.GetSCBTimeline(kSecondEffect);
        for (auto [node, timeline] : {std::pair{f.dieEffect, f.dieTimeline.get()}, std::pair{f.secondEffect, f.secondTimeline.get()}}) {
            if (node == nullptr) continue;
            node->setAnchor(engine::Vec2(0.5f, 0.5f));
            node->setZOrder(kEffectZ);
            if (timeline != nullptr) node->runTimeline(timeline);
        }
    } else {
        f.image->setPicture(picture, engine::PictureSource::Frame);
    }
    // FishPause may have left this picture paused, and actions started on a paused node would not
    // advance. Stopping the old actions also drops callbacks still bound to this slot.
    f.image->resume();
    f.image->stopActions();
    f.image->setScale(kFishScale);
    f.image->setVisible(true);
    f.image->setOpacity(255);
    f.image->setColor(engine::Rgb{255, 255, 255});

    const int side = RandomInt(0, 3);
    const SpawnPlace place = SpawnAt(side, RandomInt(SpawnAlongLow(side), SpawnAlongHigh(side)));
    // Kept for FishLoop, which needs the side of entry to work out where the fish touches the
    // target.
    f.Side = side;
    f.image->setPosition(place.start);
    f.image->setFlipX(place.mirrored);

    // The eye marks, one a point of the fish's row, over the picture's own size.
    const engine::Size size = f.image->size();
    for (std::size_t e = 0; e < row.eyes.size(); ++e) {
        if (e >= f.eyes.size()) {
            engine::ImageView* eye = engine::ImageView::create(kEye, engine::PictureSource::File);
            f.image->addChild(eye);
            f.eyes.push_back(eye);
        }
        // Eye points are measured from the picture's centre, child positions from its corner,
        // hence the added half size. With a width of 100, a point at 20 lands at 70, or at 100 -
        // 70 = 30 when the picture is mirrored, since flipping the picture does not move its
        // children.
        const float x = row.eyes[e].first + size.width / 2;
        f.eyes[e]->setPosition(place.mirrored ? size.width - x : x, row.eyes[e].second + size.height / 2);
    }
    // A reused slot may carry more eyes than the new row needs. Each is taken off the picture
    // before its pointer is dropped, so no stray mark stays on the fish.
    while (f.eyes.size() > row.eyes.size()) {
        f.eyes.back()->removeFromParent(true);
        f.eyes.pop_back();
    }
    SetFishEye(slot, false);
    for (engine::Node* effect : {f.dieEffect, f.secondEffect}) {
        if (effect == nullptr) continue;
        effect->stopActionsAndTimeline();
        effect->setVisible(false);
    }
    // Needs the grade and the start position already in place, since the swim time is worked out
    // from both.
    SwimToTarget(slot);

    if (f.bars[0] == nullptr) {
        for (int k = 0; k < 4; ++k) {
            auto* widget = dynamic_cast<engine::Widget*>(GaugeTemplates[k]);
            engine::Node* bar = widget ? widget->clone() : nullptr;
            // A plain node stands in for a template that is missing or cannot be cloned. That
            // keeps all four entries non-null, which the test of bars[0] and the unchecked loop
            // below depend on.
            if (bar == nullptr) bar = engine::Node::create();
            addChild(bar, kBarZ);
            f.bars[k] = bar;
        }
        // Stays null when the third bar is not a progress bar, for example when a plain node took
        // its place, so each use of it is guarded.
        f.health = dynamic_cast<engine::ProgressBar*>(f.bars[2]);
    }
    for (engine::Node* bar : f.bars) bar->setVisible(true);
    PlaceBars(slot);

    f.BarMax = kFishBarMax;
    // HP is fixed on entry from the grade and the seconds since RunStart; fish of one grade can
    // therefore differ in HP, but a fish's own HP changes only through damage afterwards.
    f.HP = FishHP(grade, NowSeconds() - RunStart);
    f.Gold = GetFishGold(grade);
    f.Score = GetFishScore(grade);
    f.Damage = kFishDamage;
    if (f.health != nullptr) f.health->setProgress(static_cast<float>(FishBarPercent(f.HP)));
}

// Starts from wherever the fish is now and asks SwimTime for that position, so it serves both a
// new fish and one that goes on after a hit. Actions already on the picture are not stopped here;
// callers do that first.
void CGameReefstorm::SwimToTarget(int slot) {
    FishSlot& f = Fish[slot];
    f.image->run(engine::MoveTo::create(SwimTime(f.image->position(), f.Grade), kCentre));
}

void CGameReefstorm::PlaceBars(int slot) {
    FishSlot& f = Fish[slot];
    if (f.image == nullptr) return;
    const engine::Vec2 at = FishBarPlace(f.image->position(), f.image->size().height);
    for (engine::Node* bar : f.bars)
        if (bar != nullptr) bar->setPosition(at);
}

void CGameReefstorm::HideBars(int slot) {
    for (engine::Node* bar : Fish[slot].bars)
        if (bar != nullptr) bar->setVisible(false);
}

// Frees a slot at once, without a dying animation. Stopping the actions of the picture and of the
// effects matters, because a pending FadeOut_Barrier or AwayAniEnd could otherwise fire later and
// change the state of the next fish in the slot.
void CGameReefstorm::HideFishSlot(int slot) {
    FishSlot& f = Fish[slot];
    f.State = 0;
    f.Targeted = 0;
    if (f.image != nullptr) {
        f.image->stopActions();
        f.image->resume();
        f.image->setVisible(false);
    }
    HideBars(slot);
    SetFishEye(slot, false);
    for (engine::Node* effect : {f.dieEffect, f.secondEffect}) {
        if (effect == nullptr) continue;
        effect->stopActionsAndTimeline();
        effect->setVisible(false);
    }
}

void CGameReefstorm::SetFishEye(int slot, bool on) {
    for (engine::ImageView* eye : Fish[slot].eyes) {
        if (eye == nullptr) continue;
        eye->stopActions();
        eye->setVisible(on);
    }
}

// Takes power off the fish's HP and either kills it or stops it for a moment; the combo counts in
// both cases. With 30 HP, a hit of 30 leaves 0, which is below 1 and kills, while a hit of 29
// leaves 1 and the fish swims on after its stop. The picture must exist, so the slot has to hold a
// fish.
void CGameReefstorm::HitFish(int slot, int power, int dieMode) {
    FishSlot& f = Fish[slot];
    SetFishEye(slot, true);
    f.HP -= power;
    if (f.HP < 1) {
        Sound("snd/s39.wav");
        f.HP = 0;
        f.image->stopActions();
        SetFishDie(slot, dieMode);
        KillReward(slot);
    } else {
        SetFishAway(slot);
    }
    SetCombo();
}

// Runs after SetFishDie, which may already have freed the slot. That works because freeing leaves
// the position, score and gold untouched until SetFish fills the slot again.
void CGameReefstorm::KillReward(int slot) {
    const FishSlot& f = Fish[slot];
    const engine::Vec2 at = f.image->position();
    SetScore(at, f.Score, 0);
    Code()._ADD(&StageScore, f.Score);
    // Doubling happens before both sums, so StageGold and CatchGold grow by the same amount: a
    // fish worth 30 adds 60 to each while DoubleGold is set.
    const int gold = DoubleGold ? f.Gold * 2 : f.Gold;
    Code()._ADD(&StageGold, gold);
    G_Data()->CatchGold += gold;
    SetExplosionEffect(at.x, at.y);
}

// State 2 takes the fish out of the collision tests at once, but the slot stays taken until
// FadeOut_Barrier. Mode 0 waits 0.5 s and blinks for 1 s, so the slot is free after 1.5 s; any
// other mode darkens the picture under the die effect and frees it after 0.5 s.
void CGameReefstorm::SetFishDie(int slot, int mode) {
    FishSlot& f = Fish[slot];
    f.State = 2;
    // A fish held by a pause of the fish still plays out its end.
    f.image->resume();
    f.image->stopActions();
    HideBars(slot);
    if (mode == 0) {
        f.image->run(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::Blink::create(1.0f, 20),
                                               engine::Call::create([this, slot] { FadeOut_Barrier(slot); })}));
        return;
    }
    if (f.dieEffect != nullptr) {
        f.dieEffect->stopActions();
        f.dieEffect->setPosition(f.image->position());
        f.dieEffect->setVisible(true);
    }
    // The tint runs from the present colour, so it is put back to white first to give the full
    // fade to dark grey.
    f.image->setColor(engine::Rgb{255, 255, 255});
    f.image->run(engine::TintTo::create(0.3f, 51, 51, 51));
    // The closing callback normally hangs on the effect node. Without that node nothing would ever
    // free the slot, so it is freed directly.
    if (f.dieEffect == nullptr) {
        FadeOut_Barrier(slot);
        return;
    }
    // The raw pointer captured below stays valid because the slot keeps owning the timeline, which
    // is assigned only when the slot's nodes are first created.
    engine::Timeline* timeline = f.dieTimeline.get();
    if (timeline != nullptr) timeline->playFrom(0, false);
    f.dieEffect->run(engine::Sequence::create({
        engine::Call::create([timeline] {
            if (timeline != nullptr) timeline->playFrom(0, false);
        }),
        engine::DelayTime::create(0.5f),
        engine::Call::create([this, slot] { FadeOut_Barrier(slot); }),
    }));
}

// Last step of every death: once State is 0, SetFish may hand the slot to a new fish, so the
// picture and the effect are stopped and hidden here.
void CGameReefstorm::FadeOut_Barrier(int slot) {
    FishSlot& f = Fish[slot];
    SetFishEye(slot, false);
    f.image->stopActions();
    f.image->setVisible(false);
    f.State = 0;
    if (f.dieEffect != nullptr) {
        f.dieEffect->stopActionsAndTimeline();
        f.dieEffect->setVisible(false);
    }
}

// Holds a surviving fish still for 0.5 s. In state 3 FishLoop still moves its bars and updates its
// health, but skips the shark, lightning and target tests, so the fish can neither be killed by
// them nor touch the target meanwhile.
void CGameReefstorm::SetFishAway(int slot) {
    FishSlot& f = Fish[slot];
    f.image->stopActions();
    f.State = 3;
    f.image->run(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::Call::create([this, slot] { AwayAniEnd(slot); })}));
}

// The earlier move was stopped, not paused, so a new one has to be started from the place where
// the fish halted.
void CGameReefstorm::AwayAniEnd(int slot) {
    FishSlot& f = Fish[slot];
    f.State = 1;
    f.Targeted = 0;
    SetFishEye(slot, false);
    SwimToTarget(slot);
}

// Holds swimming fish and the boss. Fish in states 2 and 3 are left running, so their timed
// callbacks still come.
void CGameReefstorm::FishPause() {
    for (FishSlot& f : Fish)
        if (f.State == 1 && f.image != nullptr) f.image->pause();
    if (BossNode != nullptr) BossNode->pause();
}

// One pass over the slots: refresh the bars, then test each swimming fish against the shark, the
// lightning and, last, the target. A fish caught by shark or lightning in the same pass in which
// it reaches the target therefore counts as a kill and does no harm. Running is checked again for
// each slot, so the rest are skipped once the run stops.
void CGameReefstorm::FishLoop() {
    const engine::Rect target = TargetRect();
    for (int i = 0; i < kFishSlots && Running == 1; ++i) {
        FishSlot& f = Fish[i];
        if (f.State <= 0) continue;
        PlaceBars(i);
        if (f.health != nullptr) f.health->setProgress(static_cast<float>(FishBarPercent(f.HP)));
        if (f.State != 1) continue;
        const engine::Rect box = FishRect(i);
        bool shark = false;
        if (SharkOn && ImageShark != nullptr) {
            engine::Rect area = ImageShark->bounds();
            if (SharkLane == 1 || SharkLane == 2) {
                // The tilted shark's box is mostly water: two thirds of it, round the shark.
                const engine::Vec2 at = ImageShark->position();
                // A box of 300 by 150 shrinks to 200 by 100 about the same centre.
                area = CentredRect(at, area.size, 2.0f / 3.0f);
            }
            shark = area.intersects(box);
        }
        const bool lightning =
            LightningOn && engine::Rect(static_cast<float>(LightningX - 230), 0, 160, 480).intersects(box);
        if (shark || lightning) {
            KillMarked(i, lightning);
            continue;
        }
        if (box.intersects(target)) {
            const engine::Vec2 at = ContactPoint(f.Side, box);
            SetTouchEffect(at.x, at.y);
            // Dying comes before FishHitTarget so that the fish is already in state 2 and the next
            // pass cannot count the same touch again.
            SetFishDie(i, 0);
            FishHitTarget(i);
        }
    }
}

// Kills outright whatever HP is left and gives the normal reward, but unlike HitFish does not
// touch the combo. When both shark and lightning overlap the fish, lightning decides the way it
// dies.
void CGameReefstorm::KillMarked(int slot, bool lightning) {
    FishSlot& f = Fish[slot];
    Sound("snd/s39.wav");
    f.HP = 0;
    f.image->stopActions();
    SetFishDie(slot, lightning ? 1 : 0);
    KillReward(slot);
}

// ---- Reward texts, particles, explosions --------------------------------------------------------

void CGameReefstorm::SetScore(engine::Vec2 pos, int value, int kind) {
    // Takes the first text that is not busy. If all are in use the reward is simply not shown; the
    // sums are kept by the caller and do not depend on it.
    for (int i = 0; i < kRewardTexts; ++i) {
        RewardText& t = Texts[i];
        if (t.Busy) continue;
        if (t.text == nullptr) {
            if (ScoreTemplate == nullptr || X20Template == nullptr) return;
            t.x20 = dynamic_cast<engine::Label*>(X20Template->clone());
            t.text = dynamic_cast<engine::Label*>(ScoreTemplate->clone());
            if (t.x20 == nullptr || t.text == nullptr) return;
            addChild(t.x20, kTextZ);
            addChild(t.text, kTextZ);
        }
        t.Busy = 1;
        t.x20->stopActions();
        // The second label appears only while PoseidonPhase is above 0, 20 above the text, and
        // rises and fades along with it.
        t.x20->setVisible(PoseidonPhase > 0);
        if (PoseidonPhase > 0) {
            t.x20->setOpacity(255);
            t.x20->setPosition(pos.x, pos.y + 20);
            t.x20->run(engine::Spawn::create(
                {engine::MoveBy::create(1.0f, engine::Vec2(0, 40)), engine::FadeOut::create(1.0f)}));
        }
        t.text->stopActions();
        t.text->setVisible(true);
        t.text->setOpacity(255);
        t.text->setPosition(pos);
        t.text->setInputString("+" + std::to_string(value) + (kind == 0 ? " Score" : " Gold"));
        // ScoreAniEnd at the end of this sequence is what clears Busy; stopping the text's actions
        // early without calling it would keep the slot taken.
        t.text->run(engine::Sequence::create({
            engine::Spawn::create({engine::MoveBy::create(1.0f, engine::Vec2(0, 40)), engine::FadeOut::create(1.0f)}),
            engine::Call::create([this, i] { ScoreAniEnd(i); }),
        }));
        return;
    }
}

void CGameReefstorm::ScoreAniEnd(int slot) {
    RewardText& t = Texts[slot];
    for (engine::Label* l : {t.x20, t.text})
        if (l != nullptr) l->setVisible(false);
    t.Busy = 0;
}

void CGameReefstorm::SetParticle(float x, float y) {
    engine::ParticleSystem* p = engine::ParticleSystem::load(kStarParticle);
    if (p == nullptr) return;
    p->setPosition(x, y);
    // The particle node removes itself when it has played out, so no slot or pointer is kept for
    // it.
    p->setRemoveWhenDone(true);
    addChild(p, kParticleZ);
}

void CGameReefstorm::SetExplosionEffect(float x, float y) {
    StartEffect(Explosions, kExplosions, kExplosionLayout, x, y);
}

// ---- The boss -----------------------------------------------------------------------------------

engine::Rect CGameReefstorm::BossRect() const {
    if (BossNode == nullptr || BossBody == nullptr) return engine::Rect();
    // Half its body's size in the boss's own space, as the boss's scale shows it; the layout may
    // draw the body larger than its picture.
    const engine::Size size = BossBody->size();
    // Mapping the corner and the two edge ends to world space takes in the scale of each parent as
    // well as the body's own. The length of each mapped edge is the shown width or height, and
    // stays right if the body is turned.
    const engine::Vec2 o = BossBody->toWorld(engine::Vec2(0, 0));
    const engine::Vec2 dx = BossBody->toWorld(engine::Vec2(size.width, 0)) - o;
    const engine::Vec2 dy = BossBody->toWorld(engine::Vec2(0, size.height)) - o;
    const engine::Size shown(std::hypot(dx.x, dx.y), std::hypot(dy.x, dy.y));
    return CentredRect(BossNode->position(), shown, 1.0f);
}

// Loads the boss's values without showing it. It has to run before InitBoss2, which picks the body
// picture by BossKind.
void CGameReefstorm::InitBoss(int n) {
    BossState = 0;
    const BossRow* row = BossOf(n);
    // A stage without a boss row gets the weakest, so that it can still be won.
    if (row == nullptr) row = &kBossTable[0];
    BossMaxHP = row->maxHP;
    BossGuard = row->guard;
    BossWindow = row->window;
    BossDamage = row->damage;
    BossKind = row->kind;
    BossHP = BossMaxHP;
}

void CGameReefstorm::SetBossMirror(bool mirrored) {
    for (engine::ImageView* part : {BossBody, BossAttack})
        if (part != nullptr) part->setFlipX(mirrored);
}

void CGameReefstorm::PlaceBossAtSide() {
    BossNode->setPosition(BossSideX(BossSide), static_cast<float>(RandomInt(100, 400)));
    SetBossMirror(BossSide == 1);
}

void CGameReefstorm::InitBoss2(int n) {
    if (BossNode == nullptr) {
        BossNode = BasicUtil.GetSCB(Grid, kBossLayout);
        if (BossNode == nullptr) return;
        BossNode->setAnchor(engine::Vec2(0.5f, 0.5f));
        BossNode->setScale(kBossScale);
        BossNode->setZOrder(kBossZ);
        BossTimeline = BasicUtil.GetSCBTimeline(kBossLayout);
        if (BossTimeline) {
            // Set once, when the layout is loaded. The same handler is called at the end of ani1
            // and of ani2, and BossAni tells BossAniEnd which of them has ended.
            BossTimeline->onLastFrame([this] { BossAniEnd(); });
            BossNode->runTimeline(BossTimeline.get());
        }
        BossBody = dynamic_cast<engine::ImageView*>(BossNode->findDescendant("nomal"));
        BossAttack = dynamic_cast<engine::ImageView*>(BossNode->findDescendant("attack"));
    }
    // The node is kept between fights, and the last one may have left it paused, hidden, tinted or
    // half transparent.
    BossNode->resume();
    BossNode->stopActions();
    BossNode->setVisible(true);
    BossAni = 0;
    if (BossTimeline) BossTimeline->playAnimation("ani1", false);
    BossNode->setColor(engine::Rgb{255, 255, 255});
    BossNode->setOpacity(255);
    if (BossAttack != nullptr) BossAttack->setPicture(BossAttackPicture(n), engine::PictureSource::File);
    if (BossBody != nullptr) BossBody->setPicture(BossBodyPicture(BossKind), engine::PictureSource::Frame);
    BossSide = RandomInt(0, 1);
    PlaceBossAtSide();
}

// Called with the elapsed seconds, it brings the boss in once and afterwards keeps the gauge and
// the marker in step with it. BossShown makes sure a second entry cannot start.
void CGameReefstorm::BossPoc(int elapsed) {
    // At the first look from 15 s on, also when the clock jumped past it.
    if (BossState == 0 && BossShown == 0 && elapsed >= 15) {
        BossShown = 1;
        SetWarning();
        InitBoss2(G_Data()->StageIndex + 1);
        if (BossNode == nullptr) return;
        BossState = 1;
        if (BossMarker != nullptr) BossMarker->setVisible(true);
        BossStay();
    }
    if (BossState > 0 && BossNode != nullptr) {
        // Multiplying before dividing keeps the whole-number percentage useful: 50 of 80 HP gives
        // 5000 / 80 = 62, where dividing first would give 0.
        if (GaugeBoss != nullptr) GaugeBoss->setProgress(static_cast<float>(BossMaxHP > 0 ? BossHP * 100 / BossMaxHP : 0));
        if (BossMarker != nullptr) BossMarker->setPosition(BossNode->position().x, BossNode->position().y + 65);
    }
}

void CGameReefstorm::SetWarning() {
    if (ImageWarning != nullptr) {
        ImageWarning->stopActions();
        // Starts from invisible so that the fade in shows; the whole warning lasts 2 s.
        ImageWarning->setOpacity(0);
        ImageWarning->setVisible(true);
        ImageWarning->run(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                    engine::FadeOut::create(0.5f), engine::Hide::create()}));
    }
    Sound("snd/s44.wav");
}

// A curve of 5 s from the edge to a stop at x 200 on side 0 or x 600 on side 1. The two paths
// mirror each other as 800 - x, and random heights make each approach differ.
void CGameReefstorm::BossStay() {
    const float r1 = static_cast<float>(RandomInt(100, 400));
    const float r2 = static_cast<float>(RandomInt(100, 400));
    const float r3 = static_cast<float>(RandomInt(100, 400));
    const engine::BezierPath path = BossSide == 0
                                        ? engine::BezierPath{{50, r1}, {150, r2}, {200, r3}}
                                        : engine::BezierPath{{750, r1}, {650, r2}, {600, r3}};
    BossNode->run(engine::Sequence::create(
        {engine::BezierTo::create(5.0f, path), engine::Call::create([this] { BossStayAniEnd(); })}));
}

// Opens the weak window. The count of hits starts at 0 here, so only hits landed from now on weigh
// against BossGuard.
void CGameReefstorm::BossStayAniEnd() {
    BossState = 2;
    BossNode->stopActions();
    BossHits = 0;
    if (WeakMark != nullptr) {
        WeakMark->setPosition(BossNode->position());
        WeakMark->setVisible(true);
        if (WeakTimeline) WeakTimeline->playFrom(0, true);
    }
    BossNode->run(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(BossWindow)),
                                            engine::Call::create([this] { BossReadyAniEnd(); })}));
    // Runs beside the window's delay on the same node and has no end of its own; BossReadyAniEnd
    // stops it.
    BossNode->run(engine::RepeatForever::create(engine::Sequence::create(
        {engine::TintTo::create(0.3f, 255, 0, 0), engine::TintTo::create(0.3f, 255, 255, 255)})));
}

void CGameReefstorm::HitBoss(int power) {
    BossAni = 1;
    if (BossTimeline) BossTimeline->playAnimation("ani2", false);
    // BossGuard is compared with the number of hits, whatever their power, while HP falls by the
    // power.
    BossHits += 1;
    BossHP -= power;
    if (BossHP < 1) {
        BossState = 5;
        SetBossHPZero();
    }
}

// Closes the window and decides the boss's next move. With a guard of 3, two hits let it dash at
// the target, three turn it away with an explosion. The colour is reset because the red tint may
// have been stopped halfway.
void CGameReefstorm::BossReadyAniEnd() {
    BossNode->stopActions();
    BossNode->setColor(engine::Rgb{255, 255, 255});
    if (WeakMark != nullptr) WeakMark->setVisible(false);
    if (BossHits < BossGuard) {
        BossState = 4;
        // Worked out before the dash, while the boss still stands at its waiting place.
        BossExit = BossDashExit(BossSide, BossNode->position());
        BossNode->run(engine::Sequence::create(
            {engine::MoveTo::create(0.1f, kCentre), engine::Call::create([this] { BossAttackAniEnd(); })}));
    } else {
        BossState = 3;
        SetBossExplosionEffect(BossNode->position().x, BossNode->position().y);
    }
}

void CGameReefstorm::BossAttackAniEnd() {
    // A true result ends the cycle here: the boss gets no further move.
    if (BossHitTarget()) return;
    BossNode->run(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, BossExit), engine::Call::create([this] { BossAttackAniEnd2(); })}));
}

// Out at the far end, the boss changes sides (0 becomes 1, 1 becomes 0) and the next approach
// begins.
void CGameReefstorm::BossAttackAniEnd2() {
    BossState = 1;
    BossSide = 1 - BossSide;
    PlaceBossAtSide();
    BossStay();
}

// Leads on to BossExplosionAniEnd in each case: from the timeline's last frame, or directly when
// the layout or its timeline cannot be had, so the boss does not stay stuck in state 3.
void CGameReefstorm::SetBossExplosionEffect(float x, float y) {
    if (WeakMark != nullptr) WeakMark->setVisible(false);
    if (BossExplosion.node == nullptr) {
        BossExplosion.node = BasicUtil.GetSCB(this, kExplosionLayout);
        if (BossExplosion.node == nullptr) {
            BossExplosionAniEnd();
            return;
        }
        BossExplosion.node->setZOrder(kEffectZ);
        BossExplosion.timeline = BasicUtil.GetSCBTimeline(kExplosionLayout);
        if (BossExplosion.timeline) {
            BossExplosion.timeline->onLastFrame([this] { BossExplosionAniEnd(); });
            BossExplosion.node->runTimeline(BossExplosion.timeline.get());
        }
    }
    BossExplosion.node->stopActions();
    BossExplosion.node->setPosition(x, y);
    BossExplosion.node->setVisible(true);
    if (BossExplosion.timeline) {
        BossExplosion.timeline->playFrom(0, false);
    } else {
        BossExplosionAniEnd();
    }
}

void CGameReefstorm::BossExplosionAniEnd() {
    if (BossExplosion.node != nullptr) BossExplosion.node->setVisible(false);
    BossNode->setOpacity(180);
    const engine::Vec2 from = BossNode->position();
    BossExit = engine::Vec2(BossSide == 0 ? 975.0f : -175.0f, static_cast<float>(RandomInt(100, 400)));
    // The control points lie at one and two thirds of the way. From x 200 to 975 the distance is
    // 775, so they stand at 200 + 258 = 458 and 200 + 516 = 716, with whole-number division.
    const int dx = static_cast<int>(BossExit.x - from.x);
    const float y1 = static_cast<float>(RandomInt(100, 400));
    const float y2 = static_cast<float>(RandomInt(100, 400));
    const engine::BezierPath path{{from.x + static_cast<float>(dx / 3), y1}, {from.x + static_cast<float>(dx * 2 / 3), y2},
                                  BossExit};
    BossNode->run(engine::Sequence::create(
        {engine::BezierTo::create(5.0f, path), engine::Call::create([this] { BossStiffenAniEnd(); })}));
}

// The retreat is over: full opacity and the resting animation come back, and the boss starts again
// from the other side.
void CGameReefstorm::BossStiffenAniEnd() {
    BossNode->setOpacity(255);
    BossState = 1;
    BossAni = 0;
    if (BossTimeline) BossTimeline->playAnimation("ani1", false);
    BossSide = 1 - BossSide;
    PlaceBossAtSide();
    BossStay();
}

void CGameReefstorm::SetBossHPZero() {
    FishPause();
    BossNode->setColor(engine::Rgb{255, 255, 255});
    if (WeakMark != nullptr) WeakMark->setVisible(false);
    BossNode->stopActions();
    BlastCount = 0;
    std::vector<engine::Action*> blasts;
    for (int k = 0; k < kBossBlasts; ++k) {
        blasts.push_back(engine::DelayTime::create(0.2f));
        blasts.push_back(engine::Call::create([this] { SetBossEffectAni(); }));
    }
    // The sequence runs on the game node because FishPause has just paused the boss's node, where
    // it would not advance. Blasts follow 0.2 s apart.
    run(engine::Sequence::create(blasts));
}

// BlastCount picks the blast, so the calls must come one after another: the third, 0.6 s after the
// start, finds 2 there and uses the third slot and offset.
void CGameReefstorm::SetBossEffectAni() {
    const int k = BlastCount;
    if (k < 0 || k >= kBossBlasts || BossNode == nullptr) return;
    EffectSlot& blast = Blasts[k];
    if (blast.node == nullptr) {
        blast.node = BasicUtil.GetSCB(this, kExplosionLayout);
        if (blast.node == nullptr) return;
        blast.node->setZOrder(kEffectZ);
        blast.timeline = BasicUtil.GetSCBTimeline(kExplosionLayout);
        if (blast.timeline) {
            // Only the last blast carries the handler, so the big explosion starts once, after the
            // whole row.
            if (k == kBossBlasts - 1) blast.timeline->onLastFrame([this] { BossEndEffectAniEnd(); });
            blast.node->runTimeline(blast.timeline.get());
        }
    }
    blast.node->stopActions();
    blast.node->setVisible(true);
    blast.node->setPosition(BossNode->position().x + static_cast<float>(BossBlastOffset(k)), BossNode->position().y);
    if (blast.timeline) blast.timeline->playFrom(0, false);
    BlastCount += 1;
    if (k == kBossBlasts - 1 && !blast.timeline) BossEndEffectAniEnd();
}

// Replaces the row of blasts with one explosion at double scale where the boss died. If its layout
// or timeline is not there, the ending goes on without it.
void CGameReefstorm::BossEndEffectAniEnd() {
    BossNode->stopActions();
    for (EffectSlot& blast : Blasts)
        if (blast.node != nullptr) blast.node->setVisible(false);
    if (BigExplosion.node == nullptr) {
        BigExplosion.node = BasicUtil.GetSCB(this, kExplosionLayout);
        if (BigExplosion.node == nullptr) {
            BossLastEffectAniEnd();
            return;
        }
        BigExplosion.node->setZOrder(kEffectZ);
        BigExplosion.node->setScale(2.0f);
        BigExplosion.timeline = BasicUtil.GetSCBTimeline(kExplosionLayout);
        if (BigExplosion.timeline) {
            BigExplosion.timeline->onLastFrame([this] { BossLastEffectAniEnd(); });
            BigExplosion.node->runTimeline(BigExplosion.timeline.get());
        }
    }
    BigExplosion.node->stopActions();
    BigExplosion.node->setPosition(BossNode->position());
    BigExplosion.node->setVisible(true);
    if (BigExplosion.timeline) {
        BigExplosion.timeline->playFrom(0, false);
    } else {
        BossLastEffectAniEnd();
    }
}

void CGameReefstorm::BossLastEffectAniEnd() {
    BossNode->setVisible(false);
    if (WeakMark != nullptr) WeakMark->setVisible(false);
    if (BossMarker != nullptr) BossMarker->setVisible(false);
    if (BigExplosion.node != nullptr) BigExplosion.node->setVisible(false);
    for (FishSlot& f : Fish)
        if (f.State == 1 && f.image != nullptr) f.image->stopActions();
    // With Running at 0, FishLoop does nothing more, so no fish can reach the target during the
    // white fade.
    Busy = 1;
    Running = 0;
    if (WhiteLayer == nullptr) {
        FadeOut_Finish();
        return;
    }
    WhiteLayer->stopActions();
    WhiteLayer->setOpacity(0);
    WhiteLayer->setVisible(true);
    // 2 s of fading in, 1 s held and 1 s fading out in FadeIn_Finish put the end of the run 4 s
    // from here. Without the layer the run ends at once.
    WhiteLayer->run(engine::Sequence::create({engine::FadeIn::create(2.0f), engine::DelayTime::create(1.0f),
                                              engine::Call::create([this] { FadeIn_Finish(); })}));
}

void CGameReefstorm::FadeIn_Finish() {
    WhiteLayer->run(engine::Sequence::create(
        {engine::FadeOut::create(1.0f), engine::Hide::create(), engine::Call::create([this] { FadeOut_Finish(); })}));
}

void CGameReefstorm::FadeOut_Finish() {
    EndRun(kCleared);
}

// Goes back to ani1 only after the hit animation. Without the BossAni test, the end of ani1 would
// start it again each time, though it is played without looping.
void CGameReefstorm::BossAniEnd() {
    if (BossAni == 1) {
        BossAni = 0;
        if (BossTimeline) BossTimeline->playAnimation("ani1", false);
    }
}
