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
#include "core/DiagramLayout.h"
#include "core/ParameterSet.h"
#include "core/RunLook.h"
#include "core/RunPalette.h"
#include "core/RunsCsv.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"

namespace core {

// The bifurcation diagram: A across, the amplitude in x up, with the phase
// plot's x range. It shows what the linearisation and the polar form say
// for every A at once (the equilibrium x = 0, stable for A < 0 and unstable
// for A > 0; the cycle's branches x = +-sqrt(A) for A > 0), where the current
// A lies, and a dot at (A, measured amplitude) for each run the plots show,
// inside a frame with numbered scales (DiagramLayout.h says where each part
// lies and how the A range follows A).

// A run's dot: its A, its measured amplitude and its colour (0x00BBGGRR).
struct DiagramDot {
    double a = 0.0;
    double amplitude = 0.0;
    surface::Colour colour = surface::kBlack;
};

// The dots of the runs the plots show, in their order: each run at its A and
// the amplitude of the cycle measured as it was drawn (RunRecord::cycle),
// coloured by its place among them (RunColour). A run too short to have a measured cycle
// has no dot; the runs after it keep their colours.
std::vector<DiagramDot> DiagramDots(std::span<const RunRecord> runs);

// Colours (0x00BBGGRR): the theory in greys, the equilibrium lighter than
// the cycle, the current A in the phase marker's red, A = 0 in the plots'
// axis blue, the frame, scales, names and the bifurcation point in black.
inline constexpr surface::Colour kDiagramEquilibrium = surface::Rgb(0x80, 0x80, 0x80);
inline constexpr surface::Colour kDiagramCycle = surface::Rgb(0x40, 0x40, 0x40);
inline constexpr surface::Colour kDiagramCurrentA = surface::kRed;
inline constexpr surface::Colour kDiagramZeroLine = surface::kBlue;
inline constexpr surface::Colour kDiagramInk = surface::kBlack;

// Sizes in pixels of the form (times K on a plot of K device pixels per
// pixel):
//   - the width of the equilibrium's and the branches' lines
//     (kDiagramLineWidth) and of the zero line and the current A's line (1);
//   - the unstable equilibrium's dashes and gaps along its row;
//   - the height of the current A's marker;
//   - the side of a run's dot, and the rings of coinciding dots: each
//     kDiagramRingWidth wide, kDiagramRingGap apart, up to kDiagramRingLevels
//     nested around a dot;
//   - the bifurcation point's circle (kDiagramPointSide square).
inline constexpr int kDiagramLineWidth = 2;
inline constexpr int kDiagramDash = 6;
inline constexpr int kDiagramGap = 4;
inline constexpr int kDiagramMarkerHeight = 4;
inline constexpr int kDiagramDotSide = 5;
inline constexpr int kDiagramRingWidth = 2;
inline constexpr int kDiagramRingGap = 1;
inline constexpr int kDiagramRingLevels = 4;
inline constexpr int kDiagramPointSide = 8;
// The bifurcation point's label.
inline constexpr std::string_view kDiagramPointLabel = "A=0";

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

// Draws the diagram of `p` over the whole `surface` with K = `scale` device
// pixels per pixel (1 to kMaxRunScale, like RunLook::scale), laid out by
// ComputeDiagramLayout, in this order, each later part over the earlier
// ones:
//   - white;
//   - when the layout has axes: the frame (K wide, just outside the
//     plotting area), each tick (K wide, kDiagramTickLength K long, out of
//     the frame: down from the frame's bottom for A, left from the frame's
//     left for x) in its map's column or row, each tick's label and the
//     names "A" and "x", in kDiagramInk.
// The rest is cut off at the plotting area's edges:
//   - the column of A = 0 in kDiagramZeroLine, K wide, over the area's
//     height;
//   - the current A: a red line of width K down its column;
//   - the equilibrium x = 0 in kDiagramEquilibrium, rows from the row of 0
//     down kDiagramLineWidth K: solid from the area's left edge to the
//     column of A = 0, dashed from there on (kDiagramDash K columns drawn,
//     kDiagramGap K left out);
//   - the cycle's branches x = +-sqrt(A) in kDiagramCycle: in each column
//     from the column of A = 0 on, the rows from the branch's row at the
//     column's left edge (at the column of A = 0, the row of x = 0) to its
//     row at the right edge, each widened to a kDiagramLineWidth K square
//     to the right and below, as a pen of that width draws the polyline
//     through those rows; so within a pixel of +-sqrt(A) over the column;
//   - the bifurcation point (A = 0, x = 0), when its circle lies inside
//     the area: a circle kDiagramPointSide K across in kDiagramInk, white
//     inside, centred on the middle of the lines' kDiagramLineWidth K
//     square at the point;
//   - the label kDiagramPointLabel on a white box K wider on each side,
//     up and left of the circle, clear of the lines and the dots at the
//     point, where no branch runs (else below and left, above and right,
//     below and right of it: the first place inside the area; none when
//     no place is);
//   - the current A's marker: a red triangle at the area's top edge,
//     pointing down at the line, kDiagramMarkerHeight K rows high;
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
// were.
template <class S>
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale = 1);

// The items of the diagram's key.
enum class DiagramKeyItem {
    kStableEquilibrium,    // the solid equilibrium
    kUnstableEquilibrium,  // the dashed equilibrium
    kCycle,                // the cycle's branches
    kCurrentA,             // the current A's line and marker
    kRunDot,               // a run's dot, in the first run's colour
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
//   - a run's dot: a level-0 dot of RunColour(0) on the middle pixel.
template <class S>
void DrawDiagramKeySwatch(S& surface, DiagramKeyItem item, int scale = 1);

namespace diagram_detail {

// Fills the rectangle [left, right) x [top, bottom) cut to `clip`; the
// edges are 64-bit so that rectangles reaching past the int range stay
// exact.
template <class S>
void FillClipped(S& surface, const surface::Rect& clip, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom, surface::Colour colour) {
    left = std::max<std::int64_t>(left, clip.left);
    top = std::max<std::int64_t>(top, clip.top);
    right = std::min<std::int64_t>(right, clip.right);
    bottom = std::min<std::int64_t>(bottom, clip.bottom);
    if (left >= right || top >= bottom) return;
    surface.FillSolidRect(
        {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)}, colour);
}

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

// The branches x = +-sqrt(A) of `layout`'s maps from the column of A = 0,
// starting at the row of x = 0 there.
template <class S>
void DrawBranches(S& surface, const DiagramLayout& layout, int k) {
    const std::optional<int> zeroColumn = layout.a.ZeroPixel();
    const std::optional<int> zeroRow = layout.Row(0.0);
    if (!zeroColumn || !zeroRow) return;
    const int pen = kDiagramLineWidth * k;
    const int width = layout.plot.Width();
    for (const double sign : {1.0, -1.0}) {
        // The row the pen stands at, if it is down.
        int previous = *zeroRow;
        bool down = true;
        // Column i spans A from ValueAt(i) to ValueAt(i + 1), all above 0
        // right of the zero column; columns left of the area are skipped.
        int column = *zeroColumn;
        if (column < 0) {
            column = 0;
            down = false;
        }
        for (; column < width; ++column) {
            const double edge = layout.a.ValueAt(static_cast<double>(column) + 1.0);
            const std::optional<int> row = layout.Row(sign * std::sqrt(edge));
            if (!row) {
                down = false;
                continue;
            }
            const int from = down ? std::min(previous, *row) : *row;
            const int to = down ? std::max(previous, *row) : *row;
            const std::int64_t left = std::int64_t{layout.plot.left} + column;
            FillClipped(surface, layout.plot, left, from, left + pen, std::int64_t{to} + pen, kDiagramCycle);
            previous = *row;
            down = true;
        }
    }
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

// The bifurcation point's circle, for the lines' square at (column, row);
// false, drawing nothing, when the circle does not lie inside the plotting
// area.
template <class S>
bool DrawPoint(S& surface, const surface::Rect& plot, int column, int row, int k) {
    // The circle's centre is the lines' square's centre, (column + K, row + K).
    const std::int64_t left = std::int64_t{column} + k - (kDiagramPointSide / 2) * k;
    const std::int64_t top = std::int64_t{row} + k - (kDiagramPointSide / 2) * k;
    const std::int64_t side = std::int64_t{kDiagramPointSide} * k;
    if (left < plot.left || top < plot.top || left + side > plot.right || top + side > plot.bottom) return false;
    const surface::Point at{static_cast<int>(left), static_cast<int>(top)};
    FillBits(surface, at, kPointInside, kDiagramPointSide, k, surface::kWhite);
    FillBits(surface, at, kPointRing, kDiagramPointSide, k, kDiagramInk);
    return true;
}

// The box of the point's label: up and left of the circle of the point
// whose lines' square is at (column, row), else below it, else right of it
// above, else right below; none when no place lies inside the area.
std::optional<surface::Rect> PointLabelBox(const surface::Rect& plot, int column, int row, int k);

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
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale) {
    const surface::Rect client = surface.GetClientRect();
    const DiagramLayout layout = ComputeDiagramLayout(client.Width(), client.Height(), p, scale);
    const int k = layout.scale;
    const surface::Rect& plot = layout.plot;
    const DiagramRange range = DiagramARange(p.m_a);

    surface.FillSolidRect(client, surface::kWhite);
    if (layout.axes) diagram_detail::DrawAxes(surface, layout);

    const std::optional<int> zeroColumn = layout.Column(0.0);
    const std::optional<int> zeroRow = layout.Row(0.0);
    if (range.lo * range.hi < 0.0 && zeroColumn) {
        diagram_detail::FillClipped(surface, plot, *zeroColumn, plot.top, std::int64_t{*zeroColumn} + k, plot.bottom,
                                    kDiagramZeroLine);
    }

    const std::optional<int> currentColumn = layout.Column(p.m_a);
    if (currentColumn) diagram_detail::DrawCurrentLine(surface, plot, *currentColumn, k);

    // The equilibrium and the branches start at the column of A = 0; a
    // diagram whose A = 0 or x = 0 has no pixel has neither.
    bool point = false;
    if (zeroColumn && zeroRow) {
        diagram_detail::DrawEquilibrium(surface, plot, *zeroRow, plot.left, *zeroColumn, false, k);
        diagram_detail::DrawEquilibrium(surface, plot, *zeroRow, *zeroColumn, plot.right, true, k);
        diagram_detail::DrawBranches(surface, layout, k);
        point = diagram_detail::DrawPoint(surface, plot, *zeroColumn, *zeroRow, k);
    }

    if (point) {
        const std::optional<surface::Rect> box = diagram_detail::PointLabelBox(plot, *zeroColumn, *zeroRow, k);
        if (box) {
            surface.FillSolidRect(*box, surface::kWhite);
            DrawText(surface, {box->left + k, box->top + k}, kDiagramPointLabel, k, kDiagramInk);
        }
    }
    if (currentColumn) diagram_detail::DrawMarker(surface, plot, *currentColumn, k);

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
    switch (item) {
        case DiagramKeyItem::kStableEquilibrium:
        case DiagramKeyItem::kUnstableEquilibrium:
            diagram_detail::DrawEquilibrium(surface, client, middleRow, 0, w,
                                            item == DiagramKeyItem::kUnstableEquilibrium, k);
            break;
        case DiagramKeyItem::kCycle: {
            DiagramLayout sample;
            sample.scale = k;
            sample.plot = client;
            sample.a = ColumnMap(w, 0.0, 1.0);
            sample.x = RowMap(h, -1.25, 1.25);
            diagram_detail::DrawBranches(surface, sample, k);
            break;
        }
        case DiagramKeyItem::kCurrentA:
            diagram_detail::DrawCurrentLine(surface, client, (w - k) / 2, k);
            diagram_detail::DrawMarker(surface, client, (w - k) / 2, k);
            break;
        case DiagramKeyItem::kRunDot:
            diagram_detail::DrawDot(surface, client, (w - k) / 2, (h - k) / 2, 0, RunColour(0), k);
            break;
    }
}

}  // namespace core
