/*
 * Translates SDL events into calls on the Runtime and its InputDispatcher. handle() sorts events
 * by type: mouse and touch go through pointer(), which maps window pixels to design space, and
 * focus changes go through background(), which passes on only real changes. Keys go to the text
 * field that owns the keyboard before the layers can see them. The window size kept here is shared
 * by the mapping and the touch coordinates, so it has to follow the window's resize events.
 */
#include "engine/runner/DesktopInput.h"

#include <SDL.h>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

// Passed to pointer() as a plain int, which keeps this enum out of the header.
enum Kind { Down, Move, Up, Cancel };

}  // namespace

// A size of zero or less is ignored and the last good one kept, so the mapping works with positive
// numbers from the first event on.
void DesktopInput::setWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
    }
}

// Worked out anew for each call, so a resize or another fit policy counts from the next event
// without anything to refresh.
FitMapping DesktopInput::mapping() const {
    const Runtime& rt = Runtime::instance();
    return FitMapping::of(rt.designSize(), m_width, m_height, rt.fitPolicy());
}

void DesktopInput::pointer(int kind, float px, float py, int id) {
    Vec2 p = mapping().toDesign(px, py);
    InputDispatcher& in = Runtime::instance().input();
    switch (kind) {
        case Down:
            in.touchDown(id, p.x, p.y);
            break;
        case Move:
            in.touchMove(id, p.x, p.y);
            break;
        case Up:
            in.touchUp(id, p.x, p.y);
            break;
        default:
            in.touchCancel(id, p.x, p.y);
            break;
    }
}

// Minimising a window can bring both a focus loss and a minimise event. The flag lets just the
// first through, so the runtime is not sent to the background twice.
void DesktopInput::background(bool on) {
    if (on == m_background) return;
    m_background = on;
    if (on)
        Runtime::instance().enterBackground();
    else
        Runtime::instance().enterForeground();
}

void DesktopInput::handle(const SDL_Event& e) {
    Runtime& rt = Runtime::instance();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events of their own: their fingers come below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseDown) return;
            // Remembered so that motion counts only during a press, and a release only if its
            // press was seen here.
            m_mouseDown = true;
            pointer(Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return;
            pointer(Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) return;
            m_mouseDown = false;
            pointer(Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // SDL gives touch positions as fractions of the window, from 0 to 1, while pointer()
            // wants pixels: 0.5 in a window 800 wide is 400.
            float px = e.tfinger.x * static_cast<float>(m_width), py = e.tfinger.y * static_cast<float>(m_height);
            if (e.type == SDL_FINGERDOWN) {
                // A second press of a finger already down would give it a second id and leave the
                // first one held.
                if (it != m_fingers.end()) return;
                // SDL's finger ids can be any 64-bit value, so they are mapped to small numbers.
                // The counter starts at 1, clear of the mouse's 0, and goes up with each press, so
                // a finger that returns gets a new id.
                it = m_fingers.emplace(e.tfinger.fingerId, m_nextFinger++).first;
                pointer(Down, px, py, it->second);
            } else if (it != m_fingers.end()) {
                pointer(e.type == SDL_FINGERMOTION ? Move : Up, px, py, it->second);
                // Erased only after the release has been sent, since the id is read from the
                // entry.
                if (e.type == SDL_FINGERUP) m_fingers.erase(it);
            }
            return;
        }
        case SDL_TEXTINPUT:
            // Text arrives here already composed by the system, as UTF-8, with layout and Shift
            // applied. Without a field it is dropped.
            if (TextField* field = TextField::keyboardOwner()) field->typeText(e.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool down = e.type == SDL_KEYDOWN;
            if (TextField* field = TextField::keyboardOwner()) {
                // Handled ahead of the repeat check below, so holding Backspace goes on erasing.
                // The release is swallowed with the press.
                if (sym == SDLK_BACKSPACE) {
                    if (down) field->eraseLast();
                    return;
                }
                if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
                    if (down) field->closeKeyboard();
                    return;
                }
                // Keys typed into the field are text, not keys; only Escape still goes back.
                if (sym != SDLK_ESCAPE) return;
            }
            // The system repeats a held key; the layers get one keyDown for one press.
            if (e.key.repeat) return;
            // Held for the keys they change, modifiers are no keys of their own.
            switch (sym) {
                case SDLK_LSHIFT:
                case SDLK_RSHIFT:
                case SDLK_LCTRL:
                case SDLK_RCTRL:
                case SDLK_LALT:
                case SDLK_RALT:
                case SDLK_LGUI:
                case SDLK_RGUI:
                case SDLK_MODE:
                case SDLK_CAPSLOCK:
                case SDLK_NUMLOCKCLEAR:
                    return;
                default:
                    break;
            }
            // SDL's key codes for these keys are their character values.
            std::optional<KeyCode> code = desktopKeyCode(static_cast<int>(sym));
            // A key without a code is dropped, both its press and its release.
            if (!code) return;
            if (down)
                rt.input().keyDown(*code);
            else
                rt.input().keyUp(*code);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Sent for resizes by the user and by the program alike, with the new width and
                // height in data1 and data2.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    setWindowSize(e.window.data1, e.window.data2);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    background(true);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    background(false);
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    rt.quit();
                    return;
                default:
                    return;
            }
        case SDL_QUIT:
            rt.quit();
            return;
        default:
            return;
    }
}

}  // namespace engine
