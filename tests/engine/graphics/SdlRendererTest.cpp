#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/actions/CompositeActions.h"
#include "engine/base/Files.h"
#include "engine/graphics/Compose.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Picture.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Textures.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "tests/engine/graphics/RenderSupport.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using engine::testing::at;
using engine::testing::isBlack;
using engine::testing::near;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

class SdlRendererTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        scene = startScene();
        renderer = SdlRenderer::createOffscreen(800, 480);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        Harness::TearDown();
    }
    void draw() { renderer->drawScene(*scene); }
    // A 20 x 20 sprite of quarters, centred on (x, y).
    Sprite* quarters(float x, float y) {
        Sprite* s = Sprite::createFromTexture(engine::testing::makeTexture(
            20, 20, [](int px, int py) { return engine::testing::quarter(px, py, 20, 20); }));
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    static bool loadFonts() {
        Files::instance().addSearchDir(sourceDir() + "/res");
        return Fonts::instance().loadTable();
    }
    // Ink: pixels in the rectangle (design space) that are not black.
    int ink(float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) n += isBlack(at(*renderer, x, y)) ? 0 : 1;
        return n;
    }

    Scene* scene = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, ColourLayersFillTheirRectangleAndOpacityHalvesThem) {
    ColorLayer* layer = ColorLayer::create(Color4B(0, 128, 255, 255), 200, 100);
    layer->setPosition(100, 50);
    scene->addChild(layer);
    ColorLayer* half = ColorLayer::create(Color4B(200, 200, 200, 128), 100, 100);
    half->setPosition(500, 50);
    scene->addChild(half);
    draw();
    EXPECT_TRUE(near(at(*renderer, 150, 100), Color4B(0, 128, 255, 255)));
    EXPECT_TRUE(isBlack(at(*renderer, 90, 100)));
    EXPECT_TRUE(isBlack(at(*renderer, 150, 160)));
    EXPECT_TRUE(near(at(*renderer, 550, 100), Color4B(100, 100, 100, 255)));

    // A parent that passes its opacity on halves its children too.
    Node* parent = Node::create();
    parent->setPropagateOpacity(true);
    parent->setOpacity(128);
    layer->removeFromParent(true);
    parent->addChild(ColorLayer::create(Color4B(255, 255, 255, 255), 50, 50));
    scene->addChild(parent);
    draw();
    EXPECT_TRUE(near(at(*renderer, 25, 25), Color4B(128, 128, 128, 255)));
}

TEST_F(SdlRendererTest, SpritesShowTheirPictureTurnedAndMirrored) {
    // Scaled to 40 x 40 around (100, 100): each quarter 20 x 20.
    Sprite* plain = quarters(100, 100);
    plain->setScale(2);
    Sprite* turned = quarters(300, 100);
    turned->setScale(2);
    turned->setRotation(90);  // clockwise: the top left quarter goes to the top right
    Sprite* mirrored = quarters(500, 100);
    mirrored->setScale(2);
    mirrored->setFlipX(true);
    Sprite* negative = quarters(700, 100);
    negative->setScale(-2, 2);
    draw();
    struct Case {
        const char* what;
        float x, y;
        Color4B expected;
    } cases[] = {
        {"plain top left", 90, 110, kRed},         {"plain top right", 110, 110, kGreen},
        {"plain bottom left", 90, 90, kBlue},      {"plain bottom right", 110, 90, kYellow},
        {"turned top left", 290, 110, kBlue},      {"turned top right", 310, 110, kRed},
        {"turned bottom right", 310, 90, kGreen},  {"mirrored top left", 490, 110, kGreen},
        {"mirrored bottom right", 510, 90, kBlue}, {"negative scale top left", 690, 110, kGreen},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(*renderer, c.x, c.y), c.expected)) << c.what;
    EXPECT_TRUE(isBlack(at(*renderer, 100, 125))) << "above the sprite";
    EXPECT_TRUE(isBlack(at(*renderer, 75, 100))) << "left of the sprite";
}

TEST_F(SdlRendererTest, SheetFramesShowTheirRegionUprightEvenWhenStoredTurned) {
    // A sheet of 40 x 20: left, a 20 x 20 picture of quarters; right, the same turned a quarter
    // clockwise, as a packer stores a rotated frame.
    Texture* sheet = engine::testing::makeTexture(40, 20, [](int x, int y) {
        if (x < 20) return engine::testing::quarter(x, y, 20, 20);
        // Rotated clockwise: stored (sx, sy) shows picture (sy, 19 - (sx - 20)).
        return engine::testing::quarter(y, 19 - (x - 20), 20, 20);
    });
    SpriteFrame* upright = SpriteFrame::create("a", sheet, Rect(0, 0, 20, 20), false, Vec2(), Size(20, 20));
    SpriteFrame* stored = SpriteFrame::create("b", sheet, Rect(20, 0, 20, 20), true, Vec2(), Size(20, 20));
    for (auto [frame, x] : {std::pair{upright, 100.0f}, std::pair{stored, 300.0f}}) {
        Sprite* s = Sprite::createFromTexture(sheet);
        s->setFrame(frame);
        s->setScale(2);
        s->setPosition(x, 100);
        scene->addChild(s);
    }
    // The stored one again, on a sprite turned a quarter clockwise (drawn as triangles).
    Sprite* turned = Sprite::createFromTexture(sheet);
    turned->setFrame(stored);
    turned->setScale(2);
    turned->setRotation(90);
    turned->setPosition(500, 100);
    scene->addChild(turned);
    draw();
    for (float x : {100.0f, 300.0f}) {
        EXPECT_TRUE(near(at(*renderer, x - 10, 110), kRed)) << x;
        EXPECT_TRUE(near(at(*renderer, x + 10, 110), kGreen)) << x;
        EXPECT_TRUE(near(at(*renderer, x - 10, 90), kBlue)) << x;
        EXPECT_TRUE(near(at(*renderer, x + 10, 90), kYellow)) << x;
    }
    EXPECT_TRUE(near(at(*renderer, 490, 110), kBlue));
    EXPECT_TRUE(near(at(*renderer, 510, 110), kRed));
    EXPECT_TRUE(near(at(*renderer, 510, 90), kGreen));
    EXPECT_TRUE(near(at(*renderer, 490, 90), kYellow));
}

TEST_F(SdlRendererTest, ChildrenDrawInZThenArrivalOrderAndNegativeZUnderTheParent) {
    Sprite* parent = Sprite::createFromTexture(engine::testing::solidTexture(40, 40, kRed));
    parent->setPosition(100, 100);
    scene->addChild(parent);
    Sprite* under = Sprite::createFromTexture(engine::testing::solidTexture(80, 80, kBlue));
    under->setPosition(20, 20);
    parent->addChild(under, -1);
    Sprite* first = Sprite::createFromTexture(engine::testing::solidTexture(10, 10, kGreen));
    first->setPosition(20, 20);
    parent->addChild(first, 1);
    Sprite* second = Sprite::createFromTexture(engine::testing::solidTexture(10, 10, kYellow));
    second->setPosition(20, 20);
    parent->addChild(second, 1);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), kYellow));  // the newest of equal z on top
    EXPECT_TRUE(near(at(*renderer, 88, 88), kRed));       // the parent over its z -1 child
    EXPECT_TRUE(near(at(*renderer, 75, 75), kBlue));      // the z -1 child around it
    second->setZOrder(0);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), kGreen));
    second->setVisible(false);
    first->setVisible(false);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), kRed));
}

TEST_F(SdlRendererTest, ButtonsAndCheckBoxesShowTheirCurrentLook) {
    std::string white = tempDir() + "/white.png", green = tempDir() + "/green.png",
                mark = tempDir() + "/mark.png";
    ASSERT_TRUE(
        engine::testing::savePng(*engine::testing::solidTexture(40, 40, Color4B(255, 255, 255, 255)), white));
    ASSERT_TRUE(engine::testing::savePng(*engine::testing::solidTexture(40, 40, kGreen), green));
    ASSERT_TRUE(engine::testing::savePng(*engine::testing::solidTexture(20, 20, kRed), mark));
    Button* button = Button::create();
    button->setNormalPicture(white, PictureSource::File);
    button->setPressedPicture(green, PictureSource::File);
    button->setTouchable(true);
    button->setPosition(100, 100);
    scene->addChild(button);
    CheckBox* box = CheckBox::create();
    box->setBoxPicture(white, PictureSource::File);
    box->setMarkPicture(mark, PictureSource::File);
    box->setPosition(300, 100);
    scene->addChild(box);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), Color4B(255, 255, 255, 255))) << "normal";
    EXPECT_TRUE(near(at(*renderer, 300, 100), Color4B(255, 255, 255, 255))) << "not selected";
    input().touchDown(1, 100, 100);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), kGreen)) << "pressed";
    input().touchUp(1, 100, 100);
    button->setEnabled(false);
    box->setSelected(true);
    draw();
    EXPECT_TRUE(near(at(*renderer, 100, 100), Color4B(128, 128, 128, 255))) << "disabled grey";
    EXPECT_TRUE(near(at(*renderer, 300, 100), kRed)) << "selected";
    EXPECT_TRUE(near(at(*renderer, 315, 100), Color4B(255, 255, 255, 255))) << "the box around the mark";
}

TEST_F(SdlRendererTest, DesignSpaceFillsTheOutputByTheFitPolicy) {
    scene->addChild(ColorLayer::create(kBlue, 800, 480));
    ColorLayer* corner = ColorLayer::create(kRed, 100, 100);  // bottom left of design space
    scene->addChild(corner);
    std::unique_ptr<SdlRenderer> wide = SdlRenderer::createOffscreen(1000, 480);
    ASSERT_NE(wide, nullptr);
    Runtime::instance().setDesignSize(800, 480, FitPolicy::Letterbox);
    wide->drawScene(*scene);
    EXPECT_TRUE(isBlack(wide->pixel(50, 240))) << "the bar on the left";
    EXPECT_TRUE(isBlack(wide->pixel(950, 240))) << "the bar on the right";
    EXPECT_TRUE(near(wide->pixel(150, 430), kRed));
    EXPECT_TRUE(near(wide->pixel(250, 430), kBlue));
    Runtime::instance().setDesignSize(800, 480, FitPolicy::Stretch);
    wide->drawScene(*scene);
    EXPECT_TRUE(near(wide->pixel(50, 240), kBlue));
    EXPECT_TRUE(near(wide->pixel(120, 430), kRed));  // 100 design units are 125 pixels across
    EXPECT_TRUE(near(wide->pixel(130, 430), kBlue));
}

// The clip is the view's own rectangle, its width across and its height up: a wide view shows nothing
// above it, a tall one shows its top row.
TEST_F(SdlRendererTest, ScrollViewsClipTheirChildren) {
    struct Case {
        const char* what;
        float width, height;
    } cases[] = {{"wide", 200, 50}, {"tall", 50, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren(true);
        ScrollView* view = ScrollView::create();
        view->setAnchor(Vec2());
        view->setSize(c.width, c.height);
        view->setPosition(300, 100);
        view->addChild(ColorLayer::create(kRed, 400, 400));
        scene->addChild(view);
        draw();
        const float right = 300 + c.width, top = 100 + c.height;
        EXPECT_TRUE(near(at(*renderer, 305, 105), kRed)) << "the lower left";
        EXPECT_TRUE(near(at(*renderer, right - 5, top - 5), kRed)) << "the upper right";
        EXPECT_TRUE(isBlack(at(*renderer, right + 5, 105))) << "right of the view";
        EXPECT_TRUE(isBlack(at(*renderer, 305, top + 5))) << "above the view";
        EXPECT_TRUE(isBlack(at(*renderer, 305, 95))) << "below the view";
    }
}

TEST_F(SdlRendererTest, TurnedZoomedAndFadedSpritesKeepToTheClipAndTheOutput) {
    // Each of these is resampled rather than copied: it must still stop at the clip and the edge.
    ScrollView* view = ScrollView::create();
    view->setAnchor(Vec2());
    view->setSize(40, 40);
    view->setPosition(300, 100);
    Sprite* inside = Sprite::createFromTexture(engine::testing::makeTexture(
        20, 20, [](int px, int py) { return engine::testing::quarter(px, py, 20, 20); }));
    inside->setPosition(20, 20);
    inside->setScale(4);  // 80 x 80 around the view's centre: the view shows only its middle
    inside->setRotation(30);
    inside->setOpacity(128);
    view->addChild(inside);
    scene->addChild(view);
    Sprite* edge = quarters(795, 10);  // half off the right and bottom edges
    edge->setScale(1.5f);
    edge->setRotation(45);
    draw();
    EXPECT_FALSE(isBlack(at(*renderer, 320, 120))) << "inside the view";
    Color4B faded = at(*renderer, 320, 120);
    EXPECT_LT(std::max({faded.r, faded.g, faded.b}), 200) << "the half opacity darkens it over black";
    for (auto [x, y] : {std::pair{295.f, 120.f}, {345.f, 120.f}, {320.f, 95.f}, {320.f, 145.f}})
        EXPECT_TRUE(isBlack(at(*renderer, x, y))) << "outside the view at " << x << "," << y;
    EXPECT_FALSE(isBlack(at(*renderer, 796, 11))) << "the visible part at the edge";
}

TEST_F(SdlRendererTest, EnlargedPicturesShowEachTexelRowWhereItFalls) {
    // An upright enlarged picture reads each texel row for several output rows: every texel here
    // differs (red across, green down), so a row read from the wrong texel row shows.
    constexpr int kW = 6, kH = 10;
    Texture* grid = engine::testing::makeTexture(kW, kH, [](int x, int y) {
        return Color4B(static_cast<std::uint8_t>(20 + 40 * x), static_cast<std::uint8_t>(10 + 24 * y), 90,
                       255);
    });
    struct Case {
        float x, y, sx, sy;  // the centre (design space) and the scale
    };
    const Case cases[] = {
        {100, 300, 2, 2},               // every texel row read twice
        {200.3f, 300.6f, 2.5f, 3.25f},  // uneven runs of rows, off the pixel grid
        {300, 300, -3, -2},             // mirrored and upside down
        {400, 478, 4, 4},               // half off the top of the output
        {500.5f, 300, 1.5f, 1},         // wider only: every output row its own texel row
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createFromTexture(grid);
        s->setPosition(c.x, c.y);
        s->setScale(c.sx, c.sy);
        scene->addChild(s);
    }
    draw();
    for (const Case& c : cases) {
        const float w = kW * std::abs(c.sx), h = kH * std::abs(c.sy);
        const float left = c.x - w / 2, top = (480 - c.y) - h / 2;
        int checked = 0;
        for (int py = std::max(0, static_cast<int>(top)); py < std::min(480.f, top + h); ++py)
            for (int px = static_cast<int>(left); px < left + w; ++px) {
                const float u = (static_cast<float>(px) + 0.5f - left) / std::abs(c.sx),
                            v = (static_cast<float>(py) + 0.5f - top) / std::abs(c.sy);
                auto edge = [](float f) { return f - std::floor(f) < 0.05f || f - std::floor(f) > 0.95f; };
                if (u <= 0 || v <= 0 || u >= kW || v >= kH || edge(u) || edge(v)) continue;
                int tx = static_cast<int>(u), ty = static_cast<int>(v);
                if (c.sx < 0) tx = kW - 1 - tx;
                if (c.sy < 0) ty = kH - 1 - ty;
                const Color4B want(static_cast<std::uint8_t>(20 + 40 * tx),
                                   static_cast<std::uint8_t>(10 + 24 * ty), 90, 255);
                const Color4B got = renderer->pixel(px, py);
                ++checked;
                EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                    << "scale " << c.sx << "," << c.sy << " at " << px << "," << py << ": " << int(got.r)
                    << "," << int(got.g) << " for texel " << tx << "," << ty;
            }
        EXPECT_GT(checked, 20) << "scale " << c.sx << "," << c.sy;
    }
}

TEST_F(SdlRendererTest, PicturesWithClearEdgesShowEveryTexelThatIsNot) {
    // Upright pictures skip the pixels that read clear texels and copy wholly opaque rows as they
    // are. Here every texel has a colour of its own, and each row of each region is clear over a
    // stretch of its own (a row clear throughout, rows inked to either edge of the region, a row
    // with a clear texel inside, a half clear row), so a row cut at the wrong texel, cut as
    // another region or another picture is, or copied as opaque when it is not, shows.
    constexpr int kW = 18, kH = 14;  // each region; the sheet holds two side by side
    const Color4B background(30, 60, 90, 255);
    auto texel = [](int x, int y, bool second) {  // x, y within the region
        Color4B c(static_cast<std::uint8_t>(20 + 12 * x), static_cast<std::uint8_t>(10 + 17 * y),
                  second ? 250 : 200, 255);
        const int from = second ? (y * 3) % 7 : y % 5 + 1;
        const int to = second ? kW - 1 - y % 4 : kW - 1 - (y * 5) % 6;
        if (y == 5 || (y != 9 && (x < from || x > to)) || (y == 3 && x == 8)) c.a = 0;
        if (y == 11) c.a = 128;
        return c;
    };
    // The other sheet is the first with its regions' clear texels swapped (the same size, other
    // clear texels).
    auto sheet = [&](bool swapped) {
        return engine::testing::makeTexture(2 * kW, kH, [&, swapped](int x, int y) {
            Color4B c = texel(x % kW, y, (x >= kW) != swapped);
            c.b = x >= kW ? 250 : 200;  // the colour stays with the region
            return c;
        });
    };
    Texture* first = sheet(false);
    Texture* other = sheet(true);
    struct Case {
        const char* what;
        int region;          // 0 or 1
        float x, y, sx, sy;  // the centre (design space) and the scale
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"made smaller", 0, 100, 400, 0.6f, 0.6f, 255},
        {"made smaller off the pixel grid", 0, 160.3f, 400.7f, 0.6f, 0.6f, 255},
        {"the other region", 1, 220, 400, 0.6f, 0.6f, 255},
        {"enlarged", 0, 100, 300, 2.3f, 1.8f, 255},
        {"enlarged off the grid, the other region", 1, 200.4f, 300.2f, 2.7f, 2.2f, 255},
        {"mirrored", 0, 300, 300, -1.6f, 1.3f, 255},
        {"mirrored and smaller", 1, 380.6f, 300.5f, -0.7f, 0.8f, 255},
        {"upside down", 0, 460, 300, 1.4f, -1.5f, 255},
        {"faded", 1, 560.2f, 300, 1.9f, 1.9f, 140},
        {"wider only", 0, 660, 300, 1.5f, 1, 255},
        {"its own size", 0, 100, 150, 1, 1, 255},
        {"its own size off the pixel grid, the other region", 1, 160.3f, 150.8f, 1, 1, 255},
        {"its own size mirrored", 0, 220, 150, -1, 1, 255},
        {"its own size upside down, the other region", 1, 280, 150, 1, -1, 255},
        {"its own size faded", 0, 340, 150, 1, 1, 100},
    };
    scene->addChild(ColorLayer::create(background, 800, 480));
    auto frameOf = [&](Texture* t, int region) {
        return SpriteFrame::create("f", t, Rect(float(region * kW), 0, kW, kH), false, Vec2(), Size(kW, kH));
    };
    std::vector<Sprite*> sprites;
    for (const Case& c : cases) {
        Sprite* s = Sprite::createFromTexture(first);
        s->setFrame(frameOf(first, c.region));
        s->setPosition(c.x, c.y);
        s->setScale(c.sx, c.sy);
        s->setOpacity(c.opacity);
        scene->addChild(s);
        sprites.push_back(s);
    }
    auto check = [&](bool swapped) {
        // Where a picture's clear texels are is looked for once it shows again in a later frame.
        draw();
        draw();
        for (const Case& c : cases) {
            const bool second = (c.region == 1) != swapped;
            const float w = kW * std::abs(c.sx), h = kH * std::abs(c.sy);
            const float left = c.x - w / 2, top = (480 - c.y) - h / 2;
            int inked = 0, clear = 0;
            for (int py = static_cast<int>(top); py < top + h; ++py)
                for (int px = static_cast<int>(left); px < left + w; ++px) {
                    const float u = (static_cast<float>(px) + 0.5f - left) / std::abs(c.sx),
                                v = (static_cast<float>(py) + 0.5f - top) / std::abs(c.sy);
                    auto edge = [](float f) {
                        return f - std::floor(f) < 0.05f || f - std::floor(f) > 0.95f;
                    };
                    if (u <= 0 || v <= 0 || u >= kW || v >= kH || edge(u) || edge(v)) continue;
                    int tx = static_cast<int>(u), ty = static_cast<int>(v);
                    if (c.sx < 0) tx = kW - 1 - tx;
                    if (c.sy < 0) ty = kH - 1 - ty;
                    Color4B t = texel(tx, ty, second);
                    t.b = c.region == 1 ? 250 : 200;
                    const std::uint32_t argb =
                        compose::blendPixel(0xFF000000u | 30u << 16 | 60u << 8 | 90u,
                                            std::uint32_t(t.r) | std::uint32_t(t.g) << 8 |
                                                std::uint32_t(t.b) << 16 | std::uint32_t(t.a) << 24,
                                            Color4B(255, 255, 255, c.opacity));
                    const Color4B want(static_cast<std::uint8_t>(argb >> 16),
                                       static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb),
                                       255);
                    (t.a ? inked : clear) += 1;
                    const Color4B got = renderer->pixel(px, py);
                    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                        << c.what << (swapped ? " (the other picture)" : "") << " at " << px << "," << py
                        << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " for texel " << tx
                        << "," << ty << " of alpha " << int(t.a);
                }
            EXPECT_GT(inked, 15) << c.what;
            EXPECT_GT(clear, 3) << c.what;
        }
    };
    check(false);
    // The same sprites and regions, another picture: cut as that picture's rows are.
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->setFrame(frameOf(other, cases[i].region));
    check(true);
}

TEST_F(SdlRendererTest, ComposedFramesShowWhatSdlsBlitterShows) {
    // Offscreen the renderer lays its pictures over the surface itself; the same frame copied by
    // SDL (as on a window) must look the same, at every pixel, within rounding. Positions are whole
    // pixels, where both place a copy alike.
    ASSERT_TRUE(loadFonts());
    Texture* soft = engine::testing::makeTexture(20, 20, [](int x, int y) {
        Color4B c = engine::testing::quarter(x, y, 20, 20);
        c.a = static_cast<std::uint8_t>(x < 3 ? 0 : 40 + x * 10 + y);  // a clear edge, then rising alpha
        return c;
    });
    Texture* sheet = engine::testing::makeTexture(40, 20, [](int x, int y) {
        if (x < 20) return engine::testing::quarter(x, y, 20, 20);
        return engine::testing::quarter(y, 19 - (x - 20), 20, 20);
    });
    SpriteFrame* stored = SpriteFrame::create("b", sheet, Rect(20, 0, 20, 20), true, Vec2(), Size(20, 20));
    scene->addChild(ColorLayer::create(Color4B(30, 60, 90, 255), 800, 480));
    auto add = [&](Texture* t, float x, float y) {
        Sprite* s = Sprite::createFromTexture(t);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    };
    add(soft, 50, 50);
    add(soft, 100, 50)->setFlipX(true);
    add(soft, 150, 50)->setScale(1, -1);  // upside down
    add(soft, 200, 50)->setOpacity(100);
    add(soft, 250, 50)->setColor(Rgb(255, 80, 0));
    add(soft, 300, 50)->setScale(1.5f);
    add(soft, 350, 50)->setRotation(30);
    add(soft, 5, 100);    // half off the left edge
    add(soft, 795, 475);  // and off the top right corner
    Sprite* turned = add(sheet, 400, 50);
    turned->setFrame(stored);
    turned->setFlipX(true);
    Label* label = Label::create("Gold 1234 낚시", "Prototype.ttf", 20);
    label->setAnchor(Vec2());
    label->setPosition(450, 40);
    label->setOutline(Color4B(0, 0, 0, 255), 2);
    scene->addChild(label);
    ScrollView* view = ScrollView::create();
    view->setAnchor(Vec2());
    view->setSize(30, 30);
    view->setPosition(600, 30);
    Sprite* clipped = Sprite::createFromTexture(soft);
    clipped->setScale(2);
    clipped->setPosition(10, 10);  // 40 x 40 around the view's lower left: a quarter shows
    view->addChild(clipped);
    Sprite* cut = Sprite::createFromTexture(soft);
    cut->setPosition(25, 25);
    view->addChild(cut);
    scene->addChild(view);

    auto frame = [&](bool composing) {
        renderer->setComposing(composing);
        draw();
        draw();  // the second frame, with what the first found out about the pictures
        std::vector<Color4B> px;
        px.reserve(800 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) px.push_back(renderer->pixel(x, y));
        return px;
    };
    const std::vector<Color4B> ours = frame(true), sdl = frame(false);
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        auto d = [](int a, int b) { return std::abs(a - b); };
        int most = std::max({d(ours[i].r, sdl[i].r), d(ours[i].g, sdl[i].g), d(ours[i].b, sdl[i].b)});
        worst = std::max(worst, most);
        if (most > 3) {
            if (++differing <= 5) ADD_FAILURE() << "at " << i % 800 << "," << i / 800 << " off by " << most;
        }
    }
    EXPECT_EQ(differing, 0) << "worst " << worst;
    // And something was drawn at all: the mirrored sprite's left half is its right quarters.
    EXPECT_TRUE(near(at(*renderer, 95, 55), Color4B(0, 255, 0, 255), 120));
}

// Offscreen the rows of a frame are composed in bands on several threads, and what SDL itself
// draws goes in between: the frame must be the same pixel for pixel on any number of threads,
// and what SDL draws must land over what came before it and under what comes after.
TEST_F(SdlRendererTest, FramesAreTheSameOnAnyNumberOfComposingThreads) {
    ASSERT_TRUE(loadFonts());
    EXPECT_GE(renderer->composeThreads(), 1);
    Texture* soft = engine::testing::makeTexture(24, 18, [](int x, int y) {
        Color4B c = engine::testing::quarter(x, y, 24, 18);
        c.a = static_cast<std::uint8_t>((x + y) % 7 == 0 ? 0 : 60 + x * 7 + y);  // clear texels inside rows
        return c;
    });
    scene->addChild(ColorLayer::create(Color4B(30, 60, 90, 255), 800, 480));  // SDL's fill, first
    // Sprites crossing the bands' edges every way: large, turned, faded, mirrored, off the output.
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createFromTexture(soft);
        s->setPosition(static_cast<float>(20 * i % 800), static_cast<float>(37 * i % 500) - 10);
        s->setScale(0.5f + static_cast<float>(i % 9), 0.7f + static_cast<float>(i % 5));
        s->setRotation(static_cast<float>(i % 4 == 0 ? 17 * i : 0));
        s->setOpacity(static_cast<std::uint8_t>(255 - 5 * i));
        s->setFlipX(i % 3 == 0);
        scene->addChild(s);
    }
    // A ripple over fish, with SDL's translucent fill drawn between two composed pictures.
    GridSurface* grid = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(grid);
    grid->run(RepeatForever::create(RippleEffect::create(5, GridSize{30, 20}, Vec2(400, 240), 800, 5, 5)));
    for (int i = 0; i < 12; ++i) {
        Sprite* fish = Sprite::createFromTexture(soft);
        fish->setPosition(static_cast<float>(60 + 60 * i), static_cast<float>(30 + 38 * i));
        fish->setScale(3);
        grid->addChild(fish);
    }
    Sprite* red = Sprite::createFromTexture(engine::testing::solidTexture(60, 60, kRed));
    red->setPosition(700, 400);
    red->setScale(1.5f);  // composed (scaled)
    scene->addChild(red);
    ColorLayer* veil = ColorLayer::create(Color4B(0, 0, 255, 128), 60, 60);  // SDL's, over it
    veil->setPosition(640, 340);
    scene->addChild(veil);
    Sprite* green = Sprite::createFromTexture(engine::testing::solidTexture(20, 20, kGreen));
    green->setPosition(700, 400);
    green->setScale(1.5f);  // composed again, over both
    scene->addChild(green);
    Label* label = Label::create("Gold 1234", "Prototype.ttf", 28);
    label->setPosition(400, 60);
    scene->addChild(label);
    advance(0.4);

    std::vector<Sprite*> fresh;
    auto frame = [&](int threads) {
        renderer->setComposeThreads(threads);
        // Pictures new to the renderer, at their own size, upright and upside down: their first
        // frame copies them whole, the next one only what is not clear.
        for (Sprite* s : fresh) s->removeFromParent(true);
        fresh.clear();
        for (int k = 0; k < 2; ++k) {
            Sprite* s = Sprite::createFromTexture(engine::testing::makeTexture(50, 70, [](int, int y) {
                return Color4B(255, static_cast<std::uint8_t>(3 * y), 40, 200);
            }));
            s->setPosition(300 + 70 * static_cast<float>(k), 250);
            s->setScale(1, k == 0 ? 1 : -1);
            scene->addChild(s);
            fresh.push_back(s);
        }
        std::vector<Color4B> px;
        px.reserve(2 * 800 * 480);
        for (int pass = 0; pass < 2; ++pass) {
            draw();
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 800; ++x) px.push_back(renderer->pixel(x, y));
        }
        return px;
    };
    const std::vector<Color4B> one = frame(1);
    EXPECT_GT(renderer->bentFrames(), 0);
    // The veil over the red, the green over the veil.
    EXPECT_TRUE(near(at(*renderer, 660, 360), Color4B(127, 0, 128, 255), 3));
    EXPECT_TRUE(near(at(*renderer, 700, 400), kGreen, 0));
    for (int threads : {2, 4, 7}) {
        const std::vector<Color4B> many = frame(threads);
        int differing = 0;
        for (std::size_t i = 0; i < one.size(); ++i)
            if (many[i].r != one[i].r || many[i].g != one[i].g || many[i].b != one[i].b ||
                many[i].a != one[i].a) {
                if (++differing <= 5)
                    ADD_FAILURE() << threads << " threads: " << i % 800 << "," << i / 800 % 480
                                  << " of frame " << i / (800 * 480);
            }
        EXPECT_EQ(differing, 0) << threads << " threads";
    }
}

TEST_F(SdlRendererTest, ProgressBarsShowTheirPictureAsFarAsTheProgress) {
    std::string file = tempDir() + "/bar.png";
    ASSERT_TRUE(engine::testing::savePng(*engine::testing::solidTexture(200, 20, kGreen), file));
    ProgressBar* bar = ProgressBar::create();
    bar->setPicture(file, PictureSource::File);
    bar->setAnchor(Vec2());
    bar->setPosition(100, 100);
    scene->addChild(bar);
    struct Case {
        float progress;
        bool at10, at90, at110, at190;
    } cases[] = {
        {0, false, false, false, false}, {50, true, true, false, false}, {100, true, true, true, true}};
    for (const Case& c : cases) {
        bar->setProgress(c.progress);
        draw();
        EXPECT_EQ(!isBlack(at(*renderer, 110, 110)), c.at10) << c.progress;
        EXPECT_EQ(!isBlack(at(*renderer, 190, 110)), c.at90) << c.progress;
        EXPECT_EQ(!isBlack(at(*renderer, 210, 110)), c.at110) << c.progress;
        EXPECT_EQ(!isBlack(at(*renderer, 290, 110)), c.at190) << c.progress;
    }
}

TEST_F(SdlRendererTest, LabelsHaveInkInsideTheirBoxAndNoneOutside) {
    ASSERT_TRUE(loadFonts());
    struct Case {
        const char* text;
        const char* font;
    } cases[] = {
        {"Marlowind 123", "Prototype.ttf"},
        {"낚시 고양이", "BareunDotumPro3.ttf"},
        {"釣りの猫 钓鱼", "togoshi.ttf"},
        {"Ça été Ünïcödé", "bb3900.TTF"},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren(true);
        Label* label = Label::create(c.text, c.font, 24);
        label->setAnchor(Vec2());
        label->setPosition(100, 200);
        scene->addChild(label);
        draw();
        Size s = label->size();
        ASSERT_GT(s.width, 20) << c.text;
        int inside = ink(100, 200, 100 + s.width, 200 + s.height);
        EXPECT_GT(inside, 40) << c.text;
        EXPECT_EQ(ink(60, 160, 100, 280), 0) << c.text << ": left";
        EXPECT_EQ(ink(100 + s.width + 1, 160, 100 + s.width + 40, 280), 0) << c.text << ": right";
        EXPECT_EQ(ink(100, 200 + s.height + 1, 100 + s.width, 200 + s.height + 30), 0) << c.text << ": above";
        EXPECT_EQ(ink(100, 170, 100 + s.width, 199), 0) << c.text << ": below";
    }
    // Nothing is typed in tofu: every character has a glyph in the chain.
    EXPECT_FALSE(logContains("does not open"));
}

// Every label of a subtree with its size, depth first.
void labelSizes(const Node* n, std::vector<std::pair<std::string, Size>>& out) {
    for (Node* c : n->children()) {
        if (auto* l = dynamic_cast<Label*>(c)) out.emplace_back(l->text(), l->size());
        labelSizes(c, out);
    }
}

TEST_F(SdlRendererTest, ALayoutMeasuresTheSameHeadlessAndOffscreen) {
    ASSERT_TRUE(loadFonts());
    Node* headless = LayoutLoader::load("Popup/Notice/noticeLayer.csb");
    ASSERT_NE(headless, nullptr);
    scene->addChild(headless);
    tick();  // the null renderer
    std::vector<std::pair<std::string, Size>> before;
    labelSizes(headless, before);
    ASSERT_FALSE(before.empty());
    Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
    Node* windowed = LayoutLoader::load("Popup/Notice/noticeLayer.csb");
    scene->addChild(windowed);
    tick();
    Runtime::instance().setRenderer(nullptr);
    std::vector<std::pair<std::string, Size>> after, again;
    labelSizes(windowed, after);
    labelSizes(headless, again);
    EXPECT_EQ(before, after);
    EXPECT_EQ(before, again);
    // The real metrics, not the width model.
    for (const auto& [text, size] : before) {
        if (!text.empty()) {
            EXPECT_NE(size, Label::measure(text, 20, 0)) << text;
        }
    }
}

TEST_F(SdlRendererTest, AMissingFontFallsBackAlongTheChain) {
    std::string table = writeTempFile("fonts/fonts.json", R"({
        "fonts": {"Prototype.ttf": ["/no/such/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]},
        "fallback": ["/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"]})");
    ASSERT_TRUE(Fonts::instance().loadTable(table));
    Label* latin = Label::create("Fish", "Prototype.ttf", 24);
    Label* unknown = Label::create("물고기", "NoSuchFont.ttf", 24);
    for (Label* l : {latin, unknown}) {
        l->setAnchor(Vec2());
        scene->addChild(l);
    }
    latin->setPosition(100, 100);
    unknown->setPosition(100, 300);
    draw();
    EXPECT_TRUE(logContains("\"/no/such/font.ttf\" does not open"));
    EXPECT_TRUE(logContains("\"NoSuchFont.ttf\" is not in the font table"));
    EXPECT_GT(ink(100, 100, 100 + latin->size().width, 100 + latin->size().height), 20);
    EXPECT_GT(ink(100, 300, 100 + unknown->size().width, 300 + unknown->size().height), 20);

    // A table that does not read: labels keep the width model, with a log line.
    EXPECT_FALSE(Fonts::instance().loadTable(writeTempFile("fonts/bad.json", "{\"fonts\": [1]}")));
    EXPECT_FALSE(Fonts::instance().hasTable());
    EXPECT_EQ(Label::create("ABC", "Prototype.ttf", 20)->size(), Size(30, 24));
}

TEST_F(SdlRendererTest, APictureThatDoesNotDecodeIsALogLineAndNothingDrawn) {
    std::string file = writeTempFile("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
    EXPECT_EQ(Textures::instance().load(file), nullptr);
    EXPECT_TRUE(logContains("is not a PNG or JPEG picture"));
    Sprite* empty = createPictureNode(Picture(file, PictureSource::File));
    ASSERT_NE(empty, nullptr);
    empty->setPosition(100, 100);
    scene->addChild(empty);
    // A texture of a size alone (no pixels) draws nothing either.
    Sprite* sized = Sprite::createFromTexture(Texture::create("", 50, 50));
    sized->setPosition(300, 100);
    scene->addChild(sized);
    draw();
    EXPECT_EQ(ink(0, 0, 800, 480), 0);
}

TEST_F(SdlRendererTest, LabelsRenderAgainOnlyWhenTheyChange) {
    ASSERT_TRUE(loadFonts());
    Label* label = Label::create("Gold", "Prototype.ttf", 20);
    label->setPosition(200, 200);
    scene->addChild(label);
    draw();
    draw();
    EXPECT_EQ(renderer->textRenders(), 1);
    label->setPosition(300, 300);
    draw();
    EXPECT_EQ(renderer->textRenders(), 1);
    label->setText("Pearls");
    draw();
    EXPECT_EQ(renderer->textRenders(), 2);
    label->setOutline(Color4B(0, 0, 0, 255), 2);
    draw();
    EXPECT_EQ(renderer->textRenders(), 3);
}

TEST_F(SdlRendererTest, OutlinesDrawAroundTheText) {
    ASSERT_TRUE(loadFonts());
    Label* label = Label::create("I", "Prototype.ttf", 40);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setOutline(Color4B(255, 0, 0, 255), 3);
    label->setAnchor(Vec2());
    label->setPosition(100, 100);
    scene->addChild(label);
    draw();
    int red = 0, white = 0;
    for (float y = 100; y < 100 + label->size().height; ++y)
        for (float x = 100; x < 100 + label->size().width; ++x) {
            Color4B c = at(*renderer, x, y);
            red += near(c, kRed, 40) ? 1 : 0;
            white += near(c, Color4B(255, 255, 255, 255), 40) ? 1 : 0;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
}

// A field shows its text in its own colour, kept to its box with the end of a long text in view,
// a caret while it has the keyboard, and its placeholder, fainter, while empty.
TEST_F(SdlRendererTest, TextFieldsShowTheirTextCaretAndPlaceholderInsideTheirBox) {
    ASSERT_TRUE(loadFonts());
    TextField* field = TextField::create();
    field->setAnchor(Vec2());
    field->setPosition(100, 200);
    field->setSize(Size(200, 40));
    field->setFont("BareunDotumPro3.ttf");
    field->setFontSize(22);
    field->setTextColor(kRed);
    field->setPlaceholder("name");
    scene->addChild(field);
    auto redIn = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) n += near(at(*renderer, x, y), kRed, 60) ? 1 : 0;
        return n;
    };
    auto faintRedIn = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x)
                n += near(at(*renderer, x, y), Color4B(128, 0, 0, 255), 30) ? 1 : 0;
        return n;
    };

    draw();  // empty: the placeholder, half as strong
    EXPECT_GT(faintRedIn(100, 200, 300, 240), 20);
    EXPECT_EQ(redIn(100, 200, 300, 240), 0);

    field->setText("Marlow");
    draw();
    const int text = redIn(100, 200, 300, 240);
    EXPECT_GT(text, 40);
    field->openKeyboard();
    draw();
    EXPECT_GT(redIn(100, 200, 300, 240), text + 10);  // the caret

    field->setText("MarlowMarlowMarlowMarlowMarlow");
    draw();
    EXPECT_EQ(ink(0, 1, 99, 480) + ink(301, 1, 800, 480), 0);  // nothing beside the field
    EXPECT_EQ(ink(100, 160, 300, 199) + ink(100, 241, 300, 280), 0);
    EXPECT_GT(redIn(280, 200, 300, 240), 10);  // the end and the caret at the right edge
}

// A character the chosen font lacks comes from the next font of the chain that has it, so a name
// of Korean and an emoji shows both; the field takes no character that no font of the chain has.
TEST_F(SdlRendererTest, EachCharacterComesFromAFontThatHasIt) {
    ASSERT_TRUE(loadFonts());
    const std::string smile = "\xf0\x9f\x98\x80", fish = "\xf0\x9f\x90\x9f", ga = "\xea\xb0\x80";
    Fonts& fonts = Fonts::instance();
    // The emoji in a Korean text is set as it is alone (where only the fallback has it).
    auto inkColumns = [](SDL_Surface* s, int from, int to) {
        int n = 0;
        auto* px = static_cast<const std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = from; x < to; ++x) n += px[y * s->pitch + x * 4 + 3] > 128 ? 1 : 0;
        return n;
    };
    SDL_Surface* alone = fonts.render(smile, "BareunDotumPro3.ttf", 30, kRed, Color4B(), 0);
    SDL_Surface* mixed = fonts.render(ga + smile, "BareunDotumPro3.ttf", 30, kRed, Color4B(), 0);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(mixed, nullptr);
    const int own = inkColumns(alone, 0, alone->w);
    EXPECT_GT(own, 50);
    EXPECT_NEAR(inkColumns(mixed, mixed->w - alone->w, mixed->w), own, own / 10);
    EXPECT_NEAR(fonts.measure(ga + smile, "BareunDotumPro3.ttf", 30, 0)->width,
                fonts.measure(ga, "BareunDotumPro3.ttf", 30, 0)->width + alone->w, 1.0f);
    SDL_FreeSurface(alone);
    SDL_FreeSurface(mixed);

    EXPECT_TRUE(fonts.provides(0x1F600, "BareunDotumPro3.ttf"));
    EXPECT_FALSE(fonts.provides(0x1F41F, "BareunDotumPro3.ttf"));
    TextField* field = TextField::create();
    field->setFont("BareunDotumPro3.ttf");
    field->openKeyboard();
    EXPECT_TRUE(field->typeText(ga + fish + smile));
    EXPECT_EQ(field->text(), ga + smile);
    EXPECT_FALSE(field->typeText(fish));
    EXPECT_EQ(field->text(), ga + smile);
}

TEST_F(SdlRendererTest, DigitLabelsTakeTheirCharactersFromTheAtlas) {
    // Ten digits of 10 x 20 in a row: digit d is grey d x 25.
    std::string file = tempDir() + "/digits.png";
    ASSERT_TRUE(engine::testing::savePng(*engine::testing::makeTexture(100, 20,
                                                                       [](int x, int) {
                                                                           auto v = static_cast<std::uint8_t>(
                                                                               x / 10 * 25);
                                                                           return Color4B(v, v, v, 255);
                                                                       }),
                                         file));
    DigitLabel* digits = DigitLabel::create("907", file, Size(10, 20), '0');
    digits->setAnchor(Vec2());
    digits->setPosition(100, 100);
    scene->addChild(digits);
    draw();
    EXPECT_TRUE(near(at(*renderer, 105, 110), Color4B(225, 225, 225, 255)));
    EXPECT_TRUE(isBlack(at(*renderer, 115, 110)));
    EXPECT_TRUE(near(at(*renderer, 125, 110), Color4B(175, 175, 175, 255)));
    EXPECT_TRUE(isBlack(at(*renderer, 135, 110)));
}

TEST_F(SdlRendererTest, ParticlesMoveAndFadeTheSameEveryRun) {
    auto run = [&] {
        scene->removeAllChildren(true);
        ParticleSystem* p = ParticleSystem::create();
        p->setPosition(400, 100);
        p->setTotalParticles(50);
        p->setEmissionRate(50);
        p->setLife(2);
        p->setSpeed(100);
        p->setAngle(90);
        p->setAngleVariance(20);
        p->setGravity(Vec2(0, -20));
        p->setStartColor(kRed);
        p->setEndColor(Color4B(255, 0, 0, 0));
        p->setStartSize(6);
        scene->addChild(p);
        advance(1.0);
        std::vector<Vec2> places;
        for (const auto& q : p->particles()) places.push_back(q.position);
        return places;
    };
    std::vector<Vec2> first = run();
    ASSERT_GT(first.size(), 40u);
    EXPECT_GT(first.front().y, 60);  // the oldest rose about a second at 100 a second, slowing
    EXPECT_LT(first.front().y, 100);
    draw();
    EXPECT_GT(ink(330, 100, 470, 220), 100);
    EXPECT_EQ(ink(330, 0, 470, 90), 0);  // nothing fell below the emitter yet
    std::vector<Vec2> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

// The play scenes' ripple (5 s, 30 x 20, centre (400, 240), radius 800, 5 waves) over a fish.
class RippleRenderTest : public SdlRendererTest {
protected:
    // A 40 x 20 fish, opaque green, its left edge at x 40 and its middle at y 240: far from the
    // centre across, so the perspective moves it most sideways.
    void addFish() {
        grid = GridSurface::create(Rect(0, 0, 800, 480));
        scene->addChild(grid);
        Sprite* fish = Sprite::createFromTexture(engine::testing::solidTexture(40, 20, kGreen));
        fish->setPosition(60, 240);
        grid->addChild(fish);
    }
    // Where the fish's left edge shows on its middle row.
    int leftEdge() {
        for (int x = 0; x < 200; ++x)
            if (!isBlack(at(*renderer, static_cast<float>(x), 240))) return x;
        return -1;
    }
    std::vector<Color4B> frame() {
        draw();
        std::vector<Color4B> px;
        for (int y = 0; y < 480; y += 4)
            for (int x = 0; x < 800; x += 4) px.push_back(renderer->pixel(x, y));
        return px;
    }
    GridSurface* grid = nullptr;
};

TEST_F(RippleRenderTest, TheGamesRippleMovesAFishEdgeByAFewPixels) {
    addFish();
    draw();
    ASSERT_EQ(leftEdge(), 40);
    grid->run(RepeatForever::create(RippleEffect::create(5, GridSize{30, 20}, Vec2(400, 240), 800, 5, 5)));
    // The frames in which the water under the edge stands highest and lowest.
    float most = 0, least = 0;
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        tick();
        const float shift = grid->bendAt(Vec2(40, 240)).x;
        draw();
        const int edge = leftEdge();
        // Raised, the edge moves away from the centre (left); lowered, towards it.
        EXPECT_NEAR(static_cast<float>(edge), 40 + shift, 1.5f) << "frame " << i;
        most = std::max(most, shift);
        least = std::min(least, shift);
        moved = std::max(moved, std::abs(edge - 40));
    }
    EXPECT_GE(moved, 2);  // a wobble a player sees
    EXPECT_LE(moved, 6);  // and no more than a wobble
    EXPECT_GT(most, 1.5f);
    EXPECT_LT(least, -1.5f);
    EXPECT_GT(renderer->bentFrames(), 40);
}

TEST_F(RippleRenderTest, AFlatRippleDrawsAsAPlainNode) {
    addFish();
    const std::vector<Color4B> plain = frame();
    // Amplitude 0, or one too weak to move anything by half a pixel.
    for (float amplitude : {0.0f, 0.05f}) {
        grid->stopActions();
        grid->run(RepeatForever::create(
            RippleEffect::create(5, GridSize{30, 20}, Vec2(400, 240), 800, 5, amplitude)));
        for (int i = 0; i < 10; ++i) {
            advance(0.1);
            ASSERT_EQ(frame(), plain) << "amplitude " << amplitude << ", frame " << i;
        }
        EXPECT_EQ(renderer->bentFrames(), 0) << amplitude;
    }
}

TEST_F(RippleRenderTest, TheBentPictureLeavesNothingBehindForTheNextFrame) {
    // Two grids in a frame and the fish moving: what one drew must not show in the other.
    addFish();
    grid->run(RepeatForever::create(RippleEffect::create(5, GridSize{30, 20}, Vec2(400, 240), 800, 5, 5)));
    GridSurface* other = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(other);
    other->run(RepeatForever::create(RippleEffect::create(3, GridSize{30, 20}, Vec2(700, 100), 200, 5, 5)));
    Sprite* dot = Sprite::createFromTexture(engine::testing::solidTexture(10, 10, kRed));
    dot->setPosition(700, 100);
    other->addChild(dot);
    advance(0.5);
    draw();
    EXPECT_FALSE(isBlack(at(*renderer, 700, 100)));
    EXPECT_TRUE(isBlack(at(*renderer, 60, 100)));  // no red where the fish's grid is
    dot->setVisible(false);
    grid->removeAllChildren(true);
    for (const Color4B& c : frame()) ASSERT_TRUE(isBlack(c));
}

TEST_F(RippleRenderTest, SdlsMeshBendsItToo) {
    // As on a window: SDL draws the mesh.
    renderer->setComposing(false);
    addFish();
    grid->run(RepeatForever::create(RippleEffect::create(5, GridSize{30, 20}, Vec2(400, 240), 800, 5, 5)));
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        tick();
        draw();
        moved = std::max(moved, std::abs(leftEdge() - 40));
    }
    EXPECT_GE(moved, 2);
}

// A checkered floor rippling from a touch near a corner, beside the same floor flat: the
// screenshot a person looks at (written beside the tests' build).
TEST_F(RippleRenderTest, ATouchRippleOnTheFloorIsSeen) {
    GridSurface* floor = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(floor);
    Sprite* tiles = Sprite::createFromTexture(engine::testing::makeTexture(800, 480, [](int x, int y) {
        return (x / 40 + y / 40) % 2 ? Color4B(30, 90, 160, 255) : Color4B(220, 200, 150, 255);
    }));
    tiles->setPosition(400, 240);
    floor->addChild(tiles);
    const std::vector<Color4B> flat = frame();
    floor->run(Repeat::create(RippleEffect::create(3, GridSize{30, 20}, Vec2(150, 380), 200, 5, 5), 5));
    advance(0.4);
    const std::vector<Color4B> bent = frame();
    int changed = 0;
    for (std::size_t i = 0; i < flat.size(); ++i) changed += flat[i] == bent[i] ? 0 : 1;
    EXPECT_GT(changed, 50);  // the tiles' edges wobble near the touch
    // Far from it the floor lies still.
    EXPECT_EQ(at(*renderer, 700, 40), Color4B(220, 200, 150, 255));
#ifdef MARLOWIND_TEST_OUTPUT_DIR
    EXPECT_TRUE(renderer->savePng(std::string(MARLOWIND_TEST_OUTPUT_DIR) + "/ripple.png"));
#endif
}

TEST_F(SdlRendererTest, TextsAreRenderedOncePerWhatTheyShow) {
    // Thirty floating scores from a pool, each shown again and again with a few values.
    ASSERT_TRUE(loadFonts());
    std::vector<Label*> pool;
    for (int i = 0; i < 30; ++i) {
        Label* l = Label::create("", "Prototype.ttf", 18);
        l->setPosition(20 + float(i) * 25, 200);
        scene->addChild(l);
        pool.push_back(l);
    }
    const char* values[] = {"+100 Score", "+200 Score", "+300 Score", "+15 Gold"};
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 30; ++i) pool[std::size_t(i)]->setText(values[(i + frame) % 4]);
        draw();
    }
    EXPECT_EQ(renderer->textRenders(), 4);
    EXPECT_EQ(renderer->uploads(), 0);  // offscreen, composed from their pixels
    EXPECT_GT(ink(20, 190, 780, 230), 100);
}

TEST_F(SdlRendererTest, APreparedStageRendersNothingMoreInItsFirstFrame) {
    ASSERT_TRUE(loadFonts());
    Node* stage = Node::create();
    scene->addChild(stage);
    Label* hidden = Label::create("STAGE 1/3", "Prototype.ttf", 24);
    hidden->setVisible(false);  // the banner's text, shown later
    stage->addChild(hidden);
    stage->addChild(Label::create("Gold 0", "Prototype.ttf", 16));
    renderer->prepare(*stage);
    EXPECT_EQ(renderer->textRenders(), 2);
    draw();
    hidden->setVisible(true);
    draw();
    EXPECT_EQ(renderer->textRenders(), 2);
}

TEST_F(SdlRendererTest, ScreenshotsArePngFilesOfTheFrame) {
    ColorLayer* layer = ColorLayer::create(kGreen, 100, 100);
    scene->addChild(layer);
    std::string file = tempDir() + "/shot.png";
    ASSERT_TRUE(SdlRenderer::screenshot(*scene, file, 800, 480));
    Texture* shot = Textures::instance().load(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pixelWidth(), 800);
    EXPECT_EQ(shot->pixelHeight(), 480);
    const std::uint8_t* p = shot->pixels()->data() + (std::size_t(430) * 800 + 50) * 4;  // design (50, 50)
    EXPECT_TRUE(near(Color4B(p[0], p[1], p[2], p[3]), kGreen));
    EXPECT_FALSE(SdlRenderer::screenshot(*scene, tempDir() + "/no/such/folder/shot.png", 800, 480));
    EXPECT_TRUE(logContains("not written"));
}

}  // namespace
