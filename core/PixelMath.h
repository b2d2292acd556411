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

}  // namespace core
