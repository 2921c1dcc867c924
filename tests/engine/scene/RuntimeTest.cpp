/*
 * Drives the Runtime frame by frame and checks its scene stack, loop pausing, clocks, main-thread
 * queue and app launch. Stages and the recording renderer write into one shared event list, so a
 * test can compare the exact order of timers, switches, drawing and deletions. Switches, pushes
 * and pops are only requests until a tick applies them, after the timers and the queue have run.
 * That is why the outgoing scene still ticks once in the frame that replaces it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Files.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Window.h"
#include "tests/support/Harness.h"

namespace {

using engine::Runtime;
using engine::Scene;

// Records its destruction and whether its timer ran, by name.
struct Stage : Scene {
    // Points at the running fixture's list and is null between tests, so a stage that dies outside
    // a test logs nothing.
    static inline std::vector<std::string>* events = nullptr;
    std::string label;
    ~Stage() override {
        if (events) events->push_back(label + " deleted");
    }
    // The timer's interval of 0 means one tick event in every frame the stage runs. The new stage
    // is held only by the autorelease pool, so the caller must give it to the runtime or a
    // Retained before the frame ends.
    static Stage* make(const std::string& label) {
        Stage* s = engine::createObject<Stage>();
        s->label = label;
        s->schedule(
            "tick",
            [s](float) {
                if (events) events->push_back(s->label + " tick");
            },
            0);
        return s;
    }
};

// Records what it draws.
struct RecordingRenderer : engine::Renderer {
    std::vector<std::string>* events;
    explicit RecordingRenderer(std::vector<std::string>* e) : events(e) {}
    // A scene that is not a Stage is logged as "draw ?", so an unexpected scene shows up in the
    // comparison.
    void drawScene(const Scene& scene) override {
        auto* stage = dynamic_cast<const Stage*>(&scene);
        events->push_back("draw " + (stage ? stage->label : std::string("?")));
    }
};

class RuntimeTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        Stage::events = &events;
    }
    // The base teardown goes first, so stages deleted during it can still log; the pointer is
    // cleared before the fixture's list is destroyed.
    void TearDown() override {
        Harness::TearDown();
        Stage::events = nullptr;
    }
    Runtime& rt = Runtime::instance();
    std::vector<std::string> events;
};

TEST_F(RuntimeTest, SwitchInsideAHandlerWaitsForTheEndOfTheFrame) {
    Stage* a = Stage::make("A");
    rt.startScene(a);
    tick();  // the runtime alone holds A now
    events.clear();
    // Held here because the switch is only asked for inside the next tick, and the pool could drop
    // B before the runtime takes it.
    engine::Retained<Stage> b = Stage::make("B");
    // A frame lasts 1/60 s, about 0.0167, so a 0.01 s timer is due in the first tick. It was added
    // after "tick", so it runs second.
    a->schedule(
        "switch",
        [&](float) {
            rt.switchScene(b.get());
            events.push_back("switch asked");
        },
        0.01f);
    // The queue runs after the timers, so the switch has been asked for by then, yet the running
    // scene must still be A.
    engine::postToMainThread(
        [&] { events.push_back(std::string("queue sees ") + (rt.runningScene() == a ? "A" : "?")); });
    rt.setRenderer(std::make_unique<RecordingRenderer>(&events));
    tick();
    EXPECT_EQ(events,
              (std::vector<std::string>{"A tick", "switch asked", "queue sees A", "A deleted", "draw B"}));
    EXPECT_EQ(rt.runningScene(), b.get());
    EXPECT_TRUE(b->isRunning());
    events.clear();
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"B tick", "draw B"}));
}

TEST_F(RuntimeTest, TwoSwitchesInOneFrameTheSecondWins) {
    // Start needs no tick to take effect: A is the scene that ticks in the first frame. B is
    // replaced before it is applied, so it is deleted without having ticked.
    rt.startScene(Stage::make("A"));
    rt.switchScene(Stage::make("B"));
    rt.switchScene(Stage::make("C"));
    tick();
    // Both die with the pool at the end of the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"A tick", "A deleted", "B deleted"}));
    tick();
    EXPECT_EQ(events.back(), "C tick");
    EXPECT_EQ(rt.sceneCount(), 1u);
}

TEST_F(RuntimeTest, PushCoversAndPopUncovers) {
    Stage* a = Stage::make("A");
    rt.startScene(a);
    // A pause followed by a resume must leave no mark behind, or A would stay silent once it is
    // uncovered.
    a->pause();
    a->resume();
    engine::Node* held = engine::Node::create();
    a->addChild(held);
    held->pause();  // a pause mark that must survive the cover
    rt.pushScene(Stage::make("B"));
    tick();
    // The tick above applied the push. A covered scene stays on the stack but stops running, so
    // only B ticks in the next two frames.
    EXPECT_FALSE(a->isRunning());
    events.clear();
    tick();
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"B tick", "B tick"}));
    rt.popScene();
    events.clear();
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"B tick", "B deleted"}));
    events.clear();
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"A tick"}));
    // Running and paused are separate states: uncovering A makes its child run again but does not
    // lift the child's own pause.
    EXPECT_TRUE(held->isRunning());
    EXPECT_TRUE(held->isPaused());
    EXPECT_FALSE(rt.quitRequested());
}

// The stack never holds a scene twice, whatever order pushes, switches and pops come in.
TEST_F(RuntimeTest, StackOrdersNeverHoldASceneTwice) {
    // A is started before the steps, so every case begins with the stack "A". A pop ignores
    // `scene`, hence the 0.
    struct Step {
        char op;  // p push, s switch, o pop
        char scene;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string stack;  // bottom to top
    };
    const Case cases[] = {
        {"push B, switch to covered A", {{'p', 'B'}, {'s', 'A'}}, "A"},
        {"push B, push C, switch to covered B", {{'p', 'B'}, {'p', 'C'}, {'s', 'B'}}, "AB"},
        {"push B, push C, switch to covered A", {{'p', 'B'}, {'p', 'C'}, {'s', 'A'}}, "A"},
        {"push B, push A again", {{'p', 'B'}, {'p', 'A'}}, "AB"},
        {"push B, switch to running B", {{'p', 'B'}, {'s', 'B'}}, "AB"},
        {"push B, switch to C, pop", {{'p', 'B'}, {'s', 'C'}, {'o', 0}}, "A"},
        {"push B, switch to covered A, push B", {{'p', 'B'}, {'s', 'A'}, {'p', 'B'}}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the stack and the log must be emptied before the next
        // one.
        rt.reset();
        events.clear();
        // Holds all three scenes for the whole case, so those taken off the stack stay alive and
        // can still be asked whether they run.
        std::map<char, engine::Retained<Stage>> scenes;
        for (char name : {'A', 'B', 'C'}) scenes[name] = Stage::make(std::string(1, name));
        rt.startScene(scenes['A'].get());
        tick();
        for (const Step& step : c.steps) {
            if (step.op == 'p') rt.pushScene(scenes[step.scene].get());
            if (step.op == 's') rt.switchScene(scenes[step.scene].get());
            if (step.op == 'o') rt.popScene();
            // One tick per step applies each request on its own; two requests in one frame would
            // be a different case, where a later switch replaces the earlier one.
            tick();
        }
        std::string stack;
        // Pop down the stack, reading each top: every scene at most once, the running one on top.
        ASSERT_EQ(rt.sceneCount(), c.stack.size());
        EXPECT_EQ(rt.runningScene(), scenes[c.stack.back()].get());
        EXPECT_TRUE(rt.runningScene()->isRunning());
        // The test compares before it decrements, so the unsigned index does not wrap inside the
        // body. For "AB" the loop reads B, pops, reads A and pops; inserting at the front gives
        // "AB" again. The last pop leaves the runtime without a scene.
        for (std::size_t i = c.stack.size(); i-- > 0;) {
            Stage* top = dynamic_cast<Stage*>(rt.runningScene());
            ASSERT_NE(top, nullptr);
            stack.insert(stack.begin(), top->label[0]);
            // Covers both the scenes lower on the stack and those no longer on it: only the top
            // may run.
            for (char name : {'A', 'B', 'C'})
                if (scenes[name].get() != top) EXPECT_FALSE(scenes[name]->isRunning());
            rt.popScene();
            tick();
        }
        EXPECT_EQ(stack, c.stack);
    }
}

// The covered scene a switch goes back to runs its timers again; the ones above it are gone.
TEST_F(RuntimeTest, SwitchToACoveredSceneReleasesTheScenesAboveIt) {
    Stage* a = Stage::make("A");
    rt.startScene(a);
    rt.pushScene(Stage::make("B"));
    tick();
    rt.pushScene(Stage::make("C"));
    tick();
    events.clear();
    // `a` is still valid because the stack holds it while it is covered. C ticks once more before
    // the switch is applied, B stays silent, and the two are released from the top down.
    rt.switchScene(a);
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"C tick", "C deleted", "B deleted"}));
    events.clear();
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"A tick"}));
    EXPECT_EQ(rt.sceneCount(), 1u);
}

// With nothing underneath to uncover, the pop leaves no running scene and raises the quit flag.
TEST_F(RuntimeTest, PoppingTheLastSceneEndsTheApp) {
    rt.startScene(Stage::make("A"));
    rt.popScene();
    tick();
    EXPECT_EQ(rt.runningScene(), nullptr);
    EXPECT_TRUE(rt.quitRequested());
    tick();  // the loop may still be ticked; nothing runs
}

TEST_F(RuntimeTest, PausedLoopMovesOnlyTheWallClock) {
    Stage* a = Stage::make("A");
    rt.startScene(a);
    const std::int64_t wall = rt.clock().wallMs();
    const double frameTime = rt.clock().seconds();
    bool arrived = false;
    // The queued function and the switch are both asked for while the loop is paused. Neither may
    // be lost or run early: ten seconds pass with no event, and the first tick after resumeLoop
    // handles both in the usual order.
    rt.pauseLoop();
    engine::postToMainThread([&] { arrived = true; });  // e.g. an HTTP completion
    rt.switchScene(Stage::make("B"));
    advance(10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(arrived);
    EXPECT_EQ(rt.runningScene(), a);
    EXPECT_EQ(rt.clock().seconds(), frameTime);
    // Ten seconds are 10000 ms of wall time, while the frame clock has not moved.
    EXPECT_EQ(rt.clock().wallMs(), wall + 10000);
    rt.resumeLoop();
    tick();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(events, (std::vector<std::string>{"A tick", "A deleted"}));
}

TEST_F(RuntimeTest, OneVirtualClockDrivesFrameAndWallTime) {
    const std::int64_t wall = rt.clock().wallMs();
    advance(91);
    // 91 s are 91000 ms and 91 * 60 = 5460 frames. The wall time must match exactly, but seconds()
    // is compared with a tolerance because it is a floating-point value.
    EXPECT_EQ(rt.clock().wallMs(), wall + 91000);
    EXPECT_NEAR(rt.clock().seconds(), 91.0, 1e-3);
    EXPECT_EQ(rt.clock().frames(), 91u * 60u);
}

TEST_F(RuntimeTest, FrameRunsItsStepsInOrder) {
    struct Recorder : engine::Action {
        std::vector<std::string>* events;
        explicit Recorder(std::vector<std::string>* e) : events(e) {}
        bool init() { return true; }
        void step(float) override { events->push_back("action"); }
    };
    Stage* a = Stage::make("A");
    rt.startScene(a);
    a->run(engine::createObject<Recorder>(&events));
    rt.setRenderer(std::make_unique<RecordingRenderer>(&events));
    // A switch asked for from the queue is still applied in the same frame, so B is the scene
    // drawn. A has not been through a tick yet and the pool still holds it, so here it is deleted
    // after the drawing, not before.
    engine::postToMainThread([&] {
        events.push_back("queue");
        rt.switchScene(Stage::make("B"));
    });
    // Nothing but the pool holds this object, so its destructor marks the moment the pool is
    // drained.
    struct Pooled : engine::RefCounted {
        std::vector<std::string>* events;
        explicit Pooled(std::vector<std::string>* e) : events(e) {}
        ~Pooled() override { events->push_back("pool"); }
        bool init() { return true; }
    };
    engine::createObject<Pooled>(&events);
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"action", "A tick", "queue", "draw B", "A deleted", "pool"}));
}

TEST_F(RuntimeTest, MainThreadQueueTakesWorkFromOtherThreads) {
    std::vector<int> seen;
    // Only the thread that ticks runs the queued functions, so `seen` needs no lock. Joining first
    // makes sure all 1000 are queued before the checks.
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) engine::postToMainThread([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());  // only the frame drains it
    engine::postToMainThread([&] { engine::postToMainThread([&] { seen.push_back(-1); }); });
    tick();
    // Exactly 1000 also shows that the nested function has not run yet. The check stops the test
    // before the loop below could index past the end.
    ASSERT_EQ(seen.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    tick();
    EXPECT_EQ(seen.back(), -1);  // queued while draining: the next frame
}

// The game's app, as far as the runtime is concerned.
struct GameLikeApp : engine::App {
    int launches = 0, backgrounds = 0, foregrounds = 0;
    bool onLaunch() override {
        ++launches;
        Runtime& rt = Runtime::instance();
        // Keeps a window set before the launch; the launch test relies on this to find its preset
        // one unchanged.
        if (!rt.window())
            rt.setWindow(engine::Window::create("Marlowind", engine::Rect(0, 0, 800, 480), 1.0f));
        rt.setDesignSize(800, 480, engine::FitPolicy::Stretch);
        rt.setFrameInterval(1.0 / 60);
        engine::Files::instance().addSearchDir("res");
        rt.startScene(Scene::create());
        return true;
    }
    void onEnterBackground() override {
        ++backgrounds;
        Runtime::instance().pauseLoop();
    }
    void onEnterForeground() override {
        ++foregrounds;
        Runtime::instance().resumeLoop();
    }
    engine::ContextAttributes contextAttributes() const override { return {8, 8, 8, 8, 24, 8}; }
};

TEST_F(RuntimeTest, LaunchWithAndWithoutAPresetWindow) {
    for (bool preset : {false, true}) {
        rt.reset();
        // The search list belongs to a separate shared object, and onLaunch adds "res" on each
        // pass, while the check below expects that one entry alone.
        engine::Files::instance().clearSearchDirs();
        engine::Window* window = nullptr;
        if (preset) {
            window = engine::Window::create("preset", engine::Rect(0, 0, 400, 240), 2.0f);
            rt.setWindow(window);
        }
        GameLikeApp app;
        EXPECT_EQ(rt.window() != nullptr, preset);
        EXPECT_TRUE(rt.launch(app));
        EXPECT_EQ(app.launches, 1);
        if (preset) {
            EXPECT_EQ(rt.window(), window);
            EXPECT_EQ(rt.window()->title(), "preset");
        } else {
            ASSERT_NE(rt.window(), nullptr);
            EXPECT_EQ(rt.window()->title(), "Marlowind");
            EXPECT_EQ(rt.window()->rect(), engine::Rect(0, 0, 800, 480));
            EXPECT_EQ(rt.window()->zoom(), 1.0f);
        }
        EXPECT_EQ(rt.designSize(), engine::Size(800, 480));
        EXPECT_EQ(rt.visibleSize(), engine::Size(800, 480));
        // Both passes give the same size: the preset window is 400x240 at zoom 2, so 800x480, and
        // the one made at launch is 800x480 at zoom 1.
        EXPECT_EQ(rt.windowSize(), engine::Size(800, 480));
        EXPECT_EQ(rt.fitPolicy(), engine::FitPolicy::Stretch);
        EXPECT_DOUBLE_EQ(rt.frameInterval(), 1.0 / 60);
        EXPECT_EQ(engine::Files::instance().searchDirs(), std::vector<std::string>{"res"});
        EXPECT_EQ(rt.contextAttributes(), (engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
        EXPECT_NE(rt.runningScene(), nullptr);
        rt.reset();  // the app goes out of scope
    }
}

TEST_F(RuntimeTest, BackgroundAndForegroundReachTheApp) {
    GameLikeApp app;
    rt.launch(app);
    rt.enterBackground();
    EXPECT_TRUE(rt.isLoopPaused());
    rt.enterForeground();
    EXPECT_FALSE(rt.isLoopPaused());
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // The app is a local object, so the runtime is reset before it is destroyed.
    rt.reset();
}

TEST_F(RuntimeTest, QuitOnlySetsTheFlag) {
    rt.startScene(Stage::make("A"));
    rt.quit();
    EXPECT_TRUE(rt.quitRequested());
    // The frame still runs in full after quit; ending the loop is left to whoever reads the flag.
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"A tick"}));
}

// A zero width and a negative interval must leave the values in force as they were and write a log
// line.
TEST_F(RuntimeTest, BadRecordsAreRefused) {
    rt.setDesignSize(0, 480, engine::FitPolicy::Stretch);
    rt.setFrameInterval(-1);
    EXPECT_EQ(rt.designSize(), engine::Size(800, 480));
    EXPECT_DOUBLE_EQ(rt.frameInterval(), 1.0 / 60);
    EXPECT_TRUE(logContains("refused"));
}

}  // namespace
