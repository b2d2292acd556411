#pragma once

#include <optional>

#include "core/ParameterSet.h"
#include "core/PixelMath.h"

namespace core {

// Sizes of the three plots' client areas in pixels.
struct PlotSizes {
    int w1 = 0, h1 = 0;  // x(t) plot
    int w2 = 0, h2 = 0;  // y(t) plot
    int w3 = 0, h3 = 0;  // phase plot
};

// The mapping of values to the pixels of the three plots, computed once per
// run and passed by value. Scales are pixels per unit; offsets are the real
// pixel position of value 0. Each formula is evaluated as written, left to
// right, with the integer size converted to a real first.
struct PlotGeometry {
    PlotSizes sizes;
    double tMaxXPlot = 0.0;     // span of the x(t) plot
    double tMax = 0.0;          // span of the y(t) plot
    double s1 = 0.0, o1 = 0.0;  // x(t) plot, vertical
    double s2 = 0.0, o2 = 0.0;  // y(t) plot, vertical
    double sx = 0.0, ox = 0.0;  // phase plot, horizontal
    double sy = 0.0, oy = 0.0;  // phase plot, vertical

    // Zero positions: the truncated offsets, or nothing when an offset has no
    // pixel (not finite, or beyond the int range).
    std::optional<int> R1() const { return TruncToPixel(o1); }
    std::optional<int> R2() const { return TruncToPixel(o2); }
    std::optional<int> Cx() const { return TruncToPixel(ox); }
    std::optional<int> Ry() const { return TruncToPixel(oy); }

    // Value to real pixel position, before truncation.
    double XPlotColumn(double t) const { return (sizes.w1 * t) / tMaxXPlot; }
    double XPlotRow(double x) const { return o1 - x * s1; }
    double YPlotColumn(double t) const { return (sizes.w2 * t) / tMax; }
    double YPlotRow(double y) const { return o2 - y * s2; }
    double PhaseColumn(double x) const { return x * sx + ox; }
    double PhaseRow(double y) const { return oy - y * sy; }
};

PlotGeometry ComputeGeometry(const PlotSizes& sizes, const ParameterSet& p);

// Phase-plot pixel to value, from the integer zero column and row: the
// difference is formed in integers, converted, (negated,) then divided.
inline double PhaseXOfColumn(int i, int cx, double sx) {
    return static_cast<double>(static_cast<long long>(i) - cx) / sx;
}
inline double PhaseYOfRow(int j, int ry, double sy) {
    return -static_cast<double>(static_cast<long long>(j) - ry) / sy;
}

}  // namespace core
