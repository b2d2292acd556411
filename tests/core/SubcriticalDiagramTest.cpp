// The subcritical form's diagram, checked against its cycles from the
// closed form r^2 = (1 +- sqrt(1 + 4 A)) / 2 mapped to pixels with the
// plain formulas of a linear axis (DiagramProbe.h), and the trail of a
// sweep in either model.
#include <algorithm>
#include <cmath>
#include <optional>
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

constexpr double kFold = -0.25;

// The cycles' radii over the closed intervals of their branches: the outer
// one from the fold on, the inner one from the fold to A = 0.
double OuterRadius(double a) { return std::sqrt((1.0 + std::sqrt(1.0 + 4.0 * std::max(a, kFold))) / 2.0); }
double InnerRadius(double a) { return std::sqrt((1.0 - std::sqrt(1.0 + 4.0 * std::clamp(a, kFold, 0.0))) / 2.0); }

Diagram Subcritical(int w, int h, int k, double a = 1.0, double xMin = -2.0, double xMax = 2.0) {
    Diagram d;
    d.w = w, d.h = h, d.k = k, d.a = a, d.xMin = xMin, d.xMax = xMax;
    d.model = ModelKind::kSubcritical;
    return d;
}

// Whether `row` lies within a pixel of the rows the branch x = sign r(A)
// takes over column `column`, for the A the branch spans there.
template <class Radius>
bool NearCurve(const Exact& e, int column, int row, double sign, double from, double to, Radius radius) {
    const double left = std::max(e.AAt(column), from), right = std::min(e.AAt(column + 1.0), to);
    if (left > right) return false;
    const double r0 = e.RowOf(sign * radius(left)), r1 = e.RowOf(sign * radius(right));
    return row >= std::min(r0, r1) - 1.0 && row <= std::max(r0, r1) + 1.0;
}

bool NearOuter(const Exact& e, int column, int row, double sign) {
    return NearCurve(e, column, row, sign, kFold, e.hi, OuterRadius);
}
bool NearInner(const Exact& e, int column, int row, double sign) {
    return NearCurve(e, column, row, sign, kFold, 0.0, InnerRadius);
}

// Whether a pixel of the cycles' colour in `column` lies within a pixel of
// the branch over that column.
template <class Near>
bool Drawn(const Raster& r, const Exact& e, int column, double sign, Near near) {
    for (int row = e.plot.top; row < e.plot.bottom; ++row)
        if (r.GetPixel(column, row) == kDiagramCycle && near(e, column, row, sign)) return true;
    return false;
}

const Diagram kBranchCases[] = {
    Subcritical(kWindowWidth, kWindowHeight, 1),
    Subcritical(2 * kWindowWidth, 2 * kWindowHeight, 2, 0.4),
    Subcritical(457, 283, 1, -0.6, -1.2, 1.5),
    Subcritical(2 * 520, 2 * 300, 2, 3.0, -1.1, 1.6),
};

// Every pixel of the cycles' colour is the pen's square over a point within
// a pixel of one of the four branches in its column; every column of the
// outer branches from the fold's disc to the right edge has a pixel of it
// (solid), while the inner branches, between the fold's disc and the
// bifurcation point's circle, have columns with and columns without one
// (dashed).
TEST(SubcriticalDiagram, BranchesLieWithinAPixelOfBothCycles) {
    for (const Diagram& d : kBranchCases) {
        SCOPED_TRACE(::testing::Message() << d.w << "x" << d.h << " K=" << d.k << " A=" << d.a);
        const Raster r = d.Draw();
        const Exact e(d);
        const int pen = e.Pen(), k = d.k;
        int strays = 0;
        for (int c = e.plot.left; c < e.plot.right; ++c)
            for (int row = e.plot.top; row < e.plot.bottom; ++row) {
                if (r.GetPixel(c, row) != kDiagramCycle) continue;
                bool near = false;
                for (int ac = c - pen + 1; ac <= c && !near; ++ac)
                    for (int ar = row - pen + 1; ar <= row && !near; ++ar)
                        for (const double sign : {1.0, -1.0})
                            near = near || NearOuter(e, ac, ar, sign) || NearInner(e, ac, ar, sign);
                strays += !near;
            }
        EXPECT_EQ(strays, 0);

        const int fold = static_cast<int>(e.ColumnOf(kFold)), zero = static_cast<int>(e.ColumnOf(0.0));
        // Clear of the fold's disc, the point's circle and the marker's rows.
        const int discRight = fold + 4 * k, circleLeft = zero - 3 * k;
        const auto clear = [&](double row) { return row > e.plot.top + 4 * k + 1 && row < e.plot.bottom - 2; };
        int outerColumns = 0, outerGaps = 0;
        for (int c = discRight; c < e.plot.right; ++c)
            for (const double sign : {1.0, -1.0}) {
                if (!clear(e.RowOf(sign * OuterRadius(e.AAt(c + 1.0))))) continue;
                ++outerColumns;
                outerGaps += !Drawn(r, e, c, sign, NearOuter);
            }
        EXPECT_EQ(outerGaps, 0);
        EXPECT_GT(outerColumns, e.plot.Width() / 2);
        for (const double sign : {1.0, -1.0}) {
            int drawn = 0, gaps = 0;
            for (int c = discRight; c < circleLeft; ++c) (Drawn(r, e, c, sign, NearInner) ? drawn : gaps) += 1;
            EXPECT_GT(gaps, 0) << sign;
            EXPECT_GT(drawn, gaps) << sign;
        }
    }
}

// A dashed pen through a level curve and a steep one: where the curve runs
// level the squares show dashes of kDiagramDash K and gaps of kDiagramGap K
// along the row, as the dashed equilibrium does; where it runs straight up
// the same along the column.
TEST(SubcriticalDiagram, DashedPenRepeatsTheEquilibriumsDashes) {
    for (const int k : {1, 2, 3}) {
        for (const bool level : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (level ? "level" : "steep") << " K=" << k);
            const int w = level ? 200 * k : 4 * k, h = level ? 20 * k : 300 * k;
            DiagramLayout layout;
            layout.scale = k;
            layout.plot = {0, 0, w, h};
            layout.a = ColumnMap(w, 0.0, 1.0);
            layout.x = RowMap(h, 0.0, 1.0);
            Raster r(w, h);
            r.FillSolidRect(r.GetClientRect(), surface::kWhite);
            // Level at x = 1/2, or from x = 0 up by a whole height a column.
            const auto radius = [&](double a) { return level ? 0.5 : a * w; };
            const int start = level ? h / 2 : h - 1;
            diagram_detail::DrawCurve(r, layout, 0, w, start, 1.0, radius, diagram_detail::CyclePen(k, true));
            // Runs along the middle of the line, the first and last cut.
            const int across = level ? w : h;
            std::vector<int> dashes, gaps;
            int length = 0;
            bool inDash = true;
            for (int i = 0; i < across; ++i) {
                const Colour c = level ? r.GetPixel(i, start) : r.GetPixel(0, h - 1 - i);
                ASSERT_TRUE(c == kDiagramCycle || c == surface::kWhite) << i;
                if ((c == kDiagramCycle) != inDash) {
                    (inDash ? dashes : gaps).push_back(length);
                    inDash = !inDash;
                    length = 0;
                }
                ++length;
            }
            ASSERT_GE(dashes.size(), 4u);
            // The first dash starts at the curve's start; going up, the part
            // of its squares below the start is cut off.
            EXPECT_EQ(dashes.front(), level ? kDiagramDash * k : (kDiagramDash - kDiagramLineWidth) * k + 1);
            for (std::size_t i = 1; i < dashes.size(); ++i) EXPECT_EQ(dashes[i], kDiagramDash * k) << i;
            for (int n : gaps) EXPECT_EQ(n, kDiagramGap * k);
        }
    }
}

// The fold of cycles: a disc in ink at (A = -1/4, x = +-sqrt(1/2)) for each
// point inside the area, centred on the lines' square there, and the label
// "A=-1/4" on white left of the upper disc (of the lower when the upper is
// outside), centred on its row; the point's label "A=0" stands right of its
// circle, clear of the branches, which come in from the left.
TEST(SubcriticalDiagram, FoldMarkedAndLabelled) {
    struct Case {
        double xMin, xMax;
        int discs;     // the upper one first
        int labelled;  // +1 the upper disc, -1 the lower, 0 none
    };
    for (const Case c : {Case{-2.0, 2.0, 2, 1}, Case{-2.0, 0.6, 1, -1}, Case{-0.5, 0.5, 0, 0}}) {
        for (const int k : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.xMin << ".." << c.xMax << " K=" << k);
            const Diagram d = Subcritical(kWindowWidth * k, kWindowHeight * k, k, 1.0, c.xMin, c.xMax);
            const Raster r = d.Draw();
            const Exact e(d);
            const DiagramLayout layout = d.Layout();
            const Rect& plot = layout.plot;
            const int column = *layout.Column(kFold), zeroRow = *layout.Row(0.0);
            // The rows of the discs inside the area, the upper one first.
            std::vector<int> rows;
            for (const double sign : {1.0, -1.0}) {
                const int row = *layout.Row(sign * std::sqrt(0.5));
                if (column - 2 * k < plot.left || row - 2 * k < plot.top || row + 4 * k > plot.bottom) continue;
                rows.push_back(row);
                // Each cell of the 6K disc: ink but the four corners.
                for (int y = -3; y < 3; ++y)
                    for (int x = -3; x < 3; ++x) {
                        const bool corner = (x == -3 || x == 2) && (y == -3 || y == 2);
                        EXPECT_EQ(r.GetPixel(column + k + x * k, row + k + y * k) == kDiagramInk, !corner)
                            << sign << ": " << x << "," << y;
                    }
            }
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.discs));
            const std::optional<Rect> box = diagram_detail::FoldLabelBox(plot, column, rows, zeroRow, k);
            ASSERT_EQ(box.has_value(), c.labelled != 0);
            if (box) {
                const int row = *layout.Row(c.labelled * std::sqrt(0.5));
                EXPECT_EQ(box->right, column - 3 * k);
                EXPECT_EQ(box->top + box->bottom, 2 * (row + k));
                EXPECT_EQ(ReadText(r, {box->left + k, box->top + k}, TextWidth(kDiagramFoldLabel, k), k, kDiagramInk),
                          "A=-1/4");
                for (int y = box->top; y < box->bottom; ++y)
                    for (int x = box->left; x < box->right; ++x) {
                        const Colour colour = r.GetPixel(x, y);
                        ASSERT_TRUE(colour == surface::kWhite || colour == kDiagramInk) << x << "," << y;
                    }
            }
            // The point's label, right of the circle, with no branch under it.
            const int zero = *layout.Column(0.0);
            const std::optional<Rect> point =
                diagram_detail::PointLabelBox(plot, zero, zeroRow, k, ModelKind::kSubcritical);
            ASSERT_TRUE(point);
            EXPECT_GE(point->left, zero + 5 * k);
            EXPECT_EQ(ReadText(r, {point->left + k, point->top + k}, TextWidth(kDiagramPointLabel, k), k, kDiagramInk),
                      "A=0");
            for (int x = point->left - e.Pen(); x < point->right; ++x)
                for (int y = point->top - e.Pen(); y < point->bottom; ++y)
                    for (const double sign : {1.0, -1.0}) EXPECT_FALSE(NearOuter(e, x, y, sign)) << x << "," << y;
        }
    }
}

// The band of coexisting attractors fills exactly the columns from the one
// holding A = -1/4 to the one before the column of A = 0 (the zero line's),
// over the area's height, behind the lines; the normal form has none.
TEST(SubcriticalDiagram, BandCoversTheCoexistenceColumns) {
    for (const Diagram& d : kBranchCases) {
        SCOPED_TRACE(::testing::Message() << d.w << "x" << d.h << " K=" << d.k << " A=" << d.a);
        const Raster r = d.Draw();
        const Exact e(d);
        const int fold = static_cast<int>(std::floor(e.ColumnOf(kFold)));
        const int zero = static_cast<int>(std::floor(e.ColumnOf(0.0)));
        ASSERT_GT(zero - fold, 4 * d.k);
        // The bottom row and the row below the marker, where no line runs.
        for (const int row : {e.plot.bottom - 1, e.plot.top + kDiagramMarkerHeight * d.k}) {
            for (int c = e.plot.left; c < e.plot.right; ++c) {
                const Colour colour = r.GetPixel(c, row);
                if (colour == kDiagramCurrentA) continue;
                EXPECT_EQ(colour == kDiagramCoexistence, c >= fold && c < zero) << c << "," << row;
            }
        }
        // Behind the lines: the equilibrium crosses it solid.
        EXPECT_EQ(r.GetPixel((fold + zero) / 2, static_cast<int>(e.RowOf(0.0))), kDiagramEquilibrium);
        Diagram normal = d;
        normal.model = ModelKind::kSupercritical;
        EXPECT_EQ(CountColour(normal.Draw(), kDiagramCoexistence), 0u);
    }
}

// A sweep's trail: a 3K square in each dot's colour on its pixel (the run
// dots' centre), over the theory, under the runs' dots, never ringed (a
// later trail dot on the same pixel covers the earlier one); dots without
// a pixel in the area draw nothing; elsewhere the diagram is the one
// without the trail. In both models.
TEST(SubcriticalDiagram, TrailDotsOverTheTheoryUnderTheRunsDots) {
    for (const ModelKind model : {ModelKind::kSupercritical, ModelKind::kSubcritical}) {
        for (const int k : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << ModelName(model) << " K=" << k);
            Diagram d;
            d.w *= k, d.h *= k, d.k = k, d.model = model;
            const Raster without = d.Draw();
            const double on = model == ModelKind::kSubcritical ? OuterRadius(0.5) : std::sqrt(0.5);
            // On the branch, twice on one pixel, apart, under a run's dot,
            // and off the area.
            d.trail = {{0.5, on, RunColour(3)},   {-0.6, 1.2, RunColour(5)}, {-0.6, 1.2, RunColour(1)},
                       {1.5, -0.3, RunColour(2)}, {1.2, 0.8, RunColour(4)},  {7.0, 0.5, RunColour(6)},
                       {1.0, 9.0, RunColour(6)}};
            d.dots = {{1.2, 0.8, RunColour(0)}};
            const Raster r = d.Draw();
            const DiagramLayout layout = d.Layout();
            std::vector<bool> covered(static_cast<std::size_t>(d.w * d.h));
            for (const std::size_t i : {0u, 2u, 3u}) {
                const DiagramDot& dot = d.trail[i];
                const int c = *layout.Column(dot.a), row = *layout.Row(dot.amplitude);
                for (int dc = -k; dc < 2 * k; ++dc)
                    for (int dr = -k; dr < 2 * k; ++dr) {
                        EXPECT_EQ(r.GetPixel(c + dc, row + dr), dot.colour) << i;
                        covered[static_cast<std::size_t>((row + dr) * d.w + c + dc)] = true;
                    }
                EXPECT_EQ(CountColour(r, dot.colour), static_cast<std::size_t>(9 * k * k)) << i;
            }
            EXPECT_EQ(CountColour(r, RunColour(5)), 0u);
            EXPECT_EQ(CountColour(r, RunColour(6)), 0u);
            // The run's dot covers the trail dot under it whole.
            EXPECT_EQ(CountColour(r, RunColour(4)), 0u);
            const int c = *layout.Column(1.2), row = *layout.Row(0.8);
            for (int dc = -2 * k; dc < 3 * k; ++dc)
                for (int dr = -2 * k; dr < 3 * k; ++dr) {
                    EXPECT_EQ(r.GetPixel(c + dc, row + dr), RunColour(0));
                    covered[static_cast<std::size_t>((row + dr) * d.w + c + dc)] = true;
                }
            int changed = 0;
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w; ++x)
                    changed +=
                        !covered[static_cast<std::size_t>(y * d.w + x)] && r.GetPixel(x, y) != without.GetPixel(x, y);
            EXPECT_EQ(changed, 0);
        }
    }
}

// The new key samples are their items as the diagram draws them: the fold's
// disc and a trail dot cut from a diagram pixel for pixel, the band's
// colour over the middle half, and the inner branches within a pixel of
// the inner cycle over A from -1/4 to 0, dashed.
TEST(SubcriticalDiagram, KeySwatchesDrawAsTheDiagram) {
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        const int w = 24 * k, h = 12 * k;
        Diagram d = Subcritical(kWindowWidth * k, kWindowHeight * k, k, 1.0);
        d.trail = {{-0.75, 1.5, RunColour(0)}};
        const DiagramLayout layout = d.Layout();
        const Raster diagram = d.Draw();
        const auto swatchOf = [&](DiagramKeyItem item) {
            Raster swatch(w, h);
            DrawDiagramKeySwatch(swatch, item, k);
            return swatch;
        };
        // The swatch's pixel (x, y) against the diagram's (x + dx, y + dy),
        // within the box [x0, x1) x [y0, y1) of the swatch; for the disc
        // only whether a pixel is ink (the branches run under its corners).
        const auto differ = [&](const Raster& swatch, int dx, int dy, Rect box, bool inkOnly) {
            int n = 0;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) {
                    const Colour s = swatch.GetPixel(x, y), t = diagram.GetPixel(x + dx, y + dy);
                    n += inkOnly ? (s == kDiagramInk) != (t == kDiagramInk) : s != t;
                }
            return n;
        };
        const Rect whole{0, 0, w, h};
        const int lineColumn = (w - kDiagramLineWidth * k) / 2, middleRow = (h - kDiagramLineWidth * k) / 2;
        const int foldColumn = *layout.Column(kFold), foldRow = *layout.Row(std::sqrt(0.5));
        const Raster fold = swatchOf(DiagramKeyItem::kFold);
        const Rect disc{lineColumn - 2 * k, middleRow - 2 * k, lineColumn + 4 * k, middleRow + 4 * k};
        EXPECT_EQ(differ(fold, foldColumn - lineColumn, foldRow - middleRow, disc, true), 0);
        EXPECT_EQ(CountColour(fold, kDiagramInk), static_cast<std::size_t>(32 * k * k));
        EXPECT_EQ(CountColour(fold, surface::kWhite), static_cast<std::size_t>(w * h - 32 * k * k));
        const Raster trail = swatchOf(DiagramKeyItem::kTrailDot);
        EXPECT_EQ(differ(trail, *layout.Column(-0.75) - (w - k) / 2, *layout.Row(1.5) - (h - k) / 2, whole, false), 0);
        EXPECT_EQ(CountColour(trail, RunColour(0)), static_cast<std::size_t>(9 * k * k));

        const Raster band = swatchOf(DiagramKeyItem::kCoexistence);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                EXPECT_EQ(band.GetPixel(x, y), x >= w / 4 && x < w - w / 4 ? kDiagramCoexistence : surface::kWhite);

        // The inner branches: the cycles' colour only, each pixel the pen's
        // square over a point within a pixel of the inner cycle, from the
        // fold's rows at the left edge to the middle of the right edge, with
        // gaps along them.
        const Raster inner = swatchOf(DiagramKeyItem::kUnstableCycle);
        const auto rowOf = [&](double x) { return (1.25 - x) * h / 2.5; };
        int gaps = 0;
        for (int x = 0; x < w; ++x) {
            bool any = false;
            for (int y = 0; y < h; ++y) {
                const Colour colour = inner.GetPixel(x, y);
                ASSERT_TRUE(colour == surface::kWhite || colour == kDiagramCycle);
                if (colour != kDiagramCycle) continue;
                bool near = false;
                for (int ax = std::max(0, x - 2 * k + 1); ax <= x && !near; ++ax)
                    for (int ay = y - 2 * k + 1; ay <= y && !near; ++ay) {
                        const double a0 = kFold * (1.0 - static_cast<double>(ax) / w);
                        const double a1 = kFold * (1.0 - (ax + 1.0) / w);
                        for (const double sign : {1.0, -1.0}) {
                            const double r0 = rowOf(sign * InnerRadius(a0)), r1 = rowOf(sign * InnerRadius(a1));
                            near = near || (ay >= std::min(r0, r1) - 1 && ay <= std::max(r0, r1) + 1);
                        }
                    }
                EXPECT_TRUE(near) << x << "," << y;
                any = true;
            }
            gaps += !any;
        }
        EXPECT_GT(gaps, 0);
        EXPECT_EQ(inner.GetPixel(0, static_cast<int>(rowOf(std::sqrt(0.5)))), kDiagramCycle);
        EXPECT_EQ(inner.GetPixel(0, static_cast<int>(rowOf(-std::sqrt(0.5)))), kDiagramCycle);
    }
}

}  // namespace
}  // namespace core
