/*
 * Drives Timeline through node trees made by TreeBuilder and checks what the nodes show after a
 * known amount of time. A test builds a tree, binds a timeline to its root with runTimeline,
 * starts it with a play call or shows a frame, and then steps the harness clock with tick or
 * advance. Time runs at 60 frames a second, so 0.1 s is 6 frames. The tests cover named ranges,
 * looping, the ways to pause and stop, moving a timeline between nodes, the properties a track can
 * set, and callbacks that change the play from inside. Binding and playing are separate steps: a
 * bound timeline stands still until it is played.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/ui/ImageView.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TreeBuilder.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using engine::testing::TreeBuilder;

constexpr int kArm = 7;   // track tag of the animated child
constexpr int kBody = 8;  // track tag of the root itself

// Each test gets a new fixture object and so its own scene. The helpers keep to one simple tree,
// so that the expected positions can be worked out from the frame number.
class TimelineTest : public engine::testing::Harness {
protected:
    // The base set-up comes first, because the scene is started on top of what it prepares.
    void SetUp() override {
        Harness::SetUp();
        scene = startScene();
    }

    // A root with one child "arm" (track tag kArm) whose x goes 0 -> 300 over frames 0..60, and
    // whose named ranges are given.
    static TreeBuilder armBuilder(std::vector<std::pair<std::string, std::pair<int, int>>> ranges = {}) {
        // The arm moves 300 units in 60 frames, which is 5 a frame. An expected x is therefore the
        // frame times 5: frame 10 gives 50 and frame 40 gives 200. No length is set, so the last
        // key at 60 decides it.
        TreeBuilder b(NodeType::Node, "root");
        b.add("arm").trackTag = kArm;
        b.key(kArm, TrackProperty::Position, 0, 0, 0).key(kArm, TrackProperty::Position, 60, 300, 0);
        for (const auto& [name, r] : ranges) b.animation(name, r.first, r.second);
        return b;
    }

    // The returned pointer is borrowed. The scene keeps the tree alive, and a test that removes
    // the root and still needs it has to retain it first.
    Node* addTree(const TreeBuilder& b) {
        Node* root = b.build();
        scene->addChild(root);
        return root;
    }

    // Looks the arm up by name at each call, so the tree must still have that child.
    static float armX(Node* root) { return root->childByName("arm")->position().x; }

    // The tree of `b` in the scene with a timeline of it run on its root.
    struct Running {
        Node* root;
        // Retained, so a test can go on asking the timeline about its state after its node has
        // gone.
        Retained<Timeline> t;
    };
    Running run(const TreeBuilder& b) {
        Running r{addTree(b), b.timeline()};
        // This binds the timeline but does not play it. The test does that itself, usually after
        // it has set its callbacks.
        r.root->runTimeline(r.t.get());
        return r;
    }

    Scene* scene = nullptr;
};

// --- The rows of the design's table -------------------------------------------------------------

TEST_F(TimelineTest, SinglePlayOfANamedRangeCallsBackOnceAtItsEnd) {
    auto [root, t] = run(armBuilder({{"ani1", {0, 9}}, {"ani2", {10, 40}}}));
    std::vector<int> calls;  // the tick of each call
    int ticks = 0;
    t->onLastFrame([&] { calls.push_back(ticks); });
    t->playAnimation("ani2", false);
    EXPECT_EQ(t->currentFrame(), 10);
    EXPECT_FLOAT_EQ(armX(root), 50);  // the start frame shows at once
    // The counter is the loop variable itself, so the callback records the tick it came in. Going
    // from frame 10 to 40 takes 30 ticks, and the other 30 ticks show that the callback does not
    // come again.
    for (ticks = 1; ticks <= 60; ++ticks) tick();
    EXPECT_EQ(calls, std::vector<int>{30});  // 0.5 s
    EXPECT_EQ(t->currentFrame(), 40);
    EXPECT_EQ(t->endFrame(), 40);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_FLOAT_EQ(armX(root), 200);
}

TEST_F(TimelineTest, LoopingPlayCallsBackAtTheEndOfEveryRound) {
    auto [root, t] = run(armBuilder({{"loop", {0, 30}}}));
    int calls = 0;
    t->onLastFrame([&] { ++calls; });
    t->playAnimation("loop", true);
    // 1.6 s is 96 frames: enough for three rounds of a 30-frame range, with a rest too short to
    // end a fourth.
    advance(1.6);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_LE(t->currentFrame(), 30);
}

TEST_F(TimelineTest, AMissingAnimationNameChangesNothing) {
    TreeBuilder b = armBuilder();
    // Range i covers frames (i - 1) * 5 to i * 5, so "tuto3" is 10 to 15 and neighbours share a
    // frame.
    for (int i = 1; i <= 8; ++i) b.animation("tuto" + std::to_string(i), (i - 1) * 5, i * 5);
    Node* root = addTree(b);
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    t->playAnimation("tuto3", true);
    advance(0.05);
    // The frame is taken after some play, so that a jump back to a start frame would show as a
    // change.
    int frame = t->currentFrame();
    t->playAnimation("tuto9", true);
    EXPECT_EQ(t->currentFrame(), frame);
    // 15 is the end of "tuto3". The failed request has left the range, the position and the
    // playing state alone.
    EXPECT_EQ(t->endFrame(), 15);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->animationCount(), 8);
    EXPECT_TRUE(t->hasAnimation("tuto8"));
    EXPECT_FALSE(t->hasAnimation("tuto9"));
}

TEST_F(TimelineTest, StopActionsLeavesTheTimelinePlayingStopTimelineStopsIt) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, false);
    // The action moves the root while the timeline moves the arm, so neither overwrites the
    // other's result.
    root->run(MoveBy::create(1, Vec2(0, 10)));
    advance(0.25);
    root->stopActions();
    EXPECT_EQ(root->actionCount(), 0u);
    advance(0.25);
    // 0.5 s has passed since the play began, which is 30 frames: stopping the actions halfway cost
    // the timeline no step.
    EXPECT_EQ(t->currentFrame(), 30);
    EXPECT_TRUE(t->isPlaying());
    root->stopTimeline();
    advance(0.25);
    EXPECT_EQ(t->currentFrame(), 30);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(root->timeline(), t.get());  // still its timeline: a play goes on there
    t->playFrom(10, false);
    advance(0.1);
    // Six frames on from 10, which puts the arm at 16 * 5 = 80.
    EXPECT_EQ(t->currentFrame(), 16);
    EXPECT_FLOAT_EQ(armX(root), 80);
}

TEST_F(TimelineTest, PauseAllHoldsTheFrameAndResumeGoesOn) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, false);
    advance(0.1);
    ASSERT_EQ(t->currentFrame(), 6);
    // The returned list keeps its nodes alive and is what resume needs to set the same ones going
    // again.
    std::vector<Retained<Node>> held = Runtime::instance().actions().pauseRunning();
    ASSERT_EQ(held.size(), 1u);  // a node with a playing timeline runs, though it has no action
    EXPECT_EQ(held[0].get(), root);
    advance(0.5);
    EXPECT_EQ(t->currentFrame(), 6);
    // A timeline held through its node still counts as playing. One paused by its own pause() does
    // not, as OwnPauseHoldsAndResumeGoesOn shows.
    EXPECT_TRUE(t->isPlaying());
    Runtime::instance().actions().resume(held);
    advance(0.1);
    EXPECT_EQ(t->currentFrame(), 12);
}

TEST_F(TimelineTest, RunOnACopyAnimatesTheCopyAndLeavesTheFirstStill) {
    TreeBuilder b = armBuilder({{"ani1", {0, 60}}});
    Node* a = addTree(b);
    // Both trees come from one builder and carry the same track tags, so the one timeline can bind
    // to either.
    Node* copy = addTree(b);
    Retained<Timeline> t = b.timeline();
    a->runTimeline(t.get());
    t->playAnimation("ani1", false);
    advance(0.25);
    ASSERT_FLOAT_EQ(armX(a), 75);
    copy->runTimeline(t.get());  // the long swing's timeline on the short swing's layer
    // A timeline has one node at a time: running it on the copy empties the slot of the first
    // node.
    EXPECT_EQ(a->timeline(), nullptr);
    EXPECT_EQ(copy->timeline(), t.get());
    // The timeline stood at frame 15 after 0.25 s, and 15 * 5 = 75 is applied to the copy without
    // a tick.
    EXPECT_FLOAT_EQ(armX(copy), 75);  // it shows the current frame at once
    t->playAnimation("ani1", false);
    advance(0.5);
    // The second play began again at frame 0, so 0.5 s gives frame 30 and x 150. The first tree
    // keeps the 75 it was left with.
    EXPECT_FLOAT_EQ(armX(copy), 150);
    EXPECT_FLOAT_EQ(armX(a), 75);
}

// --- Binding and slot ---------------------------------------------------------------------------

TEST_F(TimelineTest, RunningAgainOnTheSameNodeChangesNothing) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, false);
    advance(0.2);
    int frame = t->currentFrame();
    root->runTimeline(t.get());
    EXPECT_EQ(t->currentFrame(), frame);
    EXPECT_TRUE(t->isPlaying());
    tick();
    // The step goes on from the same frame. A second binding that restarted the play would show
    // frame 1 here.
    EXPECT_EQ(t->currentFrame(), frame + 1);
}

TEST_F(TimelineTest, ShownFrameHeldAndShownOnTheNodeItIsRunOn) {
    TreeBuilder b = armBuilder();
    Node* root = addTree(b);
    Retained<Timeline> t = b.timeline();
    // There is no node to change yet, so the timeline only remembers the frame, and runTimeline
    // applies it.
    t->showFrame(20);  // rewound before it is run, as the golf bottom layer is
    root->runTimeline(t.get());
    EXPECT_FLOAT_EQ(armX(root), 100);
    advance(0.5);
    // Showing a frame does not start a play, so time passes without moving it.
    EXPECT_EQ(t->currentFrame(), 20);
    EXPECT_FALSE(t->isPlaying());
    t->showFrame(200);  // past the end: the last frame
    EXPECT_EQ(t->currentFrame(), 60);
    EXPECT_FLOAT_EQ(armX(root), 300);
}

TEST_F(TimelineTest, TracksOfTagsNotInTheSubtreeAreSkipped) {
    TreeBuilder b = armBuilder();
    // No node in the tree has the tag 99. The arm's own track must go on working beside it, and
    // the root's opacity must stay at its full 255.
    b.key(99, TrackProperty::Opacity, 0, 0).key(99, TrackProperty::Opacity, 60, 255);
    Node* root = addTree(b);
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    t->playFrom(0, false);
    advance(0.5);
    EXPECT_FLOAT_EQ(armX(root), 150);
    EXPECT_EQ(root->opacity(), 255);
}

TEST_F(TimelineTest, NewTimelineReplacesTheOldInTheSlot) {
    TreeBuilder b = armBuilder();
    Node* root = addTree(b);
    Retained<Timeline> first = b.timeline();
    Retained<Timeline> second = b.timeline();
    root->runTimeline(first.get());
    first->playFrom(0, true);
    root->runTimeline(second.get());
    EXPECT_EQ(root->timeline(), second.get());
    // Replacing works in both directions: the node points to the new timeline, and the old one no
    // longer points to the node.
    EXPECT_EQ(first->node(), nullptr);
    int before = first->currentFrame();
    advance(0.2);
    EXPECT_EQ(first->currentFrame(), before);  // no node: nothing steps it
}

TEST_F(TimelineTest, CleanupStopsItAndNodePauseHoldsIt) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, true);
    root->pause();
    advance(0.2);
    // The node was paused before the first step, so the 0.2 s do not count. After the resume only
    // the next 0.1 s does, which gives frame 6.
    EXPECT_EQ(t->currentFrame(), 0);
    root->resume();
    advance(0.1);
    EXPECT_EQ(t->currentFrame(), 6);
    // Without this the removal could destroy the node. Held alive, it shows that the cleanup
    // itself stops the timeline.
    Retained<Node> keep = root;
    root->removeFromParent(true);
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(TimelineTest, StopActionsAndTimelineStopsBoth) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, true);
    // A running action is needed beside the timeline, so that both counts below have something to
    // lose.
    root->run(RotateBy::create(1, 90));
    tick();
    root->stopActionsAndTimeline();
    EXPECT_EQ(root->actionCount(), 0u);
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(TimelineTest, OwnPauseHoldsAndResumeGoesOn) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, false);
    advance(0.1);
    t->pause();
    EXPECT_FALSE(t->isPlaying());
    // The root has no action, and its timeline is paused by itself, so nothing on it counts as
    // running.
    EXPECT_TRUE(Runtime::instance().actions().pauseRunning().empty());
    advance(0.1);
    EXPECT_EQ(t->currentFrame(), 6);
    t->resume();
    advance(0.1);
    EXPECT_EQ(t->currentFrame(), 12);
}

TEST_F(TimelineTest, WaitsOutsideTheRunningScene) {
    TreeBuilder b = armBuilder();
    // The tree has no parent to own it yet, so the test holds it until the scene does.
    Retained<Node> root = b.build();
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    t->playFrom(0, false);
    advance(0.2);
    // The play was asked for but does not step while its node is outside the scene. The time spent
    // there is not made up later: after the node is added, 0.2 s gives frame 12.
    EXPECT_EQ(t->currentFrame(), 0);
    scene->addChild(root.get());
    advance(0.2);
    EXPECT_EQ(t->currentFrame(), 12);
}

// --- Tracks -------------------------------------------------------------------------------------

TEST_F(TimelineTest, EveryPropertyTakesItsKeys) {
    TreeBuilder b(NodeType::Node, "root");
    b.root().trackTag = kBody;
    b.add("arm").trackTag = kArm;
    // Keys at 0 and 10 put frame 5 halfway between the values. Scale x from 1 to 2 gives 1.5 and y
    // from 1 to 3 gives 2, while opacity from 255 to 55 gives 155.
    b.key(kBody, TrackProperty::Scale, 0, 1, 1).key(kBody, TrackProperty::Scale, 10, 2, 3);
    b.key(kBody, TrackProperty::Rotation, 0, 0).key(kBody, TrackProperty::Rotation, 10, 90);
    b.key(kBody, TrackProperty::Opacity, 0, 255).key(kBody, TrackProperty::Opacity, 10, 55);
    b.key(kArm, TrackProperty::Color, 0, 255, 255, 255).key(kArm, TrackProperty::Color, 10, 55, 155, 255);
    b.key(kArm, TrackProperty::Visible, 0, 1).key(kArm, TrackProperty::Visible, 4, 0);
    // The third value is unused by a position and stands there only so that the ease can follow
    // it. The step ease belongs to the key it starts from, and it holds (0, 0) up to the next key.
    b.key(kArm, TrackProperty::Position, 0, 0, 0, 0, KeyEase::Step)
        .key(kArm, TrackProperty::Position, 10, 9, 9);
    Node* root = addTree(b);
    Node* arm = root->childByName("arm");
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    t->showFrame(5);
    EXPECT_FLOAT_EQ(root->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(root->scaleY(), 2.0f);
    EXPECT_FLOAT_EQ(root->rotation(), 45);
    EXPECT_EQ(root->opacity(), 155);
    // Each channel is blended by itself: 255 to 55 gives 155, 255 to 155 gives 205, and 255 to 255
    // stays.
    EXPECT_EQ(arm->color(), Rgb(155, 205, 255));
    EXPECT_FALSE(arm->isVisible());          // visibility holds until its next key
    EXPECT_EQ(arm->position(), Vec2(0, 0));  // a step key holds too
    t->showFrame(10);
    EXPECT_EQ(arm->position(), Vec2(9, 9));
    EXPECT_EQ(root->opacity(), 55);
    // Past the last key the last value holds; before the first, the first.
    t->playFrom(0, false);
    // Read without a tick in between: playFrom applies its start frame to all the tracks at once.
    EXPECT_FLOAT_EQ(root->scaleX(), 1);
    EXPECT_TRUE(arm->isVisible());
}

TEST_F(TimelineTest, PictureKeysChangeTheSpriteFrameAndAMissingOneIsToldOnce) {
    // The root has to be switched before the sheet is loaded, because the sheet and the picture
    // files are found below it.
    useFixtureRoot("sprites");
    ASSERT_TRUE(SpriteFrames::instance().loadSheet("Sheets/iconsPlist.plist"));
    TreeBuilder b(NodeType::Node, "root");
    NodeSpec& fish = b.add("fish", NodeType::Sprite);
    fish.trackTag = kArm;
    fish.picture = Picture("walk_00.png", PictureSource::Frame);
    // A picture key holds until the next one, so the four keys split the timeline at frames 0, 5,
    // 10 and 15.
    b.pictureKey(kArm, 0, "walk_00.png").pictureKey(kArm, 5, "walk_01.png");
    b.pictureKey(kArm, 10, "pictures/one.png", PictureSource::File).pictureKey(kArm, 15, "no_such_frame.png");
    // The length goes past the last key, so the missing picture stays the current one for many
    // frames.
    b.duration(30);
    Node* root = addTree(b);
    auto* sprite = dynamic_cast<Sprite*>(root->childByName("fish"));
    ASSERT_NE(sprite, nullptr);
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    t->playFrom(0, false);
    // Six frames in, the key at 5 has been passed. The five that follow reach frame 11, which is
    // past the key at 10.
    advance(6 / 60.0);
    EXPECT_EQ(sprite->frameName(), "walk_01.png");
    EXPECT_EQ(sprite->textureRegion(), Rect(16, 0, 16, 16));
    advance(5 / 60.0);
    EXPECT_EQ(sprite->frameName(), "pictures/one.png");
    EXPECT_EQ(sprite->size(), Size(1, 1));
    // Cleared just before the key at 15 is reached, so what is logged afterwards comes from that
    // key.
    clearLog();
    advance(0.5);
    EXPECT_EQ(sprite->frameName(), "pictures/one.png");  // a missing frame changes nothing
    // One line for the whole rest of the play, although the missing frame is due in each step from
    // 15 to 30.
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(TimelineTest, PictureKeysChangeAnImageViewsPicture) {
    TreeBuilder b(NodeType::Node, "root");
    b.add("Image_Fish", NodeType::ImageView).trackTag = kArm;
    // The second key names no source. The check at frame 3 shows that it then counts as a sheet
    // frame and not as a file.
    b.pictureKey(kArm, 0, "GamePlay/a.png", PictureSource::File).pictureKey(kArm, 3, "fish_02.png");
    auto [root, t] = run(b);
    auto* fish = dynamic_cast<ImageView*>(root->childByName("Image_Fish"));
    ASSERT_NE(fish, nullptr);
    t->showFrame(1);
    EXPECT_EQ(fish->picture(), Picture("GamePlay/a.png", PictureSource::File));
    t->showFrame(3);
    EXPECT_EQ(fish->picture(), Picture("fish_02.png", PictureSource::Frame));
}

TEST_F(TimelineTest, FrameEventsArriveWithTheirFrameAndName) {
    TreeBuilder b = armBuilder({{"ani1", {0, 20}}});
    // The event at 50 lies outside the range 0 to 20 that is played, so it must not arrive.
    b.event(0, "start").event(12, "swing").event(50, "later");
    Node* root = addTree(b);
    Retained<Timeline> t = b.timeline();
    root->runTimeline(t.get());
    std::vector<std::pair<int, std::string>> seen;
    t->onFrameEvent([&](int frame, const std::string& name) { seen.emplace_back(frame, name); });
    t->playAnimation("ani1", false);
    tick(0.1f);  // several frames in one step: each event still once
    // 30 frames in one step pass both the event at 12 and the end of the range at 20, and the
    // event must still be told.
    tick(0.5f);
    std::vector<std::pair<int, std::string>> expect{{0, "start"}, {12, "swing"}};
    EXPECT_EQ(seen, expect);
}

// --- Callbacks that change what plays -----------------------------------------------------------

TEST_F(TimelineTest, LastFrameCallbackMayReplayStopOrRemoveItsNode) {
    auto [root, t] = run(armBuilder({{"ani1", {0, 10}}, {"ani2", {20, 30}}}));
    std::vector<std::string> log;
    // The callback tells the two plays apart by the frame they end on, 10 or 30. The first end
    // starts another play and the second removes the node, both while the timeline is still in its
    // step.
    t->onLastFrame([&] {
        log.push_back("end " + std::to_string(t->currentFrame()));
        if (t->currentFrame() == 10)
            t->playAnimation("ani2", false);  // as the tentacle does
        else
            root->removeFromParent(true);
    });
    t->playAnimation("ani1", false);
    advance(0.2);
    ASSERT_EQ(log.size(), 1u);
    // 0.2 s is 12 steps. The tenth ends "ani1" and shows frame 20 at once, and the last two bring
    // it to 22.
    EXPECT_EQ(t->currentFrame(), 22);  // the new play began, then moved on from the next step
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"end 10", "end 30"}));
    // The end of "ani2" came 8 steps later, and the callback took the root out of the scene.
    EXPECT_EQ(scene->childCount(), 0u);
    advance(0.5);  // the node went with its timeline: nothing more happens
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimelineTest, LoopCallbackThatStopsTheTimelineEndsTheLoop) {
    auto [root, t] = run(armBuilder({{"loop", {0, 5}}}));
    int calls = 0;
    t->onLastFrame([&] {
        ++calls;
        root->stopTimeline();
    });
    t->playAnimation("loop", true);
    // A single step of 60 frames spans many rounds of this 5-frame loop. The stop in the first
    // callback must end them all, and the frame must stay at the end and not wrap to 0.
    tick(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->currentFrame(), 5);
}

TEST_F(TimelineTest, BoundChildRemovedDuringPlayIsNoHarm) {
    auto [root, t] = run(armBuilder());
    t->playFrom(0, true);
    tick();
    // The arm, which the track is bound to, goes away here. The following steps must do without
    // it, and the timeline on the root plays on.
    root->removeAllChildren(true);  // the tutorial's overlay loses its children while it loops
    advance(0.5);
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(TimelineTest, NodeGoneLeavesTheTimelineWithoutANode) {
    TreeBuilder b = armBuilder();
    Retained<Timeline> t = b.timeline();
    {
        Node* root = addTree(b);
        root->runTimeline(t.get());
        t->playFrom(0, true);
        root->removeFromParent(true);
    }
    tick();  // the pool drains: the node is gone
    EXPECT_EQ(t->node(), nullptr);
    // Playing without a node is allowed. It sets the start frame, but with nothing to step it the
    // time that follows changes nothing.
    t->playFrom(0, true);
    advance(0.1);
    EXPECT_EQ(t->currentFrame(), 0);
}

// --- Definitions ----------------------------------------------------------------------------------

TEST_F(TimelineTest, DefinitionsThatDoNotHoldAreRefused) {
    struct Case {
        const char* what;
        TimelineDefinition def;
    };
    // Sets only the frame and leaves the values at their defaults, since the order of the keys is
    // the one thing under test.
    auto keyAt = [](int frame) {
        TimelineKey k;
        k.frame = frame;
        return k;
    };
    TimelineDefinition keysBackwards;
    keysBackwards.duration = 10;
    // The frames go from 5 down to 2, while the keys of a track have to come in rising order.
    keysBackwards.tracks.push_back({1, TrackProperty::Rotation, {keyAt(5), keyAt(2)}});
    TimelineDefinition rangeOutside;
    rangeOutside.duration = 10;
    // The range ends one frame after the duration of 10.
    rangeOutside.animations.push_back({"ani1", 5, 11});
    TimelineDefinition opacityHigh;
    opacityHigh.duration = 10;
    TimelineKey k;
    // An opacity key carries its value in its first component. 300 is above the 255 that stands
    // for fully opaque.
    k.a = 300;
    opacityHigh.tracks.push_back({1, TrackProperty::Opacity, {k}});
    TimelineDefinition noKeys;
    // A track has to hold at least one key, as there would be no value to show.
    noKeys.tracks.push_back({1, TrackProperty::Position, {}});
    for (Case c : {Case{"keys backwards", keysBackwards}, Case{"range outside", rangeOutside},
                   Case{"opacity 300", opacityHigh}, Case{"track without keys", noKeys}}) {
        // Cleared for each case, so that the refusal found below is that of this definition and
        // not of one before it.
        clearLog();
        EXPECT_EQ(Timeline::create(c.def), nullptr) << c.what;
        EXPECT_TRUE(logContains("timeline refused")) << c.what;
    }
}

TEST_F(TimelineTest, EndFrameBeforeAnyPlayIsTheLastFrame) {
    TreeBuilder b = armBuilder();
    Retained<Timeline> t = b.timeline();
    EXPECT_EQ(t->duration(), 60);
    // With no range chosen, the end frame falls back to the duration, which here comes from the
    // last key at 60.
    EXPECT_EQ(t->endFrame(), 60);
    EXPECT_EQ(t->currentFrame(), 0);
    EXPECT_FALSE(t->isPlaying());
}

}  // namespace
