#pragma once

#include <cstdint>
#include <map>

#include "engine/graphics/Fit.h"

union SDL_Event;

namespace engine {

// Turns the window's events into the runtime's input, in the order they come:
//   - the left mouse button is finger 0 (down, moves while held, up); touch-screen fingers get
//     ids of their own from 1; window pixels are mapped to design space by the fit policy;
//   - keys: Escape is back (6), Backspace 7, '1' the digit 1, every other key (but the
//     modifiers alone) the code Other; while a text field holds the keyboard, typed text goes
//     into it, Backspace erases its last character, Enter closes the keyboard and only Escape
//     reaches the layers;
//   - focus lost or minimised: background; focus back or restored: foreground;
//   - the close button (or the system's quit): the runtime is asked to quit.
class DesktopInput {
public:
    // In window coordinates, as pointer events are.
    void setWindowSize(int width, int height);
    int windowWidth() const { return m_width; }
    int windowHeight() const { return m_height; }
    FitMapping mapping() const;
    void handle(const SDL_Event& event);
    bool inBackground() const { return m_background; }

private:
    void pointer(int kind, float px, float py, int id);
    void background(bool on);

    int m_width = 800;
    int m_height = 480;
    bool m_mouseDown = false;
    bool m_background = false;
    std::map<std::int64_t, int> m_fingers;
    int m_nextFinger = 1;
};

}  // namespace engine
