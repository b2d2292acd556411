#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AxisMap.h"
#include "core/BitmapFont.h"
#include "core/DiagramCurve.h"
#include "core/DiagramDot.h"
#include "core/DiagramLayout.h"
#include "core/ParameterSet.h"
#include "core/RunLook.h"
#include "core/RunPalette.h"
#include "core/RunsCsv.h"
#include "core/SubcriticalCycles.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"

namespace core {

// The bifurcation diagram: A across, the amplitude in x up, with the phase
// plot's x range. It shows what the linearisation and the polar form of the
// run's model say for every A at once (the equilibrium x = 0, stable for
// A < 0 and unstable for A > 0; for the normal form the cycle's branches
// x = +-sqrt(A) for A > 0; for the subcritical form the stable outer cycle
// for A >= -1/4, the unstable inner one for -1/4 < A < 0, the fold of
// cycles where they meet and the interval where the origin and the outer
// cycle both attract), where the current A lies, and a dot at (A, measured
// amplitude) for each run the plots show, inside a frame with numbered
// scales (DiagramLayout.h says where each part lies and how the A range
// follows A).

// The dots of the runs the plots show, in their order: each run at its A and
// the amplitude of the cycle measured as it was drawn (RunRecord::cycle),
// coloured by its place among them (RunColour). A run too short to have a measured cycle
// has no dot; the runs after it keep their colours.
std::vector<DiagramDot> DiagramDots(std::span<const RunRecord> runs);

// Colours (0x00BBGGRR): the theory in greys, the equilibrium lighter than
// the cycle, the current A in the phase marker's red, A = 0 in the plots'
// axis blue, the frame, scales, names, the bifurcation point and the fold in
// black, the interval where two attractors coexist a pale amber that every
// line reads over.
inline constexpr surface::Colour kDiagramEquilibrium = surface::Rgb(0x80, 0x80, 0x80);
inline constexpr surface::Colour kDiagramCycle = surface::Rgb(0x40, 0x40, 0x40);
inline constexpr surface::Colour kDiagramCurrentA = surface::kRed;
inline constexpr surface::Colour kDiagramZeroLine = surface::kBlue;
inline constexpr surface::Colour kDiagramInk = surface::kBlack;
inline constexpr surface::Colour kDiagramCoexistence = surface::Rgb(0xFF, 0xEE, 0xC0);

// Sizes in pixels of the form (times K on a plot of K device pixels per
// pixel):
//   - the width of the equilibrium's and the branches' lines
//     (kDiagramLineWidth) and of the zero line and the current A's line (1);
//   - the unstable equilibrium's dashes and gaps along its row, which the
//     unstable cycle's branches repeat along their curve;
//   - the height of the current A's marker;
//   - the side of a run's dot, and the rings of coinciding dots: each
//     kDiagramRingWidth wide, kDiagramRingGap apart, up to kDiagramRingLevels
//     nested around a dot;
//   - the bifurcation point's circle (kDiagramPointSide square) and the
//     fold's disc (kDiagramFoldSide square);
//   - the side of a dot of a sweep's trail.
inline constexpr int kDiagramLineWidth = 2;
inline constexpr int kDiagramDash = 6;
inline constexpr int kDiagramGap = 4;
inline constexpr int kDiagramMarkerHeight = 4;
inline constexpr int kDiagramDotSide = 5;
inline constexpr int kDiagramRingWidth = 2;
inline constexpr int kDiagramRingGap = 1;
inline constexpr int kDiagramRingLevels = 4;
inline constexpr int kDiagramPointSide = 8;
inline constexpr int kDiagramFoldSide = 6;
inline constexpr int kDiagramTrailSide = 3;
// The labels of the bifurcation point and of the fold of cycles.
inline constexpr std::string_view kDiagramPointLabel = "A=0";
inline constexpr std::string_view kDiagramFoldLabel = "A=-1/4";

// The side of a dot's square at ring level `level` (0 for the dot itself),
// in pixels of the form: each level adds a gap and a ring on every side.
inline constexpr int DiagramDotSide(int level) {
    return kDiagramDotSide + 2 * level * (kDiagramRingGap + kDiagramRingWidth);
}

// The level each dot of `dots` is drawn at, from the pixels `layout` gives
// them. A dot whose square (kDiagramDotSide K, as DrawBifurcationDiagram
// places it) shares a pixel with the square of an earlier dot is drawn one
// level out from the highest level among those earlier dots, so dots of runs
// with the same A and amplitude (the same cycle reached from different
// starts) nest as rings around the first one instead of covering it. A dot
// no earlier dot touches, or without a pixel, is at level 0. The level
// drawn is the chain's level taken round kDiagramRingLevels (1 to
// kDiagramRingLevels for any ring), so a crowd of more coinciding dots
// draws its later rings over the earlier ones of the same size.
std::vector<int> DiagramDotLevels(const DiagramLayout& layout, std::span<const DiagramDot> dots);

// Draws the diagram of `p` (of its model, p.m_model) over the whole
// `surface` with K = `scale` device pixels per pixel (1 to kMaxRunScale,
// like RunLook::scale), laid out by ComputeDiagramLayout, in this order,
// each later part over the earlier ones:
//   - white;
//   - when the layout has axes: the frame (K wide, just outside the
//     plotting area), each tick (K wide, kDiagramTickLength K long, out of
//     the frame: down from the frame's bottom for A, left from the frame's
//     left for x) in its map's column or row, each tick's label and the
//     names "A" and "x", in kDiagramInk.
// The rest is cut off at the plotting area's edges:
//   - subcritical form: the interval where the origin and the outer cycle
//     both attract as a band in kDiagramCoexistence over the area's height,
//     from the column of A = -1/4 to the column before that of A = 0;
//   - the column of A = 0 in kDiagramZeroLine, K wide, over the area's
//     height;
//   - the current A: a red line of width K down its column;
//   - the equilibrium x = 0 in kDiagramEquilibrium, rows from the row of 0
//     down kDiagramLineWidth K: solid from the area's left edge to the
//     column of A = 0, dashed from there on (kDiagramDash K columns drawn,
//     kDiagramGap K left out);
//   - the branches in kDiagramCycle, each with a pen kDiagramLineWidth K
//     square through its rows column by column (DrawCurve: in each column
//     the rows from the branch's row at the column's left edge to its row
//     at the right edge, so within a pixel of the branch over the column):
//     normal form: x = +-sqrt(A) from the column of A = 0, starting at the
//     row of x = 0 there;
//     subcritical form: both cycles from the column of A = -1/4, starting
//     at the row of the fold's x = +-sqrt(1/2): the outer one solid to the
//     area's right edge, the inner one to the column of A = 0, where it
//     reaches x = 0, dashed along its curve (CyclePen: where it runs level,
//     dashes and gaps as long as the equilibrium's);
//   - the bifurcation point (A = 0, x = 0), when its circle lies inside
//     the area: a circle kDiagramPointSide K across in kDiagramInk, white
//     inside, centred on the middle of the lines' kDiagramLineWidth K
//     square at the point;
//   - subcritical form: the fold of cycles (A = -1/4, x = +-sqrt(1/2)), at
//     each of the two points whose disc lies inside the area: a disc
//     kDiagramFoldSide K across in kDiagramInk centred as the circle is;
//   - the label kDiagramPointLabel on a white box K wider on each side,
//     clear of the lines and the dots at the point, where no branch runs:
//     for the normal form up and left of the circle (else below and left,
//     above and right, below and right of it), for the subcritical form
//     up and right (else below and right, above and left, below and left):
//     the first place inside the area; none when no place is;
//   - subcritical form: the label kDiagramFoldLabel on such a box left of
//     a shown fold disc, the upper one first, where it lies inside the area
//     and clear of the equilibrium and its dots (FoldLabelBox);
//   - the current A's marker: a red triangle at the area's top edge,
//     pointing down at the line, kDiagramMarkerHeight K rows high;
//   - a trail dot for each entry of `trail`, in their order: a square of
//     side kDiagramTrailSide K in its colour whose cells are the dot's
//     pixel less K through plus 2K - 1 along each axis (the run dots'
//     centre), never ringed, so that a slow sweep of A shows as a line of
//     small dots under the runs' dots;
//   - a dot for each entry of `dots`, in their order, at its level
//     (DiagramDotLevels): level 0 a square of side kDiagramDotSide K in its
//     colour whose cells are the dot's pixel less 2K through plus 3K - 1
//     along each axis (as the phase marker's cells at rest), level L a
//     square ring kDiagramRingWidth K wide in its colour whose square is
//     DiagramDotSide(L) K on the same centre.
// Every position goes to a pixel by truncation (TruncToPixel); a point
// without a pixel draws nothing. The x range is the one a Draw accepts
// (CheckRanges); any other draws what its maps give, without ticks. Only
// FillSolidRect is used, so the surface's pen and position stay as they
// were. Nothing is allocated but the dots' levels.
template <class S>
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale = 1,
                            std::span<const DiagramDot> trail = {});

// The same diagram as a vector picture on `canvas`, `width` x `height`
// pixels: its rectangles as such, its text as text, its branches as
// polylines through their real points (DrawCurveVectors), the point, the
// folds and the marker round and sloped where the raster has steps.
void DrawDiagramVectors(surface::Canvas& canvas, int width, int height, const ParameterSet& p,
                        std::span<const DiagramDot> dots, int scale = 1, std::span<const DiagramDot> trail = {});

// The items of the diagram's key.
enum class DiagramKeyItem {
    kStableEquilibrium,    // the solid equilibrium
    kUnstableEquilibrium,  // the dashed equilibrium
    kCycle,                // the cycle's branches
    kCurrentA,             // the current A's line and marker
    kRunDot,               // a run's dot, in the first run's colour
    kUnstableCycle,        // the subcritical form's inner, unstable branches
    kFold,                 // the fold of cycles' disc
    kCoexistence,          // the band where two attractors coexist
    kTrailDot,             // a dot of a sweep's trail, in the first run's colour
};

// Draws the key's sample of `item` over the whole `surface` at K = `scale`:
// white, then the item drawn exactly as the diagram draws it (the same
// widths, colours and dash), cut off at the surface's edges:
//   - the equilibrium: its line across the surface, its rows centred, the
//     dashes starting at the left edge;
//   - the branches: x = +-sqrt(A) from the middle of the left edge to the
//     right edge, over A from 0 to 1 across and x from -1.25 to 1.25 up;
//   - the current A: its line down the middle column and its marker at the
//     top;
//   - a run's dot: a level-0 dot of RunColour(0) on the middle pixel;
//   - the unstable cycle: the inner branches from the fold's x = +-sqrt(1/2)
//     at the left edge to the middle of the right edge, over A from -1/4
//     to 0 across and x from -1.25 to 1.25 up, dashed from the left edge;
//   - the fold: its disc on the middle of the lines' square whose top-left
//     pixel is the middle one (lines' width off the surface's size, halved);
//   - the coexistence band over the middle half of the columns (from w / 4
//     to w - w / 4), the whole height;
//   - a trail dot of RunColour(0) on the middle pixel.
template <class S>
void DrawDiagramKeySwatch(S& surface, DiagramKeyItem item, int scale = 1);

namespace diagram_detail {

// The equilibrium's row from `from` to `to` (columns), solid or dashed
// with the dashes counted from `from`.
template <class S>
void DrawEquilibrium(S& surface, const surface::Rect& clip, int row, int from, int to, bool dashed, int k) {
    const std::int64_t bottom = std::int64_t{row} + kDiagramLineWidth * k;
    if (!dashed) {
        FillClipped(surface, clip, from, row, to, bottom, kDiagramEquilibrium);
        return;
    }
    const std::int64_t period = std::int64_t{kDiagramDash + kDiagramGap} * k;
    // Dashes left of the clip are skipped whole.
    std::int64_t column = from;
    if (column < clip.left) column += (clip.left - column) / period * period;
    const std::int64_t end = std::min<std::int64_t>(to, clip.right);
    for (; column < end; column += period) {
        FillClipped(surface, clip, column, row, std::min<std::int64_t>(column + kDiagramDash * k, to), bottom,
                    kDiagramEquilibrium);
    }
}

// The pen of the cycles' branches at K = `k`: solid, or dashed along the
// curve with the equilibrium's period, down for the dash less the pen's
// overhang, so that where the curve runs level (or straight up) the pen's
// squares show dashes of kDiagramDash K and gaps of kDiagramGap K.
inline constexpr CurvePen CyclePen(int k, bool dashed) {
    if (!dashed) return {kDiagramLineWidth * k, kDiagramCycle, 0, 0};
    return {kDiagramLineWidth * k, kDiagramCycle, (kDiagramDash - kDiagramLineWidth) * k + 1,
            (kDiagramDash + kDiagramGap) * k};
}

// The branches x = +-sqrt(A) of `layout`'s maps from the column of A = 0,
// starting at the row of x = 0 there. Right of the zero column every edge
// lies above 0.
template <class S>
void DrawBranches(S& surface, const DiagramLayout& layout, int k) {
    const std::optional<int> zeroColumn = layout.a.ZeroPixel();
    const std::optional<int> zeroRow = layout.Row(0.0);
    if (!zeroColumn || !zeroRow) return;
    const auto radius = [](double a) { return std::sqrt(a); };
    if constexpr (VectorSurface<S>) {
        const double end = layout.a.ValueAt(layout.plot.Width());
        for (const double sign : {1.0, -1.0})
            DrawCurveVectors(surface.GetCanvas(), layout, 0.0, end, sign, radius, CyclePen(k, false));
        return;
    }
    for (const double sign : {1.0, -1.0})
        DrawCurve(surface, layout, *zeroColumn, INT_MAX, *zeroRow, sign, radius, CyclePen(k, false));
}

// The subcritical form's branches of `layout`'s maps from the column of
// A = -1/4, starting at the fold's rows: the outer ones solid to the right
// edge, the inner ones dashed to the column of A = 0 (whose right edge lies
// above 0, so they end at x = 0 there).
template <class S>
void DrawSubcriticalBranches(S& surface, const DiagramLayout& layout, int k) {
    const std::optional<int> foldColumn = layout.a.Pixel(kFoldA);
    const std::optional<int> zeroColumn = layout.a.ZeroPixel();
    if (!foldColumn || !zeroColumn) return;
    const double foldRadius = OuterBranchRadius(kFoldA);
    if constexpr (VectorSurface<S>) {
        const double end = layout.a.ValueAt(layout.plot.Width());
        for (const double sign : {1.0, -1.0}) {
            if (!layout.Row(sign * foldRadius)) continue;
            DrawCurveVectors(surface.GetCanvas(), layout, kFoldA, 0.0, sign, InnerBranchRadius, CyclePen(k, true));
            DrawCurveVectors(surface.GetCanvas(), layout, kFoldA, end, sign, OuterBranchRadius, CyclePen(k, false));
        }
        return;
    }
    for (const double sign : {1.0, -1.0}) {
        const std::optional<int> start = layout.Row(sign * foldRadius);
        if (!start) continue;
        DrawCurve(surface, layout, *foldColumn, *zeroColumn, *start, sign, InnerBranchRadius, CyclePen(k, true));
        DrawCurve(surface, layout, *foldColumn, INT_MAX, *start, sign, OuterBranchRadius, CyclePen(k, false));
    }
}

// The coexistence band over the columns [from, to) of `clip`'s height.
template <class S>
void DrawBand(S& surface, const surface::Rect& clip, int from, int to) {
    FillClipped(surface, clip, from, clip.top, to, clip.bottom, kDiagramCoexistence);
}

// A trail dot on the pixel (column, row): cells from the pixel less K
// through plus 2K - 1, centred as a run's dot is.
template <class S>
void DrawTrailDot(S& surface, const surface::Rect& clip, int column, int row, surface::Colour colour, int k) {
    const std::int64_t left = std::int64_t{column} - (kDiagramTrailSide / 2) * k;
    const std::int64_t top = std::int64_t{row} - (kDiagramTrailSide / 2) * k;
    const std::int64_t side = std::int64_t{kDiagramTrailSide} * k;
    FillClipped(surface, clip, left, top, left + side, top + side, colour);
}

// The current A's line down `column` over `clip`.
template <class S>
void DrawCurrentLine(S& surface, const surface::Rect& clip, int column, int k) {
    FillClipped(surface, clip, column, clip.top, std::int64_t{column} + k, clip.bottom, kDiagramCurrentA);
}

// The current A's marker at the clip's top, over the line in `column`: row
// r of the triangle reaches kDiagramMarkerHeight K - 1 - r columns beyond
// the line's K columns on each side.
template <class S>
void DrawMarker(S& surface, const surface::Rect& clip, int column, int k) {
    const int height = kDiagramMarkerHeight * k;
    if constexpr (VectorSurface<S>) {
        // The triangle the rows make, from the top row's ends to the last
        // row's K columns; the frame's top cuts nothing off it.
        const double top = clip.top, left = column, right = left + k;
        const surface::RealPoint corners[] = {
            {left - (height - 1), top}, {right + (height - 1), top}, {right, top + height}, {left, top + height}};
        surface.GetCanvas().FillPolygon(corners, kDiagramCurrentA);
        return;
    }
    for (int row = 0; row < height; ++row) {
        const int reach = height - 1 - row;
        const std::int64_t top = std::int64_t{clip.top} + row;
        FillClipped(surface, clip, std::int64_t{column} - reach, top, std::int64_t{column} + k + reach, top + 1,
                    kDiagramCurrentA);
    }
}

// A dot at level `level` on the pixel (column, row): the level-0 square's
// cells are the pixel less 2K through plus 3K - 1; a ring's square has the
// same centre.
template <class S>
void DrawDot(S& surface, const surface::Rect& clip, int column, int row, int level, surface::Colour colour, int k) {
    const int before = (kDiagramDotSide / 2) * k + level * (kDiagramRingGap + kDiagramRingWidth) * k;
    const int side = DiagramDotSide(level) * k;
    const std::int64_t left = std::int64_t{column} - before;
    const std::int64_t top = std::int64_t{row} - before;
    if (level == 0) {
        FillClipped(surface, clip, left, top, left + side, top + side, colour);
        return;
    }
    const int ring = kDiagramRingWidth * k;
    FillClipped(surface, clip, left, top, left + side, top + ring, colour);
    FillClipped(surface, clip, left, top + side - ring, left + side, top + side, colour);
    FillClipped(surface, clip, left, top + ring, left + ring, top + side - ring, colour);
    FillClipped(surface, clip, left + side - ring, top + ring, left + side, top + side - ring, colour);
}

// The bifurcation point's circle: its ring and the white inside, in
// kDiagramPointSide font pixels.
inline constexpr std::array<std::uint16_t, kDiagramPointSide> kPointRing{
    0b00111100, 0b01000010, 0b10000001, 0b10000001, 0b10000001, 0b10000001, 0b01000010, 0b00111100};
inline constexpr std::array<std::uint16_t, kDiagramPointSide> kPointInside{
    0b00000000, 0b00111100, 0b01111110, 0b01111110, 0b01111110, 0b01111110, 0b00111100, 0b00000000};

// The fold's disc, in kDiagramFoldSide font pixels.
inline constexpr std::array<std::uint16_t, kDiagramFoldSide> kFoldDisc{0b011110, 0b111111, 0b111111,
                                                                       0b111111, 0b111111, 0b011110};

// The top-left corner of a mark `side` font pixels across centred on the
// lines' square at (column, row), whose centre is (column + K, row + K);
// none when the mark does not lie inside the plotting area.
inline std::optional<surface::Point> MarkCorner(const surface::Rect& plot, int column, int row, int side, int k) {
    const std::int64_t left = std::int64_t{column} + k - (side / 2) * k;
    const std::int64_t top = std::int64_t{row} + k - (side / 2) * k;
    const std::int64_t extent = std::int64_t{side} * k;
    if (left < plot.left || top < plot.top || left + extent > plot.right || top + extent > plot.bottom)
        return std::nullopt;
    return surface::Point{static_cast<int>(left), static_cast<int>(top)};
}

// The bifurcation point's circle, for the lines' square at (column, row);
// false, drawing nothing, when the circle does not lie inside the plotting
// area.
template <class S>
bool DrawPoint(S& surface, const surface::Rect& plot, int column, int row, int k) {
    const std::optional<surface::Point> at = MarkCorner(plot, column, row, kDiagramPointSide, k);
    if (!at) return false;
    if constexpr (VectorSurface<S>) {
        // A ring a font pixel wide around white, as round as it is meant.
        const double half = kDiagramPointSide * k / 2.0;
        surface.GetCanvas().Disc(at->x + half, at->y + half, half, kDiagramInk);
        surface.GetCanvas().Disc(at->x + half, at->y + half, half - k, surface::kWhite);
        return true;
    }
    FillBits(surface, *at, kPointInside, kDiagramPointSide, k, surface::kWhite);
    FillBits(surface, *at, kPointRing, kDiagramPointSide, k, kDiagramInk);
    return true;
}

// The fold's disc, for the lines' square at (column, row); false, drawing
// nothing, when the disc does not lie inside the plotting area.
template <class S>
bool DrawFold(S& surface, const surface::Rect& plot, int column, int row, int k) {
    const std::optional<surface::Point> at = MarkCorner(plot, column, row, kDiagramFoldSide, k);
    if constexpr (VectorSurface<S>) {
        const double half = kDiagramFoldSide * k / 2.0;
        if (at) surface.GetCanvas().Disc(at->x + half, at->y + half, half, kDiagramInk);
        return at.has_value();
    }
    if (at) FillBits(surface, *at, kFoldDisc, kDiagramFoldSide, k, kDiagramInk);
    return at.has_value();
}

// The box of the point's label for the point whose lines' square is at
// (column, row): for the normal form up and left of its circle, else below
// it, else right of it above, else right below; for the subcritical form
// (whose inner branches come in from the left) the right side first, then
// the left; none when no place lies inside the area.
std::optional<surface::Rect> PointLabelBox(const surface::Rect& plot, int column, int row, int k,
                                           ModelKind model = ModelKind::kSupercritical);

// The box of the fold's label: left of the fold's disc whose lines' square
// is at (column, row) for each row of `rows` in turn (the upper fold
// first), K clear of it and centred on it, the first that lies inside the
// area and keeps K clear of the equilibrium at `zeroRow` and of the dots
// on it (rows from zeroRow - 2K to zeroRow + 3K - 1); none when none does.
// No branch runs left of the fold.
std::optional<surface::Rect> FoldLabelBox(const surface::Rect& plot, int column, std::span<const int> rows,
                                          std::optional<int> zeroRow, int k);

// The label `text` on its white box: the text K inside the box's corner.
template <class S>
void DrawLabel(S& surface, const surface::Rect& box, std::string_view text, int k) {
    surface.FillSolidRect(box, surface::kWhite);
    DrawText(surface, {box.left + k, box.top + k}, text, k, kDiagramInk);
}

template <class S>
void DrawAxes(S& surface, const DiagramLayout& layout) {
    const int k = layout.scale;
    const surface::Rect& plot = layout.plot;
    const surface::Rect all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    FillClipped(surface, all, std::int64_t{plot.left} - k, std::int64_t{plot.top} - k, std::int64_t{plot.right} + k,
                plot.top, kDiagramInk);
    FillClipped(surface, all, std::int64_t{plot.left} - k, plot.bottom, std::int64_t{plot.right} + k,
                std::int64_t{plot.bottom} + k, kDiagramInk);
    FillClipped(surface, all, std::int64_t{plot.left} - k, plot.top, plot.left, plot.bottom, kDiagramInk);
    FillClipped(surface, all, plot.right, plot.top, std::int64_t{plot.right} + k, plot.bottom, kDiagramInk);
    const int tick = kDiagramTickLength * k;
    for (const DiagramTick& t : layout.aTicks.Items()) {
        FillClipped(surface, all, t.pixel, std::int64_t{plot.bottom} + k, std::int64_t{t.pixel} + k,
                    std::int64_t{plot.bottom} + k + tick, kDiagramInk);
        DrawText(surface, {t.label.left, t.label.top}, t.text.View(), k, kDiagramInk);
    }
    for (const DiagramTick& t : layout.xTicks.Items()) {
        FillClipped(surface, all, std::int64_t{plot.left} - k - tick, t.pixel, std::int64_t{plot.left} - k,
                    std::int64_t{t.pixel} + k, kDiagramInk);
        DrawText(surface, {t.label.left, t.label.top}, t.text.View(), k, kDiagramInk);
    }
    DrawText(surface, {layout.aName.left, layout.aName.top}, "A", k, kDiagramInk);
    DrawText(surface, {layout.xName.left, layout.xName.top}, "x", k, kDiagramInk);
}

}  // namespace diagram_detail

template <class S>
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale,
                            std::span<const DiagramDot> trail) {
    const surface::Rect client = surface.GetClientRect();
    const DiagramLayout layout = ComputeDiagramLayout(client.Width(), client.Height(), p, scale);
    const int k = layout.scale;
    const surface::Rect& plot = layout.plot;
    const DiagramRange range = DiagramARange(p.m_a);
    const bool subcritical = p.m_model == ModelKind::kSubcritical;

    surface.FillSolidRect(client, surface::kWhite);
    if (layout.axes) diagram_detail::DrawAxes(surface, layout);

    const std::optional<int> zeroColumn = layout.Column(0.0);
    const std::optional<int> zeroRow = layout.Row(0.0);
    const std::optional<int> foldColumn = subcritical ? layout.Column(kFoldA) : std::nullopt;
    if (foldColumn && zeroColumn) diagram_detail::DrawBand(surface, plot, *foldColumn, *zeroColumn);
    if (range.lo * range.hi < 0.0 && zeroColumn) {
        diagram_detail::FillClipped(surface, plot, *zeroColumn, plot.top, std::int64_t{*zeroColumn} + k, plot.bottom,
                                    kDiagramZeroLine);
    }

    const std::optional<int> currentColumn = layout.Column(p.m_a);
    if (currentColumn) diagram_detail::DrawCurrentLine(surface, plot, *currentColumn, k);

    // The equilibrium and the normal form's branches start at the column of
    // A = 0; a diagram whose A = 0 or x = 0 has no pixel has neither.
    bool point = false;
    if (zeroColumn && zeroRow) {
        diagram_detail::DrawEquilibrium(surface, plot, *zeroRow, plot.left, *zeroColumn, false, k);
        diagram_detail::DrawEquilibrium(surface, plot, *zeroRow, *zeroColumn, plot.right, true, k);
        if (!subcritical) diagram_detail::DrawBranches(surface, layout, k);
    }
    if (subcritical) diagram_detail::DrawSubcriticalBranches(surface, layout, k);
    if (zeroColumn && zeroRow) point = diagram_detail::DrawPoint(surface, plot, *zeroColumn, *zeroRow, k);

    // The fold's rows that show a disc, the upper one first.
    std::array<int, 2> foldRows{};
    std::size_t folds = 0;
    if (foldColumn) {
        for (const double sign : {1.0, -1.0}) {
            const std::optional<int> row = layout.Row(sign * OuterBranchRadius(kFoldA));
            if (row && diagram_detail::DrawFold(surface, plot, *foldColumn, *row, k)) foldRows[folds++] = *row;
        }
    }

    if (point) {
        const std::optional<surface::Rect> box =
            diagram_detail::PointLabelBox(plot, *zeroColumn, *zeroRow, k, p.m_model);
        if (box) diagram_detail::DrawLabel(surface, *box, kDiagramPointLabel, k);
    }
    if (folds > 0) {
        const std::optional<surface::Rect> box =
            diagram_detail::FoldLabelBox(plot, *foldColumn, std::span<const int>(foldRows.data(), folds), zeroRow, k);
        if (box) diagram_detail::DrawLabel(surface, *box, kDiagramFoldLabel, k);
    }
    if (currentColumn) diagram_detail::DrawMarker(surface, plot, *currentColumn, k);

    for (const DiagramDot& dot : trail) {
        const std::optional<int> column = layout.Column(dot.a);
        const std::optional<int> row = layout.Row(dot.amplitude);
        if (column && row) diagram_detail::DrawTrailDot(surface, plot, *column, *row, dot.colour, k);
    }

    const std::vector<int> levels = DiagramDotLevels(layout, dots);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const std::optional<int> column = layout.Column(dots[i].a);
        const std::optional<int> row = layout.Row(dots[i].amplitude);
        if (column && row) diagram_detail::DrawDot(surface, plot, *column, *row, levels[i], dots[i].colour, k);
    }
}

template <class S>
void DrawDiagramKeySwatch(S& surface, DiagramKeyItem item, int scale) {
    const int k = std::clamp(scale, 1, kMaxRunScale);
    const surface::Rect client = surface.GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    surface.FillSolidRect(client, surface::kWhite);
    const int middleRow = (h - kDiagramLineWidth * k) / 2;
    // The branches' samples: A from `lo` to `hi` across, x from -1.25 to
    // 1.25 up.
    const auto sample = [&](double lo, double hi) {
        DiagramLayout layout;
        layout.scale = k;
        layout.plot = client;
        layout.a = ColumnMap(w, lo, hi);
        layout.x = RowMap(h, -1.25, 1.25);
        return layout;
    };
    switch (item) {
        case DiagramKeyItem::kStableEquilibrium:
        case DiagramKeyItem::kUnstableEquilibrium:
            diagram_detail::DrawEquilibrium(surface, client, middleRow, 0, w,
                                            item == DiagramKeyItem::kUnstableEquilibrium, k);
            break;
        case DiagramKeyItem::kCycle: diagram_detail::DrawBranches(surface, sample(0.0, 1.0), k); break;
        case DiagramKeyItem::kCurrentA:
            diagram_detail::DrawCurrentLine(surface, client, (w - k) / 2, k);
            diagram_detail::DrawMarker(surface, client, (w - k) / 2, k);
            break;
        case DiagramKeyItem::kRunDot:
            diagram_detail::DrawDot(surface, client, (w - k) / 2, (h - k) / 2, 0, RunColour(0), k);
            break;
        case DiagramKeyItem::kUnstableCycle: {
            const DiagramLayout layout = sample(kFoldA, 0.0);
            for (const double sign : {1.0, -1.0}) {
                const std::optional<int> start = layout.Row(sign * InnerBranchRadius(kFoldA));
                if (start)
                    diagram_detail::DrawCurve(surface, layout, 0, w, *start, sign, InnerBranchRadius,
                                              diagram_detail::CyclePen(k, true));
            }
            break;
        }
        case DiagramKeyItem::kFold:
            diagram_detail::DrawFold(surface, client, (w - kDiagramLineWidth * k) / 2, middleRow, k);
            break;
        case DiagramKeyItem::kCoexistence: diagram_detail::DrawBand(surface, client, w / 4, w - w / 4); break;
        case DiagramKeyItem::kTrailDot:
            diagram_detail::DrawTrailDot(surface, client, (w - k) / 2, (h - k) / 2, RunColour(0), k);
            break;
    }
}

}  // namespace core
