#pragma once

#include "core/AxisMap.h"
#include "core/ParameterSet.h"

namespace core {

// Sizes of the three plots' client areas in pixels.
struct PlotSizes {
    int xPlotWidth = 0, xPlotHeight = 0;
    int yPlotWidth = 0, yPlotHeight = 0;
    int phaseWidth = 0, phaseHeight = 0;
};

// The maps of values to the pixels of the three plots, one per axis,
// computed once per run and passed by value.
struct PlotGeometry {
    PlotSizes sizes;
    TimeColumnMap xPlotT;  // x(t) plot: t over [0, m_tMaxXPlot]
    RowMap xPlotX;         // x(t) plot: x over [m_xMin, m_xMax]
    TimeColumnMap yPlotT;  // y(t) plot: t over [0, m_tMax]
    RowMap yPlotY;         // y(t) plot: y over [m_yMin, m_yMax]
    ColumnMap phaseX;      // phase plot: x over [m_phaseXMin, m_phaseXMax]
    RowMap phaseY;         // phase plot: y over [m_phaseYMin, m_phaseYMax]
};

PlotGeometry ComputeGeometry(const PlotSizes& sizes, const ParameterSet& p);

}  // namespace core
