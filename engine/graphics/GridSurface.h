#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class NodeDrawer;

// Columns and rows of the mesh a grid effect bends.
struct GridSize {
    int columns = 0;
    int rows = 0;
    constexpr bool operator==(const GridSize&) const = default;
};

class RippleEffect;

// What a running ripple asks of the surface: the renderer bends the mesh from it. `time` is the
// seconds into the current run.
struct RippleState {
    const RippleEffect* effect = nullptr;
    GridSize grid;
    Vec2 centre;
    float radius = 0;
    int waves = 0;
    float amplitude = 0;
    float duration = 0;
    float time = 0;
};

// A node whose subtree a grid effect distorts as a whole, over its rectangle (which gives its
// size). It is a real parent: its children keep their own coordinates. Headless it draws nothing;
// the effects' state is kept for a renderer.
//
// A ripple raises the surface like water: at a distance d from its centre (within its radius) by
//   z = amplitude * (1 - d / radius) * sin(2 pi * waves * time / duration - d / 25),
// rings that spread outwards; several ripples (touches one after the other) add up. The surface
// is seen through a 60-degree perspective over the design height, so a point raised by z moves
// away from the design's centre c by (w - c) * z / (e - z), w its place in design space and e the
// eye's distance (415.7 over 480): a wobble of a few pixels, most towards the screen's edges.
class GridSurface : public Node {
public:
    static GridSurface* create(const Rect& rect);
    explicit GridSurface(const Rect& rect) : m_rect(rect) {}
    ~GridSurface() override;
    const char* typeName() const override { return "GridSurface"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    bool init() override;
    const Rect& gridRect() const { return m_rect; }

    // Every ripple running on it, in the order they started; empty while it is flat.
    const std::vector<RippleState>& ripples() const { return m_ripples; }
    // The first of them; null while no ripple runs.
    const RippleState* ripple() const { return m_ripples.empty() ? nullptr : &m_ripples.front(); }
    // The mesh the ripples bend: the finest grid among them.
    GridSize mesh() const;

    // How high the ripples raise the surface at p (its own space).
    float heightAt(Vec2 p) const;
    // How far (in design units) what shows at p (its own space) moves on the screen.
    Vec2 bendAt(Vec2 p) const;
    // A point at w (design space) raised by z, seen through the perspective over a design of that
    // size: how far it moves.
    static Vec2 perspectiveShift(Vec2 w, float z, Size design);
    // The height of one ripple at p.
    static float rippleHeight(const RippleState& r, Vec2 p);

private:
    friend class RippleEffect;
    void startRipple(const RippleState& r);
    void moveRipple(const RippleEffect* effect, float time);
    void endRipple(const RippleEffect* effect);

    Rect m_rect;
    std::vector<RippleState> m_ripples;
};

// Rings of waves spreading from a centre over a grid surface, for a duration (often repeated for
// ever). On any other node it only waits out its duration (with a log line at the start).
class RippleEffect : public TimedAction {
public:
    static RippleEffect* create(float duration, GridSize grid, Vec2 centre, float radius, int waves,
                                float amplitude);
    RippleEffect(float duration, GridSize grid, Vec2 centre, float radius, int waves, float amplitude);
    const char* typeName() const override { return "RippleEffect"; }
    void apply(float p) override;

    GridSize grid() const { return m_state.grid; }
    Vec2 centre() const { return m_state.centre; }
    float radius() const { return m_state.radius; }
    int waves() const { return m_state.waves; }
    float amplitude() const { return m_state.amplitude; }

protected:
    void begin() override;
    void onStop() override;

private:
    RippleState m_state;
    GridSurface* m_surface = nullptr;
};

}  // namespace engine
