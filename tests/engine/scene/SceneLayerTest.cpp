/*
 * Tests the size, placement, colour, input flags and cleanup of scenes and layers, and the
 * positions a touch keeps. Scenes, and layers created without a size, take the 800x480 design
 * size. Most cases work on objects that are not on the stage; only the one with timers starts a
 * scene, because a timer needs a running node.
 */
#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color4B;
using engine::ColorLayer;
using engine::Layer;
using engine::Rect;
using engine::Vec2;

using SceneLayerTest = engine::testing::Harness;

TEST_F(SceneLayerTest, SceneIsTheDesignSpace) {
    engine::Scene* s = engine::Scene::create();
    EXPECT_EQ(s->size(), engine::Size(800, 480));
    EXPECT_EQ(s->bounds(), Rect(0, 0, 800, 480));
}

TEST_F(SceneLayerTest, LayersIgnoreTheAnchor) {
    Layer* layer = Layer::create();
    ColorLayer* colour = ColorLayer::create(Color4B(0, 0, 0, 180), 200, 100);
    // The casts give both pointers one type, which the braced list needs.
    for (engine::Node* n : {static_cast<engine::Node*>(layer), static_cast<engine::Node*>(colour)}) {
        n->setAnchor(Vec2(0.5f, 0.5f));
        n->setPosition(10, 20);
        // If the anchor counted, the 200x100 colour layer would begin at (10 - 100, 20 - 50) =
        // (-90, -30) instead of at its position.
        EXPECT_EQ(n->bounds().origin, Vec2(10, 20)) << n->typeName();
        EXPECT_EQ(n->toWorld(Vec2()), Vec2(10, 20)) << n->typeName();
    }
    EXPECT_EQ(layer->size(), engine::Size(800, 480));
}

TEST_F(SceneLayerTest, InitColorSetsColourOpacityAndSize) {
    struct Case {
        Color4B colour;
        // True picks the initColor overload without a size; w and h then hold the design size the
        // layer must take by itself.
        bool window;
        float w, h;
    } cases[] = {
        {Color4B(0, 0, 0, 0), true, 800, 480},
        {Color4B(0, 0, 0, 180), true, 800, 480},
        {Color4B(0, 0, 255, 255), true, 800, 480},
        {Color4B(10, 20, 30, 180), false, 300, 120},
    };
    for (const Case& c : cases) {
        ColorLayer* layer = ColorLayer::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->fill(), Color4B(0, 0, 0, 0));  // transparent black at first
        EXPECT_TRUE(c.window ? layer->initColor(c.colour) : layer->initColor(c.colour, c.w, c.h));
        // The colour is split in two: for (10, 20, 30, 180), color() gives (10, 20, 30) and
        // opacity() gives 180.
        EXPECT_EQ(layer->color(), c.colour.rgb());
        EXPECT_EQ(layer->opacity(), c.colour.a);
        EXPECT_EQ(layer->size(), engine::Size(c.w, c.h));
    }
}

TEST_F(SceneLayerTest, InitColorAgainKeepsChildrenInputAndTimers) {
    engine::Runtime::instance().startScene(engine::Scene::create());
    ColorLayer* layer = ColorLayer::create(Color4B(0, 0, 0, 0));
    engine::Runtime::instance().runningScene()->addChild(layer);
    layer->addChild(engine::Node::create());
    layer->setTouchInput(true);
    layer->setKeyInput(true);
    int calls = 0, posts = 0;
    layer->schedule(
        "t", [&](float) { ++calls; }, 0);
    engine::Notifications::instance().observe(
        layer, [&](engine::Object*) { ++posts; }, "PopupNoti");

    // Called on a layer already in use, so it may change the fill but must leave the child, the
    // input flags, the timer and the observer alone.
    EXPECT_TRUE(layer->initColor(Color4B(0, 0, 0, 180)));
    EXPECT_EQ(layer->opacity(), 180);
    EXPECT_EQ(layer->childCount(), 1u);
    EXPECT_TRUE(layer->touchInput());
    EXPECT_TRUE(layer->keyInput());
    // The interval is 0, so one tick makes one call; two would mean the timer had been added
    // twice.
    tick();
    engine::Notifications::instance().post("PopupNoti");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(posts, 1);
}

TEST_F(SceneLayerTest, InputFlagsAndCleanup) {
    Layer* layer = Layer::create();
    EXPECT_FALSE(layer->touchInput());
    EXPECT_FALSE(layer->keyInput());
    EXPECT_TRUE(layer->consumesTouches());
    EXPECT_EQ(layer->touchMode(), engine::TouchMode::Single);
    layer->setTouchInput(true);
    layer->setTouchMode(engine::TouchMode::All);
    layer->setConsumesTouches(false);
    layer->setKeyInput(true);
    layer->setTiltInput(true);
    EXPECT_EQ(layer->touchMode(), engine::TouchMode::All);
    EXPECT_FALSE(layer->consumesTouches());
    engine::Touch touch(1, Vec2(5, 5));
    engine::InputEvent event(engine::InputEvent::Kind::Touch);
    EXPECT_FALSE(layer->onTouchBegan(&touch, &event));  // claims nothing unless overridden

    // Cleanup must switch off the touch and key input turned on above.
    layer->cleanup();
    EXPECT_FALSE(layer->touchInput());
    EXPECT_FALSE(layer->keyInput());
}

TEST_F(SceneLayerTest, TouchKeepsStartPreviousAndCurrent) {
    engine::Touch t(3, Vec2(1, 2));
    // Each move turns the current point into the previous one and leaves the start alone. Two
    // moves are needed to tell them apart, since after one the previous point still equals the
    // start.
    t.moveTo(Vec2(5, 6));
    t.moveTo(Vec2(7, 8));
    EXPECT_EQ(t.id(), 3);
    EXPECT_EQ(t.startLocation(), Vec2(1, 2));
    EXPECT_EQ(t.previousLocation(), Vec2(5, 6));
    EXPECT_EQ(t.location(), Vec2(7, 8));
}

}  // namespace
