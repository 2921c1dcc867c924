#pragma once

// The play scenes and their popups against the local game server in process, after the title's
// start-up requests, with the game's own jobs. The scene under test stands on the fixture's
// running scene; `run` and `runUntil` let the server answer between frames.

#include <functional>
#include <string>
#include <vector>

#include "core/SpriteSheets.h"
#include "events/CPopupRouletteResult.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "scenes/CLobby.h"
#include "engine/scene/Runtime.h"
#include "tests/network/JobRun.h"
#include "tests/play/PlayFixture.h"

namespace play_test {

class PlayServer : public PlayHarness<network_test::JobRun> {
protected:
    void SetUp() override {
        JobRun::SetUp();
        if (HasFatalFailure()) return;
        LoadStartupSpriteSheets();
        useSeededRandom(7);
        setServerTime("2024-05-20 09:30:00");
        ASSERT_TRUE(startUp());
    }

    static CGlobalData* G() { return CGlobalData::get_Instance(); }
    void Frames(double seconds) override { run(seconds); }

    // The day's cards and notices are another test's: the lobby opens without them.
    static void SkipDayCards() {
        G()->AttendState = 4;
        G()->FirstGiftState = 0;
        G()->NoticeShow = 0;
    }

    // The server's count of an item brought to `count` (the server sets no ticket count
    // directly: the difference is added or taken); the local count follows the reply.
    void SetHeld(std::vector<std::pair<int, long>> counts) {
        std::vector<tagItemList> rows;
        for (const auto& [id, count] : counts) {
            const long now = ServerHeld(id);
            if (count != now) rows.push_back({count > now ? 1 : 2, 1, id, 0, count > now ? count - now : now - count});
        }
        if (!rows.empty()) Script([rows](CNetworkLayer& l) { l.Send_ItemsData(G()->AuthID, rows); });
        for (const auto& [id, count] : counts) ASSERT_EQ(G()->GetHoldItem(id), count) << id;
    }
    // What the server holds of an item, read back.
    int ServerHeld(int id) {
        const int local = G()->GetHoldItem(id);
        Script([](CNetworkLayer& l) { l.Send_ItemsInfo(G()->AuthID, 0, 0); });
        const int server = G()->GetHoldItem(id);
        G()->SetHoldItem(id, local);
        return server;
    }

    // One request of the test's own from the test opener, run to its end; the game's jobs
    // stand again afterwards.
    // The test opener stands on whatever scene runs meanwhile (a lobby, a play scene).
    void Script(std::function<void(CNetworkLayer&)> send) {
        const int kind = G()->NetKind;
        engine::Retained<network_test::TestOpener> keep = opener;
        const bool away = Running() != scene.get();
        if (away) {
            opener->removeFromParent(false);
            Running()->addChild(opener.get());
        }
        startJob(112, {std::move(send)});
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 30));
        if (away) {
            opener->removeFromParent(false);
            scene->addChild(opener.get());
        }
        InstallJobs();
        G()->NetKind = kind;
    }

    // The lobby of a visit, standing idle (null when it did not come).
    CLobby* Lobby() {
        G()->SceneChange(1);
        tick();
        auto* lobby = dynamic_cast<CLobby*>(Top());
        if (lobby == nullptr) return nullptr;
        EXPECT_TRUE(runUntil([lobby] {
            return lobby->IsBusy() == 0 && lobby->IsWired() == 1 && lobby->childByTag(CNetworkLayer::kTag) == nullptr;
        }));
        return lobby;
    }
    // Back on the fixture's scene, where the test's own requests run.
    void Home() {
        engine::Runtime::instance().switchScene(scene.get());
        tick();
    }
    // The gold of the account's saved "record", as the server holds it.
    long RecordGold() {
        Json::Value account;
        if (!control().inspect(control().accountOf(G()->PlayerID), account)) return -1;
        for (const Json::Value& object : account["objects"]) {
            if (object["name"].asString() != "record") continue;
            const std::string data = object["data"].asString();
            for (const char* key : {"{Gold=", " Gold="}) {
                const std::size_t at = data.find(key);
                if (at != std::string::npos) return std::stol(data.substr(at + 6));
            }
        }
        return 0;
    }

    // The row the bonus wheel stopped on.
    struct WheelPrize {
        int item = 0;
        int count = 0;
    };
    // A final result's bonus wheel once it has come, spun with the server's box `box` scripted to
    // the first row that is not gold, so that the run's gold is all the gold there is; its prize
    // taken with no double-up drawn, then the result's OK and the lobby. A fatal failure ends only
    // this helper: call it in ASSERT_NO_FATAL_FAILURE.
    void SpinWheelToTheLobby(CPopupLastResult* result, const std::string& box, WheelPrize& won) {
        constexpr int kGoldItem = 1001;
        ASSERT_TRUE(runUntil([&] { return result->childByTag(CPopupClearRoulette::kTag) != nullptr; }, 20));
        auto* wheel = dynamic_cast<CPopupClearRoulette*>(result->childByTag(CPopupClearRoulette::kTag));
        run(0.5);
        int slot = 0;
        while (slot < G()->WheelSlotCount && G()->WheelSlots[slot][0] == kGoldItem) ++slot;
        ASSERT_LT(slot, G()->WheelSlotCount);
        won = {G()->WheelSlots[slot][0], G()->WheelSlots[slot][1]};
        control().scriptBox(box, {slot});
        TapOn(wheel->GetStartButton());
        ASSERT_TRUE(runUntil([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 20));
        run(0.3);
        auto* prize = dynamic_cast<CPopupRouletteResult*>(wheel->childByTag(CPopupClearRoulette::kPrizeTag));
        ASSERT_NE(prize, nullptr);
        // No double-up drawn.
        scriptedRandom().pushInt(10);
        TapOn(In(prize, "Image_base/Btn_ok"));
        ASSERT_TRUE(runUntil([&] { return result->GetOkButton()->isShown(); }, 10));
        TapOn(result->GetOkButton());
        ASSERT_TRUE(runUntil([] { return G()->GameState == 1; }, 20));
        useSeededRandom(7);
    }

    // A play scene of the class on the fixture's scene, as SceneChange would build it.
    template <class S>
    S* Open() {
        S* play = S::createScene(scene.get());
        tick();
        return play;
    }
};

}  // namespace play_test
