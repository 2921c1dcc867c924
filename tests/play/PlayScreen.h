#pragma once

#include "network/CNetworkLayer.h"
#include "tests/play/PlayFixture.h"
#include "tests/scenes/ScreenRender.h"

namespace play_test {

// The play scenes on screen, drawn offscreen and kept in the build folder for a person to look
// at: English texts, the draws seeded at 3 and, without a server, the item request standing in (it
// ends at once).
class PlayScreen : public PlayHarness<game::testing::ScreenRender> {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        useSeededRandom(3);
        saved = CNetworkLayer::Job(111);
        CNetworkLayer::SetJob(111, [](CNetworkLayer&) { return true; });
    }
    void TearDown() override {
        CNetworkLayer::SetJob(111, saved);
        ScreenRender::TearDown();
    }
    // Draws the scene as it stands and keeps the frame.
    bool Shot(const char* name) {
        renderer->drawScene(*scene);
        return renderer->savePng(Out(name));
    }
    int Brightness(float x, float y) {
        const engine::Color4B c = at(x, y);
        return c.r + c.g + c.b;
    }

    NetworkJob saved = nullptr;
};

}  // namespace play_test
