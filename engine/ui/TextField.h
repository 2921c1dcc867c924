#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class NodeDrawer;

// What a text field's listener is told; the values are the ones the game compares.
enum class TextFieldEvent : int {
    AttachKeyboard = 0,
    DetachKeyboard = 1,
    InsertText = 2,
    DeleteBackward = 3
};

using TextFieldCallback = std::function<void(RefCounted* sender, TextFieldEvent event)>;

// A one-line text input. A tap (a valid release) opens the keyboard on it; there is no screen
// keyboard here, so tests and the desktop type through typeText() and eraseLast(). Each of the
// four calls below sends its event after the text has changed. One field has the keyboard at a
// time: opening it on another closes it here first.
//
// It shows its text in its text colour, clipped to its box (the end of a long text stays in
// view), a caret after the text while it has the keyboard, and its placeholder while it is empty.
// It takes no character beyond its length limit, no control character, and none that no font of
// its font's chain draws (see Fonts::provides), so what it holds can be shown.
class TextField : public Widget {
public:
    static TextField* create();
    TextField();
    ~TextField() override;
    const char* typeName() const override { return "TextField"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    void onEvent(TextFieldCallback fn) { m_listener = std::move(fn); }
    bool hasEventListener() const { return static_cast<bool>(m_listener); }

    // Sets the text without an event.
    void setText(const std::string& text) { m_text = text; }
    const std::string& text() const { return m_text; }
    void setFont(const std::string& font) { m_font = font; }
    const std::string& font() const { return m_font; }
    void setFontSize(float size) { m_fontSize = size; }
    float fontSize() const { return m_fontSize; }
    void setTextColor(Color4B c) { m_textColor = c; }
    Color4B textColor() const { return m_textColor; }
    // Shown, fainter, while the field is empty.
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& placeholder() const { return m_placeholder; }
    // The most characters (not bytes) it takes; 0 takes any number.
    void setMaxLength(int characters) { m_maxLength = characters > 0 ? characters : 0; }
    int maxLength() const { return m_maxLength; }
    // Its text's length in characters.
    int length() const;

    // Attach: event 0. Nothing when it has the keyboard already.
    void openKeyboard();
    // Appends what it takes of the text (above): event 2. False (and nothing) without the
    // keyboard or when it takes nothing of it.
    bool typeText(const std::string& s);
    // Removes the last character (a whole UTF-8 sequence): event 3. False (and nothing) without
    // the keyboard or with empty text.
    bool eraseLast();
    // Detach: event 1. Nothing when it does not have the keyboard.
    void closeKeyboard();
    bool hasKeyboard() const;
    // The field that has the keyboard, or null.
    static TextField* keyboardOwner();

protected:
    void onReleasedInside() override;
    void onCleanup() override;
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    void send(TextFieldEvent e);

    TextFieldCallback m_listener;
    std::string m_text;
    std::string m_font;
    float m_fontSize = 20;
    Color4B m_textColor{255, 255, 255, 255};
    std::string m_placeholder;
    int m_maxLength = 0;
};

}  // namespace engine
