#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/InputDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "play/bomb/CGamePlayPull.h"

namespace play_test {

// A player of Bomb for the tests: frame by frame it reads where the fish, the mines, the boxes and
// the tentacles are and how fast they move, steers the crane with the stick (a finger held on the
// knob and dragged), and presses the drop button when a bomb let go now would meet the treasure
// tentacle before anything else. A bomb that has hung too long without such a chance goes down
// anyway where the tentacle roams, to clear the fish out of its way.
struct BombBot {
    BombBot(CGamePlayPull& scene, std::function<void(double)> f, std::function<void(engine::Node*)> t,
            std::function<engine::InputDispatcher&()> i)
        : play(scene), frames(std::move(f)), tapOn(std::move(t)), input(std::move(i)) {}

    CGamePlayPull& play;
    std::function<void(double)> frames;        // the fixture's frames (with the server, if any)
    std::function<void(engine::Node*)> tapOn;  // the fixture's tap in the middle of a node
    std::function<engine::InputDispatcher&()> input;
    // The seconds a bomb may hang before it goes down to clear the way (under the attacking
    // tentacle's first five).
    double patience = 3.0;
    // When set, the bot only aims and never lets a bomb go to clear the way.
    bool onlyAimed = false;

    int drops = 0;
    int aimedDrops = 0;

    // The claws open for this long before the bomb falls (the crane's "ani2"), and it falls from
    // under the crane to the sea bed in two seconds.
    static constexpr double kRelease = 21.0 / 60;
    static constexpr double kFall = 2.0;
    static constexpr double kStep = 0.03;
    static constexpr int kFinger = 7;

    void Frame() {
        Frames();
        if (!Ready()) {
            hung = 0;
            Release();
            return;
        }
        hung += 1.0 / 60;
        const float craneX = play.GetCrane()->position().x;
        if (Predict(craneX) == BombRules::kTreasure) {
            Drop(true);
            return;
        }
        if (!onlyAimed && hung > patience) {
            Drop(false);
            return;
        }
        Steer(AimX());
    }

    // Frames until the stage ends or `seconds` have gone by.
    void PlayStage(double seconds = 60) {
        for (int i = 0; i < seconds * 60 && play.EndKind == CPlayScene::kPlaying; ++i) Frame();
        Release();
    }

    // The target the scene would find first for a bomb let go now over x.
    int Predict(float x) {
        const engine::Vec2 start = play.HangingBombWorld();
        for (double t = 0; t <= kFall; t += kStep) {
            const double at = kRelease + t;
            const engine::Rect bomb =
                BombRules::BombHitBox(engine::Vec2(x, static_cast<float>(start.y * (1 - t / kFall))));
            BombRules::TargetField field;
            for (int i = 0; i < BombRules::kFishSlots; ++i) {
                const CGamePlayPull::BombSlot& fish = play.Fish[i];
                if (fish.state != 1 || fish.picture == nullptr) continue;
                field.fish.push_back(
                    BombRules::FishHitBox(Ahead(fish.picture->position(), fishSpeed[i], at), fish.picture->size()));
            }
            for (const CGamePlayPull::BombSlot& mine : play.Mines)
                if (mine.state == 1 && mine.picture) field.mines.push_back(mine.picture->bounds());
            field.treasure = BombRules::TreasureBox(Ahead(play.GetTreasureTentacle()->position(), treasureSpeed, at));
            for (const CGamePlayPull::ItemBox& box : play.ItemBoxPool)
                if (box.state == 1 && box.box) field.boxes.push_back(box.box->bounds());
            field.attacker = BombRules::AttackerBox(play.GetAttacker()->position());
            for (int i = 0; i < BombRules::kShotSlots; ++i) {
                const CGamePlayPull::Shot& shot = play.ShotPool[i];
                if (shot.state != 1 || shot.picture == nullptr) continue;
                engine::Rect box = shot.picture->bounds();
                box.origin = Ahead(box.origin, shotSpeed[i], at);
                field.shots.push_back(box);
            }
            const int target = BombRules::FirstTarget(bomb, field);
            if (target != BombRules::kNothing) return target;
        }
        return BombRules::kNothing;
    }

    void Release() {
        if (!held) return;
        input().touchUp(kFinger, knob.x, knob.y);
        held = false;
    }

private:
    bool Ready() const {
        return play.Running == 1 && play.Busy == 0 && play.EndKind == CPlayScene::kPlaying &&
               play.BombState == CGamePlayPull::kHanging && play.GetDropButton()->isShown() &&
               play.EffectLock == 0;
    }

    static engine::Vec2 Ahead(engine::Vec2 at, engine::Vec2 speed, double seconds) {
        return engine::Vec2(at.x + speed.x * static_cast<float>(seconds), at.y + speed.y * static_cast<float>(seconds));
    }

    // A place on the tentacle's way, far enough ahead of it that the crane is there first and a
    // bomb let go there meets it; kept inside the rail. It roams from side to side, turning at the
    // edges.
    float AimX() const {
        const float t = play.GetTreasureTentacle()->position().x;
        float x = t + treasureSpeed.x * static_cast<float>(kLead);
        if (x < 0) x = -x;
        if (x > 800) x = 1600 - x;
        return std::clamp(x, 140.0f, 660.0f);
    }
    static constexpr double kLead = 2.4;

    void Steer(float target) {
        const engine::Vec2 centre = play.StickCentre;
        const float r = play.StickRadius() - 1;
        const float craneX = play.GetCrane()->position().x;
        // The crane moves a tenth of the knob's offset each update: aim to arrive in a few.
        const float offset = std::clamp((target - craneX) * 3.0f, -r, r);
        if (std::fabs(target - craneX) < 2) {
            Release();
            return;
        }
        if (!held) {
            input().touchDown(kFinger, centre.x, centre.y);
            held = true;
        }
        knob = engine::Vec2(centre.x + offset, centre.y);
        input().touchMove(kFinger, knob.x, knob.y);
    }

    void Drop(bool aimed) {
        Release();
        tapOn(play.GetDropButton());
        ++drops;
        if (aimed) ++aimedDrops;
        hung = 0;
    }

    // The speeds over one frame, from where things were before it.
    void Frames() {
        engine::Vec2 before[BombRules::kFishSlots];
        bool live[BombRules::kFishSlots];
        for (int i = 0; i < BombRules::kFishSlots; ++i) {
            const CGamePlayPull::BombSlot& fish = play.Fish[i];
            live[i] = fish.state == 1 && fish.picture;
            if (live[i]) before[i] = fish.picture->position();
        }
        const engine::Vec2 treasure = play.GetTreasureTentacle()->position();
        engine::Vec2 shots[BombRules::kShotSlots];
        for (int i = 0; i < BombRules::kShotSlots; ++i)
            if (play.ShotPool[i].picture) shots[i] = play.ShotPool[i].picture->bounds().origin;
        frames(1.0 / 60);
        for (int i = 0; i < BombRules::kShotSlots; ++i) {
            const CGamePlayPull::Shot& shot = play.ShotPool[i];
            shotSpeed[i] = shot.state == 1 && shot.picture ? Speed(shots[i], shot.picture->bounds().origin) : engine::Vec2();
        }
        for (int i = 0; i < BombRules::kFishSlots; ++i) {
            const CGamePlayPull::BombSlot& fish = play.Fish[i];
            fishSpeed[i] = live[i] && fish.state == 1 ? Speed(before[i], fish.picture->position()) : engine::Vec2();
        }
        treasureSpeed = Speed(treasure, play.GetTreasureTentacle()->position());
    }
    static engine::Vec2 Speed(engine::Vec2 from, engine::Vec2 to) {
        return engine::Vec2((to.x - from.x) * 60, (to.y - from.y) * 60);
    }

    bool held = false;
    engine::Vec2 knob;
    double hung = 0;
    engine::Vec2 fishSpeed[BombRules::kFishSlots];
    engine::Vec2 treasureSpeed;
    engine::Vec2 shotSpeed[BombRules::kShotSlots];
};

}  // namespace play_test
