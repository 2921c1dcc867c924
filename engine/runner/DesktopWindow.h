#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/runner/DesktopInput.h"

struct SDL_Window;

namespace engine {

class ConsoleRunner;
class SdlRenderer;

// The game's window: SDL video, its renderer installed as the runtime's, and the desktop loop.
class DesktopWindow {
public:
    // True when a window can be shown: a display (X11 or Wayland) is there, or a video driver
    // was asked for by SDL_VIDEODRIVER (the tests use "dummy").
    static bool displayAvailable();
    // Opens a resizable window of that size; null with a log line when it cannot.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The loop, until the runtime is asked to quit (the close button, `quit`): pump and
    // dispatch the window's events, run the console lines that arrived on `fd` (none when
    // negative; its end only stops the reading), tick with the real time gone by, draw, present;
    // 60 frames a second at most (vsync or sleeping out the rest of the frame interval).
    // Returns the exit status (0). The runtime's renderer is the null one again afterwards.
    int run(ConsoleRunner& console, int fd, std::ostream& out);
    // One round of the loop with a given frame time (tests).
    void step(float dt);

    DesktopInput& input() { return m_input; }
    SDL_Window* sdlWindow() const { return m_window; }

private:
    DesktopWindow(SDL_Window* window);
    void pump();

    SDL_Window* m_window;
    DesktopInput m_input;
};

// The runner's `shot FILE`: the running scene drawn offscreen at the design size, as a PNG.
void addScreenshotCommand(ConsoleRunner& console);
// --screenshot FILE --frames N: N frames of 1/60 s drawn offscreen at the design size, then the
// last written as a PNG. False (with a log line) when it cannot be written.
bool renderFramesToPng(const std::string& file, int frames);

}  // namespace engine
