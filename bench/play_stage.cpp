// Frames of the play modes on the software renderer offscreen at 800 x 480: update plus draw.
//
//   BM_BombStage/0    a Bomb stage: a background, 100 fish swimming under the ripple grid (a 3-D
//                     ripple of 5 s, 30 x 20, centre (400, 240), radius 800, 5 waves), 30 floating
//                     score texts from a pool, 5 particle bursts, 10 explosion timelines and about
//                     300 interface nodes; the ripple at amplitude 0 (flat)
//   BM_BombStage/5    the same at amplitude 5 (bending what it holds by a few pixels)
//   BM_Aquarium       the aquarium: its background under a grid of its own, rippling from two
//                     touches at once, and its fish under a second grid, rippling for ever
//   BM_HitFrame       the Bomb stage in a frame of 50 hits: 50 particle bursts loaded and started,
//                     50 sound starts (SDL_mixer on its dummy device), 50 score texts changed
//   BM_StageFirstFrame/1 the first frame of a Bomb stage: its screen built from nothing, prepared
//                     (as behind the start banner), its 100 fish added and the frame drawn;
//                     /0 the same unprepared
//
// Each reports the median and the 95th percentile of its frames ("median_ms", "p95_ms").
// Goals: 4.2 ms for the stage (flat or bending) and the aquarium, 6 ms for the frame of hits,
// 33 ms for a stage's first frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlayBench.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TreeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;

// A picture made here: the sea floor, stripes of blue and sand, opaque.
Texture* seaPicture(int w, int h) {
    auto px = std::make_shared<std::vector<std::uint8_t>>(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px->data() + (std::size_t(y) * w + x) * 4;
            const bool stripe = (x / 40 + y / 40) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(stripe ? 30 : 220);
            p[1] = static_cast<std::uint8_t>(stripe ? 90 + y % 60 : 200);
            p[2] = static_cast<std::uint8_t>(stripe ? 160 : 150);
            p[3] = 255;
        }
    return Texture::create("", w, h, px);
}

// A soft round dot: the particles' picture, and the explosions'.
Texture* dotPicture(int size) {
    auto px = std::make_shared<std::vector<std::uint8_t>>(std::size_t(size) * size * 4);
    const float c = static_cast<float>(size - 1) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = px->data() + (std::size_t(y) * size + x) * 4;
            float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            p[0] = 255, p[1] = 200, p[2] = 80;
            p[3] = static_cast<std::uint8_t>(255 * std::clamp(1 - d, 0.0f, 1.0f));
        }
    return Texture::create("", size, size, px);
}

// The particle file every hit loads, written to a folder of its own.
std::string particleFolder() {
    static const std::string folder = [] {
        std::string dir = std::filesystem::temp_directory_path().string() + "/marlowind-bench-" +
                          std::to_string(::getpid());
        std::filesystem::create_directories(dir + "/Particle/star");
        std::ofstream(dir + "/Particle/star/particle_texture.plist")
            << R"({"duration": 0.3, "life": 0.6, "lifeVariance": 0.2, "total": 30, "rate": 100,
                  "speed": 90, "speedVariance": 30, "angleVariance": 180, "startSize": 12,
                  "endSize": 4, "startColor": [255, 240, 120, 255], "endColor": [255, 120, 40, 0],
                  "texture": "../../Common/Number/num_white_16.png"})";
        return dir;
    }();
    return folder;
}

void resources() {
    testing::resetAll();
    // The mixer as on a desktop with sound, heard by nobody; the effects preloaded as the logo does.
    play_bench::OpenDummyMixer();
    Files::instance().addSearchDir(std::string(MARLOWIND_SOURCE_DIR) + "/res");
    Files::instance().addSearchDir(particleFolder());
    Fonts::instance().loadTable();
    SpriteFrames& frames = SpriteFrames::instance();
    for (int i = 0; i <= 16; ++i) {
        char sheet[64];
        std::snprintf(sheet, sizeof sheet, "GamePlay/FishBig/bigfish_data_%02dPlist.plist", i);
        frames.loadSheet(sheet);
    }
    frames.loadSheet("Lobby/LobbyBtnPlist.plist");
    frames.loadSheet("MainIcon/MainIconPlist.plist");
    frames.loadSheet("Item/ItemPlist.plist");
    frames.loadSheet("GamePlay/Cats/Cats2Plist.plist");
    for (const char* effect : {"snd/s38.wav", "snd/s39.wav"}) Audio::instance().loadSound(effect);
}

std::string fishFrame(int i) {
    static const int numbers[] = {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 66, 71};
    char name[64];
    std::snprintf(name, sizeof name, "GamePlay/FishBig/fish_big%02d.png", numbers[i % 15] + i / 15 % 4);
    return name;
}

// A fish swimming from side to side for ever, its picture mirrored on the way back.
void swim(Node* fish, float y, float seconds) {
    auto* there = MoveTo::create(seconds, Vec2(780, y));
    auto* back = MoveTo::create(seconds, Vec2(20, y));
    auto* left = CallWithNode::create([](Node* n) { static_cast<Sprite*>(n)->setFlipX(true); });
    auto* right = CallWithNode::create([](Node* n) { static_cast<Sprite*>(n)->setFlipX(false); });
    fish->run(RepeatForever::create(Sequence::create({right, there, left, back})));
}

struct Stage {
    Scene* scene = nullptr;
    GridSurface* grid = nullptr;
    std::vector<Label*> scores;
    std::vector<ParticleSystem*> bursts;
    int next = 0;
    int frame = 0;
};

// The interface over a play scene: buttons, bars with their labels, icons, counters.
void addInterface(Node* parent) {
    Node* bar = Node::create();
    parent->addChild(bar, 100);
    const char* buttons[] = {"Popup/btn_30.png", "Lobby/bar.png"};
    for (int i = 0; i < 24; ++i) {
        Button* b = Button::create(buttons[i % 2], buttons[i % 2], "", PictureSource::Frame);
        b->setPosition(40 + float(i % 12) * 66, i < 12 ? 455 : 25);
        bar->addChild(b);
    }
    for (int i = 0; i < 60; ++i) {
        ImageView* icon =
            ImageView::create("Item/item_" + std::to_string(1001 + i % 40) + ".png", PictureSource::Frame);
        icon->setScale(0.4f);
        icon->setPosition(20 + float(i % 30) * 26, i < 30 ? 420 : 60);
        bar->addChild(icon);
    }
    for (int i = 0; i < 40; ++i) {
        Label* l = Label::create(i % 2 ? "STAGE 1/3" : "Gold 12,340", "Prototype.ttf", 14);
        l->setPosition(60 + float(i % 10) * 76, 390 - float(i / 10) * 18);
        if (i % 5 == 0) l->setOutline(Color4B(0, 0, 0, 255), 2);
        bar->addChild(l);
    }
    for (int i = 0; i < 6; ++i) {
        DigitLabel* d =
            DigitLabel::create(std::to_string(10 - i), "Common/Number/num_white_24.png", Size(23, 24), '0');
        d->setPosition(700, 300 - float(i) * 30);
        bar->addChild(d);
    }
}

// A stage's explosion: a node of three pictures whose timeline plays over and over.
Node* explosion(Texture* dot) {
    testing::TreeBuilder b;
    for (int k = 0; k < 3; ++k) {
        NodeSpec& s = b.add("Image_" + std::to_string(k), NodeType::Sprite);
        s.trackTag = k + 1;
        b.key(k + 1, TrackProperty::Scale, 0, 0.3f, 0.3f).key(k + 1, TrackProperty::Scale, 30, 1.6f, 1.6f);
        b.key(k + 1, TrackProperty::Opacity, 0, 255).key(k + 1, TrackProperty::Opacity, 30, 0);
        b.key(k + 1, TrackProperty::Rotation, 0, 0).key(k + 1, TrackProperty::Rotation, 30, 90.0f * k);
    }
    Node* n = b.build();
    for (Node* c : n->children())
        if (auto* sp = dynamic_cast<Sprite*>(c)) {
            sp->setFrame(SpriteFrame::create("dot", dot, Rect(0, 0, 48, 48), false, Vec2(), Size(48, 48)));
        }
    Timeline* t = b.timeline();
    n->runTimeline(t);
    t->playFrom(0, true);
    return n;
}

Stage buildBomb(float amplitude, bool withFish = true) {
    Stage s;
    Runtime& rt = Runtime::instance();
    s.scene = Scene::create();
    rt.startScene(s.scene);
    Sprite* bg = Sprite::createFromTexture(seaPicture(800, 480));
    bg->setPosition(400, 240);
    s.scene->addChild(bg);
    s.grid = GridSurface::create(Rect(0, 0, 800, 480));
    s.scene->addChild(s.grid, 20);
    s.grid->run(RepeatForever::create(
        RippleEffect::create(5.0f, GridSize{30, 20}, Vec2(400, 240), 800, 5, amplitude)));
    if (withFish)
        for (int i = 0; i < 100; ++i) {
            Sprite* fish = Sprite::createFromFrame(fishFrame(i));
            fish->setScale(0.2f);
            const float y = i < 33   ? 200 + float(i * 3 % 100)
                            : i < 66 ? 120 + float(i * 7 % 80)
                                     : 50 + float(i * 11 % 70);
            fish->setPosition(float(i * 83 % 760) + 20, y);
            s.grid->addChild(fish, 25);
            swim(fish, y, 8 + float(i % 5));
        }
    Texture* dot = dotPicture(48);
    for (int i = 0; i < 10; ++i) {
        Node* e = explosion(dot);
        e->setPosition(80 + float(i) * 70, 150 + float(i % 3) * 60);
        s.scene->addChild(e, 50);
    }
    for (int i = 0; i < 5; ++i) {
        ParticleSystem* p = ParticleSystem::create();
        p->setTexture(dot);
        p->setTotalParticles(30);
        p->setEmissionRate(60);
        p->setLife(0.8f);
        p->setSpeed(80);
        p->setAngleVariance(180);
        p->setStartSize(14);
        p->setEndSize(4);
        p->setPosition(120 + float(i) * 140, 260);
        s.scene->addChild(p, 60);
        s.bursts.push_back(p);
    }
    Label* scoreTemplate = Label::create("+100 Score", "Prototype.ttf", 18);
    scoreTemplate->setOutline(Color4B(60, 30, 0, 255), 2);
    for (int i = 0; i < 30; ++i) {
        auto* l = static_cast<Label*>(scoreTemplate->clone());
        l->setVisible(false);
        s.scene->addChild(l, 22);
        s.scores.push_back(l);
    }
    addInterface(s.scene);
    return s;
}

// A fish's score floating up from where it died.
void floatScore(Stage& s, int value, Vec2 at) {
    Label* l = s.scores[std::size_t(s.next++ % 30)];
    l->stopActions();
    l->setVisible(true);
    l->setOpacity(255);
    l->setPosition(at);
    l->setText("+" + std::to_string(value) + (value % 7 == 0 ? " Gold" : " Score"));
    l->run(Spawn::create({MoveBy::create(1.0f, Vec2(0, 40)), FadeOut::create(1.0f)}));
}

// One frame of play: a score every other frame, a burst every second frame of twelve.
void playFrame(Stage& s) {
    static const int scores[] = {100, 200, 300, 500, 700, 1000, 1500, 300, 900, 2100};
    const int n = s.frame++;
    if (n % 2 == 0) floatScore(s, scores[n / 2 % 10], Vec2(100 + float(n * 37 % 600), 120 + float(n % 200)));
    if (n % 12 == 0) s.bursts[std::size_t(n / 12 % 5)]->restart();
    Runtime::instance().tick(kFrame);
}

// Fifty hits at once: a burst loaded from its file for each, a sound each, a score each.
void hitFrame(Stage& s) {
    const int n = s.frame++;
    for (int i = 0; i < 50; ++i) {
        const Vec2 at(60 + float((i * 53 + n) % 680), 60 + float(i * 29 % 260));
        if (ParticleSystem* p = ParticleSystem::load("Particle/star/particle_texture.plist")) {
            p->setPosition(at);
            p->setRemoveWhenDone(true);
            s.scene->addChild(p, 60);
        }
        Audio::instance().playSound(i % 3 ? "snd/s39.wav" : "snd/s38.wav", false, 1, 0, 1);
        floatScore(s, 100 * (1 + (i + n) % 15), at);
    }
    Runtime::instance().tick(kFrame);
}

void useSoftwareRenderer() {
    Runtime::instance().setRenderer(SdlRenderer::createOffscreen(800, 480));
}

void BM_BombStage(benchmark::State& state) {
    resources();
    useSoftwareRenderer();
    Stage s = buildBomb(static_cast<float>(state.range(0)));
    for (int i = 0; i < 120; ++i) playFrame(s);  // everything met once; the pools full
    play_bench::TimeFrames(state, [&] { playFrame(s); });
    state.SetLabel(state.range(0) == 0 ? "ripple flat" : "ripple bending");
    testing::resetAll();
}
BENCHMARK(BM_BombStage)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_HitFrame(benchmark::State& state) {
    resources();
    useSoftwareRenderer();
    Stage s = buildBomb(5);
    for (int i = 0; i < 120; ++i) playFrame(s);
    for (int i = 0; i < 3; ++i) hitFrame(s);
    std::vector<double> ms;
    for (auto _ : state) {
        // Frames of hits are rare: between two, the bursts of the last die out.
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) playFrame(s);
        state.ResumeTiming();
        auto t0 = Clock::now();
        hitFrame(s);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    play_bench::ReportFrames(state, ms);
    testing::resetAll();
}
BENCHMARK(BM_HitFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_Aquarium(benchmark::State& state) {
    resources();
    useSoftwareRenderer();
    Runtime& rt = Runtime::instance();
    Scene* scene = Scene::create();
    rt.startScene(scene);
    GridSurface* back = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(back);
    Sprite* bg = Sprite::createFromTexture(seaPicture(800, 480));
    bg->setPosition(400, 240);
    back->addChild(bg);
    // Two touches a second apart: their ripples overlap.
    for (int i = 0; i < 2; ++i)
        back->run(Repeat::create(
            RippleEffect::create(3.0f, GridSize{30, 20}, Vec2(250 + 300 * float(i), 200), 200, 5, 5), 1000));
    GridSurface* swimLayer = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(swimLayer, 5);
    swimLayer->run(
        RepeatForever::create(RippleEffect::create(5.0f, GridSize{30, 20}, Vec2(400, 240), 800, 5, 5)));
    for (int i = 0; i < 10; ++i) {
        Sprite* fish = Sprite::createFromFrame(fishFrame(i * 3));
        fish->setScale(0.5f);
        const float y = 60 + float(i) * 38;
        fish->setPosition(50 + float(i * 61 % 600), y);
        swimLayer->addChild(fish);
        swim(fish, y, 3 + float(i % 3));
    }
    ScrollView* list = ScrollView::create();
    list->setSize(170, 400);
    list->setPosition(620, 40);
    list->setInnerSize(170, 1040);
    for (int r = 0; r < 10; ++r) {
        ImageView* row = ImageView::create("Lobby/bar.png", PictureSource::Frame);
        row->setPosition(85, 1040 - 52 - 104 * float(r));
        row->addChild(Label::create("Fish " + std::to_string(r), "Prototype.ttf", 12));
        list->addChild(row);
    }
    list->snapToTop();
    scene->addChild(list, 10);
    addInterface(scene);
    for (int i = 0; i < 120; ++i) rt.tick(kFrame);
    play_bench::TimeFrames(state, [&] { rt.tick(kFrame); });
    testing::resetAll();
}
BENCHMARK(BM_Aquarium)->Unit(benchmark::kMillisecond);

void BM_StageFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        resources();
        useSoftwareRenderer();
        state.ResumeTiming();
        auto t0 = Clock::now();
        // The screen, prepared behind the start banner; then the fish come and play starts.
        Stage s = buildBomb(5, false);
        if (state.range(0)) Runtime::instance().renderer().prepare(*s.scene);
        auto t1 = Clock::now();
        for (int i = 0; i < 100; ++i) {
            Sprite* fish = Sprite::createFromFrame(fishFrame(i));
            fish->setScale(0.2f);
            fish->setFlipX(i % 2 == 1);
            fish->setPosition(float(i * 83 % 760) + 20, 50 + float(i * 7 % 250));
            s.grid->addChild(fish, 25);
            swim(fish, fish->position().y, 8);
        }
        playFrame(s);
        auto t2 = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.counters["build_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        state.PauseTiming();
        testing::resetAll();
        state.ResumeTiming();
    }
    play_bench::ReportFrames(state, ms);
    state.SetLabel(state.range(0) ? "prepared" : "not prepared");
}
BENCHMARK(BM_StageFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
