#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Input.h"
#include "engine/base/Object.h"

namespace engine {

class Layer;
class Node;

// One finger of an injected event, in design space.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Hands touches and keys to the running scene (Runtime::instance().input()). Injected input is
// dispatched at once, between frames (tests, the console runner, later the window).
//
// Touches, per event:
//   1. began: each new finger is offered to the single-touch listeners (Node::singleTouchListener)
//      topmost first, reverse drawing order (children above their parent). Each whose began
//      returns true claims it and gets its moved, ended and cancelled events; when that one
//      consumes touches, the finger is offered to nothing below.
//   2. then each layer in TouchMode::All, topmost first, gets one call with the event's fingers
//      that no listener consumed (none: no call). Moved, ended and cancelled go to the layers that
//      had the finger's began.
// Only nodes of the running scene take part; the listeners are those of the moment the event
// began (one added meanwhile counts from the next event), and a node that has left the running
// scene or switched its input off gets nothing more, even for a finger it claimed.
//
// Keys: every key-input layer of the running scene, topmost first; never consumed.
class InputDispatcher {
public:
    InputDispatcher() = default;
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;
    ~InputDispatcher();

    // One finger. A down for a finger already down, or a move, up or cancel for one that is not,
    // is refused with a log line.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    // Several fingers in one event (one call to each all-touches layer).
    void touchesDown(const std::vector<TouchPoint>& points);
    void touchesMove(const std::vector<TouchPoint>& points);
    void touchesUp(const std::vector<TouchPoint>& points);
    void touchesCancel(const std::vector<TouchPoint>& points);
    // Down and up at one point, with a finger id not in use.
    void tap(float x, float y);
    // Pressed, then released.
    void key(KeyCode code);
    void keyDown(KeyCode code);
    void keyUp(KeyCode code);

    // Fingers down now.
    std::size_t touchCount() const { return m_touches.size(); }
    bool isDown(int id) const { return m_touches.count(id) != 0; }
    // What took a finger that is down: the single-touch listeners that claimed it, in claim order,
    // then the all-touches layers that had its began.
    std::vector<Node*> takers(int id) const;
    // A finger id not down now.
    int freeFinger() const;
    // Forgets every finger and what it was given to (tests).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Finger {
        std::unique_ptr<Touch> touch;
        std::vector<Retained<Node>> claimants;   // single-touch listeners, in claim order
        std::vector<Retained<Layer>> allLayers;  // all-touches layers that had its began
        bool consumed = false;
    };

    void dispatch(Phase phase, const std::vector<TouchPoint>& points);
    void began(const std::vector<TouchPoint>& points, InputEvent& event);
    void continued(Phase phase, const std::vector<TouchPoint>& points, InputEvent& event);
    void keyEvent(KeyCode code, bool pressed);

    std::map<int, std::shared_ptr<Finger>> m_touches;
};

// The desktop's keys for the codes the game compares: Esc -> Back, Backspace -> Backspace, the
// digit 1 -> Digit1, any other key -> Other. `key` is the key's character value (27, 8, '1') or
// the window system's code for a key without one; 0 (no key known) gives nothing.
std::optional<KeyCode> desktopKeyCode(int key);

}  // namespace engine
