/*
 * Checks what widgets do with touches: which one is hit, which events its listeners get and in
 * what order, and how a button looks through a press. Tests put widgets in a running scene, send
 * fingers through input() and compare the recorded events with an exact list, so a missing, extra
 * or misplaced event fails. A tap runs within one moment; a test that looks at the press zoom
 * calls tick() between the touch and the check. Layers that claim touches show what falls through
 * a widget, and the last tests cover the check box and the text field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/actions/CompositeActions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Panel.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

using Events = std::vector<std::string>;

const char* stageName(TouchStage s) {
    switch (s) {
        case TouchStage::Began:
            return "began";
        case TouchStage::Moved:
            return "moved";
        case TouchStage::Ended:
            return "ended";
        case TouchStage::Canceled:
            return "canceled";
    }
    // Reached just by a value outside the four stages; without it the function would end with no
    // return value for such a value.
    return "?";
}

// Writes "<tag> <stage>" for every event, the sender identified by its tag as the game does.
TouchCallback recordInto(Events& events) {
    // The list is held by reference, so it must outlive each widget the callback is given to,
    // clones included.
    return [&events](RefCounted* sender, TouchStage stage) {
        // The cast is checked, so a sender that is no Widget is written as -99 instead of being
        // misread.
        auto* w = dynamic_cast<Widget*>(sender);
        events.push_back(std::to_string(w ? w->tag() : -99) + " " + stageName(stage));
    };
}

// What the game's wiring does to every button it hooks up: a sprite-frame normal picture becomes
// the pressed one too, the press zooms by 0.1 and the scale of the moment is the rest scale.
void wireLikeTheGame(Button* b) {
    // A button without a normal picture, or with one from another source, is left as it was: no
    // zoom and no new rest scale.
    if (b->normalPicture().empty() || b->normalPicture().source != PictureSource::Frame) return;
    b->setPressedPicture(b->normalPicture().name, PictureSource::Frame);
    b->setZoomOnPress(true);
    b->setPressZoom(0.1f);
    // Takes the scale at the time of the call, so a test that wants a rest scale of 0.8 has to
    // call setScale(0.8f) before the wiring.
    b->setRestScale(b->scale());
}

// A layer that claims every touch that reaches it (in single mode) and says so.
struct CatchAllLayer : Layer {
    Events* events = nullptr;
    static CatchAllLayer* make(Events* events) {
        auto* l = createObject<CatchAllLayer>();
        l->events = events;
        // The layer asks for touch input itself; a test just has to add it to the scene.
        l->setTouchInput(true);
        return l;
    }
    bool onTouchBegan(Touch*, InputEvent*) override {
        events->push_back("layer began");
        // Returning true claims the finger, and that is why the layer gets the matching "layer
        // ended" at the lift.
        return true;
    }
    void onTouchEnded(Touch*, InputEvent*) override { events->push_back("layer ended"); }
};

class WidgetTouch : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        Runtime::instance().startScene(Scene::create());
        scene = Runtime::instance().runningScene();
    }

    // A 100x50 button centred on (x, y) with a sprite-frame picture, listening into `events`.
    Button* button(int tag, float x = 400, float y = 240, Node* parent = nullptr) {
        // The pressed and disabled names are empty, so the button has no pressed picture until
        // wireLikeTheGame() gives it one.
        Button* b = Button::create("Common/btn.png", "", "", PictureSource::Frame);
        b->setTag(tag);
        b->setSize(100, 50);
        b->setPosition(x, y);
        // onTouch() replaces the listener set before. A test that sets its own must call the
        // recorder from it, or nothing is written to `events`.
        b->onTouch(recordInto(events));
        (parent ? parent : scene)->addChild(b);
        return b;
    }

    Scene* scene = nullptr;
    Events events;
};

// --- The button's press look ----------------------------------------------------------------

TEST_F(WidgetTouch, WiredButtonGrowsByTheZoomAndSnapsBackToItsRestScaleWhite) {
    // The zoom adds 0.1 to the scale over 0.05 seconds at an even pace: from 0.8 to 0.85 after one
    // tick of 0.025 and to 0.9 after two. The way back takes no time, so the scale is checked
    // right after the lift, with no tick.
    Button* b = button(1);
    b->setScale(0.8f);
    wireLikeTheGame(b);

    input().touchDown(1, 400, 240);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FALSE(b->normalPictureNode()->isVisible());
    EXPECT_TRUE(b->pressedPictureNode()->isVisible());
    tick(0.025f);
    EXPECT_NEAR(b->scale(), 0.85f, 1e-5);
    tick(0.025f);
    EXPECT_NEAR(b->scaleX(), 0.9f, 1e-5);
    EXPECT_NEAR(b->scaleY(), 0.9f, 1e-5);
    // The pictures themselves stay at 1: the whole button grows.
    EXPECT_EQ(b->pressedPictureNode()->scale(), 1.0f);

    input().touchUp(1, 400, 240);
    EXPECT_EQ(b->scale(), 0.8f);
    EXPECT_EQ(b->color(), Rgb::white());
    EXPECT_TRUE(b->normalPictureNode()->isVisible());
    EXPECT_FALSE(b->pressedPictureNode()->isVisible());
    EXPECT_EQ(events, (Events{"1 began", "1 ended"}));
}

TEST_F(WidgetTouch, CloneOfAWiredButtonReturnsToScaleOne) {
    Button* templ = button(1);
    templ->setScale(0.8f);
    wireLikeTheGame(templ);
    templ->setVisible(false);
    // The clone keeps the scale of 0.8 but not the rest scale, which is 1 again. A press therefore
    // grows from 0.8 to 0.9, while the release goes to 1, not back to 0.8.
    auto* cell = static_cast<Button*>(templ->clone());
    ASSERT_NE(cell, nullptr);
    cell->setVisible(true);
    scene->addChild(cell);
    EXPECT_EQ(cell->scale(), 0.8f);
    EXPECT_EQ(cell->restScale(), 1.0f);

    input().touchDown(1, 400, 240);
    tick(0.05f);
    EXPECT_NEAR(cell->scale(), 0.9f, 1e-5);
    input().touchUp(1, 400, 240);
    EXPECT_EQ(cell->scale(), 1.0f);
}

// Enabling must remove the grey at once, and the press after it must not bring the grey back.
TEST_F(WidgetTouch, ReleaseAfterBeingDisabledAndEnabledAgainShowsWhite) {
    Button* b = button(1);
    wireLikeTheGame(b);
    b->setEnabled(false);
    EXPECT_EQ(b->color(), Rgb::disabledGrey());
    tap(400, 240);
    EXPECT_TRUE(events.empty());  // a disabled button is not hit

    b->setEnabled(true);
    EXPECT_EQ(b->color(), Rgb::white());
    input().touchDown(1, 400, 240);
    tick(0.05f);
    input().touchUp(1, 400, 240);
    EXPECT_EQ(b->color(), Rgb::white());
    EXPECT_EQ(events, (Events{"1 began", "1 ended"}));
}

TEST_F(WidgetTouch, LooksShowThePicturesTheButtonHas) {
    struct Case {
        const char* what;
        const char* pressed;
        const char* disabled;
        bool zoom;
        // Expected after each look: normal / pressed / disabled picture shown, picture scale.
        bool pressedLookNormalShown;
        // Without a pressed picture the normal one stays in sight and grows itself, to 1.1,
        // whether or not the zoom flag is set. With a pressed picture the normal one is hidden and
        // stays at 1.
        float pressedLookNormalScale;
        bool disabledLookNormalShown;
        Rgb disabledColour;
    } cases[] = {
        {"pressed picture, zoom", "b.png", "", true, false, 1.0f, true, Rgb::disabledGrey()},
        {"no pressed picture", "", "", false, true, 1.1f, true, Rgb::disabledGrey()},
        {"no pressed picture, zoom flag", "", "", true, true, 1.1f, true, Rgb::disabledGrey()},
        {"disabled picture", "b.png", "d.png", true, false, 1.0f, false, Rgb::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = Button::create("a.png", c.pressed, c.disabled, PictureSource::Frame);
        b->setZoomOnPress(c.zoom);
        scene->addChild(b);

        b->setHighlighted(true);
        EXPECT_EQ(b->normalPictureNode()->isVisible(), c.pressedLookNormalShown);
        EXPECT_FLOAT_EQ(b->normalPictureNode()->scale(), c.pressedLookNormalScale);
        // Rows with an empty pressed name may have no such node, so this check and the ones like
        // it below are guarded.
        if (b->pressedPictureNode()) {
            EXPECT_TRUE(b->pressedPictureNode()->isVisible());
        }

        // Back to the normal look before disabling, so that each look is checked from the same
        // start.
        b->setHighlighted(false);
        EXPECT_TRUE(b->normalPictureNode()->isVisible());
        EXPECT_EQ(b->normalPictureNode()->scale(), 1.0f);
        if (b->pressedPictureNode()) {
            EXPECT_FALSE(b->pressedPictureNode()->isVisible());
        }

        b->setEnabled(false);
        EXPECT_EQ(b->normalPictureNode()->isVisible(), c.disabledLookNormalShown);
        EXPECT_EQ(b->color(), c.disabledColour);
        if (b->pressedPictureNode()) {
            EXPECT_FALSE(b->pressedPictureNode()->isVisible());
        }
        if (b->disabledPictureNode()) {
            EXPECT_TRUE(b->disabledPictureNode()->isVisible());
        }
        EXPECT_EQ(b->normalPictureNode()->scale(), 1.0f);
    }
}

TEST_F(WidgetTouch, DisabledLookWithoutANormalPictureIsNotTinted) {
    Button* b = Button::create();
    b->setEnabled(false);
    EXPECT_EQ(b->color(), Rgb::white());
    // The disabled look alone leaves the button touchable.
    Button* c = button(2);
    // setDisabledLook() changes the look alone, whereas setEnabled(false) also takes the button
    // out of the hit test.
    c->setDisabledLook(true);
    EXPECT_EQ(c->color(), Rgb::disabledGrey());
    tap(400, 240);
    EXPECT_EQ(events, (Events{"2 began", "2 ended"}));
    // Still grey after a whole press: the release goes back to the look the button had, not always
    // to white.
    EXPECT_EQ(c->color(), Rgb::disabledGrey());
}

TEST_F(WidgetTouch, BackToNormalStopsTheButtonsActions) {
    // The button is wired at scale 1, so 1 is the scale to come back to.
    Button* b = button(1);
    wireLikeTheGame(b);
    b->run(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)})));
    input().touchDown(1, 400, 240);
    input().touchUp(1, 400, 240);
    // The release removes the button's own endless action too, not just the zoom of the press. An
    // animation that should outlast a press cannot run on the button itself.
    EXPECT_EQ(b->actionCount(), 0u);
    EXPECT_EQ(b->scale(), 1.0f);
}

// What the listener does on Ended stays: the look changes before it is called.
TEST_F(WidgetTouch, ChangesMadeByTheEndedListenerStay) {
    Button* b = button(1);
    b->setScale(0.8f);
    wireLikeTheGame(b);
    // This takes the place of the recorder, so the test checks scale and colour and leaves
    // `events` alone.
    b->onTouch([&](RefCounted* sender, TouchStage stage) {
        if (stage != TouchStage::Ended) return;
        // The grid cell: cancel the press, then set the scale.
        auto* w = static_cast<Button*>(sender);
        w->TouchCencel();
        w->setScale(0.8f);
    });
    // Set well apart from the first button, so that each tap hits just one of them.
    Button* off = button(2, 600, 100);
    wireLikeTheGame(off);
    off->onTouch([](RefCounted* sender, TouchStage stage) {
        if (stage == TouchStage::Ended) static_cast<Button*>(sender)->setEnabled(false);
    });

    input().touchDown(1, 400, 240);
    tick(0.05f);
    input().touchUp(1, 400, 240);
    EXPECT_EQ(b->scale(), 0.8f);
    tap(600, 100);
    // If the release set the normal look after the listener, the button would be white here while
    // disabled.
    EXPECT_EQ(off->color(), Rgb::disabledGrey());
    EXPECT_FALSE(off->isEnabled());
}

// --- Cancelling from code --------------------------------------------------------------------

TEST_F(WidgetTouch, TouchCencelMidPressThenLiftOutside) {
    Button* b = button(1);
    b->setScale(0.8f);
    wireLikeTheGame(b);
    input().touchDown(1, 400, 240);
    tick(0.05f);
    ASSERT_NEAR(b->scale(), 0.9f, 1e-5);

    // The cancel sends Canceled at once and drops the highlight and the zoom, but the finger stays
    // with the button.
    b->TouchCencel();
    EXPECT_EQ(events, (Events{"1 began", "1 canceled"}));
    EXPECT_EQ(b->scale(), 0.8f);
    EXPECT_FALSE(b->isHighlighted());

    input().touchMove(1, 700, 400);
    input().touchUp(1, 700, 400);
    // The finger is still followed, so the move is reported, and as it lifts outside the button a
    // second Canceled comes. A listener must cope with two of them in one press.
    EXPECT_EQ(events, (Events{"1 began", "1 canceled", "1 moved", "1 canceled"}));
    EXPECT_EQ(b->scale(), 0.8f);
}

TEST_F(WidgetTouch, AfterTouchCencelTheFingerIsStillFollowed) {
    // After a cancel a lift over the button is not enough for Ended. In the last row the finger
    // leaves, comes back to (410, 240) and so highlights the button again, and then the lift
    // counts.
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // after the cancel
        Vec2 lift;
        Events expected;
    } cases[] = {
        {"lift where it is, without moving", {}, Vec2(400, 240), {"1 began", "1 canceled", "1 canceled"}},
        {"lift away without a move first", {}, Vec2(700, 400), {"1 began", "1 canceled", "1 canceled"}},
        {"coming back over it highlights again",
         {Vec2(700, 400), Vec2(410, 240)},
         Vec2(410, 240),
         {"1 began", "1 canceled", "1 moved", "1 moved", "1 ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share the list and the place on the screen, so the events and the button of the
        // row before must go first.
        events.clear();
        scene->removeAllChildren(true);
        Button* b = button(1);
        wireLikeTheGame(b);
        input().touchDown(1, 400, 240);
        b->TouchCencel();
        for (Vec2 p : c.moves) input().touchMove(1, p.x, p.y);
        input().touchUp(1, c.lift.x, c.lift.y);
        EXPECT_EQ(events, c.expected);
        // However the press ended, the button must not go on counting a finger that has lifted.
        EXPECT_EQ(b->trackedTouches(), 0);
    }
}

// --- The flow --------------------------------------------------------------------------------

TEST_F(WidgetTouch, MovingOffAndBackSwitchesTheHighlight) {
    Button* b = button(1);
    wireLikeTheGame(b);
    int clicks = 0;
    b->onClick([&](RefCounted*) { ++clicks; });

    input().touchDown(1, 400, 240);
    // The button spans x 350 to 450 and y 215 to 265. No tick runs during the press, so the zoom
    // has not widened it: 460 is outside and 450 is exactly on the edge.
    input().touchMove(1, 460, 240);  // off the right edge
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(b->normalPictureNode()->isVisible());
    input().touchMove(1, 450, 240);  // the edge counts as inside
    EXPECT_TRUE(b->isHighlighted());
    input().touchUp(1, 450, 240);
    EXPECT_EQ(events, (Events{"1 began", "1 moved", "1 moved", "1 ended"}));
    EXPECT_EQ(clicks, 1);

    events.clear();
    input().touchDown(1, 400, 240);
    // Above the top edge at 265, and this time the finger lifts there.
    input().touchMove(1, 400, 300);
    input().touchUp(1, 400, 300);
    EXPECT_EQ(events, (Events{"1 began", "1 moved", "1 canceled"}));
    EXPECT_EQ(clicks, 1);  // no click after a cancel
}

TEST_F(WidgetTouch, SystemCancelSendsCanceled) {
    Button* b = button(1);
    wireLikeTheGame(b);
    input().touchDown(1, 400, 240);
    // The finger is still over the button, so a normal lift here would have sent Ended.
    input().touchCancel(1, 400, 240);
    EXPECT_EQ(events, (Events{"1 began", "1 canceled"}));
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTouch, WidgetsThatCannotBeHitLetTheTouchFallThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing; they get the
        // parent and the button as arguments.
        void (*setUp)(Panel* parent, Button* b);
    } cases[] = {
        {"hidden", [](Panel*, Button* b) { b->setVisible(false); }},
        {"disabled", [](Panel*, Button* b) { b->setEnabled(false); }},
        {"not touchable", [](Panel*, Button* b) { b->setTouchable(false); }},
        {"under a hidden parent", [](Panel* p, Button*) { p->setVisible(false); }},
        {"under a disabled widget", [](Panel* p, Button*) { p->setEnabled(false); }},
        {"outside a clipping parent",
         [](Panel* p, Button*) {
             // The panel then covers 0 to 100 on both axes, since its anchor is its bottom left
             // corner.
             p->setClipping(true);
             p->setSize(100, 100);  // the button's centre (400,240) lies outside
         }},
        {"scaled to nothing", [](Panel*, Button* b) { b->setScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        scene->removeAllChildren(true);
        // The layer lies under the panel and hears just what the widgets leave, so the expected
        // pair shows both that the button got nothing and that the touch went on.
        scene->addChild(CatchAllLayer::make(&events));
        Panel* parent = Panel::create();
        parent->setAnchor(Vec2());
        parent->setSize(800, 480);
        scene->addChild(parent, 10);
        Button* b = button(1, 400, 240, parent);
        // Runs when the tree is complete, so a change to the parent has to affect a button that is
        // already inside it.
        c.setUp(parent, b);
        tap(400, 240);
        EXPECT_EQ(events, (Events{"layer began", "layer ended"}));
    }
}

TEST_F(WidgetTouch, TapOnAPopupsOwnButtonReachesOnlyTheButton) {
    scene->addChild(CatchAllLayer::make(&events));  // the screen under the popup
    CatchAllLayer* popup = CatchAllLayer::make(&events);
    scene->addChild(popup, 100);
    // The button is a child of the popup, and a child is asked before the layer it sits on,
    // although that layer claims every touch.
    button(1, 400, 240, popup);
    tap(400, 240);
    EXPECT_EQ(events, (Events{"1 began", "1 ended"}));
    events.clear();
    tap(100, 100);  // beside the button: the popup takes it, the screen under it nothing
    // Both layers write the same words, so one single pair shows that just one of them got the
    // touch.
    EXPECT_EQ(events, (Events{"layer began", "layer ended"}));
}

TEST_F(WidgetTouch, PlaySceneGetsOnlyTheFingerNoButtonTook) {
    struct PlayLayer : Layer {
        std::vector<int> began;
        void onTouchesBegan(const std::vector<Touch*>& touches, InputEvent*) override {
            for (Touch* t : touches) began.push_back(t->id());
        }
    };
    auto* play = createObject<PlayLayer>();
    play->setTouchInput(true);
    // In this mode the layer gets fingers as a list, through onTouchesBegan(), and not one at a
    // time.
    play->setTouchMode(TouchMode::All);
    scene->addChild(play);
    button(1, 100, 100);
    // Both fingers land in one call: the first on the button, which takes it, the second on free
    // ground. The list that reaches the layer must have the taken finger left out.
    input().touchesDown({{1, Vec2(100, 100)}, {2, Vec2(600, 300)}});
    EXPECT_EQ(play->began, (std::vector<int>{2}));
    EXPECT_EQ(events, (Events{"1 began"}));
    input().touchesUp({{1, Vec2(100, 100)}, {2, Vec2(600, 300)}});
    EXPECT_EQ(events, (Events{"1 began", "1 ended"}));
}

TEST_F(WidgetTouch, HitTestUsesTheWidgetsRectangleInDesignSpace) {
    // The parent's place and scale both count: the centre is at 100 + 2 * 50 = 200 and 100 + 2 *
    // 20 = 140, and the size of 100x50 becomes 200x100. The corner (300, 190) is still inside.
    Node* holder = Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2);
    scene->addChild(holder);
    Button* b = button(1, 50, 20, holder);  // world rectangle (100,90)-(300,190) after the parent's scale
    EXPECT_TRUE(b->hitTest(Vec2(101, 91)));
    EXPECT_TRUE(b->hitTest(Vec2(300, 190)));
    EXPECT_FALSE(b->hitTest(Vec2(99, 100)));
    EXPECT_FALSE(b->hitTest(Vec2(200, 191)));
}

TEST_F(WidgetTouch, TheTopmostWidgetTakesTheTouchAndConsumesItUnlessTold) {
    scene->addChild(CatchAllLayer::make(&events));
    Button* lower = button(1);
    // Same place and same z order: the one added later lies on top.
    Button* upper = button(2);
    (void)lower;
    tap(400, 240);
    EXPECT_EQ(events, (Events{"2 began", "2 ended"}));

    events.clear();
    upper->setConsumesTouches(false);
    tap(400, 240);
    // Both buttons now follow the finger, the upper one first at each stage. The lower one still
    // consumes the touch, so the layer underneath hears nothing.
    EXPECT_EQ(events, (Events{"2 began", "1 began", "2 ended", "1 ended"}));
}

TEST_F(WidgetTouch, WidgetRemovedDuringItsOwnTouchGetsNothingMore) {
    Button* b = button(1);
    b->onTouch([&](RefCounted* sender, TouchStage stage) {
        // Recorded before the removal, while the sender is still sure to exist for reading its
        // tag.
        recordInto(events)(sender, stage);
        if (stage == TouchStage::Began)
            static_cast<Node*>(static_cast<Widget*>(sender))->removeFromParent(true);
    });
    input().touchDown(1, 400, 240);
    // Move and lift are sent although the widget is gone; they must neither reach the listener nor
    // leave a finger behind in the dispatcher.
    input().touchMove(1, 401, 240);
    input().touchUp(1, 401, 240);
    EXPECT_EQ(events, (Events{"1 began"}));
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(WidgetTouch, WidgetMadeUntouchableMidPressStillEndsItsPress) {
    Button* b = button(1);
    input().touchDown(1, 400, 240);
    b->setTouchable(false);
    input().touchUp(1, 400, 240);
    // No longer hit at the lift: not a press, but the press does end.
    EXPECT_EQ(events, (Events{"1 began", "1 canceled"}));
    EXPECT_FALSE(b->isHighlighted());
    tap(400, 240);
    // Two events as before: the second tap added none, as the button can no longer be hit.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTouch, TapOnACloneOfAWiredTemplateReportsTheClone) {
    Button* templ = button(2999);
    wireLikeTheGame(templ);
    templ->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        auto* cell = static_cast<Button*>(templ->clone());
        // The clones stand at x 100, 250 and 400 with the tags 3000, 3001 and 3002, so the tap at
        // 250 must name 3001 and not the template's 2999.
        cell->setTag(3000 + i);
        cell->setPosition(100 + 150 * i, 100);
        // The template is hidden and the clone copies that, so each one has to be shown before it
        // can be hit.
        cell->setVisible(true);
        scene->addChild(cell);
    }
    tap(250, 100);
    EXPECT_EQ(events, (Events{"3001 began", "3001 ended"}));
}

// --- Check box and text field ------------------------------------------------------------------

TEST_F(WidgetTouch, CheckBoxListenerSeesEndedBeforeTheBoxFlips) {
    CheckBox* box = CheckBox::create();
    box->setSize(40, 40);
    box->setPosition(100, 100);
    box->setMarkPicture("Popup/check.png", PictureSource::Frame);
    scene->addChild(box);
    std::vector<bool> seenAtEnded;
    box->onTouch([&](RefCounted*, TouchStage stage) {
        if (stage == TouchStage::Ended) seenAtEnded.push_back(box->isSelected());
    });
    bool selectedAtClick = false;
    // The click comes after the flip, so this handler reads the new state where an Ended handler
    // reads the old one.
    box->onClick([&](RefCounted*) { selectedAtClick = box->isSelected(); });

    tap(100, 100);
    EXPECT_EQ(seenAtEnded, (std::vector<bool>{false}));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(selectedAtClick);
    EXPECT_TRUE(box->markPictureNode()->isVisible());

    // A handler that wants the box off after the tap sets it on: the flip comes after it.
    box->onTouch([&](RefCounted*, TouchStage stage) {
        // The box is on from the first tap. Setting it on here changes nothing, and the flip that
        // follows turns it off.
        if (stage == TouchStage::Ended) box->setSelected(true);
    });
    tap(100, 100);
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->markPictureNode()->isVisible());

    // A lift away does not flip it.
    input().touchDown(1, 100, 100);
    input().touchMove(1, 300, 300);
    input().touchUp(1, 300, 300);
    // No Ended is sent for a lift outside, so neither the handler above nor the flip runs and the
    // box stays off.
    EXPECT_FALSE(box->isSelected());
}

TEST_F(WidgetTouch, TapOnATextFieldOpensItsKeyboardAfterTheEnded) {
    Events seen;
    auto field = [&](int tag, float x) {
        TextField* f = TextField::create();
        f->setTag(tag);
        f->setSize(200, 40);
        f->setPosition(x, 300);
        f->onTouch(recordInto(seen));
        // `f` is captured by value because it is local to this lambda, while `seen` outlives the
        // fields and is captured by reference.
        f->onEvent([&seen, f](RefCounted*, TextFieldEvent e) {
            seen.push_back(std::to_string(f->tag()) + " event " + std::to_string(static_cast<int>(e)));
        });
        scene->addChild(f);
        return f;
    };
    TextField* a = field(1, 200);
    TextField* b = field(2, 600);
    // The fields are 200 wide around x 200 and x 600, so they do not overlap.
    tap(200, 300);
    EXPECT_EQ(seen, (Events{"1 began", "1 ended", "1 event 0"}));
    EXPECT_TRUE(a->hasKeyboard());
    seen.clear();
    tap(600, 300);
    // The new field first finishes its own touch. Then the old one is told that it lost the
    // keyboard (1), and after that the new one that it got it (0).
    EXPECT_EQ(seen, (Events{"2 began", "2 ended", "1 event 1", "2 event 0"}));
    EXPECT_EQ(TextField::keyboardOwner(), b);
    seen.clear();
    tap(600, 300);  // it has the keyboard already
    EXPECT_EQ(seen, (Events{"2 began", "2 ended"}));
}

}  // namespace
