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
        if (const auto row = g.xPlotX.ZeroPixel()) {
            plotX.MoveTo(0, *row);
            plotX.LineTo(g.sizes.xPlotWidth - 1, *row);
        }
    }
    if (p.m_phaseXMax * p.m_phaseXMin < 0.0) {
        if (const auto column = g.phaseX.ZeroPixel()) {
            phase.MoveTo(*column, 0);
            phase.LineTo(*column, g.sizes.phaseHeight);
        }
    }
    if (p.m_yMax * p.m_yMin < 0.0) {
        if (const auto row = g.yPlotY.ZeroPixel()) {
            plotY.MoveTo(0, *row);
            plotY.LineTo(g.sizes.yPlotWidth - 1, *row);
        }
    }
    if (p.m_phaseYMax * p.m_phaseYMin < 0.0) {
        if (const auto row = g.phaseY.ZeroPixel()) {
            phase.MoveTo(0, *row);
            phase.LineTo(g.sizes.phaseWidth, *row);
        }
    }
}

}  // namespace core
