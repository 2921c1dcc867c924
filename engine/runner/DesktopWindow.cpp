/*
 * Opens an SDL window, draws the running scene into it and drives the runtime in real time, while
 * console lines are still accepted. Each turn of run() first executes the lines that have arrived,
 * then step() pumps the window's events and ticks once, and the rest of the frame is slept away.
 * The renderer belongs to Runtime, not to the window, so the destructor has to take it back before
 * the window goes. Two helpers draw without a window, for a screenshot command and for rendering
 * frames to a file.
 */
#include "engine/runner/DesktopWindow.h"

#include <poll.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/runner/ConsoleRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A variable that exists but is empty counts as not set.
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

// Looks only at the environment and opens nothing, so open() can still fail after a yes.
bool DesktopWindow::displayAvailable() {
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Gives null on failure, with whatever was acquired up to then released again in reverse order.
std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height) {
    // SDL counts the starts of a subsystem, so each way out after this one needs its own
    // SDL_QuitSubSystem(), here or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        writeLog("engine: no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    // The mouse is finger 0 and touches are fingers of their own: neither is turned into the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        writeLog("engine: the window does not open: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(w);
    if (!renderer) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow(w));
    // Installed only once the window object exists, whose destructor removes it again.
    Runtime::instance().setRenderer(std::move(renderer));
    return window;
}

DesktopWindow::DesktopWindow(SDL_Window* window) : m_window(window) {
    int w = 0, h = 0;
    // The system may give another size than the one asked for. This is the size in window
    // coordinates, which mouse events use too, and not the pixel count of a high-density screen.
    SDL_GetWindowSize(window, &w, &h);
    m_input.setWindowSize(w, h);
}

DesktopWindow::~DesktopWindow() {
    // The renderer goes before its window.
    Runtime::instance().setRenderer(nullptr);
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_input.handle(e);
    // The system's text input is on while a text field holds the keyboard.
    const bool want = TextField::keyboardOwner() != nullptr;
    // Compared with SDL's own state, so text input is switched only when the owner appears or
    // goes, not on each frame.
    if (want != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void DesktopWindow::step(float dt) {
    pump();
    Runtime& rt = Runtime::instance();
    // An event just pumped, such as the close button, may have asked to quit; no further frame is
    // run then.
    if (!rt.quitRequested()) rt.tick(dt);
}

// A negative fd means that there is no console, and the window runs alone.
int DesktopWindow::run(ConsoleRunner& console, int fd, std::ostream& out) {
    Runtime& rt = Runtime::instance();
    // An interval of zero or less would leave no time to sleep, so 60 frames a second stand in for
    // it.
    const double interval = rt.frameInterval() > 0 ? rt.frameInterval() : 1.0 / 60;
    std::string buffer;
    char chunk[4096];
    double last = nowSeconds();
    while (!rt.quitRequested()) {
        const double start = nowSeconds();
        // Console lines that have arrived, without waiting for more.
        while (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            // A timeout of 0 only asks whether there is input, so a silent console does not hold
            // up the drawing.
            if (::poll(&p, 1, 0) <= 0) break;
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
            if (n <= 0) {
                // The last line may lack its line feed and is run all the same.
                if (!buffer.empty()) console.execute(buffer, out);
                buffer.clear();
                fd = -1;  // the window stays: only the console is over
                break;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
                std::string line = buffer.substr(0, nl);
                // Taken out of the buffer before it runs, so what remains is the unread rest,
                // possibly half a line to be completed by a later read.
                buffer.erase(0, nl + 1);
                console.execute(line, out);
            }
            out.flush();
        }
        // A console command may have asked to quit, and then the window is not stepped again.
        if (rt.quitRequested()) break;
        // Real time, but never a leap: a stall (a dragged window) counts as a quarter second.
        const double now = nowSeconds();
        step(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
        last = now;
        // Counts the console, the events and the tick: with an interval of 16.7 ms and 4 ms of
        // work, 12 ms are slept. The dropped fraction does no harm, because the next step uses the
        // measured time.
        const double left = interval - (nowSeconds() - start);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    out.flush();
    return 0;
}

void addScreenshotCommand(ConsoleRunner& console) {
    console.addCommand("shot", "shot FILE", "write the running scene, drawn offscreen, as a PNG file",
                       [](const ConsoleRunner::Args& args, std::ostream& out) {
                           Runtime& rt = Runtime::instance();
                           if (args.size() != 2) {
                               out << "usage: shot FILE" << std::endl;
                               return;
                           }
                           Scene* scene = rt.runningScene();
                           Size s = rt.designSize();
                           // Without a running scene nothing is drawn and the answer is "not
                           // written". The picture has the design size, whatever the window's size
                           // is.
                           if (scene && SdlRenderer::screenshot(*scene, args[1], static_cast<int>(s.width),
                                                                static_cast<int>(s.height)))
                               out << "shot: wrote " << args[1] << std::endl;
                           else
                               out << "shot: " << args[1] << " not written" << std::endl;
                       });
}

bool renderFramesToPng(const std::string& file, int frames) {
    Runtime& rt = Runtime::instance();
    Size s = rt.designSize();
    std::unique_ptr<SdlRenderer> offscreen =
        SdlRenderer::createOffscreen(static_cast<int>(s.width), static_cast<int>(s.height));
    if (!offscreen) return false;
    // Ownership moves to the runtime on the next line; this pointer is for savePng() and is good
    // only while that renderer stays installed.
    SdlRenderer* r = offscreen.get();
    rt.setRenderer(std::move(offscreen));
    // A fixed step makes the result independent of the machine's speed: 90 frames are 1.5 seconds
    // of scene time. At least one frame is run, even for 0 or a negative count, so that there is
    // something to save.
    for (int i = 0; i < std::max(frames, 1) && !rt.quitRequested(); ++i) rt.tick(1.0f / 60);
    bool ok = rt.runningScene() && r->savePng(file);
    // Comes after the saving, since it gives up the renderer that r points to. The runtime is left
    // without a renderer, not with the one it had before.
    rt.setRenderer(nullptr);
    return ok;
}

}  // namespace engine
