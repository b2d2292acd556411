#pragma once

#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "core/Model.h"

namespace core {

// What the linearisation of the model tells about a value of A. In polar
// form the model is r' = A r - r^3, theta' = 1: the origin is its only
// equilibrium, the Jacobian there is [[A, -1], [1, A]] with eigenvalues
// A +- i, and for A > 0 the circle r = sqrt(A) is a limit cycle. A may be
// infinite (the form reads too large numbers as infinities) but never NaN.

// The only equilibrium, for every A.
inline constexpr State kEquilibrium{0.0, 0.0};

// One eigenvalue of a complex pair re +- i im.
struct Eigenvalue {
    double re = 0.0;
    double im = 0.0;
};

// The eigenvalue of the origin with the positive imaginary part: A + i.
inline Eigenvalue OriginEigenvalue(double a) { return {a, 1.0}; }

enum class EquilibriumType {
    kStableFocus,    // A < 0: trajectories spiral in
    kWeakFocus,      // A = 0: non-hyperbolic, the linear part is a centre and
                     // the cubic term pulls in, slowly (r ~ 1 / sqrt(2 t))
    kUnstableFocus,  // A > 0: trajectories spiral out towards the cycle
};

// The type's name in the lesson's reports and files: stable-focus,
// weak-focus or unstable-focus.
inline std::string_view EquilibriumTypeName(EquilibriumType type) {
    switch (type) {
        case EquilibriumType::kStableFocus: return "stable-focus";
        case EquilibriumType::kWeakFocus: return "weak-focus";
        case EquilibriumType::kUnstableFocus: return "unstable-focus";
    }
    return {};
}

// The type of the origin, from the sign of the eigenvalues' real part.
inline EquilibriumType OriginType(double a) {
    assert(!std::isnan(a));
    if (a < 0.0) return EquilibriumType::kStableFocus;
    if (a > 0.0) return EquilibriumType::kUnstableFocus;
    return EquilibriumType::kWeakFocus;
}

// The period of every turn: theta' = 1.
inline constexpr double kCyclePeriod = 2.0 * std::numbers::pi;

// The limit cycle that exists for A > 0.
struct LimitCycle {
    double radius = 0.0;      // sqrt(A)
    double period = 0.0;      // 2 pi
    double multiplier = 0.0;  // exp(-4 pi A)
};

// The limit cycle for A > 0; none for A <= 0, where the origin attracts
// everything. The multiplier is the Floquet multiplier of the radial
// direction: r' = A r - r^3 has the derivative A - 3 r^2 = -2 A on the
// cycle, so a small offset shrinks by exp(-2 A) per unit of time, by
// exp(-2 A * 2 pi) per turn. The cycle is stable for every A > 0, also
// where the multiplier rounds to 1 (A below about 1e-17).
inline std::optional<LimitCycle> CycleOf(double a) {
    assert(!std::isnan(a));
    if (!(a > 0.0)) return std::nullopt;
    return LimitCycle{std::sqrt(a), kCyclePeriod, std::exp(-2.0 * a * kCyclePeriod)};
}

}  // namespace core
