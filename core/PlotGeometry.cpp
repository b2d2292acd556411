/*
 * Turns the plots' pixel sizes and a parameter set's limits into one axis map per plot axis; the
 * x(t) plot takes its time range from m_tMaxXPlot, not m_tMax.
 */
#include "core/PlotGeometry.h"

namespace core {

PlotGeometry ComputeGeometry(const PlotSizes& sizes, const ParameterSet& p) {
    PlotGeometry g;
    g.sizes = sizes;
    g.xPlotT = TimeColumnMap(sizes.xPlotWidth, p.m_tMaxXPlot);
    g.xPlotX = RowMap(sizes.xPlotHeight, p.m_xMin, p.m_xMax);
    g.yPlotT = TimeColumnMap(sizes.yPlotWidth, p.m_tMax);
    g.yPlotY = RowMap(sizes.yPlotHeight, p.m_yMin, p.m_yMax);
    g.phaseX = ColumnMap(sizes.phaseWidth, p.m_phaseXMin, p.m_phaseXMax);
    g.phaseY = RowMap(sizes.phaseHeight, p.m_phaseYMin, p.m_phaseYMax);
    return g;
}

}  // namespace core
