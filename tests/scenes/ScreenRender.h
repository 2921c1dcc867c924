#pragma once

#include <string>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/base/Files.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace game::testing {

// A running scene with the game's resources, fonts and sheets, drawn by the offscreen renderer
// (no display needed), for tests that look at a screen's pixels.
class ScreenRender : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Files::instance().addSearchDir(sourceDir() + "/res");
        ASSERT_TRUE(engine::Fonts::instance().loadTable());
        LoadStartupSpriteSheets();
        scene = startScene();
        renderer = engine::SdlRenderer::createOffscreen(800, 480);
        ASSERT_NE(renderer, nullptr);
        g = G_Data();
    }
    void TearDown() override {
        renderer.reset();
        GameHarness::TearDown();
    }
    // The screen's texts in English, as the kept frames show them.
    void UseEnglish() {
        g->LanguageCode = "en";
        g->LanguageIdx = 1;
        g->Load_Language();
    }
    // Where a kept frame goes (the build's test output folder).
    static std::string Out(const char* name) { return std::string(MARLOWIND_TEST_OUTPUT_DIR) + "/" + name; }
    // The pixel at a design point (y up), after drawing the scene as it stands.
    engine::Color4B at(float x, float y) {
        renderer->drawScene(*scene);
        return renderer->pixel(static_cast<int>(x), static_cast<int>(480 - y));
    }
    // Pixels of a design rectangle darker than a panel's face: the text's ink.
    int ink(float x0, float y0, float x1, float y1) {
        renderer->drawScene(*scene);
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) {
                engine::Color4B c = renderer->pixel(static_cast<int>(x), static_cast<int>(480 - y));
                n += c.r + c.g + c.b < 300 ? 1 : 0;
            }
        return n;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    CGlobalData* g = nullptr;
};

}  // namespace game::testing
