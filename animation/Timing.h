#pragma once

#include <chrono>
#include <cstdint>

namespace animation {

// A time of the animation in the whole units a format stores, rounded to the
// nearest unit, half up. Times are never negative here (CheckedEncoder
// refuses a negative start). A frame lasts from its rounded start to the next
// frame's rounded start, so the rounding errors never add up over a run.
inline std::int64_t RoundedCentiseconds(std::chrono::microseconds t) { return (t.count() + 5000) / 10000; }
inline std::int64_t RoundedMilliseconds(std::chrono::microseconds t) { return (t.count() + 500) / 1000; }

}  // namespace animation
