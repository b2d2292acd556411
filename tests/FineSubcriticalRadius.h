#pragma once

#include <cmath>

namespace testsupport {

// A reference for the subcritical form's radius: classical RK4 of u = r^2,
// u' = 2 u (A + u - u^2), in long double, `steps` steps from r0 to t; the
// radius sqrt(u) at t. Fine enough (some 10^5 steps) to check the
// program's exact radius to a few ulps.
inline long double FineSubcriticalRadius(long double a, long double r0, long double t, int steps) {
    const auto f = [a](long double u) { return 2.0L * u * (a + u - u * u); };
    const long double h = t / steps;
    long double u = r0 * r0;
    for (int k = 0; k < steps; ++k) {
        const long double k1 = f(u);
        const long double k2 = f(u + 0.5L * h * k1);
        const long double k3 = f(u + 0.5L * h * k2);
        const long double k4 = f(u + h * k3);
        u += h / 6.0L * (k1 + 2.0L * k2 + 2.0L * k3 + k4);
    }
    return std::sqrt(u);
}

}  // namespace testsupport
