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
// The right-hand sides are those of `system`; benchmarks pass a counting
// one to measure the evaluations per pixel. `columnDone(k)` is called when
// the first k columns are final (k = 1 .. NullclineColumns), so that a
// caller can show the raster as it grows from the left.

struct IgnoreColumn {
    void operator()(int) const {}
};

// The number of columns PaintNullclines paints: 0 when it paints nothing.
inline int NullclineColumns(const PlotGeometry& g) {
    const bool paints =
        g.sizes.phaseWidth >= 2 && g.sizes.phaseHeight >= 2 && g.phaseX.ZeroPixel() && g.phaseY.ZeroPixel();
    return paints ? g.sizes.phaseWidth - 1 : 0;
}

template <PlanarSystem System, class S, class ColumnDone = IgnoreColumn>
void PaintNullclines(const System& system, const PlotGeometry& g, S& phase, ColumnDone&& columnDone = {}) {
    const int w = g.sizes.phaseWidth;
    const int h = g.sizes.phaseHeight;
    const auto zeroColumn = g.phaseX.ZeroPixel();
    const auto zeroRow = g.phaseY.ZeroPixel();
    if (NullclineColumns(g) == 0) return;

    // x' and y' down the column on the left and the column on the right.
    std::vector<double> ys(h), dxLeft(h), dyLeft(h), dxRight(h), dyRight(h);
    for (int j = 0; j < h; ++j) ys[j] = g.phaseY.ValueFromZeroPixel(j, *zeroRow);
    auto fillColumn = [&](int i, std::vector<double>& dx, std::vector<double>& dy) {
        const double x = g.phaseX.ValueFromZeroPixel(i, *zeroColumn);
        for (int j = 0; j < h; ++j) {
            dx[j] = system.DxDt(x, ys[j]);
            dy[j] = system.DyDt(x, ys[j]);
        }
    };
    auto changesSign = [](double u, double v) { return !(u * v > 0.0); };

    fillColumn(0, dxLeft, dyLeft);
    for (int i = 0; i + 1 < w; ++i) {
        fillColumn(i + 1, dxRight, dyRight);
        for (int j = 0; j + 1 < h; ++j) {
            if (changesSign(dxLeft[j], dxLeft[j + 1]) || changesSign(dxLeft[j], dxRight[j])) {
                phase.SetPixel(i, j, surface::kCyan);
            }
            if (changesSign(dyLeft[j], dyLeft[j + 1]) || changesSign(dyLeft[j], dyRight[j])) {
                phase.SetPixel(i, j, surface::kGreen);
            }
        }
        dxLeft.swap(dxRight);
        dyLeft.swap(dyRight);
        columnDone(i + 1);
    }
}

}  // namespace core
