// Update and draw of a busy screen: 1,000 sprites from one sheet, 100 labels with the real fonts, a
// particle system and a scroll view of 40 rows, each frame moving the sprites and scrolling. On the
// software renderer offscreen at 800 x 480 (the renderer composing its pictures itself, and SDL's
// own blitter copying them, for comparison), beside the same frame on the null renderer (update
// alone). The goal: a quarter of the 16.7-ms frame.
//
// Two mixes of sprites: "screen", as the game's screens show them (at their own size and fully
// opaque, a third mirrored, one in ten faded, one in ten zoomed as a pressed button, one in twenty
// turning, one in ten a turned sheet frame); "stress", every sprite faded, zoomed and turning.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace engine;

Texture* sheet() {
    const int w = 256, h = 256;
    auto px = std::make_shared<std::vector<std::uint8_t>>(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px->data() + (std::size_t(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 160;
            p[3] = (x % 32 < 28 && y % 32 < 28) ? 255 : 0;
        }
    return Texture::create("", w, h, px);
}

struct Screen {
    std::vector<Sprite*> sprites;
    std::vector<Sprite*> turning;
    ScrollView* scroll = nullptr;
};

Screen build(bool stress) {
    testing::resetAll();
    Files::instance().addSearchDir(std::string(MARLOWIND_SOURCE_DIR) + "/res");
    Fonts::instance().loadTable();
    Runtime& rt = Runtime::instance();
    Scene* scene = Scene::create();
    rt.startScene(scene);
    scene->addChild(ColorLayer::create(Color4B(20, 60, 110, 255), 800, 480));
    Screen s;
    Texture* tex = sheet();
    for (int i = 0; i < 1000; ++i) {
        int cell = i % 64;
        SpriteFrame* f =
            SpriteFrame::create("f", tex, Rect(float(cell % 8 * 32), float(cell / 8 * 32), 28, 28),
                                i % 10 == 5, Vec2(), Size(28, 28));
        Sprite* sp = Sprite::createFromTexture(tex);
        sp->setFrame(f);
        sp->setPosition(float(i * 37 % 800), float(i * 53 % 480));
        if (stress || i % 20 == 7) sp->setRotation(float(i % 360));
        if (stress || i % 10 == 3) sp->setScale(stress ? 0.6f + float(i % 10) * 0.08f : 1.1f);
        if (stress || i % 10 == 1) sp->setOpacity(128 + i % 128);
        sp->setFlipX(i % 3 == 0);
        scene->addChild(sp, i % 4);
        s.sprites.push_back(sp);
        if (stress || i % 20 == 7) s.turning.push_back(sp);
    }
    const char* fonts[] = {"BareunDotumPro3.ttf", "Prototype.ttf", "togoshi.ttf", "bb3900.TTF"};
    for (int i = 0; i < 100; ++i) {
        Label* l = Label::create(
            i % 4 == 2 ? "낚시 고양이 " + std::to_string(i) : "Gold " + std::to_string(i * 1234),
            fonts[i % 4], 14 + float(i % 4) * 2);
        l->setPosition(float(40 + i % 10 * 76), float(20 + i / 10 * 44));
        if (i % 7 == 0) l->setOutline(Color4B(0, 0, 0, 255), 2);
        scene->addChild(l, 5);
    }
    ParticleSystem* p = ParticleSystem::create();
    p->setPosition(400, 60);
    p->setTotalParticles(300);
    p->setEmissionRate(150);
    p->setLife(2);
    p->setSpeed(120);
    p->setAngleVariance(40);
    p->setGravity(Vec2(0, -30));
    p->setTexture(tex);
    scene->addChild(p, 6);
    s.scroll = ScrollView::create();
    s.scroll->setSize(300, 300);
    s.scroll->setPosition(250, 90);
    s.scroll->setInnerSize(300, 1600);
    for (int r = 0; r < 40; ++r) {
        ColorLayer* row = ColorLayer::create(Color4B(240, 220, 180, 255), 290, 36);
        row->setPosition(5, float(r * 40));
        row->addChild(Label::create("Row " + std::to_string(r), "Prototype.ttf", 16));
        s.scroll->addChild(row);
    }
    scene->addChild(s.scroll, 7);
    rt.tick(1.0f / 60);
    return s;
}

void frame(Screen& s, int n) {
    for (std::size_t i = 0; i < s.sprites.size(); ++i) {
        Sprite* sp = s.sprites[i];
        sp->setPosition(float((int(i) * 37 + n) % 800), sp->position().y);
    }
    for (Sprite* sp : s.turning) sp->setRotation(sp->rotation() + 1);
    s.scroll->inner()->setPosition(0, -float(n % 1300));
    Runtime::instance().tick(1.0f / 60);
}

void BM_BusyScreen(benchmark::State& state) {
    const bool software = state.range(0) >= 1;
    const bool sdlBlits = state.range(0) == 2;
    const bool stress = state.range(1) == 1;
    Screen s = build(stress);
    if (software) {
        std::unique_ptr<SdlRenderer> r = SdlRenderer::createOffscreen(800, 480);
        if (r) r->setComposing(!sdlBlits);
        Runtime::instance().setRenderer(std::move(r));
    }
    int n = 0;
    frame(s, n++);  // uploads the textures and renders the texts once
    for (auto _ : state) frame(s, n++);
    state.SetLabel(std::string(software ? "software renderer 800x480" : "null renderer") +
                   (sdlBlits ? " (SDL's blits)" : "") + (stress ? ", stress" : ", screen"));
    Runtime::instance().setRenderer(nullptr);
    testing::resetAll();
}

BENCHMARK(BM_BusyScreen)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
