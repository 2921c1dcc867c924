#pragma once

// Reefstorm played as a player plays it: the scene entered through its state, the run item
// picker, taps on the fish, the boss and the boxes where the scene shows them. The fixtures add
// what the tests of the scene need on top of the play fixtures (with or without the server).

#include <functional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "tests/play/PlayFixture.h"

namespace play_test {

template <class Base>
class ReefstormHarness : public Base {
protected:
    static CGameReefstorm* Reef() { return dynamic_cast<CGameReefstorm*>(Base::Top()); }
    // The scene of a stage of a mode row, entered as the mode choice leaves it.
    CGameReefstorm* EnterStage(int playMode, int stageIndex, int stageCount) {
        CGlobalData* data = CGlobalData::get_Instance();
        data->PlayMode = playMode;
        data->StageIndex = stageIndex;
        data->StageCount = stageCount;
        data->RunCatch.clear();
        this->Enter(8);
        return Reef();
    }
    // The picker passed, the target moved in, the start banner gone: play runs.
    CGameReefstorm* PlayStage(int playMode, int stageIndex, int stageCount) {
        if (EnterStage(playMode, stageIndex, stageCount) == nullptr) return nullptr;
        this->PassPicker();
        this->Frames(1.0 + 2.6);
        CGameReefstorm* reef = Reef();
        EXPECT_EQ(reef->Running, 1);
        return reef;
    }
    // Seconds of the stage's clock played so far.
    int Elapsed() const { return Reef()->NowSeconds() - Reef()->RunStart; }

    // A tap on a point of the design space.
    void TapAt(engine::Vec2 p) { this->tap(p.x, p.y); }
    // The player's defence: a tap on every fish that swims and no shot is after yet, and on the
    // boss while it can be hit.
    void Defend(bool boss = true) {
        CGameReefstorm* reef = Reef();
        if (reef == nullptr || reef->Running != 1 || reef->Busy) return;
        for (int i = 0; i < Reefstorm::kFishSlots; ++i) {
            const CGameReefstorm::FishSlot& f = reef->Fish[i];
            if (f.State != 1 || f.Targeted || f.image == nullptr) continue;
            TapAt(f.image->position());
        }
        if (boss && reef->BossState == 2 && reef->GetBoss() != nullptr) TapAt(reef->GetBoss()->position());
    }
    // Frames of `seconds`, the player defending every tenth of a second; stops early when `until`
    // holds.
    void PlayFor(double seconds, bool boss = true, std::function<bool()> until = nullptr) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (until && until()) return;
            Defend(boss);
            this->Frames(0.1);
        }
    }
    // The pause popup's resume, pressed as the player does once it stands.
    void Resume() {
        engine::Node* pause = Base::Popup(10037);
        ASSERT_NE(pause, nullptr);
        this->Frames(0.3);
        this->TapOn(Base::In(pause, "Image_base/Btn_cancel"));
        this->Frames(0.3);
    }
    // The first fish slot that swims, or -1.
    static int Swimming() {
        for (int i = 0; i < Reefstorm::kFishSlots; ++i)
            if (Reef()->Fish[i].State == 1) return i;
        return -1;
    }
    // Frames until a fish swims (at most `seconds`).
    int WaitForFish(double seconds = 4) {
        for (double t = 0; t < seconds && Swimming() < 0; t += 0.05) this->Frames(0.05);
        return Swimming();
    }
};

class ReefstormScene : public ReefstormHarness<PlayFixture> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Without a server the run's requests stand in: they end at once.
        for (int code : {113, 114}) {
            saved[code] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, [](CNetworkLayer&) { return true; });
        }
        g->SetHoldItem(1141, 10);
    }
    void TearDown() override {
        for (const auto& [code, job] : saved) CNetworkLayer::SetJob(code, job);
        PlayFixture::TearDown();
    }
    std::map<int, NetworkJob> saved;
};

}  // namespace play_test
