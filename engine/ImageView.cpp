/*
 * Keeps a widget's picture and an optional fixed size; once a size is fixed, each change of
 * picture applies it again. copyFrom() carries the picture, the size settings and the flip over to
 * another instance.
 */
#include "engine/ImageView.h"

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
    if (m_hasFixedSize) setSize(m_fixedSize);
}

void ImageView::setFixedSize(Size s) {
    m_fixedSize = s;
    m_hasFixedSize = true;
    setSize(s);
}

Widget* ImageView::newInstance() const {
    return ImageView::create();
}

void ImageView::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    // Unchecked cast: the source must be an ImageView.
    const auto& v = static_cast<const ImageView&>(from);
    m_picture = v.m_picture;
    m_fixedSize = v.m_fixedSize;
    m_hasFixedSize = v.m_hasFixedSize;
    m_flipX = v.m_flipX;
}

}  // namespace engine
