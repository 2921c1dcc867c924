/*
 * Lays out text and derives the label's size from it. Setters for text, font, font size, outline
 * and box end in relayout, which has fitText choose the shown text and font size, then measures
 * that result. Measuring asks the font table first and falls back to a fixed width model.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/graphics/Fonts.h"
#include "engine/ui/TextFit.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so neither
    // counts as a lead byte; nor does a continuation byte, 80 to BF.
    std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // Also catches a sequence cut off by the end of the string, before the loop reads past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

Label* Label::create() {
    return createObject<Label>();
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize) {
    Label* l = create();
    if (!l) return nullptr;
    // Set directly, so that only setText lays the label out: one relayout, not three.
    l->m_font = font;
    l->m_fontSize = fontSize;
    l->setText(text);
    return l;
}

Label::Label() {
    m_shownSize = m_fontSize;
    // Uses the model, not the font table: the empty text at size 20 gives 0x24.
    setSize(measure(m_text, m_fontSize, m_outlineWidth));
}

Size Label::measure(const std::string& text, float fontSize, int outlineWidth) {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
        } else if (c < 0x80) {
            line += fontSize * 0.5f;
            ++i;
        } else {
            std::size_t n = sequenceLength(text, i);
            line += fontSize;
            // A bad byte moves on by one, so the loop always ends.
            i += n ? n : 1;
        }
    }
    // The last line has no line break to close it.
    widest = std::max(widest, line);
    float outline = outlineWidth > 0 ? 2.0f * static_cast<float>(outlineWidth) : 0.0f;
    return Size(widest + outline, fontSize * 1.2f * static_cast<float>(lines) + outline);
}

Size Label::measureText(const std::string& text, float fontSize) const {
    if (std::optional<Size> real = Fonts::instance().measure(text, m_font, fontSize, m_outlineWidth))
        return *real;
    return measure(text, fontSize, m_outlineWidth);
}

void Label::relayout() {
    // The same measure serves the fitting and the final size, so the two cannot disagree about how
    // large a text is.
    FittedText shown = fitText(m_text, m_fontSize, m_box,
                               [this](const std::string& t, float size) { return measureText(t, size); });
    m_shownText = std::move(shown.text);
    m_shownSize = shown.fontSize;
    setSize(measureText(m_shownText, m_shownSize));
    ++m_relayouts;
}

void Label::setBox(Size box) {
    m_box = box;
    relayout();
}

void Label::setText(const std::string& text) {
    m_text = text;
    relayout();
}

void Label::setInputString(const std::string& text) {
    std::string copy = text;  // the text may be this label's own
    if (copy == m_text) return;
    setText(copy);
}

void Label::setFont(const std::string& font) {
    m_font = font;
    relayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    relayout();
}

void Label::setOutline(Color4B color, int width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(width, 0);
    relayout();
}

Widget* Label::newInstance() const {
    return Label::create();
}

void Label::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& l = static_cast<const Label&>(from);
    // The shown text and size are copied as already worked out, so no relayout runs here and the
    // clone's count does not move.
    m_text = l.m_text;
    m_font = l.m_font;
    m_fontSize = l.m_fontSize;
    m_textColor = l.m_textColor;
    m_outlineColor = l.m_outlineColor;
    m_outlineWidth = l.m_outlineWidth;
    m_box = l.m_box;
    m_shownText = l.m_shownText;
    m_shownSize = l.m_shownSize;
    // The size came with the properties.
}

void Label::describeState(std::string& out) const {
    Widget::describeState(out);
    out += " text=\"" + m_text + "\"";
}

}  // namespace engine
