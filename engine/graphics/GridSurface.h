#pragma once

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

// What a running ripple asks of the surface: the renderer bends the mesh from it. `time` is the
// seconds into the current run.
struct RippleState {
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
// the effect's state is kept for a renderer.
class GridSurface : public Node {
public:
    static GridSurface* create(const Rect& rect);
    explicit GridSurface(const Rect& rect) : m_rect(rect) {}
    ~GridSurface() override;
    const char* typeName() const override { return "GridSurface"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    bool init() override;
    const Rect& gridRect() const { return m_rect; }

    // Null while no ripple runs.
    const RippleState* ripple() const { return m_rippling ? &m_ripple : nullptr; }

private:
    friend class RippleEffect;

    Rect m_rect;
    RippleState m_ripple;
    bool m_rippling = false;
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
