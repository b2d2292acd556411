// The bifurcation diagram, checked against the exact branches x = 0 and
// x = +-sqrt(A) mapped to pixels with the plain formulas of a linear axis
// (not the program's maps), and the dots of measured runs against the
// cycle's radius.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "RasterProbe.h"
#include "core/BifurcationDiagram.h"
#include "core/RunPalette.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Colour;
using surface::Raster;
using testing::CountColour;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A diagram of a given size, A, x range and scale, and the exact positions
// of values in it.
struct Diagram {
    int w = 301, h = 203, k = 1;
    double a = 1.0, xMin = -2.0, xMax = 2.0;
    std::vector<DiagramDot> dots;

    double Lo() const { return std::min(-1.0, a - 0.1); }
    double Hi() const { return std::max(2.0, a + 0.1); }
    // The A at a real column and the real column of an A.
    double AAt(double column) const { return Lo() + column * (Hi() - Lo()) / w; }
    double ColumnOf(double v) const { return (v - Lo()) * w / (Hi() - Lo()); }
    double RowOf(double x) const { return (xMax - x) * h / (xMax - xMin); }
    // The pen width of the equilibrium and the cycle.
    int Width() const { return 2 * k; }

    Raster Draw() const {
        Raster r(w, h);
        ParameterSet p;
        p.m_a = a;
        p.m_phaseXMin = xMin;
        p.m_phaseXMax = xMax;
        DrawBifurcationDiagram(r, p, std::span<const DiagramDot>(dots), k);
        return r;
    }
};

// Whether `row` lies within a pixel of the rows that the branch
// x = sign sqrt(A) takes over the A of column `column`.
bool NearBranch(const Diagram& d, int column, int row, double sign) {
    const double right = d.AAt(column + 1.0);
    if (!(right > 0.0)) return false;
    const double left = std::max(0.0, d.AAt(column));
    const double r0 = d.RowOf(sign * std::sqrt(left)), r1 = d.RowOf(sign * std::sqrt(right));
    return row >= std::min(r0, r1) - 1.0 && row <= std::max(r0, r1) + 1.0;
}

TEST(BifurcationDiagram, AxisWidensToKeepTheCurrentAInside) {
    struct Case {
        double a, lo, hi;
    };
    for (const Case c :
         {Case{1.0, -1.0, 2.0}, Case{0.0, -1.0, 2.0}, Case{-0.9, -1.0, 2.0}, Case{1.9, -1.0, 2.0},
          Case{-0.95, -0.95 - 0.1, 2.0}, Case{1.95, -1.0, 1.95 + 0.1}, Case{2.5, -1.0, 2.5 + 0.1},
          Case{-3.0, -3.0 - 0.1, 2.0}, Case{40.0, -1.0, 40.0 + 0.1}, Case{kInf, -1.0, 2.0}, Case{-kInf, -1.0, 2.0}}) {
        SCOPED_TRACE(::testing::Message() << "A=" << c.a);
        const DiagramRange range = DiagramARange(c.a);
        EXPECT_EQ(range.lo, c.lo);
        EXPECT_EQ(range.hi, c.hi);
        for (int width : {300, 451}) {
            const ColumnMap axis = DiagramAxis(width, c.a);
            EXPECT_EQ(axis.Pixel(c.lo), 0);
            EXPECT_NEAR(axis.Position(c.hi), width, 1e-9);
            const std::optional<int> column = axis.Pixel(c.a);
            if (std::isfinite(c.a)) {
                ASSERT_TRUE(column);
                EXPECT_GE(*column, 0);
                EXPECT_LT(*column, width);
            } else {
                EXPECT_TRUE(!column || *column < 0 || *column >= width);
            }
        }
    }
}

// Every pixel of the cycle's colour is the pen's stroke over a point within
// a pixel of +-sqrt(A) in its column, and every column right of A = 0 whose
// branch rows lie inside the plot has a branch pixel there: no stray pixel,
// no gap, also where the branch is steep near A = 0 and where it leaves the
// plot.
TEST(BifurcationDiagram, CycleBranchesLieWithinAPixelOfSqrtA) {
    std::vector<Diagram> cases(5);
    cases[1].a = 0.37, cases[1].xMin = -1.5, cases[1].xMax = 1.2, cases[1].w = 257, cases[1].h = 181;
    cases[2].k = 2, cases[2].w = 602, cases[2].h = 406;
    cases[3].a = 3.7, cases[3].xMin = -1.0, cases[3].xMax = 1.5, cases[3].w = 401, cases[3].h = 150;
    cases[4].a = -2.5, cases[4].k = 3, cases[4].w = 573, cases[4].h = 399, cases[4].xMin = -0.5;
    for (const Diagram& d : cases) {
        SCOPED_TRACE(::testing::Message() << "A=" << d.a << " K=" << d.k << " " << d.w << "x" << d.h);
        const Raster r = d.Draw();
        const int pen = d.Width();
        int strays = 0, checked = 0, gaps = 0;
        for (int c = 0; c < d.w; ++c) {
            for (int row = 0; row < d.h; ++row) {
                if (r.GetPixel(c, row) != kDiagramCycle) continue;
                // The pen's brush is anchored at its top-left pixel.
                bool near = false;
                for (int ac = c - pen + 1; ac <= c && !near; ++ac)
                    for (int ar = row - pen + 1; ar <= row && !near; ++ar)
                        near = NearBranch(d, ac, ar, 1.0) || NearBranch(d, ac, ar, -1.0);
                strays += !near;
            }
            if (!(d.AAt(c) > 0.0)) continue;
            for (const double sign : {1.0, -1.0}) {
                const double r0 = d.RowOf(sign * std::sqrt(d.AAt(c))), r1 = d.RowOf(sign * std::sqrt(d.AAt(c + 1.0)));
                // Below the marker's rows and clear of the bottom edge.
                if (std::min(r0, r1) < 4 * d.k + 1 || std::max(r0, r1) > d.h - 2) continue;
                ++checked;
                bool found = false;
                for (int row = static_cast<int>(std::min(r0, r1)) - 1; row <= std::max(r0, r1) + 1 && !found; ++row)
                    found = r.GetPixel(c, row) == kDiagramCycle;
                gaps += !found;
            }
        }
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(gaps, 0);
        EXPECT_GT(checked, d.w / 3);
    }
}

// Left of A = 0 the equilibrium's row is covered by the pen, 2K rows thick,
// in every column; right of it the row is dashed: between the bifurcation
// and the right edge, dashes of kDiagramDash K anchors (widened by the
// brush) alternate with gaps of kDiagramGap K, where the zero line shows.
TEST(BifurcationDiagram, EquilibriumSolidWhereStableDashedWhereUnstable) {
    std::vector<Diagram> cases(4);
    cases[1].k = 2, cases[1].w = 602, cases[1].h = 406;
    cases[2].k = 3, cases[2].a = -1.8, cases[2].w = 900, cases[2].h = 300, cases[2].xMin = -1.0;
    cases[3].a = 3.0, cases[3].xMax = 0.8;
    for (const Diagram& d : cases) {
        SCOPED_TRACE(::testing::Message() << "A=" << d.a << " K=" << d.k);
        const Raster r = d.Draw();
        const int pen = d.Width();
        const int row = static_cast<int>(d.RowOf(0.0));
        int solidColumns = 0;
        for (int c = 0; c < d.w && d.AAt(c + 1.0) < 0.0; ++c) {
            ++solidColumns;
            for (int dr = 0; dr < pen; ++dr) EXPECT_EQ(r.GetPixel(c, row + dr), kDiagramEquilibrium) << c;
            EXPECT_NE(r.GetPixel(c, row - 1), kDiagramEquilibrium) << c;
            EXPECT_NE(r.GetPixel(c, row + pen), kDiagramEquilibrium) << c;
        }
        EXPECT_GT(solidColumns, d.w / 5);

        // Where both branches are clear of the row, brush and all (the
        // pen reaches pen - 1 columns right of its anchors), runs of the
        // equilibrium's colour and of others.
        const auto clear = [&](int column) {
            const double v = d.AAt(column - pen);
            return v > 0.0 && d.RowOf(std::sqrt(v)) < row - pen - 2 && d.RowOf(-std::sqrt(v)) > row + pen + 2;
        };
        int c = 0;
        while (c < d.w && !clear(c)) ++c;
        std::vector<int> dashes, gaps;
        bool inDash = r.GetPixel(c, row) == kDiagramEquilibrium;
        int length = 0;
        bool first = true;
        for (; c < d.w; ++c) {
            const bool dash = r.GetPixel(c, row) == kDiagramEquilibrium;
            if (dash != inDash) {
                // The first run may be cut by where the scan starts.
                if (!first) (inDash ? dashes : gaps).push_back(length);
                first = false;
                inDash = dash;
                length = 0;
            }
            ++length;
        }
        ASSERT_GE(dashes.size(), 3u);
        for (int n : dashes) EXPECT_EQ(n, kDiagramDash * d.k + pen - 1);
        for (int n : gaps) EXPECT_EQ(n, kDiagramGap * d.k - (pen - 1));
    }
}

// The current A's line runs down its column (K pixels wide) and the marker
// at the top edge narrows row by row to it, centred on it.
TEST(BifurcationDiagram, LineAndMarkerInTheCurrentAsColumn) {
    for (const double a : {-1.7, -1.0, -0.3, 0.0, 0.37, 1.0, 1.99, 2.6}) {
        for (const int k : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "A=" << a << " K=" << k);
            Diagram d;
            d.a = a, d.k = k, d.w *= k, d.h *= k;
            const Raster r = d.Draw();
            std::vector<int> line;
            for (int c = 0; c < d.w; ++c)
                if (r.GetPixel(c, d.h - 1) == kDiagramCurrentA) line.push_back(c);
            ASSERT_EQ(line.size(), static_cast<std::size_t>(k));
            EXPECT_EQ(line.back() - line.front(), k - 1);
            const double position = d.ColumnOf(a);
            EXPECT_LE(line.front(), position + 1e-9);
            EXPECT_GT(line.front() + 1, position - 1e-9);
            // Twice the centre, to stay in integers.
            const int centre2 = line.front() + line.back();
            int previousWidth = d.w;
            for (int row = 0; row < kDiagramMarkerHeight * k; ++row) {
                int left = -1, right = -1;
                for (int c = 0; c < d.w; ++c) {
                    if (r.GetPixel(c, row) != kDiagramCurrentA) continue;
                    if (left < 0) left = c;
                    EXPECT_TRUE(right < 0 || right == c - 1) << "one run in row " << row;
                    right = c;
                }
                ASSERT_GE(left, 0) << row;
                EXPECT_EQ(left + right, centre2) << row;
                EXPECT_LT(right - left + 1, previousWidth) << row;
                previousWidth = right - left + 1;
            }
            EXPECT_GE(previousWidth, k);
            EXPECT_GT(CountColour(r, kDiagramCurrentA), static_cast<std::size_t>(k * (d.h - 8 * k)));
        }
    }
}

// Each dot is a 5K square in its colour on the pixel of (A, amplitude),
// drawn over the branches; dots without a pixel in the plot draw nothing.
// The diagram covers whatever the surface held, and leaves its pen.
TEST(BifurcationDiagram, DotsAtTheirPixelsInTheirColours) {
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        Diagram d;
        d.k = k, d.w *= k, d.h *= k;
        const Raster without = d.Draw();
        d.dots = {
            {1.0, 1.0, RunColour(0)}, {0.25, 0.5, RunColour(1)}, {-0.5, 1e-4, RunColour(2)}, {1.6, -0.9, RunColour(3)}};
        const std::size_t shown = d.dots.size();
        for (const DiagramDot& off : {DiagramDot{5.0, 1.0, RunColour(4)}, DiagramDot{1.0, 7.0, RunColour(4)},
                                      DiagramDot{kNaN, 1.0, RunColour(4)}, DiagramDot{1.0, kInf, RunColour(4)},
                                      DiagramDot{-1e300, 1.0, RunColour(4)}})
            d.dots.push_back(off);

        Raster r(d.w, d.h);
        r.FillSolidRect(r.GetClientRect(), surface::kGreen);
        const surface::Pen pen(2, surface::kCyan);
        r.SelectObject(&pen);
        ParameterSet p;
        DrawBifurcationDiagram(r, p, std::span<const DiagramDot>(d.dots), k);
        EXPECT_EQ(r.SelectedPen(), &pen);
        EXPECT_EQ(CountColour(r, surface::kGreen), 0u);
        EXPECT_EQ(CountColour(r, RunColour(4)), 0u);

        std::vector<bool> dotted(static_cast<std::size_t>(d.w * d.h));
        for (std::size_t i = 0; i < shown; ++i) {
            const DiagramDot& dot = d.dots[i];
            const int c = static_cast<int>(d.ColumnOf(dot.a)), row = static_cast<int>(d.RowOf(dot.amplitude));
            EXPECT_EQ(CountColour(r, dot.colour), static_cast<std::size_t>(25 * k * k)) << i;
            for (int dc = -2 * k; dc < 3 * k; ++dc) {
                for (int dr = -2 * k; dr < 3 * k; ++dr) {
                    EXPECT_EQ(r.GetPixel(c + dc, row + dr), dot.colour) << i;
                    dotted[static_cast<std::size_t>((row + dr) * d.w + c + dc)] = true;
                }
            }
        }
        // Elsewhere the diagram is the one without dots.
        int changed = 0;
        for (int row = 0; row < d.h; ++row)
            for (int c = 0; c < d.w; ++c)
                changed +=
                    !dotted[static_cast<std::size_t>(row * d.w + c)] && r.GetPixel(c, row) != without.GetPixel(c, row);
        EXPECT_EQ(changed, 0);
    }
}

// The dots of the runs the plots show: one per run that has a measured
// cycle, at the run's A and amplitude (sqrt(A) once settled, near 0 where
// the origin attracts), coloured by the run's place among all the runs.
TEST(BifurcationDiagram, DotsOfRunsMeasureEachRunInItsPaletteColour) {
    std::vector<RunRecord> runs(4);
    runs[0].params.m_a = 1.0;
    runs[1].params.m_a = -0.5;
    runs[2].params.m_a = 0.25;
    runs[2].params.m_tMax = 3.0;  // under half a turn: no cycle measured
    runs[3].params.m_a = 0.25;
    runs[3].params.m_x0 = 1.8;
    for (std::size_t i : {0u, 1u, 3u}) runs[i].params.m_tMax = 60.0;
    for (RunRecord& r : runs) r = MeasuredRun(r.params, r.speed);
    const std::vector<DiagramDot> dots = DiagramDots(runs);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].a, 1.0);
    EXPECT_NEAR(dots[0].amplitude, 1.0, 1e-6);
    EXPECT_EQ(dots[0].colour, RunColour(0));
    EXPECT_EQ(dots[1].a, -0.5);
    EXPECT_LT(dots[1].amplitude, 1e-3);
    EXPECT_EQ(dots[1].colour, RunColour(1));
    EXPECT_EQ(dots[2].a, 0.25);
    EXPECT_NEAR(dots[2].amplitude, 0.5, 1e-6);
    EXPECT_EQ(dots[2].colour, RunColour(3));
    EXPECT_TRUE(DiagramDots({}).empty());
}

}  // namespace
}  // namespace core
