/*
 * Tests node timers: how interval and frame time decide the calls, and what pausing, removing or
 * rescheduling does to them, also from inside a running timer. A timer adds up the time of the
 * frames its node runs, is called once for each full interval and carries the remainder over. The
 * fixture starts a scene first, and nodes are added to it so that their timers run. A plain tick()
 * is a frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"

namespace {

using engine::Node;

// A node whose member timer records each call, as the game's scenes schedule theirs.
struct Ticker : Node {
    std::vector<std::pair<int, float>> calls;  // (frame, dt)
    int frame = 0;
    static Ticker* create() { return engine::createObject<Ticker>(); }
    void onTick(float dt) { calls.emplace_back(frame, dt); }
};

class SchedulerTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        engine::Runtime::instance().startScene(engine::Scene::create());
        scene = engine::Runtime::instance().runningScene();
    }
    // Ticks of 1/60 s, numbering the frames from 1 on the ticker.
    void run(Ticker* t, int frames) {
        // The number goes up before the tick, so a call made during that tick is recorded under
        // its own frame.
        for (int i = 0; i < frames; ++i) {
            ++t->frame;
            tick();
        }
    }
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalsAgainstFramesOfASixtiethSecond) {
    // At 0.03 s the fourth call comes in frame 8, with 0.1333 - 0.12 = 0.0133 s left over. Frame 9
    // adds 0.0167, which makes the next 0.03. At 0.01 s the totals after three frames are 0.0167,
    // 0.0333 and 0.05 s, so 1, 3 and 5 calls in all.
    struct Case {
        float interval;
        int frames;
        std::vector<int> callFrames;  // the frame of each call, in order
        // Handlers are given the interval, not the frame time; only an interval of 0 passes the
        // frame's own length.
        float dt;
    } cases[] = {
        // 0.03: every other frame, and every ninth call a frame earlier, when the time carried
        // over adds up to another interval.
        {0.03f, 20, {2, 4, 6, 8, 9, 11, 13, 15, 17, 18, 20}, 0.03f},
        // Shorter than a frame: as many calls as the time holds.
        {0.01f, 3, {1, 2, 2, 3, 3}, 0.01f},
        {0.1f, 24, {6, 12, 18, 24}, 0.1f},
        {5.0f, 360, {300}, 5.0f},
        {0.0f, 3, {1, 2, 3}, 1.0f / 60},
    };
    for (const Case& c : cases) {
        Ticker* t = Ticker::create();
        scene->addChild(t);
        t->schedule(engine::tickHandler(&Ticker::onTick), c.interval);
        run(t, c.frames);
        std::vector<int> frames;
        for (const auto& [frame, dt] : t->calls) {
            frames.push_back(frame);
            EXPECT_NEAR(dt, c.dt, 1e-5) << "interval " << c.interval;
        }
        EXPECT_EQ(frames, c.callFrames) << "interval " << c.interval;
        // Removal with cleanup ends this ticker's timers, so they do not run on during the next
        // case.
        t->removeFromParent(true);
    }
}

// Logic that counts its updates runs at the same rate whatever the frame rate.
TEST_F(SchedulerTest, ATimerKeepsItsRateAtAnyFrameRate) {
    struct Case {
        float interval;
        int fps;
        // One second holds 33 whole intervals of 0.03 s and 100 of 0.01 s. In the second case the
        // last call falls due right at the end of the last frame, so rounding in the added-up time
        // must not lose it.
        std::size_t calls;  // over one second
    } cases[] = {
        {0.03f, 30, 33},  {0.03f, 60, 33},  {0.03f, 144, 33},
        {0.01f, 30, 100}, {0.01f, 60, 100}, {0.01f, 144, 100},
    };
    for (const Case& c : cases) {
        Ticker* t = Ticker::create();
        scene->addChild(t);
        t->schedule(engine::tickHandler(&Ticker::onTick), c.interval);
        for (int i = 0; i < c.fps; ++i) tick(1.0f / static_cast<float>(c.fps));
        EXPECT_EQ(t->calls.size(), c.calls) << c.interval << " s at " << c.fps << " frames a second";
        t->removeFromParent(true);
    }
}

TEST_F(SchedulerTest, ALongFrameCatchesUpAFewCallsAndLetsTheRestGo) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(engine::tickHandler(&Ticker::onTick), 0.03f);
    run(t, 1);
    ++t->frame;
    // With the 0.0167 s from the frame before, 1.0167 s are due: 33 intervals and 0.0267 s over.
    tick(1.0f);  // a stall: 33 intervals, of which five are called
    EXPECT_EQ(t->calls.size(), 5u);
    t->calls.clear();
    run(t, 6);  // the time past those five is gone, not owed: 0.1 s and a part of an interval
    // Six frames add 0.1 s to the 0.0267 s kept, and 0.1267 / 0.03 gives 4 calls. Had the
    // remainder been dropped too, there would be 3.
    EXPECT_EQ(t->calls.size(), 4u);
}

TEST_F(SchedulerTest, PausedNodeIsSilentAndDoesNotCatchUp) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(engine::tickHandler(&Ticker::onTick), 0.03f);
    run(t, 1);
    t->pause();
    // The frame before the pause left 0.0167 s. These ten add nothing, so the frame after resume
    // brings 0.0333 s and one call. Had paused time counted, 0.2 s would be due and several calls
    // would come at once.
    run(t, 10);
    EXPECT_TRUE(t->calls.empty());
    t->resume();
    run(t, 1);
    EXPECT_EQ(t->calls.size(), 1u);  // only the frames it ran count: two of them
}

TEST_F(SchedulerTest, TimerRemovesItsOwnNode) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    int calls = 0;
    t->schedule(
        "remove",
        [&](float) {
            ++calls;
            t->removeFromParent(true);
        },
        0.01f);
    // Due in the same frame as "remove" but later in order, so the removal must silence it before
    // its turn.
    t->schedule(
        "after", [&](float) { ++calls; }, 0.01f);
    tick();
    tick();
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Runtime::instance().scheduler().nodeCount(), 0u);
}

TEST_F(SchedulerTest, TimerUnschedulesItselfAndOthers) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> calls;
    a->schedule(
        "once",
        [&](float) {
            calls.push_back("a.once");
            // Cancels three timers from inside a step: the one being called, one on another node
            // and a later one on the same node. The last two are already due in this frame and
            // still must not run.
            a->unschedule("once");
            b->unschedule("b");
            a->unschedule("later");
        },
        0);
    a->schedule(
        "later", [&](float) { calls.push_back("a.later"); }, 0);
    b->schedule(
        "b", [&](float) { calls.push_back("b"); }, 0);
    tick();
    tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.once"}));
    EXPECT_EQ(a->timerCount(), 0u);
    EXPECT_FALSE(b->isScheduled("b"));
}

TEST_F(SchedulerTest, TimerAddedDuringAStepWaitsForTheNext) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> calls;
    a->schedule(
        "first",
        [&](float) {
            calls.push_back("first");
            // "first" runs in every frame, so without these checks it would schedule the other two
            // again each time.
            if (!a->isScheduled("second"))
                a->schedule(
                    "second", [&](float) { calls.push_back("a.second"); }, 0);
            if (!b->isScheduled("b"))
                b->schedule(
                    "b", [&](float) { calls.push_back("b"); }, 0);
        },
        0);
    tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "a.second", "b"}));
}

TEST_F(SchedulerTest, SchedulingAgainChangesTheInterval) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(engine::tickHandler(&Ticker::onTick), 5.0f);
    // The same member function on the same node replaces the first timer instead of adding a
    // second, so the 5 s interval no longer counts.
    t->schedule(engine::tickHandler(&Ticker::onTick), 1.0f / 60);
    EXPECT_EQ(t->timerCount(), 1u);
    run(t, 2);
    EXPECT_EQ(t->calls.size(), 2u);
    // A newly built handler finds the timer, so handlers are matched by the member function they
    // name.
    t->unschedule(engine::tickHandler(&Ticker::onTick));
    run(t, 2);
    EXPECT_EQ(t->calls.size(), 2u);
}

TEST_F(SchedulerTest, UpdateRunsOnlyWhenScheduled) {
    struct Updater : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* u = engine::createObject<Updater>();
    scene->addChild(u);
    tick();
    EXPECT_EQ(u->updates, 0);
    // Overriding update() is not enough to have it called; it needs a timer like any other member.
    u->schedule(engine::tickHandler(&Updater::update), 0.01f);
    tick();
    EXPECT_EQ(u->updates, 1);
}

TEST_F(SchedulerTest, DeletedNodeLeavesNoTimerBehind) {
    int calls = 0;
    {
        engine::Retained<Node> n = Node::create();
        scene->addChild(n.get());
        n->schedule(
            "t", [&](float) { ++calls; }, 0);
        // The timer survives the removal, so it stays silent only because the node is not running.
        // Once the tick is over the node is gone, and its entry in the scheduler must have gone
        // with it.
        n->removeFromParent(false);  // timers kept, node not running
    }
    tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::Runtime::instance().scheduler().nodeCount(), 0u);
}

}  // namespace
