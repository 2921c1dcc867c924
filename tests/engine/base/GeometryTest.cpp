/*
 * Checks the edge rules of Rect, the inverse of Transform and the equality and conversion of the
 * colour types. The tests work on plain values and share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace {

using engine::Rect;
using engine::Vec2;

TEST(GeometryTest, RectContainsItsEdges) {
    const Rect r(10, 20, 100, 50);
    // The rect spans x 10 to 110 and y 20 to 70, so (110, 70) is its far corner and still inside,
    // while 110.1 is just past it.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},      {{110, 70}, true},    {{60, 20}, true},
        {{10, 45}, true},      {{60, 45}, true},     {{9.9f, 45}, false},
        {{110.1f, 45}, false}, {{60, 19.9f}, false}, {{60, 70.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(GeometryTest, RectsThatTouchOverlap) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlap;
    } cases[] = {
        {Rect(10, 0, 5, 5), true},      // touching the right edge
        {Rect(0, 10, 5, 5), true},      // touching the top edge
        {Rect(10, 10, 5, 5), true},     // touching a corner
        {Rect(-5, -5, 5, 5), true},     // touching the bottom left corner
        {Rect(2, 2, 2, 2), true},       // inside
        {Rect(-5, -5, 20, 20), true},   // around
        {Rect(10.5f, 0, 5, 5), false},  // apart
        {Rect(0, -6, 5, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersects(c.other), c.overlap) << c.other.minX() << "," << c.other.minY();
        // Asked the other way round as well, since overlap must not depend on which rect is asked.
        EXPECT_EQ(c.other.intersects(r), c.overlap);
    }
}

TEST(GeometryTest, TransformInverseUndoesIt) {
    // The first four numbers have the determinant 0 * 0 - (-2 * 3) = 6, so an inverse exists. Each
    // axis feeds only the other one, so an inverse that mixed up the two off-diagonal terms would
    // miss the point.
    engine::Transform t{0, -2, 3, 0, 10, -4};
    bool ok = false;
    engine::Transform inv = t.inverse(&ok);
    ASSERT_TRUE(ok);
    Vec2 p = inv.apply(t.apply(Vec2(7, -3)));
    EXPECT_NEAR(p.x, 7, 1e-5);
    EXPECT_NEAR(p.y, -3, 1e-5);
}

TEST(GeometryTest, SquashedTransformHasNoInverse) {
    engine::Transform t{0, 0, 0, 1, 5, 5};
    // Starts as true, so that the false below can only come from inverse() itself.
    bool ok = true;
    Vec2 p = t.inverse(&ok).apply(Vec2(1, 1));
    EXPECT_FALSE(ok);
    // The point must land outside even a rect two million units wide, so a hit test made through a
    // failed inverse finds nothing.
    EXPECT_FALSE(Rect(-1e6f, -1e6f, 2e6f, 2e6f).contains(p));
}

TEST(GeometryTest, ColoursNamedByTheGame) {
    EXPECT_EQ(engine::Rgb::white(), engine::Rgb(255, 255, 255));
    EXPECT_EQ(engine::Rgb::disabledGrey(), engine::Rgb(128, 128, 128));
    engine::Color4B c(engine::Rgb(1, 2, 3), 180);
    EXPECT_EQ(c, engine::Color4B(1, 2, 3, 180));
    EXPECT_EQ(c.rgb(), engine::Rgb(1, 2, 3));
}

}  // namespace
