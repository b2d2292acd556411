#include "core/PlotGeometry.h"

namespace core {

PlotGeometry ComputeGeometry(const PlotSizes& sizes, const ParameterSet& p) {
    PlotGeometry g;
    g.sizes = sizes;
    g.xPlotT = TimeColumnMap(sizes.w1, p.m_tMaxXPlot);
    g.xPlotX = RowMap(sizes.h1, p.m_xMin, p.m_xMax);
    g.yPlotT = TimeColumnMap(sizes.w2, p.m_tMax);
    g.yPlotY = RowMap(sizes.h2, p.m_yMin, p.m_yMax);
    g.phaseX = ColumnMap(sizes.w3, p.m_phaseXMin, p.m_phaseXMax);
    g.phaseY = RowMap(sizes.h3, p.m_phaseYMin, p.m_phaseYMax);
    return g;
}

}  // namespace core
