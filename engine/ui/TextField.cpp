#include "engine/ui/TextField.h"

#include "engine/base/Log.h"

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
    Retained<TextField> hold(this);
    TextFieldCallback fn = m_listener;
    fn(this, e);
}

void TextField::openKeyboard() {
    if (hasKeyboard()) return;
    Retained<TextField> hold(this);
    if (TextField* other = g_keyboardOwner) other->closeKeyboard();
    g_keyboardOwner = this;
    send(TextFieldEvent::AttachKeyboard);
}

void TextField::closeKeyboard() {
    if (!hasKeyboard()) return;
    g_keyboardOwner = nullptr;
    send(TextFieldEvent::DetachKeyboard);
}

bool TextField::typeText(const std::string& s) {
    if (!hasKeyboard()) {
        writeLog("engine: typing into a text field without the keyboard: ignored");
        return false;
    }
    if (s.empty()) return false;
    m_text += s;
    send(TextFieldEvent::InsertText);
    return true;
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
    m_text = f.m_text;
    m_font = f.m_font;
    m_fontSize = f.m_fontSize;
}

void TextField::describeState(std::string& out) const {
    Widget::describeState(out);
    out += " text=\"" + m_text + "\"";
    if (hasKeyboard()) out += " keyboard";
}

}  // namespace engine
