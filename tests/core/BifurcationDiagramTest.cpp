// The bifurcation diagram, checked against the exact branches x = 0 and
// x = +-sqrt(A) mapped to pixels with the plain formulas of a linear axis
// over the plotting area (not the program's maps), its scales read back
// from the raster glyph by glyph, and the dots of measured runs against the
// cycle's radius.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DiagramProbe.h"
#include "RasterProbe.h"
#include "TextProbe.h"
#include "core/BifurcationDiagram.h"
#include "core/RunPalette.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Colour;
using surface::Raster;
using surface::Rect;
using testing::CountColour;
using testing::Diagram;
using testing::Exact;
using testing::kWindowHeight;
using testing::kWindowWidth;
using testing::ReadText;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Inside(const Rect& r, int x, int y) { return x >= r.left && y >= r.top && x < r.right && y < r.bottom; }
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether `row` lies within a pixel of the rows that the branch
// x = sign sqrt(A) takes over the A of column `column`.
bool NearBranch(const Exact& e, int column, int row, double sign) {
    const double right = e.AAt(column + 1.0);
    if (!(right > 0.0)) return false;
    const double left = std::max(0.0, e.AAt(column));
    const double r0 = e.RowOf(sign * std::sqrt(left)), r1 = e.RowOf(sign * std::sqrt(right));
    return row >= std::min(r0, r1) - 1.0 && row <= std::max(r0, r1) + 1.0;
}

// The A range is [-1, 2] while A stays 0.1 inside it, and otherwise widens
// to the next value of the 1-2-5 sequence on the side A is near.
TEST(BifurcationDiagram, ARangeWidensInRoundSteps) {
    struct Case {
        double a, lo, hi;
    };
    for (const Case c :
         {Case{1.0, -1, 2},        Case{0.0, -1, 2},       Case{-0.9, -1, 2},          Case{1.9, -1, 2},
          Case{1.91, -1, 5},       Case{2.5, -1, 5},       Case{4.9, -1, 5},           Case{4.91, -1, 10},
          Case{9.91, -1, 20},      Case{40.0, -1, 50},     Case{49.95, -1, 100},       Case{-0.91, -2, 2},
          Case{-1.9, -2, 2},       Case{-1.91, -5, 2},     Case{-3.0, -5, 2},          Case{-4.91, -10, 2},
          Case{-12345, -20000, 2}, Case{1e308, -1, 1e308}, Case{1.5e308, -1, 1.5e308}, Case{-1.5e308, -1.5e308, 2},
          Case{kInf, -1, 2},       Case{-kInf, -1, 2},     Case{kNaN, -1, 2}}) {
        SCOPED_TRACE(::testing::Message() << "A=" << c.a);
        const DiagramRange range = DiagramARange(c.a);
        EXPECT_EQ(range.lo, c.lo);
        EXPECT_EQ(range.hi, c.hi);
        // Beyond this the map's real column of 0, -width lo / (hi - lo),
        // overflows for a far lo, and the diagram draws what its maps give.
        if (std::isfinite(c.a) && std::fabs(c.a) > 1e300) continue;
        for (const int w : {kWindowWidth, 600}) {
            Diagram d;
            d.a = c.a, d.w = w;
            const DiagramLayout layout = d.Layout();
            EXPECT_EQ(layout.a.Pixel(c.lo), 0);
            EXPECT_NEAR(layout.a.Position(c.hi), layout.plot.Width(), 1e-9 * layout.plot.Width());
            const std::optional<int> column = layout.Column(c.a);
            if (std::isfinite(c.a)) {
                ASSERT_TRUE(column);
                EXPECT_GE(*column, layout.plot.left);
                EXPECT_LE(*column, layout.plot.right);
            } else {
                EXPECT_TRUE(!column || *column < layout.plot.left || *column >= layout.plot.right);
            }
        }
    }
}

// Sliding A from -3 to 12 in hundredths, as the window's slider does,
// changes the range only where A crosses a round value less the margin, and
// A always stays the margin inside.
TEST(BifurcationDiagram, ASliderSweepChangesTheRangeAtFewPoints) {
    std::vector<int> changes;
    DiagramRange previous = DiagramARange(-3.0);
    for (int position = -300; position <= 1200; ++position) {
        const double a = position / 100.0;
        const DiagramRange range = DiagramARange(a);
        EXPECT_LE(range.lo, a - kDiagramAMargin) << a;
        EXPECT_GE(range.hi, a + kDiagramAMargin) << a;
        if (range.lo != previous.lo || range.hi != previous.hi) changes.push_back(position);
        previous = range;
    }
    EXPECT_EQ(changes, (std::vector<int>{-190, -90, 191, 491, 991}));
}

// Every tick's label reads back from the raster as its round value; the
// tick stands at the pixel its map gives that value; the values are
// consecutive multiples of one step of the 1-2-5 sequence; the window's
// size shows at least three ticks on each axis at every scale.
TEST(BifurcationDiagram, TicksAtTheirMapsPixelsWithTheirNumbers) {
    struct Case {
        int w, h;
        double a, xMin, xMax;
        int least;  // ticks at least on each axis
    };
    const Case cases[] = {
        {kWindowWidth, kWindowHeight, 1.0, -2.0, 2.0, 3},
        {360, 200, 0.37, -1.5, 1.2, 3},
        {kWindowWidth, kWindowHeight, 7.0, -2.0, 3.0, 3},
        {kWindowWidth, kWindowHeight, -3.0, -0.5, 0.25, 3},
        {600, 400, 1.0, -2.0, 2.0, 3},
        {kWindowWidth, kWindowHeight, 2.5, 0.0, 3e6, 3},
        {150, 90, 1.0, -2.0, 2.0, 2},
    };
    for (const Case& c : cases) {
        for (const int k : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message()
                         << c.w << "x" << c.h << " A=" << c.a << " x " << c.xMin << ".." << c.xMax << " K=" << k);
            Diagram d;
            d.w = c.w * k, d.h = c.h * k, d.k = k, d.a = c.a, d.xMin = c.xMin, d.xMax = c.xMax;
            const DiagramLayout layout = d.Layout();
            const Raster r = d.Draw();
            ASSERT_TRUE(layout.axes);
            const Rect& plot = layout.plot;
            for (const bool isA : {true, false}) {
                const auto ticks = (isA ? layout.aTicks : layout.xTicks).Items();
                EXPECT_GE(ticks.size(), static_cast<std::size_t>(c.least)) << (isA ? "A" : "x");
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    const DiagramTick& t = ticks[i];
                    const std::optional<std::string> text =
                        ReadText(r, {t.label.left, t.label.top}, t.label.Width(), k, kDiagramInk);
                    ASSERT_TRUE(text) << i;
                    EXPECT_EQ(*text, t.text.View());
                    ASSERT_EQ(ReadReal(*text), t.value);
                    const std::optional<int> mapped =
                        isA ? TruncToPixel(layout.a.Position(t.value)) : TruncToPixel(layout.x.Position(t.value));
                    ASSERT_TRUE(mapped);
                    EXPECT_EQ(t.pixel, *mapped + (isA ? plot.left : plot.top)) << *text;
                    // The tick mark: K wide, out of the frame, in ink.
                    for (int along = 0; along < kDiagramTickLength * k; ++along) {
                        for (int across = 0; across < k; ++across) {
                            const int x = isA ? t.pixel + across : plot.left - k - 1 - along;
                            const int y = isA ? plot.bottom + k + along : t.pixel + across;
                            EXPECT_EQ(r.GetPixel(x, y), kDiagramInk) << *text;
                        }
                    }
                    // Round, evenly spaced values.
                    if (i >= 1) {
                        const double step = t.value - ticks[i - 1].value;
                        const std::optional<RoundStep> round = RoundStepAtLeast(step * (1.0 - 1e-9));
                        ASSERT_TRUE(round);
                        EXPECT_NEAR(round->Value(), step, 1e-9 * step) << *text;
                        EXPECT_NEAR(std::remainder(t.value, round->Value()), 0.0, 1e-9 * round->Value()) << *text;
                    }
                }
            }
            EXPECT_EQ(ReadText(r, {layout.aName.left, layout.aName.top}, layout.aName.Width(), k, kDiagramInk), "A");
            EXPECT_EQ(ReadText(r, {layout.xName.left, layout.xName.top}, layout.xName.Width(), k, kDiagramInk), "x");
            // The frame runs K wide just outside the plotting area.
            for (int x = plot.left - k; x < plot.right + k; ++x) {
                EXPECT_EQ(r.GetPixel(x, plot.top - 1), kDiagramInk) << x;
                EXPECT_EQ(r.GetPixel(x, plot.bottom + k - 1), kDiagramInk) << x;
            }
            for (int y = plot.top; y < plot.bottom; ++y) {
                EXPECT_EQ(r.GetPixel(plot.left - k, y), kDiagramInk) << y;
                EXPECT_EQ(r.GetPixel(plot.right + k - 1, y), kDiagramInk) << y;
            }
        }
    }
}

// Over a table of sizes, scales, A and x ranges: no two labels overlap, none
// leaves the surface or reaches into the frame, each reads back, and outside
// the frame nothing but labels and ticks is drawn (the plot's lines and
// dots are cut off at the plotting area). Too small a surface drops the
// scales and gives the whole surface to the plot.
TEST(BifurcationDiagram, LabelsNeverOverlapOrLeaveTheSurface) {
    struct Range {
        double a, xMin, xMax;
    };
    const Range ranges[] = {
        {1.0, -2.0, 2.0}, {-4.0, -0.5, 1.5}, {12.0, -2.0, 2.0}, {5000.0, 1e-7, 3e-7}, {0.5, -123456.0, 9e7}};
    const int sizes[][2] = {{kWindowWidth, kWindowHeight},
                            {600, 400},
                            {200, 120},
                            {120, 80},
                            {90, 60},
                            {64, 44},
                            {50, 200},
                            {400, 40},
                            {20, 20}};
    for (const auto& size : sizes) {
        for (const int k : {1, 2, 3}) {
            for (const Range& range : ranges) {
                SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " K=" << k << " A=" << range.a
                                                  << " x " << range.xMin << ".." << range.xMax);
                Diagram d;
                d.w = size[0] * k, d.h = size[1] * k, d.k = k;
                d.a = range.a, d.xMin = range.xMin, d.xMax = range.xMax;
                d.dots = {{range.a, range.xMax * 2.0, RunColour(1)}, {range.a, range.xMin, RunColour(2)}};
                const DiagramLayout layout = d.Layout();
                const Raster r = d.Draw();
                if (!layout.axes) {
                    EXPECT_TRUE(size[0] * k < 100 * k || size[1] * k < 70 * k);
                    EXPECT_EQ(layout.plot, (Rect{0, 0, d.w, d.h}));
                    EXPECT_EQ(layout.aTicks.Items().size() + layout.xTicks.Items().size(), 0u);
                    continue;
                }
                const Rect framed{layout.plot.left - k, layout.plot.top - k, layout.plot.right + k,
                                  layout.plot.bottom + k};
                std::vector<Rect> labels{layout.aName, layout.xName};
                for (const DiagramTick& t : layout.aTicks.Items()) labels.push_back(t.label);
                for (const DiagramTick& t : layout.xTicks.Items()) labels.push_back(t.label);
                EXPECT_GE(layout.aTicks.Items().size(), 2u);
                EXPECT_GE(layout.xTicks.Items().size(), 2u);
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const Rect& l = labels[i];
                    EXPECT_GE(l.left, 0) << i;
                    EXPECT_GE(l.top, 0) << i;
                    EXPECT_LE(l.right, d.w) << i;
                    EXPECT_LE(l.bottom, d.h) << i;
                    EXPECT_FALSE(Overlap(l, framed)) << i;
                    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(l, labels[j])) << i << " " << j;
                    EXPECT_TRUE(ReadText(r, {l.left, l.top}, l.Width(), k, kDiagramInk)) << i;
                }
                int stray = 0;
                for (int y = 0; y < d.h; ++y)
                    for (int x = 0; x < d.w; ++x) {
                        const Colour c = r.GetPixel(x, y);
                        stray += !Inside(framed, x, y) && c != surface::kWhite && c != kDiagramInk;
                    }
                EXPECT_EQ(stray, 0);
            }
        }
    }
}

// Every pixel of the cycle's colour is the pen's stroke over a point within
// a pixel of +-sqrt(A) in its column, and every column right of the
// bifurcation point's circle whose branch rows lie inside the plot has a
// branch pixel there: no stray pixel, no gap, also where the branch is steep
// near A = 0 and where it leaves the plot.
TEST(BifurcationDiagram, CycleBranchesLieWithinAPixelOfSqrtA) {
    std::vector<Diagram> cases(5);
    cases[1].a = 0.37, cases[1].xMin = -1.5, cases[1].xMax = 1.2, cases[1].w = 257, cases[1].h = 181;
    cases[2].k = 2, cases[2].w = 602, cases[2].h = 406;
    cases[3].a = 3.7, cases[3].xMin = -1.0, cases[3].xMax = 1.5, cases[3].w = 401, cases[3].h = 150;
    cases[4].a = -2.5, cases[4].k = 3, cases[4].w = 873, cases[4].h = 599, cases[4].xMin = -0.5;
    for (const Diagram& d : cases) {
        SCOPED_TRACE(::testing::Message() << "A=" << d.a << " K=" << d.k << " " << d.w << "x" << d.h);
        const Raster r = d.Draw();
        const Exact e(d);
        const int pen = e.Pen();
        const double pointRight = e.ColumnOf(0.0) + 5 * d.k;
        int strays = 0, checked = 0, gaps = 0;
        for (int c = 0; c < d.w; ++c) {
            for (int row = 0; row < d.h; ++row) {
                if (r.GetPixel(c, row) != kDiagramCycle) continue;
                // The pen's brush is anchored at its top-left pixel.
                bool near = false;
                for (int ac = c - pen + 1; ac <= c && !near; ++ac)
                    for (int ar = row - pen + 1; ar <= row && !near; ++ar)
                        near = NearBranch(e, ac, ar, 1.0) || NearBranch(e, ac, ar, -1.0);
                strays += !near;
            }
            if (c < pointRight || c >= e.plot.right) continue;
            for (const double sign : {1.0, -1.0}) {
                const double r0 = e.RowOf(sign * std::sqrt(e.AAt(c))), r1 = e.RowOf(sign * std::sqrt(e.AAt(c + 1.0)));
                // Below the marker's rows and clear of the bottom edge.
                if (std::min(r0, r1) < e.plot.top + 4 * d.k + 1 || std::max(r0, r1) > e.plot.bottom - 2) continue;
                ++checked;
                bool found = false;
                for (int row = static_cast<int>(std::min(r0, r1)) - 1; row <= std::max(r0, r1) + 1 && !found; ++row)
                    found = r.GetPixel(c, row) == kDiagramCycle;
                gaps += !found;
            }
        }
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(gaps, 0);
        EXPECT_GT(checked, 100);
    }
}

// Left of A = 0 the equilibrium's row is covered, 2K rows thick, in every
// column; right of it the row is dashed: dashes of kDiagramDash K columns
// alternate with gaps of kDiagramGap K that show white, no line of another
// colour under the dashes.
TEST(BifurcationDiagram, EquilibriumSolidWhereStableDashedWhereUnstable) {
    std::vector<Diagram> cases(4);
    cases[1].k = 2, cases[1].w = 678, cases[1].h = 390;
    cases[2].k = 3, cases[2].a = -1.8, cases[2].w = 1000, cases[2].h = 330, cases[2].xMin = -1.0;
    cases[3].a = 0.0, cases[3].xMax = 0.8;
    for (const Diagram& d : cases) {
        SCOPED_TRACE(::testing::Message() << "A=" << d.a << " K=" << d.k);
        const Raster r = d.Draw();
        const Exact e(d);
        const int pen = e.Pen();
        const int row = static_cast<int>(e.RowOf(0.0));
        const int current = static_cast<int>(e.ColumnOf(d.a));
        // Columns covered by the current A's line (within a pixel of its
        // exact column) or the bifurcation point.
        const auto covered = [&](int c) {
            return (c >= current - 1 && c <= current + d.k) || std::abs(c - e.ColumnOf(0.0)) < 6 * d.k;
        };
        int solidColumns = 0;
        for (int c = e.plot.left; c < d.w && e.AAt(c + 1.0) < 0.0; ++c) {
            if (covered(c)) continue;
            ++solidColumns;
            for (int dr = 0; dr < pen; ++dr) EXPECT_EQ(r.GetPixel(c, row + dr), kDiagramEquilibrium) << c;
            EXPECT_NE(r.GetPixel(c, row - 1), kDiagramEquilibrium) << c;
            EXPECT_NE(r.GetPixel(c, row + pen), kDiagramEquilibrium) << c;
        }
        EXPECT_GT(solidColumns, e.plot.Width() / 5);

        // Where both branches are clear of the row, brush and all, runs of
        // the equilibrium's colour and of white.
        const auto clear = [&](int column) {
            const double v = e.AAt(column - pen);
            return v > 0.0 && e.RowOf(std::sqrt(v)) < row - pen - 2 && e.RowOf(-std::sqrt(v)) > row + pen + 2;
        };
        int c = e.plot.left;
        while (c < e.plot.right && !clear(c)) ++c;
        // Only runs that begin and end at a change of colour are measured:
        // not the one the scan starts in, not those the line or the point
        // cut, not the one the area's edge ends.
        std::vector<int> dashes, gaps;
        bool inDash = false, started = false, whole = false;
        int length = 0;
        for (; c < e.plot.right; ++c) {
            if (covered(c)) {
                started = false;
                continue;
            }
            for (int dr = 0; dr < pen; ++dr) {
                const Colour colour = r.GetPixel(c, row + dr);
                EXPECT_TRUE(colour == kDiagramEquilibrium || colour == surface::kWhite) << c;
            }
            const bool dash = r.GetPixel(c, row) == kDiagramEquilibrium;
            if (!started || dash != inDash) {
                if (started && whole) (inDash ? dashes : gaps).push_back(length);
                whole = started;
                started = true;
                inDash = dash;
                length = 0;
            }
            ++length;
        }
        ASSERT_GE(dashes.size(), 3u);
        for (int n : dashes) EXPECT_EQ(n, kDiagramDash * d.k);
        for (int n : gaps) EXPECT_EQ(n, kDiagramGap * d.k);
    }
}

// The current A's line runs down its column (K pixels wide) and the marker
// at the plotting area's top narrows row by row to it, centred on it.
TEST(BifurcationDiagram, LineAndMarkerInTheCurrentAsColumn) {
    for (const double a : {-1.7, -1.0, -0.3, 0.0, 0.37, 1.0, 1.99, 2.6}) {
        for (const int k : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "A=" << a << " K=" << k);
            Diagram d;
            d.a = a, d.k = k, d.w *= k, d.h *= k;
            const Raster r = d.Draw();
            const Exact e(d);
            std::vector<int> line;
            for (int c = 0; c < d.w; ++c)
                if (r.GetPixel(c, e.plot.bottom - 1) == kDiagramCurrentA) line.push_back(c);
            ASSERT_EQ(line.size(), static_cast<std::size_t>(k));
            EXPECT_EQ(line.back() - line.front(), k - 1);
            const double position = e.ColumnOf(a);
            EXPECT_LE(line.front(), position + 1e-9);
            EXPECT_GT(line.front() + 1, position - 1e-9);
            // Twice the centre, to stay in integers.
            const int centre2 = line.front() + line.back();
            int previousWidth = d.w;
            for (int row = e.plot.top; row < e.plot.top + kDiagramMarkerHeight * k; ++row) {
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
            EXPECT_EQ(r.GetPixel(line.front(), e.plot.top - k - 1), surface::kWhite);
        }
    }
}

// Each dot apart from the others is a 5K square in its colour on the pixel
// of (A, amplitude), drawn over the branches; dots without a pixel in the
// plot draw nothing. The diagram covers whatever the surface held, and
// leaves its pen.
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
        DrawBifurcationDiagram(r, ParameterSet{}, std::span<const DiagramDot>(d.dots), k);
        EXPECT_EQ(r.SelectedPen(), &pen);
        EXPECT_EQ(CountColour(r, surface::kGreen), 0u);
        EXPECT_EQ(CountColour(r, RunColour(4)), 0u);

        const Exact e(d);
        std::vector<bool> dotted(static_cast<std::size_t>(d.w * d.h));
        for (std::size_t i = 0; i < shown; ++i) {
            const DiagramDot& dot = d.dots[i];
            const int c = static_cast<int>(e.ColumnOf(dot.a)), row = static_cast<int>(e.RowOf(dot.amplitude));
            if (dot.colour != kDiagramInk) {
                EXPECT_EQ(CountColour(r, dot.colour), static_cast<std::size_t>(25 * k * k)) << i;
            }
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

// Dots whose squares share a pixel with an earlier dot's nest as rings
// around it, one level further out than the highest they touch; the levels
// go round after kDiagramRingLevels. Each ring is a square frame of side
// DiagramDotSide(level) K, kDiagramRingWidth K wide, on the dot's centre, so
// every colour stays visible.
TEST(BifurcationDiagram, CoincidingDotsNestAsRings) {
    struct Case {
        const char* what;
        std::vector<int> columns;  // pixel offsets along A from the first dot, times K
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"apart", {0, 5, -5, 10}, {0, 0, 0, 0}},
        {"same pixel", {0, 0}, {0, 1}},
        {"three on one pixel", {0, 0, 0}, {0, 1, 2}},
        {"touching", {0, 4, 8}, {0, 1, 2}},
        {"touching the first only", {0, 4, -4}, {0, 1, 1}},
        {"a crowd goes round", {0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 1, 2}},
    };
    for (const int k : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " K=" << k);
            Diagram d;
            d.k = k, d.w *= k, d.h *= k;
            const DiagramLayout layout = d.Layout();
            // Dots one pixel apart along A: the A of each column's left edge
            // shifted into the pixel.
            const int base = *layout.Column(1.0);
            for (std::size_t i = 0; i < c.columns.size(); ++i) {
                const double a = layout.a.ValueAtCentre(base - layout.plot.left + c.columns[i] * k);
                d.dots.push_back({a, 0.5, RunColour(i + 1)});
            }
            EXPECT_EQ(DiagramDotLevels(layout, d.dots), c.levels);
            if (c.columns.size() != 3 || c.columns[1] != 0) continue;
            // Drawn: the dot, a ring and a ring round that, each whole.
            const Raster r = d.Draw();
            const int row = *layout.Row(0.5);
            const int centre = base;
            for (int level = 0; level < 3; ++level) {
                const int before = 2 * k + level * (kDiagramRingGap + kDiagramRingWidth) * k;
                const int side = DiagramDotSide(level) * k;
                const int hole = level == 0 ? 0 : side - 2 * kDiagramRingWidth * k;
                const Colour colour = RunColour(static_cast<std::size_t>(level) + 1);
                EXPECT_EQ(CountColour(r, colour), static_cast<std::size_t>(side * side - hole * hole)) << level;
                for (int i = 0; i < side; ++i) {
                    EXPECT_EQ(r.GetPixel(centre - before + i, row - before), colour);
                    EXPECT_EQ(r.GetPixel(centre - before, row - before + i), colour);
                }
            }
        }
    }
}

// The bifurcation point: a circle in ink, white inside, on the middle of
// the lines at (A = 0, x = 0), and the label "A=0" up and left of it on
// white, clear of the branches (which run right of the point); below it
// where the x range leaves no room above; none when the point lies outside.
TEST(BifurcationDiagram, BifurcationPointCircledAndLabelled) {
    struct Case {
        double xMin, xMax;
        bool above;  // where the label stands
        bool shown;
    };
    for (const Case c : {Case{-2.0, 2.0, true, true}, Case{-2.0, 0.15, false, true}, Case{-0.5, 1.5, true, true},
                         Case{0.1, 2.0, false, false}}) {
        for (const int k : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << c.xMin << ".." << c.xMax << " K=" << k);
            Diagram d;
            d.k = k, d.w *= k, d.h *= k, d.xMin = c.xMin, d.xMax = c.xMax, d.a = 1.0;
            const DiagramLayout layout = d.Layout();
            const Raster r = d.Draw();
            const int column = *layout.Column(0.0), row = *layout.Row(0.0);
            const std::optional<Rect> box = diagram_detail::PointLabelBox(layout.plot, column, row, k);
            if (!c.shown) {
                // Nothing in ink inside the plotting area.
                int ink = 0;
                for (int y = layout.plot.top; y < layout.plot.bottom; ++y)
                    for (int x = layout.plot.left; x < layout.plot.right; ++x) ink += r.GetPixel(x, y) == kDiagramInk;
                EXPECT_EQ(ink, 0);
                continue;
            }
            // The circle's centre is the middle of the lines' 2K square.
            const int cx = column + k, cy = row + k;
            for (const auto& [dx, dy] : {std::pair{0, -4}, std::pair{0, 3}, std::pair{-4, 0}, std::pair{3, 0}})
                EXPECT_EQ(r.GetPixel(cx + dx * k, cy + dy * k), kDiagramInk) << dx << "," << dy;
            EXPECT_EQ(r.GetPixel(cx, cy), surface::kWhite);
            EXPECT_EQ(r.GetPixel(cx - 2 * k, cy - 2 * k), surface::kWhite);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->bottom <= row - 3 * k, c.above);
            EXPECT_LE(box->right, column - 3 * k);
            EXPECT_EQ(ReadText(r, {box->left + k, box->top + k}, TextWidth(kDiagramPointLabel, k), k, kDiagramInk),
                      "A=0");
            for (int y = box->top; y < box->bottom; ++y)
                for (int x = box->left; x < box->right; ++x) {
                    const Colour colour = r.GetPixel(x, y);
                    ASSERT_TRUE(colour == surface::kWhite || colour == kDiagramInk) << x << "," << y;
                }
        }
    }
}

// Each key swatch is its item as the diagram draws it: the same colours,
// widths, dash and dot, cut from a diagram and compared pixel for pixel
// where the diagram shows the item alone.
TEST(BifurcationDiagram, KeySwatchesDrawAsTheDiagram) {
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        const int w = 24 * k, h = 12 * k;
        Diagram d;
        d.k = k, d.w *= k, d.h *= k, d.a = -0.5;
        d.dots = {{-0.75, 1.0, RunColour(0)}};
        const DiagramLayout layout = d.Layout();
        const Raster diagram = d.Draw();
        const int zeroColumn = *layout.Column(0.0), zeroRow = *layout.Row(0.0);
        const int middleRow = (h - kDiagramLineWidth * k) / 2;
        // The swatch's pixel (x, y) against the diagram's (x + dx, y + dy).
        const auto same = [&](DiagramKeyItem item, int dx, int dy) {
            Raster swatch(w, h);
            DrawDiagramKeySwatch(swatch, item, k);
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) differ += swatch.GetPixel(x, y) != diagram.GetPixel(x + dx, y + dy);
            return differ;
        };
        // The solid equilibrium left of A = 0; the dashes a whole number of
        // periods right of the zero column, where the branches are far.
        const int period = (kDiagramDash + kDiagramGap) * k;
        EXPECT_EQ(same(DiagramKeyItem::kStableEquilibrium, layout.plot.left + 2 * k, zeroRow - middleRow), 0);
        const int dashes = zeroColumn + period * ((layout.plot.right - zeroColumn) / period - 3);
        EXPECT_EQ(same(DiagramKeyItem::kUnstableEquilibrium, dashes, zeroRow - middleRow), 0);
        // The current A's line and marker, from the area's top.
        const int current = *layout.Column(d.a);
        EXPECT_EQ(same(DiagramKeyItem::kCurrentA, current - (w - k) / 2, layout.plot.top), 0);
        // The first run's dot.
        EXPECT_EQ(same(DiagramKeyItem::kRunDot, *layout.Column(-0.75) - (w - k) / 2, *layout.Row(1.0) - (h - k) / 2),
                  0);

        // The branches: only the cycle's colour, two strokes from the
        // middle of the left edge, each within a pixel of +-sqrt(A) over A
        // from 0 to 1 and x from -1.25 to 1.25.
        Raster swatch(w, h);
        DrawDiagramKeySwatch(swatch, DiagramKeyItem::kCycle, k);
        std::size_t strokes = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Colour colour = swatch.GetPixel(x, y);
                ASSERT_TRUE(colour == surface::kWhite || colour == kDiagramCycle);
                if (colour != kDiagramCycle) continue;
                ++strokes;
                bool near = false;
                for (int ax = x - 2 * k + 1; ax <= x && !near; ++ax)
                    for (int ay = y - 2 * k + 1; ay <= y && !near; ++ay) {
                        const double a0 = std::max(0.0, static_cast<double>(ax) / w), a1 = (ax + 1.0) / w;
                        for (const double sign : {1.0, -1.0}) {
                            const double r0 = (1.25 - sign * std::sqrt(a0)) * h / 2.5;
                            const double r1 = (1.25 - sign * std::sqrt(a1)) * h / 2.5;
                            near = near || (ax >= 0 && ay >= std::min(r0, r1) - 1 && ay <= std::max(r0, r1) + 1);
                        }
                    }
                EXPECT_TRUE(near) << x << "," << y;
            }
        EXPECT_GT(strokes, static_cast<std::size_t>(2 * w * k));
        EXPECT_EQ(swatch.GetPixel(0, h / 2), kDiagramCycle);
        EXPECT_EQ(swatch.GetPixel(w - 1, h / 2), surface::kWhite);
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
