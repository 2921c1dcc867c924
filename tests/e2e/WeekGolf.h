#pragma once

// Golf in the week: a course from the lobby's golf button, each hole's target hit by shots whose
// presses land where the scene's own gauge marker is, the pad dragged until the target stands
// across from the tee.

#include <cmath>
#include <string>

#include "play/golf/CGameGolf.h"
#include "play/golf/CPopupGolfItem.h"
#include "play/golf/CPopupGolfResult.h"
#include "play/golf/CPopupGolfResultTwo.h"
#include "play/golf/CPopupGolfStart.h"
#include "play/golf/GolfRules.h"
#include "tests/e2e/WeekFixture.h"

namespace road_test {

class WeekGolfFixture : public WeekFixture {
protected:
    static CGameGolf* Golf() { return Shown<CGameGolf>(); }

    // The item popup of a hole, its start pressed once it stands.
    void PassTheItems(CGameGolf* golf) {
        ASSERT_TRUE(Until([&] { return golf->childByTag(CPopupGolfItem::kTag) != nullptr; }, 10)) << Tree();
        auto* items = dynamic_cast<CPopupGolfItem*>(golf->childByTag(CPopupGolfItem::kTag));
        Wait(0.3);
        TapOn(items->GetStartButton());
        ASSERT_TRUE(Until([&] { return golf->childByTag(CPopupGolfItem::kTag) == nullptr && golf->Busy == 0; }, 10))
            << Tree();
    }
    // The pad dragged (a finger held and moved) until the current target stands across the tee.
    void AimAtTarget(CGameGolf* golf) {
        CGameGolf::HoleRecord* hole = golf->Current();
        ASSERT_NE(hole, nullptr);
        const engine::Vec2 pad = golf->PadCentre;
        const float r = golf->PadRadius();
        for (int i = 0; i < 400 && std::abs(hole->x - 400.0f) > 2.0f; ++i) {
            const float dir = hole->x > 400.0f ? 1.0f : -1.0f;
            const float push = std::abs(hole->x - 400.0f) > 25.0f ? r : 12.0f;
            Do("down " + std::to_string(pad.x) + " " + std::to_string(pad.y));
            Do("move " + std::to_string(pad.x + dir * push) + " " + std::to_string(pad.y));
            Wait(0.03);
            Do("up");
        }
    }
    // A shot to the target: the shot button's three presses (the sweep, its stop at the power that
    // reaches the target, its stop in the zone's centre), six taps in the swing, the flight.
    void ShootAtTarget(CGameGolf* golf) {
        CGameGolf::HoleRecord* hole = golf->Current();
        ASSERT_NE(hole, nullptr);
        const int power = ((static_cast<int>(hole->metreY) + 20) * Golf::kPowerMax + 299) / 300;
        TapOn(golf->GetShotButton());
        const float stop = static_cast<float>(power) + Golf::kGaugeZeroX;
        ASSERT_TRUE(Until([&] { return golf->GetMarker()->position().x >= stop - 1.8f; }, 3));
        TapOn(golf->GetShotButton());
        const float zone = static_cast<float>(Golf::kZoneCentre) + Golf::kGaugeZeroX;
        ASSERT_TRUE(Until([&] { return golf->GetMarker()->position().x <= zone + 1.3f; }, 3));
        TapOn(golf->GetShotButton());
        ASSERT_TRUE(Until([&] { return golf->TapsAllowed == 1; }, 3));
        std::ostringstream ignored;
        for (int i = 0; i < 6; ++i) m_runner.execute("tap 400 260", ignored);
        ASSERT_TRUE(Until([&] { return golf->ShotState == CGameGolf::kInFlight; }, 3));
        ASSERT_TRUE(Until([&] { return golf->ShotState == CGameGolf::kAiming || golf->Busy != 0; }, 12));
    }

    // The golf button, the first course on its basic play, every hole played to its result (its
    // next button), the course's result and its OK, and the lobby again. Returns the holes cleared.
    int GolfCourse() {
        TapOn(LobbyButton("Btn_Golf"));
        auto* start = Child<CPopupGolfStart>(Lobby(), CPopupGolfStart::kTag);
        EXPECT_NE(start, nullptr) << Tree();
        if (start == nullptr) return 0;
        Wait(0.6);
        TapOn(start->GetRow(0).go[Golf::kBasic]);
        EXPECT_TRUE(Until([] { return Golf() != nullptr; }, 30)) << Tree();
        CGameGolf* golf = Golf();
        if (golf == nullptr) return 0;
        int cleared = 0;
        for (int hole = 0; hole < Golf::kHoles; ++hole) {
            SCOPED_TRACE(hole);
            PassTheItems(golf);
            if (HasFatalFailure()) return cleared;
            for (int shot = 0; shot < 12 && golf->childByTag(CGameGolf::kResultTag) == nullptr; ++shot) {
                AimAtTarget(golf);
                ShootAtTarget(golf);
                if (HasFatalFailure()) return cleared;
                Until([&] { return golf->childByTag(CGameGolf::kResultTag) != nullptr || golf->Busy == 0; }, 6);
            }
            EXPECT_TRUE(Until([&] { return golf->childByTag(CGameGolf::kResultTag) != nullptr; }, 10)) << Tree();
            engine::Node* result = golf->childByTag(CGameGolf::kResultTag);
            if (result == nullptr) return cleared;
            ++cleared;
            Wait(0.6);
            if (auto* last = dynamic_cast<CPopupGolfResultTwo*>(result)) {
                EXPECT_EQ(hole, Golf::kLastHole);
                // The course's wheel, spun to the server's scripted draw; no double-up drawn; then
                // its OK.
                EXPECT_TRUE(Until([&] { return last->childByTag(CPopupClearRoulette::kTag) != nullptr; }, 20))
                    << Tree();
                if (auto* wheel = Child<CPopupClearRoulette>(last, CPopupClearRoulette::kTag)) {
                    Wait(0.5);
                    const std::vector<server::RequestLogEntry> claims =
                        Control().requestLog().find("randomboxresult");
                    if (!claims.empty()) Control().scriptBox(claims.back().params.at("name"), {0});
                    TapOn(wheel->GetStartButton());
                    EXPECT_TRUE(
                        Until([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 30));
                    Wait(0.3);
                    if (auto* prize = dynamic_cast<CPopupRouletteResult*>(
                            wheel->childByTag(CPopupClearRoulette::kPrizeTag))) {
                        scriptedRandom().pushInt(10);
                        TapOn(prize->GetOkButton());
                    }
                }
                EXPECT_TRUE(Until([&] { return last->GetOkButton()->isShown(); }, 20)) << Tree();
                useSeededRandom(20250313);
                TapOn(last->GetOkButton());
                break;
            }
            auto* next = dynamic_cast<CPopupGolfResult*>(result);
            EXPECT_NE(next, nullptr);
            if (next == nullptr) return cleared;
            TapOn(next->GetNextButton());
            Wait(0.3);
        }
        EXPECT_TRUE(Until([] { return G()->GameState == 1 && Lobby() != nullptr; }, 30)) << Tree();
        EXPECT_TRUE(LobbyIdle());
        return cleared;
    }
};

}  // namespace road_test
