#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class NodeDrawer;

// A text label. Its size comes from the real metrics of its font once the font table is loaded
// (Fonts), headless or windowed alike; without a table, from the width model of measure().
// Layouts that place columns by a label's width rely on it.
class Label : public Widget {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& font, float fontSize);
    Label();
    const char* typeName() const override { return "Label"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    // Replaces the text and lays the label out again (also for the same text).
    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    // The game's way of setting a text: the same text again changes nothing (no re-layout).
    void setInputString(const std::string& text);
    // A font name of the font table; one that is not there falls back (see Fonts).
    void setFont(const std::string& font);
    const std::string& font() const { return m_font; }
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }
    void setTextColor(Color4B c) { m_textColor = c; }
    Color4B textColor() const { return m_textColor; }
    // Width 0 switches the outline off.
    void setOutline(Color4B color, int width);
    Color4B outlineColor() const { return m_outlineColor; }
    int outlineWidth() const { return m_outlineWidth; }
    bool hasOutline() const { return m_outlineWidth > 0; }
    // How often the label was laid out (each change of text or style).
    int relayoutCount() const { return m_relayouts; }

    // The box the text must keep within (a layout's "box"; width 0, the default, is none). A text
    // too wide or too high for it is broken into lines where the box is tall enough, else set
    // smaller (see fitText). The label's size is that of the text as shown.
    void setBox(Size box);
    Size box() const { return m_box; }
    bool hasBox() const { return m_box.width > 0; }
    // What is drawn: the text with the line breaks the box asked for, at the size it fitted at
    // (text() and fontSize() without a box).
    const std::string& shownText() const { return m_shownText; }
    float shownFontSize() const { return m_shownSize; }

    // A text measured as relayout() does, in this label's font and outline.
    Size measureText(const std::string& text, float fontSize) const;
    // The label's own text at its own size, as it would be without a box.
    Size measureText() const { return measureText(m_text, m_fontSize); }

    // The width model, the one place it is kept: per line, fontSize x 0.5 for each ASCII code
    // point and fontSize x 1.0 for each other one (bytes that are no valid UTF-8 count as one
    // other each); the width is that of the widest line, the height fontSize x 1.2 per line
    // ("\n" starts one); an outline adds twice its width to both.
    static Size measure(const std::string& text, float fontSize, int outlineWidth);

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    void relayout();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 20;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outlineWidth = 0;
    int m_relayouts = 0;
    Size m_box;
    std::string m_shownText;
    float m_shownSize = 20;
};

}  // namespace engine
