#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/AxisMap.h"
#include "core/ParameterSet.h"
#include "core/RoundNumbers.h"
#include "surface/Geometry.h"

namespace core {

// Where the parts of the bifurcation diagram lie on a surface: the plotting
// area with its maps, and around it the scales of both axes and their names.

// The A range: [-1, 2] by default. When the current A does not lie at least
// kDiagramAMargin inside it, the side A is near widens to the next value of
// the 1-2-5 sequence that keeps it so: hi is the smallest of 2, 5, 10, 20,
// 50, ... with A + kDiagramAMargin <= hi, lo the largest of -1, -2, -5,
// -10, ... with lo <= A - kDiagramAMargin. So the range changes only where A
// crosses such a value less the margin (at 1.91, 4.91, 9.91, ... and -0.91,
// -1.91, -4.91, ...), never at every step of the slider. An A beyond the
// largest double of the sequence (1e308) takes A + kDiagramAMargin as its
// side. An A that is not finite (a too large number typed into the form)
// keeps the default range and lies outside it.
inline constexpr double kDiagramAMin = -1.0;
inline constexpr double kDiagramAMax = 2.0;
inline constexpr double kDiagramAMargin = 0.1;

struct DiagramRange {
    double lo = kDiagramAMin;
    double hi = kDiagramAMax;
};

DiagramRange DiagramARange(double a);

// Sizes in font pixels (times K on a surface of K device pixels per
// pixel), around the plotting area:
//   - kDiagramPad: empty border along the surface's edges;
//   - the frame: one pixel (K) around the plotting area, just outside it;
//   - kDiagramTickLength: a tick, out of the frame, K wide;
//   - kDiagramTickGap: between a tick's end and its label, and between the
//     frame and an axis name;
//   - kDiagramLabelGapA and kDiagramLabelGapX: the least room between two
//     labels of the A axis (side by side) and of the x axis (one above the
//     other).
inline constexpr int kDiagramPad = 2;
inline constexpr int kDiagramTickLength = 4;
inline constexpr int kDiagramTickGap = 2;
inline constexpr int kDiagramLabelGapA = 8;
inline constexpr int kDiagramLabelGapX = 10;
// The least plotting area that keeps the scales: a smaller surface shows
// the plot over its whole area, without frame, scales or names.
inline constexpr int kDiagramMinPlotWidth = 40;
inline constexpr int kDiagramMinPlotHeight = 30;
// The most ticks an axis has.
inline constexpr int kMaxDiagramTicks = 40;

// A tick at a round value, and its label.
struct DiagramTick {
    int pixel = 0;       // the column (A) or row (x) on the surface
    double value = 0.0;  // the value its label reads back to
    RoundText text;
    surface::Rect label;  // the label's cell: TextWidth wide, kGlyphHeight K high
};

class DiagramTicks {
public:
    std::span<const DiagramTick> Items() const { return {m_items.data(), static_cast<std::size_t>(m_count)}; }
    bool Add(const DiagramTick& tick);
    void Clear() { m_count = 0; }

private:
    std::array<DiagramTick, kMaxDiagramTicks> m_items{};
    int m_count = 0;
};

// The layout of a diagram `width` x `height` device pixels at K = `scale`
// (1 to kMaxRunScale).
//
// The plotting area leaves margins for the scales: at the top the pad, the
// name "x", the tick gap and the frame; at the bottom the frame, the ticks,
// the tick gap, a row of labels and the pad; at the left the pad, the x
// labels (right-aligned), the tick gap, the ticks and the frame; at the
// right the frame, the tick gap, the name "A" and the pad. `a` maps A over
// the area's columns (DiagramARange of the current A), `x` maps x over its
// rows ([m_phaseXMin, m_phaseXMax], the phase plot's x range); both count
// from the area's left and top edge, and Column and Row add them. The value
// hi of a map falls on the first pixel past the area, where the frame runs.
// A surface too small for an area of kDiagramMinPlotWidth x
// kDiagramMinPlotHeight K inside the margins has no axes: the area is the
// whole surface.
//
// Ticks stand at round values: multiples of the smallest step of the 1-2-5
// sequence at which the labels of neighbouring ticks keep kDiagramLabelGapA
// (A) or kDiagramLabelGapX (x) font pixels apart; a tick's pixel is the one
// its map gives its value. A labels are centred under their ticks, x labels
// centred beside theirs (on the tick's K rows or columns); a label that
// would leave the surface is left out with its tick. The steps are tried
// from the least whose spacing could hold the shortest label, twelve at
// most; an axis none of them fits, or whose range is not finite or empty,
// has no ticks. "A" stands right of the frame's bottom right corner, level
// with its bottom line; "x" over its top left corner, just right of its
// left line, clear of the x labels.
struct DiagramLayout {
    int scale = 1;
    surface::Rect plot;
    ColumnMap a;
    RowMap x;
    // Whether the frame, ticks, labels and names are drawn.
    bool axes = false;
    DiagramTicks aTicks;
    DiagramTicks xTicks;
    // The cells of the names "A" and "x".
    surface::Rect aName;
    surface::Rect xName;

    // The surface's column of A and row of x: the map's pixel moved by the
    // area's edge; none where the map has none or the sum leaves the int
    // range.
    std::optional<int> Column(double value) const;
    std::optional<int> Row(double value) const;
};

DiagramLayout ComputeDiagramLayout(int width, int height, const ParameterSet& p, int scale);

}  // namespace core
