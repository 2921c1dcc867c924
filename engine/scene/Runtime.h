#pragma once

#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/scene/App.h"
#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/base/Object.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/graphics/Window.h"

namespace engine {

// How the design space is fitted to the window: stretched to fill it exactly (the game's), or
// scaled evenly and centred with bars (letterbox).
enum class FitPolicy { Stretch, Letterbox };

// The main loop and what it runs: scenes, clocks, actions, timers, the main-thread queue and
// the renderer.
//
// One frame, Runtime::tick(dt), always in this order:
//   1. frame clock and wall clock advance;
//   2. actions step, then timelines;
//   3. due timers fire;
//   4. the main-thread queue is drained (first in, first out);
//   5. the pending scene change is applied;
//   6. the running scene is drawn, then the autorelease pool is drained.
// While the loop is paused only the wall clock moves (and the pool is drained).
class Runtime {
public:
    static Runtime& instance();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- Application ------------------------------------------------------------------------
    // Records the app's context attributes, then calls onLaunch(). The app must outlive the run.
    bool launch(App& app);
    void enterBackground();
    void enterForeground();
    App* app() const { return m_app; }
    const ContextAttributes& contextAttributes() const { return m_contextAttributes; }

    // --- Window record ----------------------------------------------------------------------
    Window* window() const { return m_window.get(); }
    void setWindow(Window* window) { m_window = window; }
    void setDesignSize(float width, float height, FitPolicy policy);
    Size designSize() const { return m_designSize; }
    FitPolicy fitPolicy() const { return m_fitPolicy; }
    // Both are the design size.
    Size windowSize() const { return m_designSize; }
    Size visibleSize() const { return m_designSize; }
    void setStatsOverlay(bool on) { m_statsOverlay = on; }
    bool statsOverlay() const { return m_statsOverlay; }
    void setFrameInterval(double seconds);
    double frameInterval() const { return m_frameInterval; }

    // --- Scenes -----------------------------------------------------------------------------
    // Runs the first scene at once (with a scene already running it is a switch).
    void startScene(Scene* scene);
    // Deferred to step 5 of the frame; the last request of a frame wins. Until then the current
    // scene lives and runs. A switch cleans up and releases the old scene; a push keeps the
    // covered one alive but not running; a pop releases the top one and runs the covered one
    // again (popping the last scene ends the app). The stack never holds a scene twice: a push of
    // a scene already in it is refused with a log line, and a switch to a covered scene goes back
    // to it (every scene above it is cleaned up and released, as by pops).
    void switchScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* runningScene() const;
    std::size_t sceneCount() const { return m_scenes.size(); }
    bool hasPendingSceneChange() const { return m_pending.kind != Change::None; }

    // --- Loop -------------------------------------------------------------------------------
    void pauseLoop() { m_loopPaused = true; }
    void resumeLoop() { m_loopPaused = false; }
    bool isLoopPaused() const { return m_loopPaused; }
    // Asks the loop to end. The process is never exited from inside: its runner stops. The HTTP
    // client shuts down at once: no reply of the ending program is delivered any more.
    void quit();
    bool quitRequested() const { return m_quitRequested; }
    void tick(float dt);

    // --- Parts ------------------------------------------------------------------------------
    Clock& clock() { return m_clock; }
    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actions() { return m_actions; }
    // Steps the nodes that have a timeline (Node::runTimeline).
    NodeStepper& timelines() { return m_timelines; }
    InputDispatcher& input() { return m_input; }
    MainThreadQueue& mainThreadQueue() { return MainThreadQueue::instance(); }
    Renderer& renderer() { return *m_renderer; }
    // Null restores the null renderer. Returns the installed one.
    Renderer& setRenderer(std::unique_ptr<Renderer> renderer);

    // Back to the start state: scenes cleaned up and released, records and flags cleared (tests).
    void reset();

private:
    Runtime();

    enum class Change { None, Switch, Push, Pop };
    struct Pending {
        Change kind = Change::None;
        Retained<Scene> scene;
    };
    void request(Change kind, Scene* scene);
    void applyPendingScene();
    void retire(Retained<Scene> scene);

    App* m_app = nullptr;
    ContextAttributes m_contextAttributes;
    Retained<Window> m_window;
    Size m_designSize{800, 480};
    FitPolicy m_fitPolicy = FitPolicy::Stretch;
    bool m_statsOverlay = false;
    double m_frameInterval = 1.0 / 60.0;

    std::vector<Retained<Scene>> m_scenes;
    Pending m_pending;
    bool m_loopPaused = false;
    bool m_quitRequested = false;
    bool m_inTick = false;

    Clock m_clock;
    Scheduler m_scheduler;
    ActionManager m_actions;
    NodeStepper m_timelines;
    InputDispatcher m_input;
    std::unique_ptr<Renderer> m_renderer;
};

}  // namespace engine
