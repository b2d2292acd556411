#pragma once

#include <cmath>
#include <optional>

#include "core/Linearisation.h"

namespace core {

// The cycles of the subcritical form r' = f(r) = A r + r^3 - r^5: the
// positive roots of A + r^2 - r^4, r^2 = (1 +- sqrt(1 + 4 A)) / 2. For
// -1/4 < A < 0 there are two, the inner one unstable and the outer one
// stable; for A >= 0 only the outer one (r = 1 at A = 0); at A = -1/4 they
// meet in a fold of cycles at r^2 = 1/2; below, there is none. Every cycle
// has the period 2 pi and the multiplier exp(2 pi f'(r)) per turn, with
// f'(r) = A + 3 r^2 - 5 r^4.

// A of the fold of cycles.
inline constexpr double kFoldA = -0.25;

struct SubcriticalCycle {
    double radius = 0.0;
    double period = 0.0;      // 2 pi
    double multiplier = 0.0;  // exp(2 pi f'(radius))
    bool stable = false;      // multiplier below 1
};

// f'(r) of the subcritical form.
inline double SubcriticalSlope(double a, double r) {
    const double r2 = r * r;
    return a + 3.0 * r2 - 5.0 * r2 * r2;
}

namespace subcritical_detail {

inline SubcriticalCycle CycleAt(double a, double radius, bool stable) {
    return {radius, kCyclePeriod, std::exp(kCyclePeriod * SubcriticalSlope(a, radius)), stable};
}

}  // namespace subcritical_detail

// The outer, stable cycle: for A >= -1/4 (at the fold itself the two
// cycles are one, of multiplier 1, counted as the outer one).
inline std::optional<SubcriticalCycle> OuterCycleOf(double a) {
    if (!(a >= kFoldA)) return std::nullopt;
    const double root = std::sqrt(1.0 + 4.0 * a);
    return subcritical_detail::CycleAt(a, std::sqrt((1.0 + root) / 2.0), true);
}

// The inner, unstable cycle: for -1/4 < A < 0 only. Its r^2 is taken as
// -A / r_outer^2 (the product of the two roots is -A), which keeps its
// digits near A = 0 where (1 - sqrt(1 + 4 A)) / 2 would cancel.
inline std::optional<SubcriticalCycle> InnerCycleOf(double a) {
    if (!(a > kFoldA && a < 0.0)) return std::nullopt;
    const double outer2 = (1.0 + std::sqrt(1.0 + 4.0 * a)) / 2.0;
    return subcritical_detail::CycleAt(a, std::sqrt(-a / outer2), false);
}

// Where a run of the subcritical form from radius r0 goes, as the exact
// solution says: onto the outer cycle (from outside the inner one, or for
// A >= 0 from anywhere, the origin included, which is not attracting
// there), into the origin (from inside the inner cycle, or with no cycle
// at all; at the fold from inside its cycle), or it stays on the inner
// cycle, which is unstable, when it starts on it.
enum class SubcriticalDestination { kOuterCycle, kOrigin, kInnerCycle };

inline SubcriticalDestination SubcriticalDestinationOf(double a, double r0) {
    const std::optional<SubcriticalCycle> outer = OuterCycleOf(a);
    if (!outer) return SubcriticalDestination::kOrigin;
    if (a >= 0.0) return SubcriticalDestination::kOuterCycle;
    if (const std::optional<SubcriticalCycle> inner = InnerCycleOf(a)) {
        if (r0 == inner->radius) return SubcriticalDestination::kInnerCycle;
        return r0 > inner->radius ? SubcriticalDestination::kOuterCycle : SubcriticalDestination::kOrigin;
    }
    return r0 >= outer->radius ? SubcriticalDestination::kOuterCycle : SubcriticalDestination::kOrigin;
}
// The cycles' radii as the branches of the bifurcation diagram, for every
// A: the outer branch is the outer cycle's radius for A >= -1/4 and keeps
// the fold's radius below it; the inner branch runs from the fold's radius
// sqrt(1/2) at A = -1/4, where it meets the outer one, to 0 at A = 0, where
// the inner cycle has shrunk onto the origin, and keeps the nearer end's
// radius outside (a NaN A is taken as the fold's). Inside their intervals
// they are OuterCycleOf's and InnerCycleOf's radii to the last bit.
inline double OuterBranchRadius(double a) { return OuterCycleOf(a >= kFoldA ? a : kFoldA)->radius; }

inline double InnerBranchRadius(double a) {
    const double e = a >= 0.0 ? 0.0 : a > kFoldA ? a : kFoldA;
    const double outer2 = (1.0 + std::sqrt(1.0 + 4.0 * e)) / 2.0;
    // 0 - e, not -e: at A = 0 the radius is +0, not -0.
    return std::sqrt((0.0 - e) / outer2);
}

}  // namespace core
