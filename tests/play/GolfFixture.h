#pragma once

// Golf played as the player does: a course entered from its state with the start popup's choices,
// the item popup passed, and shots whose three presses land where the scene's own gauge marker is.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "play/golf/CGameGolf.h"
#include "play/golf/CPopupGolfItem.h"
#include "play/golf/GolfRules.h"
#include "tests/play/PlayFixture.h"

namespace play_test {

// Base is a PlayHarness (over the plain game, the screen renderer or the local server).
template <class Base>
class GolfHarness : public Base {
protected:
    using Base::Frames;
    using Base::TapOn;

    static CGlobalData* Data() { return CGlobalData::get_Instance(); }
    static CGameGolf* Golf() { return dynamic_cast<CGameGolf*>(Base::Top()); }

    // What the golf start writes before its request, then the scene of state 7.
    CGameGolf* EnterCourse(int course, int type) {
        CGlobalData* g = Data();
        g->GolfCourse = course;
        g->PlayMode = course;
        g->GolfPlayType = type;
        g->GolfWeatherKind = 0;
        g->GolfHole = 0;
        g->GolfContinues = Golf::ContinuesFor(course, type);
        g->SceneChange(7);
        this->tick();
        // Due once the scene runs (a golf scene that ran before it would take it otherwise).
        g->GolfItemPending = 1;
        return Golf();
    }
    // The item popup open on the scene.
    static CPopupGolfItem* Items() {
        CGameGolf* golf = Golf();
        return golf ? dynamic_cast<CPopupGolfItem*>(golf->childByTag(CPopupGolfItem::kTag)) : nullptr;
    }
    // Its start pressed once it stands; play starts with its "10".
    void PassItems() {
        for (int i = 0; i < 10 && Items() == nullptr; ++i) Frames(0.05);
        CPopupGolfItem* items = Items();
        ASSERT_NE(items, nullptr);
        Frames(0.3);
        TapOn(items->GetStartButton());
        for (int i = 0; i < 40 && Items() != nullptr; ++i) Frames(0.1);
        ASSERT_EQ(Items(), nullptr) << "the item popup answered";
        ASSERT_EQ(Golf()->Busy, 0);
    }
    // Frames until the condition holds (at most `seconds`).
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            Frames(1.0 / 60);
        }
        return done();
    }
    // The marker x of a power: it rises on the first sweep from 303.
    static float PowerX(int power) { return static_cast<float>(power) + Golf::kGaugeZeroX; }
    // The power whose aimed distance is `metres`.
    static int PowerFor(int metres) { return (metres * Golf::kPowerMax + 299) / 300; }
    // The three presses: the sweep, its stop at the power, the stop in the zone at `accuracy`.
    void PressGauge(int power, int accuracy) {
        CGameGolf* golf = Golf();
        ASSERT_NE(golf, nullptr);
        TapOn(golf->GetShotButton());
        ASSERT_EQ(golf->GaugeState, 1);
        const float stop = PowerX(power);
        ASSERT_TRUE(FramesUntil([&] { return golf->GetMarker()->position().x >= stop - 1.8f; }, 3));
        TapOn(golf->GetShotButton());
        ASSERT_EQ(golf->GaugeState, 2);
        const float zone = PowerX(accuracy);
        ASSERT_TRUE(FramesUntil([&] { return golf->GetMarker()->position().x <= zone + 1.3f; }, 3));
        TapOn(golf->GetShotButton());
    }
    // A shot to its end: the presses, six taps in the swing (the wind calmed), the flight and its
    // outcome, until the scene aims again or is busy with a popup.
    void Shoot(int power, int accuracy, int taps = 6) {
        CGameGolf* golf = Golf();
        PressGauge(power, accuracy);
        ASSERT_TRUE(FramesUntil([&] { return golf->TapsAllowed == 1; }, 3));
        for (int i = 0; i < taps; ++i) this->tap(400, 260);
        ASSERT_TRUE(FramesUntil([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
        ASSERT_TRUE(
            FramesUntil([&] { return golf->ShotState == CGameGolf::kAiming || golf->Busy != 0; }, 12));
    }
    // Pans with the pad until the current target stands across from the tee.
    void AimAtTarget() {
        CGameGolf* golf = Golf();
        CGameGolf::HoleRecord* hole = golf->Current();
        ASSERT_NE(hole, nullptr);
        const engine::Vec2 pad = golf->PadCentre;
        const float r = golf->PadRadius();
        for (int i = 0; i < 400 && std::abs(hole->x - 400.0f) > 2.0f; ++i) {
            // Knob right of the centre pans the world left.
            const float dir = hole->x > 400.0f ? 1.0f : -1.0f;
            const float push = std::abs(hole->x - 400.0f) > 25.0f ? r : 12.0f;
            this->input().touchDown(1, pad.x, pad.y);
            this->input().touchMove(1, pad.x + dir * push, pad.y);
            Frames(0.03);
            this->input().touchUp(1, pad.x + dir * push, pad.y);
        }
        EXPECT_LE(std::abs(hole->x - 400.0f), 3.0f);
    }
    // A power that reaches the current target and comes down on it.
    int PowerOnTarget() {
        CGameGolf::HoleRecord* hole = Golf()->Current();
        return PowerFor(static_cast<int>(hole->metreY) + 20);
    }
};

}  // namespace play_test
