/*
 * Shows one picture through a sprite child. The flip and the fixed size are kept as members, so
 * that they outlast the sprite and apply to the next one.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() {
    return createObject<ImageView>();
}

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    ImageView* v = create();
    if (v) v->setPicture(name, source);
    return v;
}

void ImageView::setPicture(const std::string& name, PictureSource source) {
    m_picture = Picture(name, source);
    if (Sprite* sprite = replacePicture(m_node, m_picture, -1, !m_hasFixedSize)) sprite->setFlipX(m_flipX);
}

void ImageView::setFlipX(bool on) {
    m_flipX = on;
    if (m_node) m_node->setFlipX(on);
}

void ImageView::setFixedSize(Size s) {
    m_fixedSize = s;
    m_hasFixedSize = true;
    setSize(s);
    // The sprite must follow the centre: a size of 100x40 puts it at (50,20).
    if (m_node) m_node->setPosition(s.width / 2, s.height / 2);
}

Widget* ImageView::newInstance() const {
    return ImageView::create();
}

void ImageView::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& v = static_cast<const ImageView&>(from);
    // The size flag and the flip come before setPicture, which reads both.
    m_fixedSize = v.m_fixedSize;
    m_hasFixedSize = v.m_hasFixedSize;
    m_flipX = v.m_flipX;
    if (!v.m_picture.empty()) setPicture(v.m_picture.name, v.m_picture.source);
    // Covers the empty picture, for which setPicture was not called.
    m_picture = v.m_picture;
}

void ImageView::describeState(std::string& out) const {
    Widget::describeState(out);
    describePicture(out, "picture", m_picture);
}

}  // namespace engine
