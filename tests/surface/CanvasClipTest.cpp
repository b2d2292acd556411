// Cutting a vector line to a rectangle, for writers that keep no clip.
#include <gtest/gtest.h>

#include <vector>

#include "surface/CanvasClip.h"

namespace {

using surface::RealPoint;
using Pieces = std::vector<std::vector<RealPoint>>;

// Clips the points to the square from (0, 0) to (10, 10) and collects each piece handed to the
// callback as its own vector, in the order the pieces arrive.
Pieces Clip(std::vector<RealPoint> points) {
    const surface::RealRect box{0.0, 0.0, 10.0, 10.0};
    std::vector<RealPoint> scratch;
    Pieces pieces;
    surface::ClipPolyline(points, box, scratch,
                          [&](std::span<const RealPoint> piece) { pieces.emplace_back(piece.begin(), piece.end()); });
    return pieces;
}

// Points on the border count as inside, so a line along an edge is kept whole, while a line that
// only touches a corner yields no piece. Leaving and re-entering splits the line: (2,2)-(2,20) is
// cut at (2,10), and (8,20)-(8,2) re-enters at (8,10).
TEST(CanvasClip, KeepsThePartsInsideAndCutsAtTheBorder) {
    struct Case {
        const char* name;
        std::vector<RealPoint> points;
        Pieces expected;
    };
    const Case cases[] = {
        {"inside, whole", {{1, 1}, {5, 2}, {9, 9}}, {{{1, 1}, {5, 2}, {9, 9}}}},
        {"leaves through the right", {{5, 5}, {15, 5}}, {{{5, 5}, {10, 5}}}},
        {"comes in from the top", {{5, -5}, {5, 5}, {6, 6}}, {{{5, 0}, {5, 5}, {6, 6}}}},
        {"out and back in: two pieces", {{2, 2}, {2, 20}, {8, 20}, {8, 2}}, {{{2, 2}, {2, 10}}, {{8, 10}, {8, 2}}}},
        {"passes outside a corner", {{-5, 4}, {4, -5}}, {}},
        {"touches a corner only", {{-5, 5}, {5, -5}}, {}},
        {"passes through, both ends outside", {{-10, 5}, {20, 5}}, {{{0, 5}, {10, 5}}}},
        {"along the border", {{0, 0}, {10, 0}}, {{{0, 0}, {10, 0}}}},
        {"wholly outside", {{11, 11}, {20, 20}}, {}},
        {"a single point", {{5, 5}}, {}},
    };
    // SCOPED_TRACE adds the case's name to any failure message, since the cases share a single
    // assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Clip(c.points), c.expected);
    }
}

}  // namespace
