#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/PixelMath.h"
#include "core/PlotGeometry.h"

namespace core {

// The point of the phase plane under a pixel of the phase plot, for a start
// chosen with the mouse.
//
// The pixel (col, row) is mapped back from its centre through the phase
// plot's axis maps (the inverse of their Position), and each
// coordinate is written with the fewest significant digits that still map
// to the same column or row, so a click gives 0.52, not 0.5235602094240838.
// Nothing when the plot has no inverse there (a scale that is 0, infinite
// or NaN).
struct PickedPoint {
    double x = 0.0;
    double y = 0.0;
};

namespace detail {

// The shortest decimal (1 to 17 significant digits) near `centre` whose
// truncated pixel position, by `toPixel`, is `pixel`.
template <class ToPixel>
std::optional<double> ShortestOnPixel(double centre, int pixel, ToPixel toPixel) {
    for (int digits = 1; digits <= 17; ++digits) {
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text, centre, std::chars_format::general, digits);
        if (written.ec != std::errc()) continue;
        double value = 0.0;
        const auto read = std::from_chars(text, written.ptr, value);
        if (read.ec != std::errc()) continue;
        int at = 0;
        // A zero is written 0, never -0.
        if (TruncToPixel(toPixel(value), at) && at == pixel) return value == 0.0 ? 0.0 : value;
    }
    return std::nullopt;
}

}  // namespace detail

inline std::optional<PickedPoint> PickPhasePoint(const PlotGeometry& g, int col, int row) {
    const double x = g.phaseX.ValueAtCentre(col);
    const double y = g.phaseY.ValueAtCentre(row);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const auto px = detail::ShortestOnPixel(x, col, [&g](double v) { return g.phaseX.Position(v); });
    const auto py = detail::ShortestOnPixel(y, row, [&g](double v) { return g.phaseY.Position(v); });
    if (!px || !py) return std::nullopt;
    return PickedPoint{*px, *py};
}

}  // namespace core
