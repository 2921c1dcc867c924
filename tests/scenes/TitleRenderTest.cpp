#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CTitle.h"
#include "tests/scenes/ScreenRender.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Color4B;

// The title drawn offscreen: ready with its tap prompt, then with the nickname popup over it.
// The frames are kept as build/test/title.png and build/test/title-nickname.png.
class TitleRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        title = CTitle::createScene(scene);
        ASSERT_NE(title, nullptr);
    }

    CTitle* title = nullptr;
};

TEST_F(TitleRender, TheReadyTitleAndTheNicknamePopup) {
    g->SignInState = 1;
    g->LoginState = 1;
    g->NickName = "Angler";
    advance(0.3);
    ASSERT_EQ(title->IsReady(), 1);
    // The sea at the top, the sand at the bottom, the dark band of the tap prompt.
    Color4B sky = at(20, 470);
    EXPECT_GT(sky.b, sky.r + 60);
    Color4B sand = at(20, 10);
    EXPECT_GT(sand.r, sand.b + 40);
    Color4B band = at(260, 110);
    Color4B beside = at(130, 110);
    EXPECT_LT(band.r + band.g + band.b, beside.r + beside.g + beside.b);
    EXPECT_TRUE(renderer->savePng(Out("title.png")));

    title->Pop_NickName();
    advance(0.5);
    ASSERT_NE(title->childByTag(CPopupNickName::kTag), nullptr);
    // The dim over the sea and the popup's light panel in the middle.
    Color4B dimmed = at(20, 470);
    EXPECT_LT(dimmed.b, sky.b - 80);
    Color4B face = at(400, 340);
    EXPECT_GT(face.r + face.g + face.b, 550);
    EXPECT_TRUE(renderer->savePng(Out("title-nickname.png")));
}

}  // namespace
