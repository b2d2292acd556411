#pragma once

#include <vector>

#include "core/Model.h"
#include "core/PlotGeometry.h"
#include "surface/Colour.h"

namespace core {

// Paints the two nullclines into the phase plot: cyan where x' changes sign
// between a pixel and its lower or right neighbour, then green where y' does.
// A product that is not greater than 0 counts as a change of sign (so exact
// zeros and NaN count). Pixel (i, j) stands for the value at its top-left
// corner, mapped back through the integer zero column and row. The last
// column and row are never painted; a pixel on both nullclines ends green.
//
// Each right-hand side is evaluated once per pixel: two columns of values
// are kept and the right-hand column becomes the next left-hand one. The
// tests and their order are those of the per-pixel definition.
//
// Rhs supplies the right-hand sides (static Dx and Dy); benchmarks pass a
// counting one to measure the evaluations per pixel. `columnDone(k)` is
// called when the first k columns are final (k = 1 .. NullclineColumns), so
// that a caller can show the raster as it grows from the left.
struct HopfRhs {
    static double Dx(double x, double y, double a) { return DxDt(x, y, a); }
    static double Dy(double x, double y, double a) { return DyDt(x, y, a); }
};

struct IgnoreColumn {
    void operator()(int) const {}
};

// The number of columns PaintNullclines paints: 0 when it paints nothing.
inline int NullclineColumns(const PlotGeometry& g) {
    const bool paints = g.sizes.w3 >= 2 && g.sizes.h3 >= 2 && g.phaseX.ZeroPixel() && g.phaseY.ZeroPixel();
    return paints ? g.sizes.w3 - 1 : 0;
}

template <class S, class Rhs = HopfRhs, class ColumnDone = IgnoreColumn>
void PaintNullclines(double a, const PlotGeometry& g, S& phase, ColumnDone&& columnDone = {}) {
    const int w = g.sizes.w3;
    const int h = g.sizes.h3;
    const auto cx = g.phaseX.ZeroPixel();
    const auto ry = g.phaseY.ZeroPixel();
    if (NullclineColumns(g) == 0) return;

    std::vector<double> ys(h), fLeft(h), gLeft(h), fRight(h), gRight(h);
    for (int j = 0; j < h; ++j) ys[j] = g.phaseY.ValueFromZeroPixel(j, *ry);
    auto fillColumn = [&](int i, std::vector<double>& f, std::vector<double>& gv) {
        const double x = g.phaseX.ValueFromZeroPixel(i, *cx);
        for (int j = 0; j < h; ++j) {
            f[j] = Rhs::Dx(x, ys[j], a);
            gv[j] = Rhs::Dy(x, ys[j], a);
        }
    };
    auto changes = [](double u, double v) { return !(u * v > 0.0); };

    fillColumn(0, fLeft, gLeft);
    for (int i = 0; i + 1 < w; ++i) {
        fillColumn(i + 1, fRight, gRight);
        for (int j = 0; j + 1 < h; ++j) {
            if (changes(fLeft[j], fLeft[j + 1]) || changes(fLeft[j], fRight[j])) {
                phase.SetPixel(i, j, surface::kCyan);
            }
            if (changes(gLeft[j], gLeft[j + 1]) || changes(gLeft[j], gRight[j])) {
                phase.SetPixel(i, j, surface::kGreen);
            }
        }
        fLeft.swap(fRight);
        gLeft.swap(gRight);
        columnDone(i + 1);
    }
}

}  // namespace core
