/*
 * Keeps a text, an atlas picture and the item size, and derives the widget's size from them.
 * Setting the text or the atlas ends in relayout, so the two can come in either order.
 */
#include "engine/ui/DigitLabel.h"

namespace engine {

DigitLabel* DigitLabel::create() {
    return createObject<DigitLabel>();
}

DigitLabel* DigitLabel::create(const std::string& text, const std::string& atlasFile, Size itemSize,
                               char firstChar) {
    DigitLabel* l = create();
    if (!l) return nullptr;
    l->setAtlas(atlasFile, itemSize, firstChar);
    l->setText(text);
    return l;
}

void DigitLabel::relayout() {
    // Three characters of 10x16 make 30x16; an empty text has width 0 but keeps its height. The
    // length is counted in bytes.
    setSize(m_itemSize.width * static_cast<float>(m_text.size()), m_itemSize.height);
}

void DigitLabel::setText(const std::string& text) {
    m_text = text;
    relayout();
}

void DigitLabel::setAtlas(const std::string& file, Size itemSize, char firstChar) {
    m_atlas = Picture(file, PictureSource::File);
    m_itemSize = itemSize;
    m_firstChar = firstChar;
    relayout();
}

Widget* DigitLabel::newInstance() const {
    return DigitLabel::create();
}

void DigitLabel::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& l = static_cast<const DigitLabel&>(from);
    // Fields are copied without a relayout; the size is left to Widget::copyFrom.
    m_text = l.m_text;
    m_atlas = l.m_atlas;
    m_itemSize = l.m_itemSize;
    m_firstChar = l.m_firstChar;
}

void DigitLabel::describeState(std::string& out) const {
    Widget::describeState(out);
    out += " text=\"" + m_text + "\"";
}

}  // namespace engine
