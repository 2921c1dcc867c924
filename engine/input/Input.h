#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger, in design space.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 start) : m_id(id), m_start(start), m_previous(start), m_location(start) {}

    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    // The dispatcher moves the finger.
    void moveTo(Vec2 p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id = 0;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

// What travels with an input call besides the touches or the key.
class InputEvent {
public:
    enum class Kind { Touch, Key };
    explicit InputEvent(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Key codes the game compares; the desktop maps Esc, Backspace and '1' to them, and every other
// key to Other (the popups that close on any key hear them all).
enum class KeyCode : int {
    Other = 0,
    Back = 6,
    Backspace = 7,
    Digit1 = 77,
};

// How a layer takes touches: one at a time (claimed by the first layer whose began accepts it),
// or every unclaimed touch of an event in one call.
enum class TouchMode { Single, All };

}  // namespace engine
