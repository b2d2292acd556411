#pragma once

#include "core/AxisMap.h"
#include "core/ParameterSet.h"

namespace core {

// Sizes of the three plots' client areas in pixels.
struct PlotSizes {
    int w1 = 0, h1 = 0;  // x(t) plot
    int w2 = 0, h2 = 0;  // y(t) plot
    int w3 = 0, h3 = 0;  // phase plot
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
