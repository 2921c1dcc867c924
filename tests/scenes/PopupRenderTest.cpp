#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"
#include "core/SpriteSheets.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "scenes/CPopupNoti.h"
#include "tests/scenes/ScreenRender.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Color4B;

// A screen drawn in sea blue with a white marker moving across it; it opens the message box as
// every screen does and keeps its result.
class SeaScreen : public engine::ColorLayer, public CPopupOpener {
public:
    static SeaScreen* create() { return engine::createObject<SeaScreen>(); }
    bool init() override {
        if (!initColor(Color4B(38, 112, 190, 255))) return false;
        setTouchInput(true);
        engine::Notifications::instance().observe(this, engine::handler(&SeaScreen::Noti), "SeaScreenNoti");
        marker = engine::Sprite::createFromFrame("Popup/cb_box.png");
        marker->setPosition(60, 440);
        addChild(marker);
        marker->run(engine::MoveBy::create(10.0f, engine::Vec2(600, 0)));
        return true;
    }
    void Noti(engine::Object* value) {
        int code = static_cast<engine::StringValue*>(value)->toInt();
        kept.OnResult(code);
        if (code != 0) result = code;
    }
    void OpenBox(int text) {
        Noti(engine::StringValue::create("0"));
        CPopupNoti* box = CPopupNoti::createScene();
        box->SetBKColor(CPopupFrame::Dim());
        box->SetCreate("SeaScreenNoti", 2, CPopupNoti::kTag);
        box->SetMessage(text);
        addChild(box, CPopupFrame::kPopupZ, CPopupNoti::kTag);
    }
    engine::Sprite* marker = nullptr;
    CPausedTargets kept;
    int result = 0;
};

class PopupRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        g->LanguageCode = "en";
        g->Load_Language();
        screen = SeaScreen::create();
        scene->addChild(screen);
    }
    static bool near(Color4B a, Color4B b, int tolerance = 10) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    SeaScreen* screen = nullptr;
};

// On screen: the sea dims behind the box, the panel with its text and green OK stands over it,
// the marker behind stands still; closing gives the result, the full sea and the moving marker.
TEST_F(PopupRender, TheMessageBoxStandsOverTheDimmedPausedScreen) {
    const Color4B sea(38, 112, 190, 255);
    EXPECT_TRUE(near(at(10, 10), sea));
    screen->OpenBox(1126);
    advance(0.3);
    // Black at alpha 180 over the sea.
    EXPECT_TRUE(near(at(10, 10), Color4B(11, 33, 56, 255)));
    // The panel's light face, the message's ink on it, the green OK button.
    Color4B face = at(200, 300);
    EXPECT_GT(face.r + face.g + face.b, 600);
    EXPECT_GT(ink(150, 230, 650, 290), 200);
    Color4B ok = at(345, 124);
    EXPECT_GT(ok.g, ok.r + 40);
    EXPECT_GT(ok.g, ok.b);
    float markerX = screen->marker->position().x;
    advance(0.5);
    EXPECT_FLOAT_EQ(screen->marker->position().x, markerX);

    engine::Vec2 button =
        screen->childByTag(CPopupNoti::kTag)->findDescendant("Btn_ok")->toWorld(engine::Vec2(20, 20));
    tap(button.x, button.y);
    advance(0.3);
    EXPECT_EQ(screen->result, 1);
    EXPECT_TRUE(near(at(10, 10), sea));
    EXPECT_EQ(ink(150, 230, 650, 290), 0);
    advance(0.5);
    EXPECT_GT(screen->marker->position().x, markerX);
}

}  // namespace
