/*
 * Checks PaintNullclines against a direct per-pixel rule. A pixel turns cyan where x' changes sign
 * or reaches zero between it and its neighbour below or to the right, then green where y' does.
 * The reference evaluates the Hopf right-hand sides afresh for each pixel, mapping columns and
 * rows to the plane through the geometry's zero pixel and scale. The tests compare whole rasters,
 * check the origin, the last column and the last row, and check plots one pixel wide or high.
 */
#include <gtest/gtest.h>

#include "RasterProbe.h"
#include "core/Model.h"
#include "core/Nullclines.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Raster;

// The per-pixel definition, evaluating every value anew: the reference that
// the column-reusing raster must match pixel for pixel.
surface::Colour ReferencePixel(int i, int j, double a, int cx, int ry, double sx, double sy) {
    // The pixel index is widened to long long before the zero pixel is subtracted, so the
    // difference cannot overflow int.
    auto X = [&](int p) { return static_cast<double>(static_cast<long long>(p) - cx) / sx; };
    // Rows grow downward, so the sign flips: row ry is y = 0 and rows above it give positive y.
    auto Y = [&](int q) { return -static_cast<double>(static_cast<long long>(q) - ry) / sy; };
    const HopfNormalForm system{a};
    auto f = [&](int p, int q) { return system.DxDt(X(p), Y(q)); };
    auto g = [&](int p, int q) { return system.DyDt(X(p), Y(q)); };
    surface::Colour c = surface::kWhite;
    // `!(... > 0)` holds for a zero product or a NaN as well as a sign change, so a pixel lying
    // exactly on a nullcline counts.
    if (!(f(i, j) * f(i, j + 1) > 0))
        c = surface::kCyan;
    else if (!(f(i, j) * f(i + 1, j) > 0))
        c = surface::kCyan;
    // The green test runs after the cyan one and overwrites it, so a pixel on both nullclines ends
    // green.
    if (!(g(i, j) * g(i, j + 1) > 0))
        c = surface::kGreen;
    else if (!(g(i, j) * g(i + 1, j) > 0))
        c = surface::kGreen;
    return c;
}

TEST(Nullclines, MatchThePerPixelDefinition) {
    struct Case {
        int w, h;
        double a, lo, hi;
    };
    for (const Case c :
         {Case{191, 191, 1.0, -2.0, 2.0}, Case{120, 77, -0.5, -1.5, 3.0}, Case{64, 64, 0.0, -0.5, 2.0}}) {
        ParameterSet p;
        p.m_phaseXMin = p.m_phaseYMin = c.lo;
        p.m_phaseXMax = p.m_phaseYMax = c.hi;
        // The time plots are given as 1 by 1 because only the phase plot's geometry is read below.
        const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, c.w, c.h}, p);
        Raster r(c.w, c.h);
        PaintNullclines(HopfNormalForm{c.a}, g, r);
        int mismatches = 0;
        for (int i = 0; i < c.w; ++i) {
            for (int j = 0; j < c.h; ++j) {
                // The reference reads neighbours i + 1 and j + 1, which the last column and row
                // lack, so those pixels are expected to stay white.
                const bool edge = i == c.w - 1 || j == c.h - 1;
                const auto expected = edge ? surface::kWhite
                                           : ReferencePixel(i, j, c.a, *g.phaseX.ZeroPixel(), *g.phaseY.ZeroPixel(),
                                                            g.phaseX.Scale(), g.phaseY.Scale());
                mismatches += r.GetPixel(i, j) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.w << "x" << c.h;
        // Each case must show both colours, so a raster left entirely white cannot pass.
        EXPECT_GT(testing::CountColour(r, surface::kCyan), 0u);
        EXPECT_GT(testing::CountColour(r, surface::kGreen), 0u);
    }
}

TEST(Nullclines, OriginEndsGreenAndLastColumnAndRowStayWhite) {
    const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, 191, 191}, ParameterSet{});
    Raster r(191, 191);
    PaintNullclines(HopfNormalForm{1.0}, g, r);
    // At the origin f and g are both 0, so both products are 0, both tests fire, and green wins.
    EXPECT_EQ(r.GetPixel(*g.phaseX.ZeroPixel(), *g.phaseY.ZeroPixel()), surface::kGreen);
    for (int k = 0; k < 191; ++k) {
        EXPECT_EQ(r.GetPixel(190, k), surface::kWhite);
        EXPECT_EQ(r.GetPixel(k, 190), surface::kWhite);
    }
}

// With a width or height of 1, every pixel is in the last column or row, so all w * h pixels stay
// white.
TEST(Nullclines, OnePixelWideOrHighPlotGetsNone) {
    for (const auto& [w, h] : {std::pair{1, 50}, std::pair{50, 1}}) {
        const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, w, h}, ParameterSet{});
        Raster r(w, h);
        PaintNullclines(HopfNormalForm{1.0}, g, r);
        EXPECT_EQ(testing::CountColour(r, surface::kWhite), static_cast<std::size_t>(w * h));
    }
}

}  // namespace
}  // namespace core
