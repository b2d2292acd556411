#pragma once

#include <cmath>

#include "core/Model.h"
#include "core/PixelMath.h"
#include "core/PlotGeometry.h"

namespace core {

// The direction field of `system` in the phase plot: at every point of a
// regular grid a short segment along (x', y'), centred on the point and
// drawn with the surface's selected pen from its tail to its head, so that
// it points the way a trajectory moves. All segments have the same length: they show
// directions, not speeds. A point where both right-hand sides are 0 (an
// equilibrium) or where they are not finite gets no segment.
//
// The grid and the segments are kDirectionFieldSpacing and
// kDirectionFieldLength pixels of the form, so `scale` (device pixels per
// pixel) times as many pixels of the plot. Grid points lie at half a
// spacing from the top-left corner and a spacing apart. A point's value is
// the phase plot's inverse mapping of its real position, through the real
// offsets (the same mapping that places the curves).
inline constexpr int kDirectionFieldSpacing = 16;
inline constexpr double kDirectionFieldLength = 12.0;

// Where the grid points of a plot of `size` pixels lie along one axis.
inline int DirectionFieldFirst(int scale) { return kDirectionFieldSpacing * scale / 2; }
inline int DirectionFieldStep(int scale) { return kDirectionFieldSpacing * scale; }

// Calls segment(tailCol, tailRow, headCol, headRow) with the real ends of
// each segment of the field, column by column, each column top to bottom.
template <PlanarSystem System, class Segment>
void ForEachDirectionSegment(const System& system, const PlotGeometry& g, int scale, Segment&& segment) {
    if (scale < 1) scale = 1;
    const double halfLength = kDirectionFieldLength * scale / 2.0;
    const int step = DirectionFieldStep(scale);
    for (int col = DirectionFieldFirst(scale); col < g.sizes.phaseWidth; col += step) {
        const double x = g.phaseX.ValueAt(col);
        for (int row = DirectionFieldFirst(scale); row < g.sizes.phaseHeight; row += step) {
            const double y = g.phaseY.ValueAt(row);
            // The direction in pixels: rows grow downwards.
            const double dc = system.DxDt(x, y) * g.phaseX.Scale();
            const double dr = -(system.DyDt(x, y) * g.phaseY.Scale());
            const double norm = std::hypot(dc, dr);
            if (!(norm > 0.0) || !std::isfinite(norm)) continue;
            const double uc = dc / norm * halfLength;
            const double ur = dr / norm * halfLength;
            segment(col - uc, row - ur, col + uc, row + ur);
        }
    }
}

// The field into a raster plot: each segment's ends truncated to pixels; a
// segment with an end without a pixel is left out.
template <PlanarSystem System, class S>
void DrawDirectionField(const System& system, const PlotGeometry& g, S& phase, int scale) {
    ForEachDirectionSegment(system, g, scale, [&phase](double tc, double tr, double hc, double hr) {
        int tailC = 0, tailR = 0, headC = 0, headR = 0;
        if (!TruncToPixel(tc, tailC) || !TruncToPixel(tr, tailR) || !TruncToPixel(hc, headC) ||
            !TruncToPixel(hr, headR)) {
            return;
        }
        phase.MoveTo(tailC, tailR);
        phase.LineTo(headC, headR);
    });
}

}  // namespace core
