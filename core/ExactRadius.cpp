#include "core/ExactRadius.h"

#include <cassert>
#include <cmath>

#include "core/SubcriticalRadius.h"

namespace core {

namespace {

// Below this e^(-|A| t) is no longer a normal double with all its digits:
// the factor is then taken through its logarithm.
constexpr double kSmallestFullExponential = 1e-300;

// sqrt(G) for G = (1 - e^(-2 a t)) / a with a = |A| >= 0, the term both
// forms below share (G = (e^(2 A t) - 1) / A for A < 0, and the same for
// A > 0 once divided by e^(2 A t)). With q = -2 a t, G = 2 t expm1(q) / q:
// no cancellation for q near 0, and G = 2 t where q is 0 (A = 0, or A t
// below the smallest double). Far from 0, G = -expm1(q) / a, which stays
// right when q overflows to -infinity. Its root is taken factor by factor,
// so 2 t may be as large as t.
double RootG(double a, double t) {
    const double q = -2.0 * (a * t);
    if (q > -1.0) {
        const double ratio = q == 0.0 ? 1.0 : std::expm1(q) / q;
        return std::sqrt(2.0 * ratio) * std::sqrt(t);
    }
    return std::sqrt(-std::expm1(q)) / std::sqrt(a);
}

// e^(-a t) * factor for a >= 0 and factor > 0; the exponential through its
// logarithm where on its own it would underflow or lose digits.
double DecayTimes(double a, double t, double factor) {
    const double decay = std::exp(-(a * t));
    if (decay >= kSmallestFullExponential) return decay * factor;
    return std::exp(std::log(factor) - a * t);
}

// e^(-a t) / r0 for a > 0 and r0 > 0, likewise; also where 1 / r0 alone
// would overflow (r0 below the normal doubles).
double DecayOver(double a, double t, double r0) {
    const double decay = std::exp(-(a * t));
    const double quotient = decay / r0;
    if (decay >= kSmallestFullExponential && std::isfinite(quotient)) return quotient;
    return std::exp(-(a * t) - std::log(r0));
}

}  // namespace

double ExactRadius(double a, double r0, double t) {
    assert(!std::isnan(a) && r0 >= 0.0 && t >= 0.0);
    if (r0 == 0.0 || t == 0.0) return r0;
    const double s = RootG(std::fabs(a), t);
    if (a > 0.0) {
        // r = r0 / sqrt(e^(-2 A t) + r0^2 G) = 1 / hypot(e^(-A t) / r0, sqrt(G)).
        return 1.0 / std::hypot(DecayOver(a, t, r0), s);
    }
    // r = e^(A t) r0 / sqrt(1 + r0^2 G), as r0 / hypot(1, r0 sqrt(G)) or,
    // for r0 >= 1 where r0 sqrt(G) might overflow, 1 / hypot(1 / r0, sqrt(G)).
    const double scale = r0 < 1.0 ? r0 / std::hypot(1.0, r0 * s) : 1.0 / std::hypot(1.0 / r0, s);
    return DecayTimes(-a, t, scale);
}

double ExactRadius(ModelKind model, double a, double r0, double t) {
    return model == ModelKind::kSubcritical ? SubcriticalRadius(a, r0, t) : ExactRadius(a, r0, t);
}

}  // namespace core
