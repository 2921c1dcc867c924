/*
 * Edits UTF-8 text for whichever field holds the one keyboard slot, g_keyboardOwner. Opening takes
 * the slot over; closing, cleanup and destruction give it up, and typeText and eraseLast refuse to
 * act without it. Each change is made first and then reported through send, so a listener sees the
 * new state.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/graphics/Fonts.h"

namespace engine {
namespace {

// Not held: a field gives the keyboard up when it is cleaned up or destroyed.
TextField* g_keyboardOwner = nullptr;

}  // namespace

TextField* TextField::create() {
    return createObject<TextField>();
}

TextField::TextField() {
    setTouchable(true);
}

TextField::~TextField() {
    // No event goes out here: send would retain a field that is already being destroyed.
    if (g_keyboardOwner == this) g_keyboardOwner = nullptr;
}

TextField* TextField::keyboardOwner() {
    return g_keyboardOwner;
}

bool TextField::hasKeyboard() const {
    return g_keyboardOwner == this;
}

void TextField::send(TextFieldEvent e) {
    if (!m_listener) return;
    // The listener may release this field or replace m_listener while it runs; the hold keeps the
    // field alive and the copy keeps the running callback intact.
    Retained<TextField> hold(this);
    TextFieldCallback fn = m_listener;
    fn(this, e);
}

void TextField::openKeyboard() {
    if (hasKeyboard()) return;
    Retained<TextField> hold(this);
    // The other field's listener hears of its detach before this field owns the keyboard.
    if (TextField* other = g_keyboardOwner) other->closeKeyboard();
    g_keyboardOwner = this;
    send(TextFieldEvent::AttachKeyboard);
}

void TextField::closeKeyboard() {
    if (!hasKeyboard()) return;
    // Cleared before the event, so hasKeyboard() is already false inside the listener.
    g_keyboardOwner = nullptr;
    send(TextFieldEvent::DetachKeyboard);
}

bool TextField::typeText(const std::string& s) {
    if (!hasKeyboard()) {
        writeLog("engine: typing into a text field without the keyboard: ignored");
        return false;
    }
    std::string taken;
    // -1 means no limit and 0 means full. With a limit of 5 and 3 characters held, room is 2, and
    // the loop stops after two accepted characters; those left out use up no room.
    int room = m_maxLength > 0 ? std::max(0, m_maxLength - length()) : -1;
    for (std::size_t at = 0; at < s.size() && room != 0;) {
        const auto [c, n] = utf8At(s, at);
        // A byte that starts no character, a control character or one no font draws is left out.
        const bool shown = c != 0xFFFD && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) &&
                           Fonts::instance().provides(c, m_font);
        if (shown) {
            taken.append(s, at, n);
            if (room > 0) --room;
        }
        at += n;
    }
    if (taken.size() != s.size())
        writeLog("engine: a text field left out %zu of %zu bytes typed", s.size() - taken.size(), s.size());
    if (taken.empty()) return false;
    m_text += taken;
    send(TextFieldEvent::InsertText);
    return true;
}

int TextField::length() const {
    int n = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx): "aé" has 3 bytes but 2
    // characters.
    for (unsigned char c : m_text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

bool TextField::eraseLast() {
    if (!hasKeyboard()) {
        writeLog("engine: erasing in a text field without the keyboard: ignored");
        return false;
    }
    if (m_text.empty()) return false;
    std::size_t end = m_text.size() - 1;
    // Back over continuation bytes to the start of the last character.
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) --end;
    // For "aé", end steps back from 2 to 1 and "a" remains.
    m_text.erase(end);
    send(TextFieldEvent::DeleteBackward);
    return true;
}

void TextField::onReleasedInside() {
    openKeyboard();
}

void TextField::onCleanup() {
    Widget::onCleanup();
    // Gone from the screen: the keyboard goes away silently.
    if (hasKeyboard()) g_keyboardOwner = nullptr;
}

Widget* TextField::newInstance() const {
    return TextField::create();
}

void TextField::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& f = static_cast<const TextField&>(from);
    m_listener = f.m_listener;
    // Assigned directly, so copying sends no event; the keyboard is not passed on to the copy.
    m_text = f.m_text;
    m_font = f.m_font;
    m_fontSize = f.m_fontSize;
    m_textColor = f.m_textColor;
    m_placeholder = f.m_placeholder;
    m_maxLength = f.m_maxLength;
}

void TextField::describeState(std::string& out) const {
    Widget::describeState(out);
    out += " text=\"" + m_text + "\"";
    if (hasKeyboard()) out += " keyboard";
}

}  // namespace engine
