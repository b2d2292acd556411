#pragma once

#include "core/ParameterSet.h"
#include "core/PlotGeometry.h"

namespace core {

// Draws, with each surface's selected pen, the zero line of every plot whose
// range contains 0 (the product of its limits is negative; a limit equal to 0
// gives no line). Each line is a move and a line-to, so its end point is not
// painted: the time plots' lines stop short of the last column, the phase
// plot's reach its last column and row. A zero position without a pixel
// (infinite or NaN offset) draws no line.
template <class S>
void DrawZeroLines(const ParameterSet& p, const PlotGeometry& g, S& plotX, S& plotY, S& phase) {
    if (p.m_xMax * p.m_xMin < 0.0) {
        if (const auto r1 = g.xPlotX.ZeroPixel()) {
            plotX.MoveTo(0, *r1);
            plotX.LineTo(g.sizes.w1 - 1, *r1);
        }
    }
    if (p.m_phaseXMax * p.m_phaseXMin < 0.0) {
        if (const auto cx = g.phaseX.ZeroPixel()) {
            phase.MoveTo(*cx, 0);
            phase.LineTo(*cx, g.sizes.h3);
        }
    }
    if (p.m_yMax * p.m_yMin < 0.0) {
        if (const auto r2 = g.yPlotY.ZeroPixel()) {
            plotY.MoveTo(0, *r2);
            plotY.LineTo(g.sizes.w2 - 1, *r2);
        }
    }
    if (p.m_phaseYMax * p.m_phaseYMin < 0.0) {
        if (const auto ry = g.phaseY.ZeroPixel()) {
            phase.MoveTo(0, *ry);
            phase.LineTo(g.sizes.w3, *ry);
        }
    }
}

}  // namespace core
