#pragma once

#include "core/CGlobalData.h"
#include "engine/base/Files.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

namespace game::testing {

// Base fixture of the game's tests: the engine harness, the app's resources under res/ and a
// game state that every test creates afresh (on its first G_Data()) and that goes at its end.
class GameHarness : public engine::testing::Harness {
protected:
    void SetUp() override {
        // A state left by a test without this fixture must not leak into this one.
        CGlobalData::resetForTests();
        Harness::SetUp();
        engine::Files::instance().addSearchDir("res");
    }

    void TearDown() override {
        CGlobalData::resetForTests();
        Harness::TearDown();
    }

    // A tap in the middle of a node of the running scene.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
};

}  // namespace game::testing
