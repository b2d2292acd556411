#pragma once

#include <span>
#include <vector>

#include "core/BifurcationDiagram.h"
#include "surface/Raster.h"

namespace core::testing {

// The diagram window's plot at K = 1.
inline constexpr int kWindowWidth = 339;
inline constexpr int kWindowHeight = 195;

// A diagram of a given size, A, x range, scale and model, with its runs'
// dots and a sweep's trail.
struct Diagram {
    int w = kWindowWidth, h = kWindowHeight, k = 1;
    double a = 1.0, xMin = -2.0, xMax = 2.0;
    ModelKind model = ModelKind::kSupercritical;
    std::vector<DiagramDot> dots;
    std::vector<DiagramDot> trail;

    ParameterSet Params() const {
        ParameterSet p;
        p.m_a = a;
        p.m_phaseXMin = xMin;
        p.m_phaseXMax = xMax;
        p.m_model = model;
        return p;
    }
    DiagramLayout Layout() const { return ComputeDiagramLayout(w, h, Params(), k); }
    surface::Raster Draw() const {
        surface::Raster r(w, h);
        DrawBifurcationDiagram(r, Params(), std::span<const DiagramDot>(dots), k, std::span<const DiagramDot>(trail));
        return r;
    }
};

// The exact positions of values over a diagram's plotting area, from the
// plain formulas of a linear axis (not the program's maps).
struct Exact {
    explicit Exact(const Diagram& d) : plot(d.Layout().plot), xMin(d.xMin), xMax(d.xMax), k(d.k) {
        const DiagramRange range = DiagramARange(d.a);
        lo = range.lo;
        hi = range.hi;
    }
    double AAt(double column) const { return lo + (column - plot.left) * (hi - lo) / plot.Width(); }
    double ColumnOf(double v) const { return plot.left + (v - lo) * plot.Width() / (hi - lo); }
    double RowOf(double x) const { return plot.top + (xMax - x) * plot.Height() / (xMax - xMin); }
    // The pen width of the equilibrium and the cycle.
    int Pen() const { return kDiagramLineWidth * k; }

    surface::Rect plot;
    double lo = 0.0, hi = 0.0, xMin, xMax;
    int k;
};

}  // namespace core::testing
