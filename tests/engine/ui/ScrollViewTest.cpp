#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class ScrollViewTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        Runtime::instance().startScene(Scene::create());
        scene = Runtime::instance().runningScene();
    }

    // A view with its bottom left corner at (x, y).
    ScrollView* view(Size size, Size inner, ScrollDirection d = ScrollDirection::Vertical, float x = 25,
                     float y = 100) {
        ScrollView* v = ScrollView::create();
        v->setAnchor(Vec2());
        v->setPosition(x, y);
        v->setSize(size);
        v->setInnerSize(inner);
        v->setDirection(d);
        scene->addChild(v);
        return v;
    }

    Scene* scene = nullptr;
};

TEST_F(ScrollViewTest, InnerSizeIsRaisedToTheViewPerAxis) {
    struct Case {
        Size view, inner, raised;
        float topY;  // inner y after snapToTop()
    } cases[] = {
        {Size(750, 240), Size(750, 96), Size(750, 240), 0},
        {Size(170, 480), Size(170, 104), Size(170, 480), 0},
        {Size(750, 240), Size(750, 480), Size(750, 480), -240},
        {Size(400, 200), Size(100, 900), Size(400, 900), -700},
    };
    for (const Case& c : cases) {
        ScrollView* v = view(c.view, c.inner);
        EXPECT_EQ(v->innerSize(), c.raised);
        EXPECT_EQ(v->inner()->size(), c.raised);
        EXPECT_EQ(v->requestedInnerSize(), c.inner);
        v->snapToTop();
        EXPECT_EQ(v->inner()->position().y, c.topY) << c.inner.height;
        v->snapToBottom();
        EXPECT_EQ(v->inner()->position().y, 0);
    }
}

TEST_F(ScrollViewTest, RowsPlacedFromTheTopOfARaisedInnerNodeStayThere) {
    // A one-row list in a 480-high view: the row at y 428 shows at the top.
    ScrollView* v = view(Size(170, 480), Size(170, 104), ScrollDirection::Vertical, 0, 0);
    Node* row = Node::create();
    row->setPosition(85, 428);
    v->addChild(row);
    v->snapToTop();
    EXPECT_EQ(row->toWorld(Vec2()), Vec2(85, 428));
}

TEST_F(ScrollViewTest, HorizontalJumps) {
    ScrollView* v = view(Size(400, 200), Size(1000, 200), ScrollDirection::Horizontal);
    struct Case {
        float percent, x;
    } cases[] = {{0, 0}, {50, -300}, {100, -600}, {150, -600}, {-10, 0}};
    for (const Case& c : cases) {
        v->snapToHorizontal(c.percent);
        EXPECT_EQ(v->inner()->position().x, c.x) << c.percent;
    }
    v->snapToLeft();
    EXPECT_EQ(v->inner()->position().x, 0);
}

TEST_F(ScrollViewTest, ContentGoesIntoTheInnerNode) {
    ScrollView* v = view(Size(200, 200), Size(200, 600));
    Node* container = Layer::create();
    container->setName("container");
    Node* asNode = v;
    asNode->addChild(container, 3, 77);  // through a plain Node pointer too
    EXPECT_EQ(container->parent(), v->inner());
    EXPECT_EQ(container->zOrder(), 3);
    EXPECT_EQ(asNode->childByName("container"), container);
    EXPECT_EQ(asNode->childByTag(77), container);
    EXPECT_EQ(v->childCount(), 1u);  // the inner node only
    asNode->removeChildByTag(77, true);
    EXPECT_EQ(v->inner()->childCount(), 0u);
    v->addChild(Node::create());
    v->addChild(Node::create());
    v->removeAllChildren(true);
    EXPECT_EQ(v->inner()->childCount(), 0u);
    EXPECT_EQ(v->inner()->parent(), v);
    v->setScrollBarVisible(false);
    EXPECT_FALSE(v->isScrollBarVisible());
}

TEST_F(ScrollViewTest, DragMovesTheInnerNodeByTheFingerClamped) {
    ScrollView* v = view(Size(200, 200), Size(200, 600));  // y from -400 (top shown) to 0
    v->snapToTop();
    input().touchDown(1, 100, 200);
    input().touchMove(1, 100, 230);
    EXPECT_EQ(v->inner()->position().y, -370);
    input().touchMove(1, 120, 250);  // sideways does nothing in a vertical view
    EXPECT_EQ(v->inner()->position(), Vec2(0, -350));
    input().touchMove(1, 120, 900);  // past the end: clamped
    EXPECT_EQ(v->inner()->position().y, 0);
    input().touchMove(1, 120, 800);
    EXPECT_EQ(v->inner()->position().y, -100);
    input().touchUp(1, 120, 800);
    advance(1.0);
    EXPECT_EQ(v->inner()->position().y, -100);  // all in one moment: no speed, no fling
    EXPECT_FALSE(v->isMoving());

    // Below the other end.
    input().touchDown(1, 100, 200);
    input().touchMove(1, 100, -500);
    EXPECT_EQ(v->inner()->position().y, -400);
    input().touchUp(1, 100, -500);
}

// A rank board of 100 rows of 53: a finger drags it, a frame at a time, and lifts.
class FlingTest : public ScrollViewTest {
protected:
    ScrollView* board() {
        ScrollView* v = view(Size(300, 400), Size(300, 5300), ScrollDirection::Vertical, 0, 0);
        v->snapToTop();  // y -4900
        return v;
    }
    // Down at y, then `frames` moves of `step` a frame, then up where it got to.
    void drag(float y, float step, int frames) {
        input().touchDown(1, 150, y);
        for (int i = 0; i < frames; ++i) {
            tick();
            y += step;
            input().touchMove(1, 150, y);
        }
        input().touchUp(1, 150, y);
    }
    float y(ScrollView* v) { return v->inner()->position().y; }
};

TEST_F(FlingTest, AFlingGoesOnAndSlowsToRest) {
    struct Case {
        float step;    // pixels a frame: 60 times that a second
        float travel;  // how far it goes on after the lift, about speed / 4
    } cases[] = {{10, 150}, {20, 300}, {-15, -225}};
    for (const Case& c : cases) {
        ScrollView* v = board();
        v->inner()->setPosition(0, -2500);
        drag(100, c.step, 10);
        const float lifted = y(v);
        EXPECT_FLOAT_EQ(lifted, -2500 + 10 * c.step);
        EXPECT_TRUE(v->isMoving());
        EXPECT_NEAR(v->velocity().y, 60 * c.step, 1);
        advance(3);
        EXPECT_FALSE(v->isMoving()) << c.step;
        EXPECT_NEAR(y(v) - lifted, c.travel, std::abs(c.travel) * 0.05f) << c.step;
        scene->removeAllChildren(true);
    }
}

TEST_F(FlingTest, FlungAgainstAnEndItBouncesAndRestsThere) {
    ScrollView* v = board();
    v->inner()->setPosition(0, -100);  // near the bottom end (0)
    drag(100, 20, 5);                  // 1200 a second, up: towards the end
    float most = y(v);
    for (int i = 0; i < 60; ++i) {
        tick();
        most = std::max(most, y(v));
    }
    EXPECT_GT(most, 0);   // past the end
    EXPECT_LE(most, 50);  // by at most an eighth of the view
    EXPECT_EQ(y(v), 0);   // and back, at rest exactly there
    EXPECT_FALSE(v->isMoving());

    // The top end, the other way; without the bounce it stops dead there.
    v->setBounce(false);
    v->inner()->setPosition(0, -4800);
    drag(100, -20, 5);
    float least = y(v);
    for (int i = 0; i < 60; ++i) {
        tick();
        least = std::min(least, y(v));
    }
    EXPECT_EQ(least, -4900);
    EXPECT_EQ(y(v), -4900);
}

TEST_F(FlingTest, AFingerCatchesItAndJumpsStopIt) {
    ScrollView* v = board();
    v->inner()->setPosition(0, -2500);
    drag(100, 20, 10);
    advance(0.2);
    ASSERT_TRUE(v->isMoving());
    input().touchDown(1, 150, 300);  // caught
    EXPECT_FALSE(v->isMoving());
    const float caught = y(v);
    advance(0.5);
    EXPECT_EQ(y(v), caught);
    input().touchUp(1, 150, 300);  // lifted without moving: no fling
    advance(0.5);
    EXPECT_EQ(y(v), caught);

    drag(100, 20, 10);
    ASSERT_TRUE(v->isMoving());
    v->snapToTop();
    advance(0.5);
    EXPECT_EQ(y(v), -4900);

    v->setInertia(false);
    drag(100, 20, 10);
    EXPECT_FALSE(v->isMoving());
}

TEST_F(FlingTest, AFingerHeldStillBeforeItLiftsFlingsNothing) {
    ScrollView* v = board();
    v->inner()->setPosition(0, -2500);
    input().touchDown(1, 150, 100);
    for (int i = 0; i < 5; ++i) {
        tick();
        input().touchMove(1, 150, 100 + 20 * float(i + 1));
    }
    advance(0.3);  // held
    input().touchUp(1, 150, 200);
    EXPECT_FALSE(v->isMoving());
}

TEST_F(FlingTest, FlungFromARowOfButtonsToo) {
    // The rows are buttons that let the touch through to the view: a drag that starts on one
    // flings the board when it lifts over it.
    ScrollView* v = board();
    v->inner()->setPosition(0, -2500);
    Button* row = Button::create("a.png", "a.png", "", PictureSource::Frame);
    row->setSize(300, 5300);
    row->setPosition(150, 2650);
    row->setConsumesTouches(false);
    v->addChild(row);
    drag(100, 10, 10);
    EXPECT_TRUE(v->isMoving());
}

TEST_F(ScrollViewTest, DirectionsLimitTheDrag) {
    struct Case {
        ScrollDirection d;
        Vec2 after;
    } cases[] = {
        {ScrollDirection::None, Vec2(-100, -100)},
        {ScrollDirection::Vertical, Vec2(-100, -70)},
        {ScrollDirection::Horizontal, Vec2(-90, -100)},
        {ScrollDirection::Both, Vec2(-90, -70)},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren(true);
        ScrollView* v = view(Size(200, 200), Size(400, 400), c.d);
        v->inner()->setPosition(-100, -100);
        input().touchDown(1, 100, 200);
        input().touchMove(1, 110, 230);
        input().touchUp(1, 110, 230);
        EXPECT_EQ(v->inner()->position(), c.after) << static_cast<int>(c.d);
    }
}

// The grid cell: it lets the touch through to the view, and on each move reads its own world y,
// which must already show the finger's movement.
TEST_F(ScrollViewTest, DragComesBeforeTheCellsMovedAndCountsOnce) {
    ScrollView* v = view(Size(750, 240), Size(750, 480), ScrollDirection::Vertical, 25, 100);
    v->snapToTop();
    Node* container = Layer::create();
    container->setSize(750, 480);
    v->addChild(container);
    Button* cell = Button::create("a.png", "a.png", "", PictureSource::Frame);
    cell->setSize(140, 90);
    cell->setPosition(85, 432);  // first row: world y 432 - 240 + 100 = 292
    cell->setConsumesTouches(false);
    container->addChild(cell);

    std::vector<std::string> seen;
    cell->onTouch([&](RefCounted* sender, TouchStage stage) {
        auto* c = static_cast<Node*>(static_cast<Button*>(sender));
        int worldY = static_cast<int>(c->parent()->toWorld(c->position()).y);
        seen.push_back(std::to_string(static_cast<int>(stage)) + "@" + std::to_string(worldY));
    });

    input().touchDown(1, 110, 290);
    input().touchMove(1, 110, 301);
    EXPECT_EQ(v->inner()->position().y, -229);  // 11 px, not 22: the view itself had the move too
    input().touchUp(1, 110, 301);
    EXPECT_EQ(seen, (std::vector<std::string>{"0@292", "1@303", "2@303"}));
}

TEST_F(ScrollViewTest, AViewNeverCancelsAPressInsideIt) {
    ScrollView* v = view(Size(300, 300), Size(300, 900), ScrollDirection::Vertical, 0, 0);
    v->snapToTop();
    Button* row = Button::create("a.png", "a.png", "", PictureSource::Frame);
    row->setSize(300, 300);
    row->setPosition(150, 750);  // fills the view at the top
    v->addChild(row);
    std::vector<int> stages;
    row->onTouch([&](RefCounted*, TouchStage s) { stages.push_back(static_cast<int>(s)); });

    input().touchDown(1, 150, 100);
    for (int y = 110; y <= 150; y += 10) input().touchMove(1, 150, static_cast<float>(y));
    EXPECT_EQ(v->inner()->position().y, -550);  // the content followed the finger
    EXPECT_TRUE(row->isHighlighted());          // and the row moved with it, still under the finger
    input().touchUp(1, 150, 150);
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 1, 1, 1, 1, 2}));
}

TEST_F(ScrollViewTest, ContentOutsideTheViewCannotBeTouched) {
    ScrollView* v = view(Size(200, 100), Size(200, 400), ScrollDirection::Vertical, 0, 0);
    v->snapToTop();  // content y 300..400 in sight
    Button* below = Button::create("a.png", "", "", PictureSource::Frame);
    below->setSize(200, 50);
    below->setPosition(100, 275);  // content y 250..300: world -50..0, just under the view
    v->addChild(below);
    int hits = 0;
    below->onTouch([&](RefCounted*, TouchStage) { ++hits; });
    EXPECT_TRUE(below->containsPoint(Vec2(100, -25)));
    EXPECT_FALSE(below->hitTest(Vec2(100, -25)));
    tap(100, -25);
    EXPECT_EQ(hits, 0);
    v->inner()->setPosition(0, -200);  // now world 50..100, inside the view
    tap(100, 75);
    EXPECT_EQ(hits, 2);  // began and ended
}

}  // namespace
