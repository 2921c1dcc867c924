#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "engine/scene/Layer.h"
#include "scenes/CPopupGameExit.h"
#include "scenes/CPopupGameOption.h"
#include "scenes/CPopupLanguage.h"
#include "tests/scenes/ScreenRender.h"

namespace {

using engine::Color4B;

// The options, the first run's language popup and the exit popup drawn offscreen over a sea-blue
// screen. The frames are kept as build/test/options.png, options-jp.png, language.png and exit.png.
class OptionRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        screen = engine::ColorLayer::create(Color4B(38, 112, 190, 255));
        scene->addChild(screen);
    }
    template <class P>
    P* Show(const char* name, Color4B dim) {
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(dim);
        popup->SetCreate(name, 2, 1);
        screen->addChild(popup, CPopupFrame::kPopupZ);
        advance(0.5);
        return popup;
    }
    static bool greenish(Color4B c) { return c.g > c.r + 40 && c.g > c.b; }

    engine::ColorLayer* screen = nullptr;
};

TEST_F(OptionRender, TheOptionsInEnglishAndInJapanese) {
    g->OptBGM = 1;
    g->OptEffect = 0;
    g->OptVibrate = 1;
    g->OptPush = 0;
    auto* popup = Show<CPopupGameOption>("", CPopupFrame::Dim());
    ASSERT_NE(popup, nullptr);
    // The panel's light face over the dimmed sea; the ticks of the music and vibration boxes in
    // the left column, none in the effects and notification boxes.
    Color4B face = at(160, 95);
    EXPECT_GT(face.r + face.g + face.b, 550);
    Color4B dimmed = at(20, 470);
    EXPECT_LT(dimmed.b, 120);
    EXPECT_TRUE(greenish(at(366, 316)));
    EXPECT_FALSE(greenish(at(366, 264)));
    EXPECT_TRUE(greenish(at(366, 212)));
    EXPECT_FALSE(greenish(at(366, 160)));
    // The labels' ink beside the boxes and the title.
    EXPECT_GT(ink(200, 310, 330, 330), 20);
    EXPECT_GT(ink(340, 380, 460, 400), 20);
    EXPECT_TRUE(renderer->savePng(Out("options.png")));

    // One step right: Japanese, its flag and its texts.
    engine::Vec2 arrow = find(popup->GetBase(), "Btn_arrow_r")->toWorld(engine::Vec2(24, 24));
    tap(arrow.x, arrow.y);
    ASSERT_EQ(g->LanguageIdx, 3);
    // Japan's flag: white with a red disc.
    Color4B disc = at(531, 282);
    EXPECT_GT(disc.r, disc.b + 60);
    EXPECT_GT(ink(200, 310, 330, 330), 20);
    EXPECT_TRUE(renderer->savePng(Out("options-jp.png")));
}

TEST_F(OptionRender, TheLanguagePopupAndTheExitPopup) {
    auto* language = Show<CPopupLanguage>("", Color4B(0, 0, 0, 255));
    ASSERT_NE(language, nullptr);
    Color4B black = at(20, 470);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    // English ticked, Korean not; OK hidden until both consents are.
    EXPECT_TRUE(greenish(at(458, 284)));
    EXPECT_FALSE(greenish(at(283, 284)));
    Color4B okArea = at(400, 110);
    EXPECT_FALSE(greenish(okArea));
    EXPECT_GT(ink(210, 214, 480, 234), 30);  // the terms consent's text
    EXPECT_TRUE(renderer->savePng(Out("language.png")));
    language->removeFromParent(true);

    auto* exitPopup = Show<CPopupGameExit>("", CPopupFrame::Dim());
    ASSERT_NE(exitPopup, nullptr);
    EXPECT_GT(ink(260, 250, 540, 270), 30);  // the question
    EXPECT_TRUE(greenish(at(310, 160)));     // OK
    EXPECT_TRUE(renderer->savePng(Out("exit.png")));
}

}  // namespace
