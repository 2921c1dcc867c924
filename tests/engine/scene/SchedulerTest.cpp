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
    struct Case {
        float interval;
        int frames;
        std::vector<int> callFrames;  // the first few
        std::size_t callCount;
        float dt;
    } cases[] = {
        {0.03f, 12, {2, 4, 6, 8}, 6, 2.0f / 60}, {0.01f, 5, {1, 2, 3, 4, 5}, 5, 1.0f / 60},
        {0.1f, 24, {6, 12, 18, 24}, 4, 0.1f},    {5.0f, 360, {300}, 1, 5.0f},
        {0.0f, 3, {1, 2, 3}, 3, 1.0f / 60},
    };
    for (const Case& c : cases) {
        Ticker* t = Ticker::create();
        scene->addChild(t);
        t->schedule(engine::tickHandler(&Ticker::onTick), c.interval);
        run(t, c.frames);
        ASSERT_EQ(t->calls.size(), c.callCount) << "interval " << c.interval;
        for (std::size_t i = 0; i < c.callFrames.size(); ++i) {
            EXPECT_EQ(t->calls[i].first, c.callFrames[i]) << "interval " << c.interval << " call " << i;
            EXPECT_NEAR(t->calls[i].second, c.dt, 1e-5) << "interval " << c.interval << " call " << i;
        }
        t->removeFromParent(true);
    }
}

TEST_F(SchedulerTest, PausedNodeIsSilentAndDoesNotCatchUp) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(engine::tickHandler(&Ticker::onTick), 0.03f);
    run(t, 1);
    t->pause();
    run(t, 10);
    EXPECT_TRUE(t->calls.empty());
    t->resume();
    run(t, 1);
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_NEAR(t->calls[0].second, 2.0f / 60, 1e-5);  // only the frames it ran count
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
    t->schedule(engine::tickHandler(&Ticker::onTick), 0.01f);
    EXPECT_EQ(t->timerCount(), 1u);
    run(t, 2);
    EXPECT_EQ(t->calls.size(), 2u);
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
        n->removeFromParent(false);  // timers kept, node not running
    }
    tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::Runtime::instance().scheduler().nodeCount(), 0u);
}

}  // namespace
