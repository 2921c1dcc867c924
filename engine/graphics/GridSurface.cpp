#include "engine/graphics/GridSurface.h"

#include "engine/base/Log.h"

namespace engine {

GridSurface* GridSurface::create(const Rect& rect) {
    return createObject<GridSurface>(rect);
}

bool GridSurface::init() {
    setSize(m_rect.size);
    return true;
}

GridSurface::~GridSurface() {
    // The ripple writes to this surface when it stops: stop it while the surface is whole.
    stopActions();
}

RippleEffect* RippleEffect::create(float duration, GridSize grid, Vec2 centre, float radius, int waves,
                                   float amplitude) {
    return createObject<RippleEffect>(duration, grid, centre, radius, waves, amplitude);
}

RippleEffect::RippleEffect(float duration, GridSize grid, Vec2 centre, float radius, int waves,
                           float amplitude)
    : TimedAction(duration) {
    m_state.grid = grid;
    m_state.centre = centre;
    m_state.radius = radius;
    m_state.waves = waves;
    m_state.amplitude = amplitude;
    m_state.duration = this->duration();
}

void RippleEffect::begin() {
    m_surface = dynamic_cast<GridSurface*>(target());
    if (!m_surface) {
        writeLog("engine: RippleEffect runs only on a grid surface");
        return;
    }
    m_state.time = 0;
    m_surface->m_ripple = m_state;
    m_surface->m_rippling = true;
}

void RippleEffect::apply(float p) {
    if (!m_surface) return;
    m_state.time = m_state.duration * p;
    m_surface->m_ripple.time = m_state.time;
}

void RippleEffect::onStop() {
    // A repeat starts it again at once: the surface goes flat only when it no longer runs.
    if (m_surface) m_surface->m_rippling = false;
    m_surface = nullptr;
}

}  // namespace engine
