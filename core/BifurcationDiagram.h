#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/AxisMap.h"
#include "core/ParameterSet.h"
#include "core/PixelMath.h"
#include "core/RunLook.h"
#include "core/RunsCsv.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"
#include "surface/Pen.h"

namespace core {

// The bifurcation diagram: A across, the amplitude in x up, with the phase
// plot's x range. It shows what the linearisation and the polar form say
// for every A at once (the equilibrium x = 0, stable for A < 0 and unstable
// for A > 0; the cycle's branches x = +-sqrt(A) for A > 0), where the current
// A lies, and a dot at (A, measured amplitude) for each run the plots show.

// The A range: [-1, 2] by default, widened so that the current A lies at
// least kDiagramAMargin inside it: [min(-1, A - 0.1), max(2, A + 0.1)]. An A
// that is not finite (a too large number typed into the form) keeps the
// default range and lies outside it.
inline constexpr double kDiagramAMin = -1.0;
inline constexpr double kDiagramAMax = 2.0;
inline constexpr double kDiagramAMargin = 0.1;

struct DiagramRange {
    double lo = kDiagramAMin;
    double hi = kDiagramAMax;
};

inline DiagramRange DiagramARange(double a) {
    if (!std::isfinite(a)) return {};
    return {std::min(kDiagramAMin, a - kDiagramAMargin), std::max(kDiagramAMax, a + kDiagramAMargin)};
}

// The diagram's A axis over `width` columns for the current A: the map the
// diagram draws with. The diagram window's slider for A spans the same
// DiagramARange but knows nothing of columns: it steps in hundredths of A.
inline ColumnMap DiagramAxis(int width, double a) {
    const DiagramRange range = DiagramARange(a);
    return ColumnMap(width, range.lo, range.hi);
}

// The maps of a diagram `width` x `height` pixels for a parameter set: A
// over DiagramARange(m_a), x over [m_phaseXMin, m_phaseXMax].
struct DiagramGeometry {
    int width = 0;
    int height = 0;
    ColumnMap a;
    RowMap x;
};

inline DiagramGeometry ComputeDiagramGeometry(int width, int height, const ParameterSet& p) {
    return {width, height, DiagramAxis(width, p.m_a), RowMap(height, p.m_phaseXMin, p.m_phaseXMax)};
}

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
// the cycle, the current A in the phase marker's red.
inline constexpr surface::Colour kDiagramEquilibrium = surface::Rgb(0x80, 0x80, 0x80);
inline constexpr surface::Colour kDiagramCycle = surface::Rgb(0x40, 0x40, 0x40);
inline constexpr surface::Colour kDiagramCurrentA = surface::kRed;

// Sizes in pixels of the form (times K on a plot of K device pixels per
// pixel): the unstable equilibrium's dashes and gaps, counted in the pen's
// anchor pixels (the brush widens each dash by the pen's width less one);
// the height of the current A's marker; the side of a run's dot.
inline constexpr int kDiagramDash = 5;
inline constexpr int kDiagramGap = 5;
inline constexpr int kDiagramMarkerHeight = 4;
inline constexpr int kDiagramDotSide = 5;

// Draws the diagram of `p` over the whole `surface` with K = `scale` device
// pixels per pixel (1 to kMaxRunScale, like RunLook::scale), in this order,
// each later part over the earlier ones:
//   - white;
//   - the zero lines in the axis pen (blue, width K), as the phase plot
//     draws its own: the column of A = 0 from the top to the bottom row and,
//     when the x range contains 0 (the product of its limits is negative),
//     the row of x = 0 from the left to the right column;
//   - the current A: a red line of width K down its column;
//   - the equilibrium x = 0 (width 2K, kDiagramEquilibrium): solid from the
//     left edge to the column of A = 0, dashed from there to the right edge
//     (kDiagramDash anchors drawn, kDiagramGap left out, times K);
//   - the cycle's branches x = +-sqrt(A) (width 2K, kDiagramCycle), each a
//     polyline from the bifurcation point (A = 0, x = 0) that runs, in each
//     column right of it, up or down that column from the row of sqrt(A) at
//     its left edge to the row at its right edge and then one column on:
//     every column's pixels lie between the rows of the branch at its two
//     edges, so within a pixel of +-sqrt(A) over the column;
//   - the current A's marker: a red triangle at the top edge, pointing down
//     at the line, kDiagramMarkerHeight K rows high;
//   - a dot for each entry of `dots`, in their order: a square of side
//     kDiagramDotSide K in its colour whose cells are the dot's pixel (its
//     position truncated) less 2K through plus 3K - 1 along each axis, as the
//     phase marker's cells at rest.
// Every position goes to a pixel by truncation (TruncToPixel); a point
// without a pixel draws nothing (a polyline lifts its pen there), and what
// falls outside the surface is cut off by it. The x range is the one a Draw
// accepts (CheckRanges); any other draws what its maps give. The surface's
// selected pen is selected back before the function returns.
template <class S>
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale = 1);

namespace diagram_detail {

// A polyline whose vertices may have no pixel: the pen lifts at such a
// vertex and the next vertex with a pixel is moved to, not drawn to.
template <class S>
class Polyline {
public:
    explicit Polyline(S& surface) : m_surface(surface) {}

    void To(std::optional<int> column, std::optional<int> row) {
        if (!column || !row) {
            m_down = false;
            return;
        }
        if (m_down) {
            m_surface.LineTo(*column, *row);
        } else {
            m_surface.MoveTo(*column, *row);
            m_down = true;
        }
    }

private:
    S& m_surface;
    bool m_down = false;
};

// A pixel's cells less `before` through plus `after` along one axis, as the
// edges of a rectangle; none when they leave the int range.
inline std::optional<std::pair<int, int>> CellsAround(int pixel, int before, int after) {
    const std::int64_t first = std::int64_t{pixel} - before;
    const std::int64_t edge = std::int64_t{pixel} + after + 1;
    if (first < INT_MIN || edge > INT_MAX) return std::nullopt;
    return std::pair{static_cast<int>(first), static_cast<int>(edge)};
}

template <class S>
void FillCells(S& surface, int column, int row, int before, int after, surface::Colour colour) {
    const auto columns = CellsAround(column, before, after);
    const auto rows = CellsAround(row, before, after);
    if (!columns || !rows) return;
    surface.FillSolidRect({columns->first, rows->first, columns->second, rows->second}, colour);
}

}  // namespace diagram_detail

template <class S>
void DrawBifurcationDiagram(S& surface, const ParameterSet& p, std::span<const DiagramDot> dots, int scale) {
    const int k = std::clamp(scale, 1, kMaxRunScale);
    const surface::Rect client = surface.GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const DiagramGeometry g = ComputeDiagramGeometry(w, h, p);
    const DiagramRange range = DiagramARange(p.m_a);

    const surface::Pen axisPen = surface::Pen::Scaled(k, surface::kBlue);
    const surface::Pen currentPen = surface::Pen::Scaled(k, kDiagramCurrentA);
    const surface::Pen equilibriumPen = surface::Pen::Scaled(2 * k, kDiagramEquilibrium);
    const surface::Pen cyclePen = surface::Pen::Scaled(2 * k, kDiagramCycle);

    surface.FillSolidRect(client, surface::kWhite);
    const surface::Pen* previous = surface.SelectObject(&axisPen);

    const std::optional<int> zeroColumn = g.a.ZeroPixel();
    const std::optional<int> zeroRow = g.x.ZeroPixel();
    if (range.lo * range.hi < 0.0 && zeroColumn) {
        surface.MoveTo(*zeroColumn, 0);
        surface.LineTo(*zeroColumn, h);
    }
    if (p.m_phaseXMax * p.m_phaseXMin < 0.0 && zeroRow) {
        surface.MoveTo(0, *zeroRow);
        surface.LineTo(w, *zeroRow);
    }

    const std::optional<int> currentColumn = g.a.Pixel(p.m_a);
    if (currentColumn) {
        surface.SelectObject(&currentPen);
        surface.MoveTo(*currentColumn, 0);
        surface.LineTo(*currentColumn, h);
    }

    // The equilibrium and the branches start at the column of A = 0; a
    // diagram whose A = 0 or x = 0 has no pixel has neither.
    if (zeroColumn && zeroRow) {
        surface.SelectObject(&equilibriumPen);
        surface.MoveTo(0, *zeroRow);
        surface.LineTo(*zeroColumn, *zeroRow);
        const int dash = kDiagramDash * k;
        const int period = (kDiagramDash + kDiagramGap) * k;
        for (int column = *zeroColumn; column < w; column += period) {
            surface.MoveTo(column, *zeroRow);
            surface.LineTo(column + dash, *zeroRow);
        }

        surface.SelectObject(&cyclePen);
        for (const double sign : {1.0, -1.0}) {
            diagram_detail::Polyline<S> branch(surface);
            branch.To(zeroColumn, zeroRow);
            // Column i spans A from ValueAt(i) to ValueAt(i + 1), all above
            // 0 right of the zero column.
            for (int column = *zeroColumn; column < w; ++column) {
                const double edge = g.a.ValueAt(static_cast<double>(column) + 1.0);
                const std::optional<int> row = g.x.Pixel(sign * std::sqrt(edge));
                branch.To(column, row);
                branch.To(column + 1, row);
            }
        }
    }

    if (currentColumn) {
        // Row r of the triangle reaches kDiagramMarkerHeight K - 1 - r
        // columns beyond the line's K columns on each side.
        const int height = kDiagramMarkerHeight * k;
        for (int row = 0; row < height; ++row) {
            const int reach = height - 1 - row;
            const auto columns = diagram_detail::CellsAround(*currentColumn, reach, k - 1 + reach);
            if (columns) surface.FillSolidRect({columns->first, row, columns->second, row + 1}, kDiagramCurrentA);
        }
    }

    const int before = (kDiagramDotSide / 2) * k;
    const int after = kDiagramDotSide * k - 1 - before;
    for (const DiagramDot& dot : dots) {
        const std::optional<int> column = g.a.Pixel(dot.a);
        const std::optional<int> row = g.x.Pixel(dot.amplitude);
        if (column && row) diagram_detail::FillCells(surface, *column, *row, before, after, dot.colour);
    }

    surface.SelectObject(previous);
}

}  // namespace core
// TEMPORARY-MERGE-SHIM
namespace core {
enum class DiagramKeyItem { kStableEquilibrium, kUnstableEquilibrium, kCycle, kCurrentA, kRunDot };
template <class S>
void DrawDiagramKeySwatch(S& surface, DiagramKeyItem, int) { surface.FillSolidRect(surface.GetClientRect(), surface::kWhite); }
inline std::string DiagramCsv(const ParameterSet&, std::span<const RunRecord>) { return {}; }
}
