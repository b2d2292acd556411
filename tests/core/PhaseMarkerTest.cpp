// The marker against its per-pixel definition: the pixels it paints and the
// pixels it puts back.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/PhaseMarker.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Raster;

// The marker's cells along one axis by their definition: trunc((p - 2K) + k)
// for k below 5K, each when it has a pixel.
std::vector<int> Cells(double p, int k) {
    std::vector<int> cells;
    for (int i = 0; i < 5 * k; ++i) {
        if (const auto cell = TruncToPixel((p - 2.0 * k) + i)) cells.push_back(*cell);
    }
    return cells;
}

// Painted at any position, the marker is red exactly on the pixels whose
// column and row are among its cells; restored, the raster is as before.
// Near the left and top edges cells repeat; just below a power of two one
// column (or row) is skipped; far out nothing is on the raster.
TEST(PhaseMarker, PaintsItsCellsAndPutsThemBack) {
    const double below8 = std::nextafter(8.0, 0.0);
    const double below64 = std::nextafter(64.0, 0.0);
    struct Case {
        double px, py;
        int scale;
    };
    const Case cases[] = {
        {20.5, 10.25, 1},       {0.3, 0.7, 1},          {1.5, 2.9, 1},     {-1.5, 30.0, 1},     {69.9, 39.99, 1},
        {71.5, 41.0, 1},        {below8, 20.0, 1},      {30.0, below8, 1}, {below8, below8, 1}, {below64, 5.0, 3},
        {0.5, 1.2, 3},          {60.0, 30.0, 4},        {-7.9, -7.9, 4},   {1e300, 5.0, 1},     {5.0, -1e300, 1},
        {std::nan(""), 5.0, 1}, {2147483646.5, 3.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " K=" << c.scale);
        Raster raster(72, 42);
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                raster.SetPixel(x, y, surface::Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9));
        const Raster before = raster;
        std::vector<bool> red(static_cast<std::size_t>(raster.Width() * raster.Height()));
        for (int col : Cells(c.px, c.scale))
            for (int row : Cells(c.py, c.scale))
                if (col >= 0 && row >= 0 && col < raster.Width() && row < raster.Height())
                    red[static_cast<std::size_t>(row * raster.Width() + col)] = true;

        PhaseMarker marker(c.scale);
        marker.Paint(raster, c.px, c.py);
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x) {
                const bool wanted = red[static_cast<std::size_t>(y * raster.Width() + x)];
                ASSERT_EQ(raster.GetPixel(x, y), wanted ? surface::kRed : before.GetPixel(x, y)) << x << "," << y;
            }
        marker.Restore(raster);
        EXPECT_TRUE(std::equal(before.Pixels().begin(), before.Pixels().end(), raster.Pixels().begin()));
    }
    // The skip is real: just below 8 the columns are 5, 6, 7, 9, 10.
    EXPECT_EQ(Cells(below8, 1), (std::vector<int>{5, 6, 7, 9, 10}));
}

// The marker says a new position covers the cells it covers only when it
// does, and says so for a move within a pixel away from the edges, so that a
// run can leave it in place. Where a rounding skip or the edge's repeated
// cells make the cells differ within one pixel it says no.
TEST(PhaseMarker, CoversSameCellsOnlyWhenItDoes) {
    const double below8 = std::nextafter(8.0, 0.0);
    const double below64 = std::nextafter(64.0, 0.0);
    struct Case {
        double from, to;
        int scale;
        bool same;
    };
    const Case cases[] = {
        {20.2, 20.9, 1, true},     {20.9, 20.0, 1, true},   {3.5, 3.9, 1, true},     {100.1, 100.9, 3, true},
        {20.2, 21.0, 1, false},    {20.2, 19.99, 1, false}, {7.5, below8, 1, false}, {below8, 7.5, 1, false},
        {63.5, below64, 3, false}, {0.5, -0.5, 1, false},   {2.5, 2.9, 1, false},    {20.2, std::nan(""), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " K=" << c.scale);
        Raster raster(200, 200);
        PhaseMarker marker(c.scale);
        marker.Paint(raster, c.from, c.from);
        EXPECT_EQ(marker.CoversSameCells(c.to, c.from), c.same);
        EXPECT_EQ(marker.CoversSameCells(c.from, c.to), c.same);
        if (c.same) {
            EXPECT_EQ(Cells(c.from, c.scale), Cells(c.to, c.scale));
        }
    }
    // The cells do differ where it says no within one pixel.
    EXPECT_NE(Cells(7.5, 1), Cells(below8, 1));
    EXPECT_NE(Cells(63.5, 3), Cells(below64, 3));
    EXPECT_NE(Cells(0.5, 1), Cells(-0.5, 1));
}

}  // namespace
}  // namespace core
