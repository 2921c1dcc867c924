/*
 * Runs actions on scene nodes and checks the exact state they leave behind, step by step on a
 * clock that the test moves by hand. A typical test adds a node to the running scene, gives it an
 * action, moves time on and then reads the node's properties, its action count or counters set by
 * callbacks. tick moves one step, a sixtieth of a second unless told otherwise, while advance
 * covers a span in seconds. Nothing happens between those calls, so each expectation belongs to a
 * known moment. The runtime and its action manager are shared singletons, and the fixture starts a
 * new scene before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/graphics/GridSurface.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeDump.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

// Counts its destructions.
struct Probe : Node {
    // Static, so the count carries over from one test or loop round to the next. Set it to 0
    // before the part being measured.
    static inline int deleted = 0;
    ~Probe() override { ++deleted; }
    static Probe* create() { return createObject<Probe>(); }
};

// A callback that counts its own destruction.
struct ProbeCall : Call {
    // Counts for the whole process, like the counter in Probe, and needs the same reset before
    // use.
    static inline int deleted = 0;
    explicit ProbeCall(std::function<void()> fn) : Call(std::move(fn)) {}
    ~ProbeCall() override { ++deleted; }
    static ProbeCall* create(std::function<void()> fn) { return createObject<ProbeCall>(std::move(fn)); }
};

// Starts each test with an empty running scene. Being in that scene matters, because actions on a
// node outside it do not advance.
class ActionsTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The scene must be started before runningScene is asked for it. The member is a plain
        // pointer and owns nothing.
        Runtime::instance().startScene(Scene::create());
        scene = Runtime::instance().runningScene();
    }
    // Returns a plain pointer; the scene's child list is what keeps the node alive after this. A
    // test that removes the node from its parent must not count on the pointer afterwards.
    Node* addNode(const char* name = "") {
        Node* n = Node::create();
        n->setName(name);
        scene->addChild(n);
        return n;
    }
    static ActionManager& manager() { return Runtime::instance().actions(); }

    Scene* scene = nullptr;
};

// --- The rows of the design's table ------------------------------------------------------------

TEST_F(ActionsTest, MoveToEndsExactlyOnItsTargetThenCallsBack) {
    Node* n = addNode();
    // 7.3 and 91.1 have no exact float form, so adding a rounded difference to the start could
    // miss the target by a bit. The exact comparison below holds only if the last step lands on
    // the target itself.
    n->setPosition(7.3f, 91.1f);
    int calls = 0;
    n->run(Sequence::create({MoveTo::create(1, Vec2(123, 45)), Call::create([&] { ++calls; })}));
    // Three steps reach 0.9 s of a 1 s move. The fourth reaches 1.2 s, so the move ends there and
    // the callback runs in the same step.
    for (int i = 1; i <= 3; ++i) {
        tick(0.3f);
        EXPECT_NE(n->position(), Vec2(123, 45)) << "tick " << i;
        EXPECT_EQ(calls, 0);
    }
    tick(0.3f);
    EXPECT_EQ(n->position(), Vec2(123, 45));  // exactly, not within a tolerance
    EXPECT_EQ(calls, 1);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(ActionsTest, ZeroSecondMoveAndItsCallbackBothRunInTheFirstStep) {
    Node* n = addNode();
    int calls = 0;
    Vec2 seen;
    // The callback reads the position itself, which proves the order inside the step: the move has
    // already been applied when the next part runs.
    n->run(Sequence::create({MoveTo::create(0, Vec2(800, 240)), CallWithNode::create([&](Node* node) {
                                 ++calls;
                                 seen = node->position();
                             })}));
    EXPECT_EQ(calls, 0);  // nothing before the first step
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, Vec2(800, 240));
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(ActionsTest, WheelSpinsStopOnTheAngleModulo360AndTheSecondTurnsForward) {
    Node* wheel = addNode();
    // The end angle is 2916 less one turn: 2916 - 0 is more than 180, so 360 comes off once,
    // giving 2556. That is seven full turns plus 36, so the extra spins survive.
    wheel->run(EaseOut::create(RotateTo::create(3, 2916), 3));
    float last = wheel->rotation();
    bool forward = true;
    for (int i = 0; i < 180; ++i) {
        tick();
        forward = forward && wheel->rotation() >= last;
        last = wheel->rotation();
    }
    EXPECT_TRUE(forward);
    EXPECT_EQ(wheel->rotation(), 2556.0f);
    EXPECT_EQ(std::fmod(wheel->rotation(), 360.0f), 36.0f);
    EXPECT_EQ(wheel->actionCount(), 0u);

    // The start is first reduced to 2556 - 7 * 360 = 36. The difference 2628 - 36 = 2592 loses one
    // turn and becomes 2232, so the wheel ends at 36 + 2232 = 2268, which is six turns plus 108.
    wheel->run(RotateTo::create(3, 2628));
    tick();
    // Taken after one step, because the reduction from 2556 to 36 makes the stored angle drop
    // once. One step of the linear turn adds 2232 / 180 = 12.4, giving about 48.4.
    last = wheel->rotation();
    EXPECT_GT(last, 36.0f);  // started from 2556 modulo 360
    EXPECT_LT(last, 100.0f);
    for (int i = 1; i < 180; ++i) {
        tick();
        EXPECT_GE(wheel->rotation(), last) << "frame " << i;
        last = wheel->rotation();
    }
    EXPECT_EQ(wheel->rotation(), 2268.0f);
    EXPECT_EQ(std::fmod(wheel->rotation(), 360.0f), 108.0f);
}

TEST_F(ActionsTest, RotateToTakesTheShortWayRound) {
    // The end is the start modulo 360 plus a difference corrected by one turn when it lies beyond
    // 180 either way. From 350 to 10 the difference is -340, which becomes 20 and ends at 370.
    // From 720 the start becomes 0, and a difference of exactly 180 is left as it is.
    struct Case {
        float from, to, end;
    } cases[] = {
        {0, 90, 90}, {0, 270, -90},    {350, 10, 370},  {10, 350, -10},
        {-30, 0, 0}, {-350, 20, -340}, {720, 180, 180},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setRotation(c.from);
        n->run(RotateTo::create(0.5f, c.to));
        advance(0.5);
        EXPECT_EQ(n->rotation(), c.end) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionsTest, PopBoingCallsBackAt022SecondsWithScaleOne) {
    Node* panel = addNode();
    panel->setScale(0);
    int calls = 0;
    float scaleAtCall = -1;
    int tickOfCall = 0;
    // Declared outside the loop so that the callback can read the number of the step it runs in.
    int ticks = 0;
    panel->run(Sequence::create(
        {ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.07f, 1.0f), CallWithNode::create([&](Node* node) {
             ++calls;
             scaleAtCall = node->scale();
             tickOfCall = ticks;
         })}));
    // The first scale fills steps 1 to 15 and the second steps 16 to 22, so the callback is due in
    // step 22. Sums of 0.01f are not exact, and the rounding must not push either end into a later
    // step.
    for (ticks = 1; ticks <= 30; ++ticks) {
        tick(0.01f);
        if (ticks == 15) {
            EXPECT_EQ(panel->scale(), 1.2f);
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tickOfCall, 22);
    EXPECT_EQ(scaleAtCall, 1.0f);
    EXPECT_EQ(panel->scaleY(), 1.0f);
}

TEST_F(ActionsTest, BlinkTogglesTwicePerCycleAndRestoresVisibility) {
    struct Case {
        bool visible;
        int times;
    } cases[] = {{true, 5}, {false, 5}, {true, 20}};
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setVisible(c.visible);
        n->run(Blink::create(1, c.times));
        int toggles = 0;
        bool last = c.visible;
        // At 120 steps a second even 20 blinks, which make 40 toggles, leave 3 steps between
        // toggles. Sampling once a step therefore misses none. The count is even, so the node
        // finishes as visible or hidden as it began.
        for (int i = 0; i < 120; ++i) {
            tick(1.0f / 120);
            if (n->isVisible() != last) ++toggles;
            last = n->isVisible();
        }
        EXPECT_EQ(toggles, 2 * c.times) << c.times;
        EXPECT_EQ(n->isVisible(), c.visible);
        EXPECT_EQ(n->actionCount(), 0u);
    }
}

TEST_F(ActionsTest, BlinkStoppedEarlyRestoresVisibility) {
    Node* n = addNode();
    n->run(Blink::create(1, 5));
    tick(0.05f);
    // A cycle lasts 0.2 s, so 0.05 s falls in its hidden part. Without this assertion the last
    // check could pass on a node that had never been hidden.
    ASSERT_FALSE(n->isVisible());
    n->stopActions();
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, PauseAllReturnsTheRunningNodesAndSkipsHeldOnes) {
    Node* a = addNode("A");
    Node* b = addNode("B");
    Node* c = addNode("C");
    a->run(MoveBy::create(2, Vec2(0, 20)));
    b->run(MoveBy::create(2, Vec2(0, 20)));
    // Held on its own before the general pause. It must stay out of the returned list, or resuming
    // that list would release it as well.
    manager().pauseNode(b);
    (void)c;  // idle

    std::vector<Retained<Node>> paused = manager().pauseRunning();
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0].get(), a);
    Vec2 at = a->position();
    advance(0.5);
    EXPECT_EQ(a->position(), at);

    // Only the nodes in the list are let go, so b keeps its own hold and has not moved.
    manager().resume(paused);
    advance(0.5);
    EXPECT_NE(a->position(), at);
    EXPECT_TRUE(b->hasPausedActions());
    EXPECT_EQ(b->position(), Vec2());
}

// A hold belongs to the node, not to one action. Stopping the actions lifts it, otherwise the new
// move would wait for a resume.
TEST_F(ActionsTest, StopActionsClearsTheSingleNodePause) {
    Node* fish = addNode();
    fish->run(MoveBy::create(5, Vec2(100, 0)));
    manager().pauseNode(fish);
    fish->stopActions();
    fish->run(MoveTo::create(1, Vec2(50, 50)));
    advance(1);
    EXPECT_EQ(fish->position(), Vec2(50, 50));
    EXPECT_FALSE(fish->hasPausedActions());
}

TEST_F(ActionsTest, ActionRunOnAPausedNodeThatWasNotStoppedWaitsForResume) {
    Node* n = addNode();
    // The node has no action yet, but the hold is remembered and applies to the move given
    // afterwards. The held second does not count towards the move, which still needs its full 0.5
    // s after the resume.
    manager().pauseNode(n);
    n->run(MoveTo::create(0.5f, Vec2(10, 10)));
    advance(1);
    EXPECT_EQ(n->position(), Vec2());
    manager().resumeNode(n);
    advance(0.5);
    EXPECT_EQ(n->position(), Vec2(10, 10));
}

TEST_F(ActionsTest, SecondPauseAllIsEmptyAndTheFirstListRestoresEverything) {
    Node* a = addNode("A");
    Node* b = addNode("B");
    a->run(MoveBy::create(2, Vec2(20, 0)));
    // The moving node is a grandchild of the scene, so the pause has to look below the scene's
    // direct children.
    b->addChild(Node::create());
    b->children()[0]->run(MoveBy::create(2, Vec2(20, 0)));

    std::vector<Retained<Node>> first = manager().pauseRunning();
    EXPECT_EQ(first.size(), 2u);
    std::vector<Retained<Node>> second = manager().pauseRunning();
    EXPECT_TRUE(second.empty());
    // Resuming an empty list must change nothing. If it released every node, a nested pause would
    // end the outer one too early.
    manager().resume(second);
    advance(0.5);
    EXPECT_EQ(a->position(), Vec2());

    manager().resume(first);
    advance(2);
    EXPECT_EQ(a->position(), Vec2(20, 0));
    EXPECT_EQ(b->children()[0]->position(), Vec2(20, 0));
}

TEST_F(ActionsTest, NodeRemovesItselfInItsOwnSequenceCallback) {
    for (bool removeSelf : {false, true}) {
        SCOPED_TRACE(removeSelf ? "RemoveSelf" : "CallWithNode");
        // The loop body runs twice in one test, so the count starts over for each way of removal.
        Probe::deleted = 0;
        Probe* node = Probe::create();
        scene->addChild(node);
        // A new object stays held for a while after its creation. This step lets that hold go, so
        // that leaving the scene can really delete the node.
        tick();  // only the scene holds it now
        bool restRan = false;
        int deletedInCallback = -1;
        Action* remover =
            removeSelf ? static_cast<Action*>(RemoveSelf::create()) : CallWithNode::create([&](Node* n) {
                // This gives up the scene's hold while the node's own action is still running. The
                // step keeps the node alive until it is done, so the name can still be set and the
                // count is still 0 here.
                n->removeFromParent(true);
                deletedInCallback = Probe::deleted;
                n->setName("still here");  // held for the step
            });
        // Repeating forever makes a surviving action visible: 0.2 s is long enough to pass the 0.1
        // s delay and go on. Removal has to end both the rest of this round and all later ones.
        node->run(RepeatForever::create(Sequence::create({
            DelayTime::create(0.1f),
            remover,
            Call::create([&] { restRan = true; }),
        })));
        advance(0.2);
        if (!removeSelf) {
            EXPECT_EQ(deletedInCallback, 0);
        }
        EXPECT_EQ(Probe::deleted, 1);
        EXPECT_FALSE(restRan);
        EXPECT_EQ(scene->childCount(), 0u);
        // The manager must drop its entry too, or it would go on stepping a node that no longer
        // exists.
        EXPECT_EQ(manager().nodeCount(), 0u);
    }
}

// --- Timing -----------------------------------------------------------------------------------

TEST_F(ActionsTest, SequencePassesLeftoverTimeOn) {
    Node* n = addNode();
    n->run(Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))}));
    tick(0.3f);
    // 0.3 of 0.5 s is 60 percent of the way, so 6 of the 10 units.
    EXPECT_FLOAT_EQ(n->position().x, 6);
    tick(0.3f);  // 0.6 s: the first is over and 0.1 s of the second has gone
    EXPECT_EQ(n->position().x, 10);
    EXPECT_FLOAT_EQ(n->position().y, 2);
    tick(0.4f);
    EXPECT_EQ(n->position(), Vec2(10, 10));
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(ActionsTest, ActionsOfOneSecondEndOnTheSixtiethFrame) {
    Node* n = addNode();
    int calls = 0;
    n->run(Sequence::create({FadeOut::create(1), Call::create([&] { ++calls; })}));
    // After 59 frames a sixtieth of the fade is left, about 4 of 255, so the opacity is small but
    // not yet 0. Sixty rounded frame times must still count as a full second, or the callback
    // would slip to frame 61.
    advance(59.0 / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(n->opacity(), 0);
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->opacity(), 0);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestPart) {
    Node* n = addNode();
    int calls = 0;
    n->run(Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, Vec2(40, 0)), ScaleTo::create(1, 2), FadeTo::create(0.2f, 150)}),
         Call::create([&] { ++calls; })}));
    // The move and the fade are over by now and keep their final values. The scale still needs
    // another half second, so the sequence may not go on to its callback.
    advance(0.5);
    EXPECT_EQ(n->position(), Vec2(40, 0));
    EXPECT_EQ(n->opacity(), 150);
    EXPECT_EQ(calls, 0);
    advance(0.5);
    EXPECT_EQ(n->scale(), 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, RepeatCarriesLeftoverTimeOver) {
    Node* n = addNode();
    std::vector<int> callTicks;
    int ticks = 0;
    // Step 3 reaches 0.3 s and passes the 0.05 s beyond the first delay on to the next round. If
    // each round started afresh at a step, the calls would fall in steps 3, 6 and 9 instead.
    n->run(Repeat::create(
        Sequence::create({DelayTime::create(0.25f), Call::create([&] { callTicks.push_back(ticks); })}), 3));
    for (ticks = 1; ticks <= 12; ++ticks) tick(0.1f);
    // 0.25, 0.5 and 0.75 s fall in ticks 3, 5 and 8.
    EXPECT_EQ(callTicks, (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(n->actionCount(), 0u);
}

// A counted repeat of an instant action can finish within one step. An endless one has to stop
// after one round per step, because it would otherwise never leave the step. A count of 0 ends
// without a single call.
TEST_F(ActionsTest, RepeatsOfInstantActions) {
    Node* n = addNode();
    int calls = 0;
    n->run(Repeat::create(Call::create([&] { ++calls; }), 5));
    tick();
    EXPECT_EQ(calls, 5);  // all in the same step

    int forever = 0;
    n->run(RepeatForever::create(Call::create([&] { ++forever; })));
    advance(0.5);
    EXPECT_EQ(forever, 30);  // once a step

    int none = 0;
    n->run(Repeat::create(Call::create([&] { ++none; }), 0));
    tick();
    EXPECT_EQ(none, 0);
}

TEST_F(ActionsTest, RepeatForeverKeepsTurning) {
    Node* n = addNode();
    n->run(RepeatForever::create(RotateBy::create(1, 360)));
    advance(2.5);
    // Two and a half turns add up to 900, so the angle is not wrapped at 360. The small tolerance
    // allows for rounding over many steps.
    EXPECT_NEAR(n->rotation(), 900, 0.01);
    EXPECT_EQ(n->actionCount(), 1u);
}

TEST_F(ActionsTest, PropertyActionsEndOnTheirTargets) {
    // Each row builds its action only when its turn comes, and then checks the final state. The
    // expected values depend on the start set in the loop below: MoveBy goes from (10, 20) by (0,
    // -20) to (10, 0), and RotateBy from 45 by 359 to 404 without taking the short way.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    } cases[] = {
        {"MoveBy", [] { return MoveBy::create(1, Vec2(0, -20)); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10, 0)); }},
        {"ScaleTo x y", [] { return ScaleTo::create(0.5f, 0.3f, 1.7f); },
         [](Node* n) {
             EXPECT_EQ(n->scaleX(), 0.3f);
             EXPECT_EQ(n->scaleY(), 1.7f);
         }},
        {"RotateBy", [] { return RotateBy::create(0.1f, 359); },
         [](Node* n) { EXPECT_EQ(n->rotation(), 404.0f); }},
        {"FadeIn", [] { return FadeIn::create(0.4f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(1.5f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(1, 150); }, [](Node* n) { EXPECT_EQ(n->opacity(), 150); }},
        {"TintTo", [] { return TintTo::create(0.3f, 51, 51, 51); },
         [](Node* n) { EXPECT_EQ(n->color(), Rgb(51, 51, 51)); }},
        {"BezierTo",
         [] {
             return BezierTo::create(5, {Vec2(100, 400), Vec2(700, 400), Vec2(777.7f, 33.3f)});
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(777.7f, 33.3f)); }},
        {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Show",
         [] {
             return Sequence::create({Hide::create(), Show::create()});
         },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"DelayTime", [] { return DelayTime::create(1); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10, 20)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(10, 20);
        n->setRotation(45);
        n->setOpacity(100);
        n->run(c.make());
        // Five seconds is the length of the longest row, the curve, so it ends on the last step
        // while the others have long finished.
        advance(5);
        c.check(n);
        EXPECT_EQ(n->actionCount(), 0u);
    }
}

TEST_F(ActionsTest, ProgressInTheMiddle) {
    // The nodes start at the origin, white and fully opaque. Halfway, rate 2 gives 0.5 squared, or
    // 25 of 100, and EaseOut with rate 3 gives the cube root of 0.5, about 79.4. The fade stands
    // at 127.5 and is rounded up to 128. The curve's height is 0.375 * 100 + 0.375 * 100 = 75.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    } cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 0)); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 50); }},
        {"EaseIn rate 2", [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 25); }},
        {"EaseIn rate 1", [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 1); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->position().x, 50); }},
        {"EaseOut rate 3", [] { return EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 3); },
         [](Node* n) { EXPECT_NEAR(n->position().x, 100 * std::pow(0.5, 1.0 / 3), 1e-3); }},
        {"FadeTo", [] { return FadeTo::create(1, 0); }, [](Node* n) { EXPECT_EQ(n->opacity(), 128); }},
        {"TintTo", [] { return TintTo::create(1, 55, 155, 255); },
         [](Node* n) { EXPECT_EQ(n->color(), Rgb(155, 205, 255)); }},
        {"BezierTo",
         [] {
             return BezierTo::create(1, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)});
         },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->position().x, 50);
             EXPECT_FLOAT_EQ(n->position().y, 75);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->run(c.make());
        // Two steps of 0.25 add up to exactly 0.5 in binary, so no rounding of the time gets into
        // the results.
        tick(0.25f);
        tick(0.25f);
        c.check(n);
    }
}

TEST_F(ActionsTest, ActionsWaitUntilTheirNodeRuns) {
    // Retained keeps the node alive, since it has no parent to hold it.
    Retained<Node> outside = Node::create();
    outside->run(MoveTo::create(0.5f, Vec2(30, 30)));
    advance(1);
    EXPECT_EQ(outside->position(), Vec2());
    scene->addChild(outside.get());
    // The second spent outside the scene has used up none of the move, so the full 0.5 s is still
    // needed.
    advance(0.5);
    EXPECT_EQ(outside->position(), Vec2(30, 30));
}

TEST_F(ActionsTest, ActionRunDuringAStepStartsWithTheNextStep) {
    Node* n = addNode();
    // Added after n, so a step that goes through the nodes in order could still reach it. The new
    // move must wait all the same, and its first step then covers 60 / 60 = 1 unit.
    Node* other = addNode();
    n->run(Call::create([&] { other->run(MoveBy::create(1, Vec2(60, 0))); }));
    tick();
    EXPECT_EQ(other->position(), Vec2());
    tick();
    EXPECT_FLOAT_EQ(other->position().x, 1);
}

TEST_F(ActionsTest, ActionStoppedDuringItsOwnStepIsFreedAfterTheStep) {
    ProbeCall::deleted = 0;
    Node* n = addNode();
    int deletedInCallback = -1;
    n->run(ProbeCall::create([&] {
        // The callback stops the action that is calling it. Deleting the action at once would
        // destroy the function and its captures while they are in use, so the deletion waits until
        // the step is over.
        n->stopActions();
        deletedInCallback = ProbeCall::deleted;
    }));
    tick();
    EXPECT_EQ(deletedInCallback, 0);
    EXPECT_EQ(ProbeCall::deleted, 1);
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(ActionsTest, CallbackStoppingItsSequenceEndsTheRest) {
    Node* n = addNode();
    bool restRan = false;
    Action* seq = Sequence::create(
        {Call::create([&] { manager().stop(n->actions()[0]); }), Call::create([&] { restRan = true; })});
    n->run(seq);
    tick();
    EXPECT_FALSE(restRan);
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(ActionsTest, CallbackPausingAllHoldsTheRestOfItsSequence) {
    Node* n = addNode();
    std::vector<Retained<Node>> kept;
    bool restRan = false;
    n->run(Sequence::create(
        {Call::create([&] { kept = manager().pauseRunning(); }), Call::create([&] { restRan = true; })}));
    tick();
    EXPECT_FALSE(restRan);
    ASSERT_EQ(kept.size(), 1u);
    manager().resume(kept);
    tick();
    EXPECT_TRUE(restRan);
}

TEST_F(ActionsTest, StopByTagAndStopAll) {
    Node* n = addNode();
    Action* a = n->run(MoveBy::create(1, Vec2(10, 0)));
    Action* b = n->run(FadeOut::create(1));
    Action* c = n->run(RotateBy::create(1, 90));
    a->setTag(5);
    c->setTag(5);
    // Removes both actions with the tag, not just the first one found.
    manager().stopTagged(n, 5);
    EXPECT_EQ(n->actions(), (std::vector<Action*>{b}));
    manager().stopAll(n);
    EXPECT_EQ(n->actionCount(), 0u);
    advance(1);
    // The actions were stopped before any step, and stopping does not jump to their targets, so
    // position and opacity keep their starting values.
    EXPECT_EQ(n->position(), Vec2());
    EXPECT_EQ(n->opacity(), 255);
}

TEST_F(ActionsTest, PauseAllLeavesTimersAloneAndSpansTheWholeScene) {
    Node* parent = addNode();
    Node* deep = Node::create();
    parent->addChild(Node::create());
    parent->children()[0]->addChild(deep);
    deep->run(MoveBy::create(1, Vec2(5, 0)));
    int timerCalls = 0;
    deep->schedule(
        "t", [&](float) { ++timerCalls; }, 0);
    std::vector<Retained<Node>> kept = manager().pauseRunning();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].get(), deep);
    advance(0.5);
    EXPECT_EQ(timerCalls, 30);
    EXPECT_EQ(deep->position(), Vec2());
}

TEST_F(ActionsTest, PauseAllSkipsNodesOutsideTheRunningScene) {
    // Three nodes have a move: one in the scene that gets covered, one in no scene and one in the
    // running scene. Only the last may be paused and listed, so a later resume touches nothing
    // else.
    Node* covered = addNode();
    covered->run(MoveBy::create(1, Vec2(5, 0)));
    Retained<Node> loose = Node::create();
    loose->run(MoveBy::create(1, Vec2(5, 0)));
    Runtime::instance().pushScene(Scene::create());
    tick();
    Node* top = Node::create();
    Runtime::instance().runningScene()->addChild(top);
    top->run(MoveBy::create(1, Vec2(5, 0)));
    std::vector<Retained<Node>> kept = manager().pauseRunning();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].get(), top);
    EXPECT_FALSE(covered->hasPausedActions());
}

TEST_F(ActionsTest, RippleKeepsItsParametersOnTheGridSurface) {
    GridSurface* grid = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(grid);
    Node* fish = Node::create();
    fish->setPosition(300, 200);
    grid->addChild(fish);
    EXPECT_EQ(grid->size(), Size(800, 480));
    EXPECT_EQ(fish->toWorld(Vec2()), Vec2(300, 200));
    EXPECT_EQ(grid->ripple(), nullptr);

    // The values are read back from the action before it runs. The surface has no ripple until
    // then.
    auto* ripple = RippleEffect::create(5, {30, 20}, Vec2(400, 240), 800, 5, 5);
    EXPECT_EQ(ripple->grid(), (GridSize{30, 20}));
    EXPECT_EQ(ripple->centre(), Vec2(400, 240));
    EXPECT_EQ(ripple->radius(), 800);
    EXPECT_EQ(ripple->waves(), 5);
    EXPECT_EQ(ripple->amplitude(), 5);
    grid->run(RepeatForever::create(ripple));
    // Six seconds is one round of 5 s plus 1 s of the second, so the ripple's own time has started
    // again and stands at 1.
    advance(6);
    ASSERT_NE(grid->ripple(), nullptr);
    EXPECT_EQ(grid->ripple()->grid, (GridSize{30, 20}));
    EXPECT_EQ(grid->ripple()->radius, 800);
    EXPECT_NEAR(grid->ripple()->time, 1, 1e-3);
    grid->stopActions();
    EXPECT_EQ(grid->ripple(), nullptr);

    // Five ripples at a touch point, then flat again.
    grid->run(Repeat::create(RippleEffect::create(3, {30, 20}, Vec2(120, 80), 200, 5, 5), 5));
    // Five rounds of 3 s last 15 s. At 14 s the fifth is still spreading, and one second later the
    // surface must be flat, with ripple returning null.
    advance(14);
    ASSERT_NE(grid->ripple(), nullptr);
    EXPECT_EQ(grid->ripple()->centre, Vec2(120, 80));
    advance(1);
    EXPECT_EQ(grid->ripple(), nullptr);
}

TEST_F(ActionsTest, RipplesOnOneSurfaceAddUp) {
    // Two touches in the aquarium, the second while the first still spreads.
    GridSurface* grid = GridSurface::create(Rect(0, 0, 800, 480));
    scene->addChild(grid);
    grid->run(RippleEffect::create(3, {30, 20}, Vec2(200, 200), 200, 5, 5));
    advance(1);
    grid->run(RippleEffect::create(3, {40, 30}, Vec2(260, 200), 200, 5, 5));
    advance(0.5);
    ASSERT_EQ(grid->ripples().size(), 2u);
    // With two ripples the surface uses the finer of their grids, here 40 by 30 instead of 30 by
    // 20.
    EXPECT_EQ(grid->mesh(), (GridSize{40, 30}));
    // About 31.6 from both centres, so inside both radii of 200. The other point tested, (500,
    // 200), is 300 from the first centre and gets no height from it.
    const Vec2 p(230, 210);
    EXPECT_FLOAT_EQ(grid->heightAt(p), GridSurface::rippleHeight(grid->ripples()[0], p) +
                                           GridSurface::rippleHeight(grid->ripples()[1], p));
    EXPECT_NE(GridSurface::rippleHeight(grid->ripples()[0], p), 0);
    EXPECT_EQ(GridSurface::rippleHeight(grid->ripples()[0], Vec2(500, 200)), 0);  // beyond its radius
    // The first ripple ran from 0 to 3 s and the second from 1 to 4 s. The time is now 3.1 s, and
    // one more second ends the second ripple as well.
    advance(1.6);  // the first is over, the second goes on
    ASSERT_EQ(grid->ripples().size(), 1u);
    EXPECT_EQ(grid->ripples()[0].centre, Vec2(260, 200));
    advance(1);
    EXPECT_TRUE(grid->ripples().empty());
    EXPECT_EQ(grid->heightAt(p), 0);
    EXPECT_EQ(grid->bendAt(p), Vec2());
}

// Seen through a 60-degree view over the 480-high design, from 415.7 away: a point raised by z
// moves away from the centre (400, 240) by (p - c) z / (415.7 - z).
TEST_F(ActionsTest, APointRaisedMovesAwayFromTheCentre) {
    // The distance is 240 / tan 30 degrees, about 415.7. For (0, 240) raised by 5 the shift is
    // -400 * 5 / 410.7 = -4.8698; lowered by 5 it is 400 * 5 / 420.7 = 4.7541, towards the centre.
    struct Case {
        Vec2 at;
        float z;
        Vec2 shift;
    } cases[] = {
        {Vec2(400, 240), 5, Vec2(0, 0)},
        {Vec2(0, 240), 5, Vec2(-4.8698f, 0)},
        {Vec2(800, 480), 5, Vec2(4.8698f, 2.9219f)},
        {Vec2(0, 240), -5, Vec2(4.7541f, 0)},
        {Vec2(100, 40), 2, Vec2(-1.4504f, -0.9669f)},
    };
    for (const Case& c : cases) {
        Vec2 s = GridSurface::perspectiveShift(c.at, c.z, Size(800, 480));
        EXPECT_NEAR(s.x, c.shift.x, 1e-3) << c.at.x << "," << c.at.y << " z " << c.z;
        EXPECT_NEAR(s.y, c.shift.y, 1e-3) << c.at.x << "," << c.at.y << " z " << c.z;
    }
}

TEST_F(ActionsTest, RippleOnAPlainNodeOnlyWaits) {
    Node* n = addNode();
    int calls = 0;
    n->run(Sequence::create(
        {RippleEffect::create(1, {30, 20}, Vec2(), 100, 1, 1), Call::create([&] { ++calls; })}));
    // The message is there before any step, so it comes from starting the action. The ripple still
    // takes its full second, which keeps the timing of the rest of the sequence.
    EXPECT_TRUE(logContains("grid surface"));
    advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, NullPartsAreRefusedWithALogLine) {
    // A wrapper has nothing to do without its inner action, so it returns null and the caller must
    // check for that. A sequence instead leaves out the null part and runs the others.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 3), nullptr);
    Node* n = addNode();
    int calls = 0;
    n->run(Sequence::create({nullptr, Call::create([&] { ++calls; })}));
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logContains("null action"));
}

TEST_F(ActionsTest, TreeDumpNamesTheRunningActions) {
    Node* n = addNode("fish");
    n->run(Sequence::create({DelayTime::create(1), Hide::create()}));
    n->run(RepeatForever::create(RotateBy::create(1, 360)));
    manager().pauseNode(n);
    // Actions are listed in the order they were run and by their outer type, without the parts
    // inside them. The word held appears because the node is paused.
    EXPECT_NE(dumpTree(scene).find("Node \"fish\" held actions=Sequence,RepeatForever"), std::string::npos)
        << dumpTree(scene);
}

}  // namespace
