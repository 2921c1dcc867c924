#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Where design space (origin bottom left, y up) lies in a window or picture of pixels (origin top
// left, y down), by the fit policy. The renderer draws through it and the window maps its
// pointer back through it, so both always agree.
struct FitMapping {
    float scaleX = 1;
    float scaleY = 1;
    float offsetX = 0;  // pixels from the left to design x 0
    float offsetY = 0;  // pixels from the top to design y = height
    float designHeight = 0;

    static FitMapping of(Size design, int pixelWidth, int pixelHeight, FitPolicy policy) {
        FitMapping m;
        m.designHeight = design.height;
        if (!(design.width > 0) || !(design.height > 0) || pixelWidth <= 0 || pixelHeight <= 0) return m;
        m.scaleX = static_cast<float>(pixelWidth) / design.width;
        m.scaleY = static_cast<float>(pixelHeight) / design.height;
        if (policy == FitPolicy::Letterbox) {
            float s = m.scaleX < m.scaleY ? m.scaleX : m.scaleY;
            m.scaleX = m.scaleY = s;
            m.offsetX = (static_cast<float>(pixelWidth) - design.width * s) / 2;
            m.offsetY = (static_cast<float>(pixelHeight) - design.height * s) / 2;
        }
        return m;
    }
    Vec2 toPixels(Vec2 p) const { return {p.x * scaleX + offsetX, (designHeight - p.y) * scaleY + offsetY}; }
    Vec2 toDesign(float px, float py) const {
        return {(px - offsetX) / scaleX, designHeight - (py - offsetY) / scaleY};
    }
};

}  // namespace engine
