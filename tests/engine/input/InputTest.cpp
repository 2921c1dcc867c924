/*
 * Touches and keys are fed into the input dispatcher by hand, and the tests check which listeners
 * hear of them and in what order. RecordingLayer and FakeButton both write short strings such as
 * "popup began 0" into the fixture's one shared list, so the order between different listeners
 * shows as well as the calls themselves. SetUp starts a new scene; a test adds its listeners there
 * with a z order, where the higher one is asked first, then sends input and compares the whole
 * list. A test that runs several rounds has to clear the list in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/input/TouchListener.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

using Events = std::vector<std::string>;

// Joins the ids in the order given, with a comma only before the second and later ones: touches 4
// and 5 give "4,5", and an empty list gives an empty string.
std::string ids(const std::vector<Touch*>& touches) {
    std::string out;
    for (Touch* t : touches) out += (out.empty() ? "" : ",") + std::to_string(t->id());
    return out;
}

// A layer that writes down what reaches it.
struct RecordingLayer : Layer {
    Events* events = nullptr;
    // The answer of onTouchBegan. With false the layer still notes the began but hears no more of
    // that touch, which is offered to the listeners below.
    bool claims = true;
    // Runs in the middle of a dispatch, after the began is noted and before the answer is given,
    // so a test can add or remove listeners while the dispatcher is going through them.
    std::function<void()> onBegan;

    static RecordingLayer* make(const char* name, Events* events, TouchMode mode) {
        auto* layer = createObject<RecordingLayer>();
        layer->setName(name);
        layer->events = events;
        layer->setTouchInput(true);
        layer->setTouchMode(mode);
        return layer;
    }
    void note(const std::string& what) { events->push_back(name() + " " + what); }
    bool onTouchBegan(Touch* t, InputEvent*) override {
        note("began " + std::to_string(t->id()));
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch* t, InputEvent*) override { note("moved " + std::to_string(t->id())); }
    void onTouchEnded(Touch* t, InputEvent*) override { note("ended " + std::to_string(t->id())); }
    void onTouchCancelled(Touch* t, InputEvent*) override { note("cancelled " + std::to_string(t->id())); }
    // One entry for one call, however many touches it brings: "touches began 4,5" is a single call
    // with two touches, while two calls would leave two entries.
    void onTouchesBegan(const std::vector<Touch*>& t, InputEvent*) override {
        note("touches began " + ids(t));
    }
    void onTouchesMoved(const std::vector<Touch*>& t, InputEvent*) override {
        note("touches moved " + ids(t));
    }
    void onTouchesEnded(const std::vector<Touch*>& t, InputEvent*) override {
        note("touches ended " + ids(t));
    }
    void onTouchesCancelled(const std::vector<Touch*>& t, InputEvent*) override {
        note("touches cancelled " + ids(t));
    }
    void onKeyPressed(KeyCode k, InputEvent*) override {
        note("pressed " + std::to_string(static_cast<int>(k)));
    }
    void onKeyReleased(KeyCode k, InputEvent*) override {
        note("released " + std::to_string(static_cast<int>(k)));
    }
};

// Stands in for a widget: a node that joins the single-touch listeners and hit-tests its world
// rectangle, visible with its ancestors and enabled.
struct FakeButton : Node, TouchListener {
    Events* events = nullptr;
    bool enabled = true;
    // False lets a touch the button has claimed go on to the listeners below as well.
    bool consumes = true;

    // The rectangle is in the parent's space: its origin becomes the position, and hit() tests
    // against the size alone.
    static FakeButton* make(const char* name, Events* events, Rect rect) {
        auto* b = createObject<FakeButton>();
        b->setName(name);
        b->events = events;
        b->setPosition(rect.origin);
        b->setSize(rect.size);
        return b;
    }
    TouchListener* singleTouchListener() override { return this; }
    bool consumesTouches() const override { return consumes; }
    bool hit(Vec2 p) const {
        // Starts at the button itself, so one hidden node anywhere up to the root is enough to
        // refuse the hit.
        for (const Node* n = this; n; n = n->parent())
            if (!n->isVisible()) return false;
        // The point has been brought into the button's own space, hence a rectangle that starts at
        // zero rather than at the position.
        return enabled && Rect(Vec2(), size()).contains(toLocal(p));
    }
    bool touchBegan(Touch* t, InputEvent*) override {
        if (!hit(t->location())) return false;
        events->push_back(name() + " began");
        return true;
    }
    // Once claimed, a touch is reported without another hit test, so leaving the rectangle does
    // not end it. The entry carries no finger id.
    void touchMoved(Touch*, InputEvent*) override { events->push_back(name() + " moved"); }
    void touchEnded(Touch*, InputEvent*) override { events->push_back(name() + " ended"); }
    void touchCancelled(Touch*, InputEvent*) override { events->push_back(name() + " cancelled"); }
};

class InputTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        Runtime::instance().startScene(Scene::create());
        scene = Runtime::instance().runningScene();
    }
    Scene* scene = nullptr;
    Events events;
};

// --- The rows of the design's table ------------------------------------------------------------

TEST_F(InputTest, TapOnASceneButtonUnderAPopupReachesOnlyThePopup) {
    auto* lobby = RecordingLayer::make("lobby", &events, TouchMode::Single);
    scene->addChild(lobby);
    lobby->addChild(FakeButton::make("lobbyButton", &events, Rect(100, 100, 80, 40)));
    scene->addChild(RecordingLayer::make("popup", &events, TouchMode::Single), 100);
    // The point lies within the button's 100..180 by 100..140, so it is the popup at z 100 that
    // keeps the button silent, not a miss.
    tap(120, 110);
    EXPECT_EQ(events, (Events{"popup began 0", "popup ended 0"}));
}

TEST_F(InputTest, TapOnAPopupsOwnButtonReachesOnlyTheButton) {
    auto* popup = RecordingLayer::make("popup", &events, TouchMode::Single);
    scene->addChild(popup, 100);
    Node* base = Node::create();
    base->setPosition(200, 100);
    popup->addChild(base);
    base->addChild(FakeButton::make("Btn_ok", &events, Rect(50, 20, 100, 40)));
    // The positions add up to (200 + 50, 100 + 20) = (250, 120), so the tap is (50, 20) into a
    // button of 100 by 40.
    tap(300, 140);
    EXPECT_EQ(events, (Events{"Btn_ok began", "Btn_ok ended"}));
}

TEST_F(InputTest, ButtonsThatCannotBeHitLetTheTouchFallThrough) {
    struct Case {
        const char* what;
        bool visible, enabled, parentVisible;
    } cases[] = {
        {"hidden", false, true, true},
        {"disabled", true, false, true},
        {"under a hidden parent", true, true, false},
    };
    for (const Case& c : cases) {
        events.clear();
        scene->removeAllChildren(true);
        scene->addChild(RecordingLayer::make("layer", &events, TouchMode::Single));
        Node* parent = Node::create();
        parent->setVisible(c.parentVisible);
        scene->addChild(parent, 10);
        FakeButton* button = FakeButton::make("button", &events, Rect(0, 0, 100, 100));
        button->setVisible(c.visible);
        button->enabled = c.enabled;
        parent->addChild(button);
        tap(50, 50);
        EXPECT_EQ(events, (Events{"layer began 0", "layer ended 0"})) << c.what;
    }
}

// A popup layer that is hidden, or sits under a hidden node, must not swallow the touch of what is
// shown below it; in either touch mode.
TEST_F(InputTest, HiddenLayersTakeNoTouch) {
    struct Case {
        const char* what;
        TouchMode mode;
        bool visible, parentVisible;
        Events expected;
    } cases[] = {
        {"hidden single", TouchMode::Single, false, true, {"below began 0", "below ended 0"}},
        {"single under a hidden parent", TouchMode::Single, true, false, {"below began 0", "below ended 0"}},
        {"shown single", TouchMode::Single, true, true, {"top began 0", "top ended 0"}},
        {"hidden all", TouchMode::All, false, true, {"below began 0", "below ended 0"}},
        {"all under a hidden parent", TouchMode::All, true, false, {"below began 0", "below ended 0"}},
    };
    for (const Case& c : cases) {
        events.clear();
        scene->removeAllChildren(true);
        auto* below = RecordingLayer::make("below", &events, TouchMode::Single);
        // A consuming layer would keep the touch from all-touches layers anyway, and the two "all"
        // rows would pass even if a hidden layer were asked. Left unconsumed, the touch would
        // reach such a layer and add a "top touches" entry.
        below->setConsumesTouches(false);
        scene->addChild(below);
        Node* parent = Node::create();
        parent->setVisible(c.parentVisible);
        scene->addChild(parent, 10);
        auto* top = RecordingLayer::make("top", &events, c.mode);
        top->setVisible(c.visible);
        parent->addChild(top);
        tap(50, 50);
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(InputTest, PlaySceneGetsOnlyTheFingerThatNoButtonConsumed) {
    scene->addChild(RecordingLayer::make("play", &events, TouchMode::All));
    auto* popup = RecordingLayer::make("popup", &events, TouchMode::Single);
    popup->claims = false;  // a popup's layer that lets touches outside its buttons through
    scene->addChild(popup, 100);
    popup->addChild(FakeButton::make("item", &events, Rect(0, 0, 100, 100)));
    // Finger 1 hits the item and stops there. Finger 2 misses it, is refused by the popup and so
    // is left for the play layer, which gets a list holding only that finger. The all-touches
    // layer comes last, after both fingers have been offered to the single-touch listeners.
    input().touchesDown({{1, Vec2(50, 50)}, {2, Vec2(400, 300)}});
    EXPECT_EQ(events, (Events{"item began", "popup began 2", "play touches began 2"}));
    events.clear();
    input().touchesMove({{1, Vec2(55, 50)}, {2, Vec2(410, 300)}});
    input().touchesUp({{1, Vec2(55, 50)}, {2, Vec2(410, 300)}});
    EXPECT_EQ(events, (Events{"item moved", "play touches moved 2", "item ended", "play touches ended 2"}));
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(InputTest, BackKeyReachesThePopupFirstThenItsOpener) {
    auto* opener = RecordingLayer::make("opener", &events, TouchMode::Single);
    opener->setKeyInput(true);
    scene->addChild(opener);
    auto* popup = RecordingLayer::make("popup", &events, TouchMode::Single);
    popup->setKeyInput(true);
    scene->addChild(popup, 100);
    auto* network = RecordingLayer::make("network", &events, TouchMode::Single);
    scene->addChild(network, 200);  // ignores keys
    // One call sends the press and then the release. Each goes through both key layers from the
    // top down before the next begins, and hearing it does not consume it.
    key(KeyCode::Back);
    EXPECT_EQ(events,
              (Events{"popup pressed 6", "opener pressed 6", "popup released 6", "opener released 6"}));
}

TEST_F(InputTest, ListenerRemovedBetweenBeganAndEndedGetsNothingMore) {
    struct Case {
        const char* what;
        bool cleanup;
    } cases[] = {{"with cleanup", true}, {"without cleanup", false}};
    for (const Case& c : cases) {
        events.clear();
        auto* popup = RecordingLayer::make("popup", &events, TouchMode::Single);
        scene->addChild(popup);
        input().touchDown(3, 10, 10);
        popup->removeFromParent(c.cleanup);
        input().touchMove(3, 20, 20);
        input().touchUp(3, 20, 20);
        EXPECT_EQ(events, (Events{"popup began 3"})) << c.what;
        // The up still releases finger 3, although nobody is left to hear it.
        EXPECT_EQ(input().touchCount(), 0u);
    }
}

// --- The rules --------------------------------------------------------------------------------

TEST_F(InputTest, TouchesCarryStartPreviousAndCurrentLocation) {
    struct Tracker : Layer {
        // One row for each callback: start, previous and current location, in that order.
        std::vector<std::vector<Vec2>> seen;
        static Tracker* create() { return createObject<Tracker>(); }
        void note(Touch* t) { seen.push_back({t->startLocation(), t->previousLocation(), t->location()}); }
        bool onTouchBegan(Touch* t, InputEvent*) override {
            note(t);
            return true;
        }
        void onTouchMoved(Touch* t, InputEvent*) override { note(t); }
        void onTouchEnded(Touch* t, InputEvent*) override { note(t); }
    };
    Tracker* layer = Tracker::create();
    layer->setTouchInput(true);
    scene->addChild(layer);
    // At the began all three are the same point. From then on the start stays (10, 20) and the
    // previous location is where the last event left the finger, so the second move reports (15,
    // 25) before (40, 30).
    input().touchDown(0, 10, 20);
    input().touchMove(0, 15, 25);
    input().touchMove(0, 40, 30);
    input().touchUp(0, 41, 31);
    std::vector<std::vector<Vec2>> expected = {
        {Vec2(10, 20), Vec2(10, 20), Vec2(10, 20)},
        {Vec2(10, 20), Vec2(10, 20), Vec2(15, 25)},
        {Vec2(10, 20), Vec2(15, 25), Vec2(40, 30)},
        {Vec2(10, 20), Vec2(40, 30), Vec2(41, 31)},
    };
    EXPECT_EQ(layer->seen, expected);
}

TEST_F(InputTest, RefusedOrNonConsumingClaimsPassTheTouchOn) {
    auto* lower = RecordingLayer::make("lower", &events, TouchMode::Single);
    scene->addChild(lower);
    auto* title = RecordingLayer::make("title", &events, TouchMode::Single);
    title->claims = false;  // busy
    scene->addChild(title, 5);
    FakeButton* cell = FakeButton::make("cell", &events, Rect(0, 0, 800, 480));
    cell->consumes = false;  // a grid cell under its scroll view
    scene->addChild(cell, 10);
    // From the top: the cell claims without consuming, the title refuses, and the lower layer
    // claims. Both claimers therefore get the ended, in the order they were asked, and the title
    // gets none.
    tap(5, 5);
    EXPECT_EQ(events,
              (Events{"cell began", "title began 0", "lower began 0", "cell ended", "lower ended 0"}));
}

TEST_F(InputTest, AllTouchesLayersGetOneCallPerEvent) {
    auto* play = RecordingLayer::make("play", &events, TouchMode::All);
    scene->addChild(play);
    auto* hud = RecordingLayer::make("hud", &events, TouchMode::All);
    scene->addChild(hud, 1);
    input().touchesDown({{4, Vec2(1, 1)}, {5, Vec2(2, 2)}});
    input().touchDown(6, 3, 3);
    input().touchesCancel({{4, Vec2(1, 1)}, {5, Vec2(2, 2)}, {6, Vec2(3, 3)}});
    EXPECT_EQ(events, (Events{"hud touches began 4,5", "play touches began 4,5", "hud touches began 6",
                              "play touches began 6", "hud touches cancelled 4,5,6",
                              "play touches cancelled 4,5,6"}));
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(InputTest, ConsumedTouchNeverReachesThePlayScene) {
    scene->addChild(RecordingLayer::make("play", &events, TouchMode::All));
    scene->addChild(FakeButton::make("item", &events, Rect(0, 0, 100, 100)), 10);
    tap(50, 50);
    EXPECT_EQ(events, (Events{"item began", "item ended"}));
}

TEST_F(InputTest, ListenersAddedDuringADispatchCountFromTheNextEvent) {
    auto* lower = RecordingLayer::make("lower", &events, TouchMode::Single);
    lower->claims = false;
    scene->addChild(lower);
    // Adds a layer above this one while the began is being sent. The name check keeps it to one
    // layer if this callback runs again.
    lower->onBegan = [&] {
        if (!scene->childByName("late"))
            scene->addChild(RecordingLayer::make("late", &events, TouchMode::Single), 50);
    };
    // The new layer sits at z 50, above the one being asked, and still gets nothing from this
    // touch.
    input().touchDown(0, 1, 1);
    EXPECT_EQ(events, (Events{"lower began 0"}));
    input().touchUp(0, 1, 1);
    events.clear();
    tap(1, 1);
    EXPECT_EQ(events, (Events{"late began 0", "late ended 0"}));
}

TEST_F(InputTest, ListenerRemovedDuringTheBeganRoundIsSkipped) {
    auto* lower = RecordingLayer::make("lower", &events, TouchMode::Single);
    scene->addChild(lower);
    auto* upper = RecordingLayer::make("upper", &events, TouchMode::Single);
    upper->claims = false;
    // The layer below is removed before its turn. The upper one refuses the touch, so only the
    // removal can keep the lower one from hearing it; lower must not be used after this.
    upper->onBegan = [&] { lower->removeFromParent(true); };
    scene->addChild(upper, 1);
    tap(1, 1);
    EXPECT_EQ(events, (Events{"upper began 0"}));
}

TEST_F(InputTest, OnlyTheRunningSceneTakesPart) {
    auto* covered = RecordingLayer::make("covered", &events, TouchMode::Single);
    covered->setKeyInput(true);
    scene->addChild(covered);
    Runtime::instance().pushScene(Scene::create());
    tick();
    tap(1, 1);
    key(KeyCode::Back);
    EXPECT_TRUE(events.empty());
    Runtime::instance().popScene();
    tick();
    tap(1, 1);
    EXPECT_EQ(events, (Events{"covered began 0", "covered ended 0"}));
}

TEST_F(InputTest, SwitchingInputOffMidTouchStopsTheEvents) {
    auto* layer = RecordingLayer::make("layer", &events, TouchMode::Single);
    scene->addChild(layer);
    input().touchDown(0, 1, 1);
    // The touch claimed before is dropped in silence: no ended, and no cancelled to tell the
    // layer.
    layer->setTouchInput(false);
    input().touchUp(0, 1, 1);
    EXPECT_EQ(events, (Events{"layer began 0"}));
}

TEST_F(InputTest, KeysReachEveryKeyLayerAndARemovedOneGetsNothing) {
    auto* a = RecordingLayer::make("a", &events, TouchMode::Single);
    auto* b = RecordingLayer::make("b", &events, TouchMode::Single);
    a->setKeyInput(true);
    b->setKeyInput(true);
    scene->addChild(a);
    scene->addChild(b, 1);
    struct Closer : Layer {
        Node* victim = nullptr;
        static Closer* create() { return createObject<Closer>(); }
        void onKeyReleased(KeyCode, InputEvent*) override { victim->removeFromParent(true); }
    };
    Closer* closer = Closer::create();
    closer->victim = a;
    closer->setKeyInput(true);
    // At z 2 the closer hears the release first and removes a before its turn, while b at z 1 is
    // still reached. The pointer a must not be used afterwards.
    scene->addChild(closer, 2);
    input().keyUp(KeyCode::Digit1);
    EXPECT_EQ(events, (Events{"b released 77"}));
}

TEST_F(InputTest, BadTouchSequencesAreLoggedAndIgnored) {
    auto* layer = RecordingLayer::make("layer", &events, TouchMode::Single);
    scene->addChild(layer);
    input().touchMove(9, 1, 1);
    input().touchUp(9, 1, 1);
    input().touchDown(1, 1, 1);
    input().touchDown(1, 2, 2);
    EXPECT_EQ(events, (Events{"layer began 1"}));
    EXPECT_TRUE(logContains("not down"));
    EXPECT_TRUE(logContains("down already"));
    tap(3, 3);  // takes a free finger id
    EXPECT_EQ(events, (Events{"layer began 1", "layer began 0", "layer ended 0"}));
    // Finger 1 was never lifted; the tap used finger 0 and released it.
    EXPECT_EQ(input().touchCount(), 1u);
}

TEST_F(InputTest, TouchesWithoutASceneAreHarmless) {
    Runtime::instance().reset();
    tap(1, 1);
    key(KeyCode::Back);
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(InputTest, DesktopKeysMapToTheGamesCodes) {
    EXPECT_EQ(desktopKeyCode(27), KeyCode::Back);
    EXPECT_EQ(desktopKeyCode(8), KeyCode::Backspace);
    EXPECT_EQ(desktopKeyCode('1'), KeyCode::Digit1);
    // Keys without a code of their own still count as keys and give Other; zero, tested below,
    // gives no code at all.
    for (int other : {int('2'), int('a'), int(' '), 13, 1073741906 /* an arrow */})
        EXPECT_EQ(desktopKeyCode(other), KeyCode::Other) << other;
    EXPECT_EQ(desktopKeyCode(0), std::nullopt);
    // The numbers matter to the tests above, which compare them as text, as in "pressed 6" and
    // "released 77".
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::Backspace), 7);
    EXPECT_EQ(static_cast<int>(KeyCode::Digit1), 77);
}

}  // namespace
