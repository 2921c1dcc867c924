/*
 * Keeps a percentage and a picture whose sprite is set up in setPicture, which direct callers and
 * copyFrom both go through.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressBar* ProgressBar::create() {
    return createObject<ProgressBar>();
}

void ProgressBar::setProgress(float percent) {
    // NaN is caught first because clamp would let it through; 130 becomes 100 and -5 becomes 0.
    m_progress = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setPicture(const std::string& name, PictureSource source) {
    m_picture = Picture(name, source);
    replacePicture(m_node, m_picture, -1, size() == Size());
}

Widget* ProgressBar::newInstance() const {
    return ProgressBar::create();
}

void ProgressBar::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& b = static_cast<const ProgressBar&>(from);
    m_progress = b.m_progress;
    // Goes through setPicture so that the copy gets its own sprite instead of sharing m_node.
    setPicture(b.m_picture.name, b.m_picture.source);
}

void ProgressBar::describeState(std::string& out) const {
    Widget::describeState(out);
    describePicture(out, "picture", m_picture);
}

}  // namespace engine
