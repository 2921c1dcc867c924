/*
 * Keeps the ripples running on a surface and works out from them how high a point is raised and
 * how far it shifts on the screen. RippleEffect drives the list: begin adds a copy of its state,
 * apply moves that copy's time and onStop removes it, with the effect's address telling the
 * entries apart. The heights are computed anew on each call, so nothing has to be refreshed when a
 * time changes.
 */
#include "engine/graphics/GridSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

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

GridSize GridSurface::mesh() const {
    // Columns and rows are taken separately: grids of 30 by 10 and 20 by 20 give 30 by 20. Without
    // ripples the mesh is 0 by 0.
    GridSize g;
    for (const RippleState& r : m_ripples) {
        g.columns = std::max(g.columns, r.grid.columns);
        g.rows = std::max(g.rows, r.grid.rows);
    }
    return g;
}

float GridSurface::rippleHeight(const RippleState& r, Vec2 p) {
    const float dx = p.x - r.centre.x, dy = p.y - r.centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Settles a zero radius before the division below. Past the rim the falloff would turn
    // negative and raise the waves again.
    if (!(r.radius > 0) || d >= r.radius) return 0;
    const float phase = r.duration > 0 ? r.time / r.duration : 0;
    constexpr float kTau = 6.2831853f;
    constexpr float kRingScale = 25;
    // Rings 157 px apart: broad enough for a mesh of 30 columns over the screen to follow them.
    return r.amplitude * (1 - d / r.radius) *
           std::sin(kTau * static_cast<float>(r.waves) * phase - d / kRingScale);
}

float GridSurface::heightAt(Vec2 p) const {
    float z = 0;
    for (const RippleState& r : m_ripples) z += rippleHeight(r, p);
    return z;
}

Vec2 GridSurface::perspectiveShift(Vec2 w, float z, Size design) {
    // The eye stands where the design's height fills a 60-degree view: half of it over tan 30.
    const float eye = design.height / 2 / 0.57735027f;
    // Depth never drops under a tenth of the eye's distance, so a peak near or beyond the eye
    // cannot divide by zero or flip the shift. With the eye at 415.7, z = 400 uses 41.57 instead
    // of 15.7.
    const float depth = std::max(eye - z, eye * 0.1f);
    const float k = z / depth;
    return Vec2((w.x - design.width / 2) * k, (w.y - design.height / 2) * k);
}

Vec2 GridSurface::bendAt(Vec2 p) const {
    const float z = heightAt(p);
    if (z == 0) return Vec2();
    return perspectiveShift(toWorld(p), z, Runtime::instance().designSize());
}

void GridSurface::startRipple(const RippleState& r) {
    // Removing first keeps one entry for each effect; a second would add its height twice.
    endRipple(r.effect);
    m_ripples.push_back(r);
}

void GridSurface::moveRipple(const RippleEffect* effect, float time) {
    for (RippleState& r : m_ripples)
        if (r.effect == effect) r.time = time;
}

void GridSurface::endRipple(const RippleEffect* effect) {
    m_ripples.erase(std::remove_if(m_ripples.begin(), m_ripples.end(),
                                   [effect](const RippleState& r) { return r.effect == effect; }),
                    m_ripples.end());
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
    // The parameter hides the method of the same name, so this-> is needed to read the duration
    // the base class holds.
    m_state.duration = this->duration();
    m_state.effect = this;
}

void RippleEffect::begin() {
    m_surface = dynamic_cast<GridSurface*>(target());
    if (!m_surface) {
        writeLog("engine: RippleEffect runs only on a grid surface");
        return;
    }
    m_state.time = 0;
    m_surface->startRipple(m_state);
}

void RippleEffect::apply(float p) {
    if (!m_surface) return;
    // Progress becomes seconds: a duration of 3 at p = 0.5 gives 1.5.
    m_state.time = m_state.duration * p;
    m_surface->moveRipple(this, m_state.time);
}

void RippleEffect::onStop() {
    // A repeat starts it again at once: the surface goes flat only when no ripple runs.
    if (m_surface) m_surface->endRipple(this);
    m_surface = nullptr;
}

}  // namespace engine
