#pragma once

#include <cmath>
#include <optional>

namespace core {

// A real becomes a pixel coordinate only by truncation toward zero, and only
// when the truncated value fits an int: a value that is not finite or lies
// beyond the int range has no pixel (converting it would be undefined
// behaviour). Callers treat such a point as out of range.
inline bool TruncToPixel(double v, int& out) {
    // The comparisons are false for NaN, so NaN is refused as well.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    out = static_cast<int>(v);
    return true;
}

inline std::optional<int> TruncToPixel(double v) {
    int out = 0;
    if (!TruncToPixel(v, out)) return std::nullopt;
    return out;
}

// The reals that TruncToPixel takes to one pixel p, as lo <= v < hi:
// [p, p + 1) right of 0, (-1, 1) at 0 and (p - 1, p] left of it. Every
// bound is exact (p - 1 and p + 1 are doubles for every int p; an open
// lower end is the next double up), so Holds(v) says exactly whether
// TruncToPixel(v) yields p, without converting v. A loop can test a point
// against the pixel it stayed on with two comparisons and no branch. NaN
// is held by no span, and Empty() holds nothing.
struct PixelSpan {
    double lo = 0.0;
    double hi = 0.0;

    static PixelSpan Of(int p) {
        const double d = p;
        if (p > 0) return {d, d + 1.0};
        if (p == 0) return {std::nextafter(-1.0, 0.0), 1.0};
        return {std::nextafter(d - 1.0, 0.0), std::nextafter(d, 0.0)};
    }
    static PixelSpan Empty() { return {}; }

    friend bool operator==(const PixelSpan&, const PixelSpan&) = default;

    // Both comparisons always evaluated (& rather than &&): no branch.
    bool Holds(double v) const { return (lo <= v) & (v < hi); }
};

}  // namespace core
