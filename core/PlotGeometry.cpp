#include "core/PlotGeometry.h"

namespace core {

PlotGeometry ComputeGeometry(const PlotSizes& sizes, const ParameterSet& p) {
    PlotGeometry g;
    g.sizes = sizes;
    g.tMaxXPlot = p.m_tMaxXPlot;
    g.tMax = p.m_tMax;
    const double h1 = sizes.h1, h2 = sizes.h2, w3 = sizes.w3, h3 = sizes.h3;
    g.s1 = h1 / (p.m_xMax - p.m_xMin);
    g.o1 = (h1 * p.m_xMax) / (p.m_xMax - p.m_xMin);
    g.s2 = h2 / (p.m_yMax - p.m_yMin);
    g.o2 = (h2 * p.m_yMax) / (p.m_yMax - p.m_yMin);
    g.sx = w3 / (p.m_phaseXMax - p.m_phaseXMin);
    g.ox = ((-w3) * p.m_phaseXMin) / (p.m_phaseXMax - p.m_phaseXMin);
    g.sy = h3 / (p.m_phaseYMax - p.m_phaseYMin);
    g.oy = (h3 * p.m_phaseYMax) / (p.m_phaseYMax - p.m_phaseYMin);
    return g;
}

}  // namespace core
