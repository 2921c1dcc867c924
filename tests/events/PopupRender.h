#pragma once

#include <string>

#include "core/CPopupFrame.h"
#include "engine/scene/ColorLayer.h"
#include "tests/scenes/ScreenRender.h"

namespace game::testing {

// Popups drawn offscreen over a sea-blue screen, in English with the item names loaded; each frame
// kept under its name in the build's test output folder.
class PopupRender : public ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        g->Load_ItemName();
        screen = engine::ColorLayer::create(engine::Color4B(38, 112, 190, 255));
        scene->addChild(screen);
    }
    // The popup over the screen as a lobby opens it (no opener channel).
    template <class P>
    P* Show() {
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate("", 2, P::kTag);
        screen->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        return popup;
    }
    void Save(const char* name) {
        renderer->drawScene(*scene);
        EXPECT_TRUE(renderer->savePng(Out(name)));
    }

    engine::ColorLayer* screen = nullptr;
};

}  // namespace game::testing
