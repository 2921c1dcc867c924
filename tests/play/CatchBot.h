#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ImageView.h"
#include "play/catch/CGamePlay.h"

namespace play_test {

// A player of Catch for the tests: frame by frame, it taps each lane's button the moment the
// lane's leading fish has its catch point in the zone's centre, reading where the fish are from
// the scene itself.
struct CatchBot {
    CGamePlay& play;
    std::function<void(double)> frames;        // the fixture's frames (with the server, if any)
    std::function<void(engine::Node*)> tapOn;  // the fixture's tap in the middle of a node
    int taps = 0;

    void Frame() {
        frames(1.0 / 60);
        if (play.Running != 1 || play.Busy != 0) return;
        for (int lane = 0; lane < play.LaneCount; ++lane) {
            std::vector<CatchRules::LaneFish> swimming;
            for (int i = 0; i < CatchRules::kSlots; ++i) {
                const CGamePlay::LaneFish& f = play.Slot(i);
                if (f.state == CatchRules::kSwimming && f.lane == lane)
                    swimming.push_back({i, f.state, f.lane, f.reversed, static_cast<int>(play.PointOf(i).x)});
            }
            const int slot = CatchRules::LeadingFish(swimming, lane);
            if (slot < 0) continue;
            const engine::Vec2 zone = play.ZoneOf(lane);
            if (CatchRules::Judgement(play.PointBox(slot), zone.x, zone.y) != CatchRules::kPerfect) continue;
            tapOn(play.LaneButton(lane));
            ++taps;
        }
    }
};

}  // namespace play_test
