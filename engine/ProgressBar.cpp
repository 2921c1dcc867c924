/*
 * Stores a bar's percentage and picture, and copies both to another bar in copyFrom().
 */
#include "engine/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressBar* ProgressBar::create() {
    return createObject<ProgressBar>();
}

void ProgressBar::setProgress(float percent) {
    // Not-a-number is caught first because std::clamp would let it through. So 130 becomes 100, -5
    // becomes 0 and NaN becomes 0.
    m_progress = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

Widget* ProgressBar::newInstance() const {
    return ProgressBar::create();
}

void ProgressBar::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& b = static_cast<const ProgressBar&>(from);
    m_progress = b.m_progress;
    m_picture = b.m_picture;
}

}  // namespace engine
