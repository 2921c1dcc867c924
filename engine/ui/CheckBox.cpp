/*
 * Keeps a selected flag and two sprites, box and mark, in step. Changes to the flag or to a
 * picture end in showMark, which makes the mark visible only while selected; a release inside the
 * box flips the flag through setSelected.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

CheckBox* CheckBox::create() {
    return createObject<CheckBox>();
}

CheckBox::CheckBox() {
    setTouchable(true);
}

void CheckBox::setSelected(bool on) {
    m_selected = on;
    showMark();
}

void CheckBox::showMark() {
    if (m_mark) m_mark->setVisible(m_selected);
}

void CheckBox::setPicture(Picture& picture, Retained<Sprite>& node, const std::string& name,
                          PictureSource source, int z) {
    Picture wanted(name, source);
    if (picture == wanted && (node || wanted.empty())) return;
    picture = wanted;
    // Only the box picture may set the size, and only while there is none.
    replacePicture(node, picture, z, &node == &m_box && size() == Size());
    // A new mark sprite must be hidden if the box is not selected.
    showMark();
}

void CheckBox::setBoxPicture(const std::string& name, PictureSource source) {
    // Below the mark's -1, so the mark is drawn over the box.
    setPicture(m_boxPicture, m_box, name, source, -2);
}

void CheckBox::setMarkPicture(const std::string& name, PictureSource source) {
    setPicture(m_markPicture, m_mark, name, source, -1);
}

void CheckBox::onReleasedInside() {
    setSelected(!m_selected);
}

Widget* CheckBox::newInstance() const {
    return CheckBox::create();
}

void CheckBox::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& c = static_cast<const CheckBox&>(from);
    setBoxPicture(c.m_boxPicture.name, c.m_boxPicture.source);
    setMarkPicture(c.m_markPicture.name, c.m_markPicture.source);
    setSelected(c.m_selected);
}

void CheckBox::describeState(std::string& out) const {
    Widget::describeState(out);
    describePicture(out, "box", m_boxPicture);
    describePicture(out, "mark", m_markPicture);
    if (m_selected) out += " selected";
}

}  // namespace engine
