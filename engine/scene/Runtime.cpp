/*
 * Drives the program frame by frame from tick() and owns a stack of scenes whose back is the
 * running one. Switch, push and pop are only stored in m_pending and applied late in the tick, so
 * the code asking for a change finishes with its scene still in place. startScene() on an empty
 * stack is the exception and enters at once. Scenes that leave the stack for good go through
 * retire().
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/graphics/Textures.h"
#include "engine/graphics/Window.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"

namespace engine {

Runtime& Runtime::instance() {
    static auto* runtime = new Runtime();  // never destroyed: nodes may die at exit
    return *runtime;
}

// Timelines have no prefetch, and nodes with m_actionsPaused set are passed over. Starting with a
// null renderer keeps m_renderer dereferenceable from the first tick.
Runtime::Runtime()
    : m_timelines(&Node::m_timelineSlot, &Node::stepTimeline, nullptr, &Node::m_actionsPaused),
      m_renderer(std::make_unique<NullRenderer>()) {}

// --- Application --------------------------------------------------------------------------------

bool Runtime::launch(App& app) {
    // Set before onLaunch() so that app() already works inside it; it stays set if the launch
    // returns false.
    m_app = &app;
    m_contextAttributes = app.contextAttributes();
    return app.onLaunch();
}

void Runtime::enterBackground() {
    if (m_app) m_app->onEnterBackground();
}

void Runtime::enterForeground() {
    if (m_app) m_app->onEnterForeground();
}

// --- Window record ------------------------------------------------------------------------------

void Runtime::setDesignSize(float width, float height, FitPolicy policy) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(width > 0) || !(height > 0)) {
        writeLog("engine: design size %gx%g refused", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_fitPolicy = policy;
}

void Runtime::setFrameInterval(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        writeLog("engine: frame interval %g refused", seconds);
        return;
    }
    m_frameInterval = seconds;
}

// --- Scenes -------------------------------------------------------------------------------------

Scene* Runtime::runningScene() const {
    return m_scenes.empty() ? nullptr : m_scenes.back().get();
}

void Runtime::startScene(Scene* scene) {
    if (!scene) return;
    if (!m_scenes.empty()) {
        switchScene(scene);
        return;
    }
    m_scenes.emplace_back(scene);
    scene->enterTree();
}

void Runtime::switchScene(Scene* scene) {
    if (scene) request(Change::Switch, scene);
}

void Runtime::pushScene(Scene* scene) {
    if (scene) request(Change::Push, scene);
}

void Runtime::popScene() {
    request(Change::Pop, nullptr);
}

// Overwrites any waiting request: a push followed by a pop in the same frame only pops.
void Runtime::request(Change kind, Scene* scene) {
    // The one replaced is released here; if nobody else holds it, it goes with the pool.
    m_pending.kind = kind;
    m_pending.scene = scene;
}

// Takes its own reference, so the scene lives through both calls after leaving the stack.
void Runtime::retire(Retained<Scene> scene) {
    scene->exitTree();
    scene->cleanup();
}

void Runtime::applyPendingScene() {
    Pending change = std::move(m_pending);
    // The move leaves kind as it was, so it is cleared here. This comes before any scene code
    // runs: a request made while a scene enters or exits is then kept for the next frame.
    m_pending = Pending();
    Retained<Scene> next = change.scene;
    switch (change.kind) {
        case Change::None:
            return;
        case Change::Switch: {
            if (m_scenes.empty()) {
                m_scenes.push_back(next);
                next->enterTree();
                return;
            }
            // Switching to the running scene does nothing; it is not restarted.
            if (m_scenes.back() == next) return;
            // A scene covered in the stack: back to it, the ones above it go (never one scene twice).
            auto covered = std::find(m_scenes.begin(), m_scenes.end(), next);
            if (covered != m_scenes.end()) {
                // With [A, B, C] and a switch to A, C and then B are retired, and A enters again
                // because it exited when it was covered.
                while (m_scenes.back() != next) {
                    Retained<Scene> top = m_scenes.back();
                    m_scenes.pop_back();
                    retire(top);
                }
                next->enterTree();
                return;
            }
            // Keeps the old scene alive once its slot is overwritten. The new scene takes the slot
            // first, so runningScene() already gives it while the old one exits.
            Retained<Scene> old = m_scenes.back();
            m_scenes.back() = next;
            retire(old);
            next->enterTree();
            return;
        }
        case Change::Push: {
            for (const Retained<Scene>& s : m_scenes)
                if (s == next) {
                    writeLog("engine: push of a scene already on the stack");
                    return;
                }
            // The covered scene exits without cleanup, since a later pop or switch may run it
            // again.
            if (Scene* covered = runningScene()) covered->exitTree();
            m_scenes.push_back(next);
            next->enterTree();
            return;
        }
        case Change::Pop: {
            if (m_scenes.empty()) return;
            Retained<Scene> old = m_scenes.back();
            m_scenes.pop_back();
            retire(old);
            if (m_scenes.empty()) {
                // The stack is empty now, so the rest of this tick draws nothing.
                quit();
                return;
            }
            m_scenes.back()->enterTree();
            return;
        }
    }
}

// --- Loop ---------------------------------------------------------------------------------------

void Runtime::quit() {
    // Only a flag: the tick in progress still runs to its end.
    m_quitRequested = true;
    HttpClient::instance().shutdown();
}

void Runtime::tick(float dt) {
    if (m_inTick) {
        writeLog("engine: tick from inside a frame ignored");
        return;
    }
    // A negative, NaN or infinite step counts as zero, so the frame still runs but no time passes.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    m_inTick = true;
    m_clock.advanceWall(dt);
    if (!m_loopPaused) {
        m_clock.advanceFrame(dt);
        // Sound starts count by frame: bursts of one effect in a frame are one play.
        Audio::instance().beginFrame(m_clock.seconds());
        m_actions.step(dt);
        m_timelines.step(dt);
        m_scheduler.step(dt);
        MainThreadQueue::instance().drain();
        // Follows the timers and the queue so that a change they request is applied before this
        // frame is drawn.
        applyPendingScene();
        if (Scene* scene = runningScene()) m_renderer->drawScene(*scene);
        Textures::instance().endFrame();  // what was drawn in it counts as in use for a while
    }
    // Last in the frame, so objects autoreleased during it survive through the drawing.
    AutoreleasePool::instance().drain();
    m_inTick = false;
}

// --- Parts --------------------------------------------------------------------------------------

Renderer& Runtime::setRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    // Asks m_renderer because the parameter is empty after the move, or was null to begin with.
    Textures::instance().setDecodeAhead(m_renderer->draws());
    return *m_renderer;
}

void Runtime::reset() {
    m_input.reset();
    m_pending = Pending();
    while (!m_scenes.empty()) {
        Retained<Scene> s = m_scenes.back();
        // Off the stack before it is retired, so its exit code no longer finds it as the running
        // scene.
        m_scenes.pop_back();
        retire(s);
    }
    m_app = nullptr;
    m_contextAttributes = ContextAttributes();
    m_window.reset();
    m_designSize = Size(800, 480);
    m_fitPolicy = FitPolicy::Stretch;
    m_statsOverlay = false;
    m_frameInterval = 1.0 / 60.0;
    m_loopPaused = false;
    m_quitRequested = false;
    m_inTick = false;
    m_clock.reset();
    m_scheduler.reset();
    m_actions.reset();
    // Comes after the scenes are retired; it still writes to the slot of any node left in the
    // list, which must therefore be alive.
    m_timelines.reset();
    m_renderer = std::make_unique<NullRenderer>();
    Textures::instance().setDecodeAhead(false);
}

}  // namespace engine
