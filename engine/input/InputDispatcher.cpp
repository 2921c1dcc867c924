/*
 * Turns injected touches and keys into calls on the nodes of the running scene. A touch that goes
 * down creates a Finger in m_touches, which records who took it; later events for that id follow
 * this record instead of searching the scene again, and an up or cancel removes it. Callbacks run
 * in the middle of dispatching and may change the scene or inject further input, so the code holds
 * what it walks over and checks each receiver again just before calling it.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/input/TouchListener.h"

namespace engine {
namespace {

// Topmost first: the reverse of drawing order, so children come before their parent.
template <class Visit>
void walkTopmostFirst(Node* node, const Visit& visit) {
    for (Node* child : node->touchOrder()) walkTopmostFirst(child, visit);
    visit(node);
}

Layer* asAllTouchesLayer(Node* node) {
    auto* layer = dynamic_cast<Layer*>(node);
    return layer && layer->touchInput() && layer->touchMode() == TouchMode::All ? layer : nullptr;
}

// Asked again right before each call, since an earlier callback may have taken the layer out of
// the scene or changed its touch settings after it was collected.
bool takesAllTouches(Layer* layer) {
    return layer->isRunning() && layer->touchInput() && layer->touchMode() == TouchMode::All;
}

// The listener of a node that still takes part, or null.
TouchListener* liveListener(Node* node) {
    return node->isRunning() ? node->singleTouchListener() : nullptr;
}

}  // namespace

// Defined here because the header only declares Layer and Node, which the fingers hold.
InputDispatcher::~InputDispatcher() = default;

// --- Touches ------------------------------------------------------------------------------------

void InputDispatcher::touchDown(int id, float x, float y) {
    dispatch(Phase::Began, {{id, Vec2(x, y)}});
}

void InputDispatcher::touchMove(int id, float x, float y) {
    dispatch(Phase::Moved, {{id, Vec2(x, y)}});
}

void InputDispatcher::touchUp(int id, float x, float y) {
    dispatch(Phase::Ended, {{id, Vec2(x, y)}});
}

void InputDispatcher::touchCancel(int id, float x, float y) {
    dispatch(Phase::Cancelled, {{id, Vec2(x, y)}});
}

void InputDispatcher::touchesDown(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Began, points);
}

void InputDispatcher::touchesMove(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Moved, points);
}

void InputDispatcher::touchesUp(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Ended, points);
}

void InputDispatcher::touchesCancel(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Cancelled, points);
}

// The lowest free id from 0 up: with 0, 1 and 3 down it gives 2.
int InputDispatcher::freeFinger() const {
    int id = 0;
    while (m_touches.count(id)) ++id;
    return id;
}

// The pointers are plain ones and hold nothing: they are good only while the nodes live. A finger
// that is not down gives an empty list.
std::vector<Node*> InputDispatcher::takers(int id) const {
    std::vector<Node*> out;
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return out;
    for (const Retained<Node>& n : it->second->claimants) out.push_back(n.get());
    for (const Retained<Layer>& l : it->second->allLayers) out.push_back(l.get());
    return out;
}

void InputDispatcher::tap(float x, float y) {
    const int id = freeFinger();
    touchDown(id, x, y);
    // If a callback of the down has already ended this finger, the up finds no entry and is only
    // logged.
    touchUp(id, x, y);
}

void InputDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    InputEvent event(InputEvent::Kind::Touch);
    if (phase == Phase::Began)
        began(points, event);
    else
        continued(phase, points, event);
}

void InputDispatcher::began(const std::vector<TouchPoint>& points, InputEvent& event) {
    // The listeners of this moment, held: a callback may remove (and so free) any of them.
    std::vector<Retained<Node>> singles;
    std::vector<Retained<Layer>> allLayers;
    if (Node* scene = Runtime::instance().runningScene()) {
        walkTopmostFirst(scene, [&](Node* node) {
            if (node->singleTouchListener()) singles.emplace_back(node);
            if (Layer* layer = asAllTouchesLayer(node)) allLayers.emplace_back(layer);
        });
    }

    // Shared with m_touches, so a Finger and its Touch outlive a callback that ends the finger or
    // resets the dispatcher.
    std::vector<std::shared_ptr<Finger>> fingers;
    for (const TouchPoint& p : points) {
        // This also catches an id given twice in one event, because the first point is entered
        // before the second is looked at.
        if (m_touches.count(p.id)) {
            writeLog("engine: touch down of finger %d, which is down already: ignored", p.id);
            continue;
        }
        auto finger = std::make_shared<Finger>();
        finger->touch = std::make_unique<Touch>(p.id, p.location);
        // Entered before any listener is asked, so isDown() and nested events already know the
        // finger inside touchBegan().
        m_touches[p.id] = finger;
        fingers.push_back(finger);
        for (const Retained<Node>& node : singles) {
            TouchListener* listener = liveListener(node.get());
            if (!listener || !listener->touchBegan(finger->touch.get(), &event)) continue;
            finger->claimants.push_back(node);
            // A claim alone does not stop the offer. If A claims without consuming, B below claims
            // and consumes, and C lies under both, the claimants are A and B, and C is not asked.
            if (listener->consumesTouches()) {
                finger->consumed = true;
                break;
            }
        }
    }

    // Starts only once every new finger has been through the single-touch listeners, so that
    // consumed is final. With fingers 1 and 2 down together and 1 consumed, a layer gets one call
    // holding just 2.
    for (const Retained<Layer>& layer : allLayers) {
        if (!takesAllTouches(layer.get()) || !layer->isShown()) continue;
        std::vector<Touch*> free;
        for (const std::shared_ptr<Finger>& f : fingers) {
            if (f->consumed) continue;
            // Recorded before the call, so a nested move from inside onTouchesBegan() already
            // reaches this layer.
            f->allLayers.push_back(layer);
            free.push_back(f->touch.get());
        }
        if (!free.empty()) layer->onTouchesBegan(free, &event);
    }
}

void InputDispatcher::continued(Phase phase, const std::vector<TouchPoint>& points, InputEvent& event) {
    using SingleCall = void (TouchListener::*)(Touch*, InputEvent*);
    using AllCall = void (Layer::*)(const std::vector<Touch*>&, InputEvent*);
    // The phase picks the member function once for the whole event. Began does not come here, so
    // whatever is neither Moved nor Ended is Cancelled. Calls through these pointers still reach
    // the overrides.
    SingleCall single = phase == Phase::Moved   ? &TouchListener::touchMoved
                        : phase == Phase::Ended ? &TouchListener::touchEnded
                                                : &TouchListener::touchCancelled;
    AllCall all = phase == Phase::Moved   ? &Layer::onTouchesMoved
                  : phase == Phase::Ended ? &Layer::onTouchesEnded
                                          : &Layer::onTouchesCancelled;

    std::vector<std::shared_ptr<Finger>> fingers;
    for (const TouchPoint& p : points) {
        auto it = m_touches.find(p.id);
        if (it == m_touches.end()) {
            writeLog("engine: touch event for finger %d, which is not down: ignored", p.id);
            continue;
        }
        std::shared_ptr<Finger> finger = it->second;
        // A finger named twice in one event counts once, with its first location.
        if (std::find(fingers.begin(), fingers.end(), finger) != fingers.end()) continue;
        // All fingers are moved before the first callback, so a listener sees the whole event's
        // positions. An up moves its finger too: from (10, 10) with an up at (12, 10),
        // previousLocation() is (10, 10) and location() is (12, 10).
        finger->touch->moveTo(p.location);
        fingers.push_back(finger);
    }

    for (const std::shared_ptr<Finger>& f : fingers) {
        // A copy: a callback may end this finger (a nested event) or claim anew.
        std::vector<Retained<Node>> claimants = f->claimants;
        for (const Retained<Node>& node : claimants) {
            TouchListener* listener = liveListener(node.get());
            if (!listener) {
                // Gone from the running scene or deaf now: nothing more for this finger.
                auto& list = f->claimants;
                // Removed from the finger's own list, not the copy being walked, so the node stays
                // dropped for this finger even if it returns to the scene.
                list.erase(std::remove(list.begin(), list.end(), node), list.end());
                continue;
            }
            (listener->*single)(f->touch.get(), &event);
        }
    }

    // Each all-touches layer once, with its fingers of this event.
    std::vector<Retained<Layer>> layers;
    // Layers come in the order they took the first finger, followed by those that only later
    // fingers add.
    for (const std::shared_ptr<Finger>& f : fingers)
        for (const Retained<Layer>& layer : f->allLayers)
            if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
    for (const Retained<Layer>& layer : layers) {
        if (!takesAllTouches(layer.get())) continue;
        std::vector<Touch*> mine;
        for (const std::shared_ptr<Finger>& f : fingers)
            if (std::find(f->allLayers.begin(), f->allLayers.end(), layer) != f->allLayers.end())
                mine.push_back(f->touch.get());
        if (!mine.empty()) (layer.get()->*all)(mine, &event);
    }

    // Fingers are removed after the callbacks, so isDown() and takers() still answer for them
    // during touchEnded() and touchCancelled().
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (const std::shared_ptr<Finger>& f : fingers) {
            auto it = m_touches.find(f->touch->id());
            // The pointer is compared, not just the id: a callback may have ended this finger and
            // put a new one down under the same id, and that one must stay.
            if (it != m_touches.end() && it->second == f) m_touches.erase(it);
        }
    }
}

// --- Keys ---------------------------------------------------------------------------------------

void InputDispatcher::key(KeyCode code) {
    keyDown(code);
    keyUp(code);
}

void InputDispatcher::keyDown(KeyCode code) {
    keyEvent(code, true);
}

void InputDispatcher::keyUp(KeyCode code) {
    keyEvent(code, false);
}

void InputDispatcher::keyEvent(KeyCode code, bool pressed) {
    // Collected and held first, because a key handler may remove layers that are still waiting for
    // their turn.
    std::vector<Retained<Layer>> layers;
    if (Node* scene = Runtime::instance().runningScene()) {
        walkTopmostFirst(scene, [&](Node* node) {
            auto* layer = dynamic_cast<Layer*>(node);
            if (layer && layer->keyInput()) layers.emplace_back(layer);
        });
    }
    InputEvent event(InputEvent::Kind::Key);
    for (const Retained<Layer>& layer : layers) {
        // A layer that an earlier handler removed or switched off is passed over.
        if (!layer->isRunning() || !layer->keyInput()) continue;
        if (pressed)
            layer->onKeyPressed(code, &event);
        else
            layer->onKeyReleased(code, &event);
    }
}

void InputDispatcher::reset() {
    // No cancelled events are sent: whoever claimed a finger is not told that it is gone.
    m_touches.clear();
}

std::optional<KeyCode> desktopKeyCode(int key) {
    // Key values and KeyCode values are separate numberings: the character '1' is 49 and gives
    // Digit1, which is 77, while a key value of 77 gives Other.
    switch (key) {
        case 27:
            return KeyCode::Back;
        case 8:
            return KeyCode::Backspace;
        case '1':
            return KeyCode::Digit1;
        case 0:
            return std::nullopt;
        default:
            return KeyCode::Other;
    }
}

}  // namespace engine
