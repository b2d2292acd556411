// The exact radius r(t) of r' = A r - r^3 from r0, against the closed form
// taken as it stands in long double (whose range holds e^(A t) and r0^2 for
// every row but the limits), against a fine RK4 of the radial equation,
// and at the limits where neither reaches.
#include "core/ExactRadius.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace core {
namespace {

// r0 e^(A t) / sqrt(1 + r0^2 (e^(2 A t) - 1) / A), 2 t for the last
// fraction at A = 0.
long double ClosedForm(long double a, long double r0, long double t) {
    const long double g = a == 0.0L ? 2.0L * t : std::expm1(2.0L * a * t) / a;
    return r0 * std::exp(a * t) / std::sqrt(1.0L + r0 * r0 * g);
}

// Classical RK4 of r' = A r - r^3 in long double, `steps` steps to t.
long double FineRk4(long double a, long double r0, long double t, int steps) {
    const auto f = [a](long double r) { return a * r - r * r * r; };
    const long double h = t / steps;
    long double r = r0;
    for (int k = 0; k < steps; ++k) {
        const long double k1 = f(r);
        const long double k2 = f(r + 0.5L * h * k1);
        const long double k3 = f(r + 0.5L * h * k2);
        const long double k4 = f(r + h * k3);
        r += h / 6.0L * (k1 + 2.0L * k2 + 2.0L * k3 + k4);
    }
    return r;
}

// Both signs of A and A = 0; A next to 0, where e^(2 A t) - 1 cancels; e^(A t)
// far beyond the doubles (A t = 1000) and e^(-|A| t) below the normal
// doubles (|A| t = 700, 1000); starts inside and outside the cycle, huge
// and tiny ones whose square leaves the doubles; stiff A.
TEST(ExactRadius, MeetsTheClosedFormInLongDouble) {
    struct Case {
        double a, r0, t;
    };
    const Case cases[] = {
        {1.0, 0.1, 0.5},     {1.0, 0.1, 5.0},    {1.0, 0.1, 30.0},    {1.0, 0.1, 1000.0},    {0.25, 1.8, 3.0},
        {0.25, 1.8, 60.0},   {2.0, 0.05, 13.0},  {-0.5, 1.5, 3.0},    {-0.5, 1.5, 60.0},     {-0.5, 1.5, 1000.0},
        {-1.0, 0.1, 15.0},   {-100.0, 2.0, 7.0}, {100.0, 0.01, 10.0}, {0.0, 0.5, 20.0},      {0.0, 0.1, 1e8},
        {0.0, 1.0, 1e300},   {1e-12, 0.5, 20.0}, {-1e-12, 0.5, 20.0}, {1e-300, 0.5, 20.0},   {-5e-324, 0.5, 20.0},
        {1e-9, 0.1, 1e6},    {-1e-9, 0.1, 1e6},  {1.0, 1e200, 1.0},   {-1.0, 1e200, 1.0},    {1.0, 1e-200, 500.0},
        {-1.0, 1e-200, 5.0}, {1e6, 0.1, 1e-3},   {-1e6, 0.1, 1e-4},   {1.0, 1e-300, 1e-300}, {0.5, 3.0, 1e-10},
        {0.0, 1e308, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        const double expected = static_cast<double>(ClosedForm(c.a, c.r0, c.t));
        const double r = ExactRadius(c.a, c.r0, c.t);
        ASSERT_TRUE(std::isfinite(r));
        ASSERT_GT(expected, 0.0);
        // A few units in the last place, and the rounding of A t, which
        // e^(A t) turns into |A| t / 2 of them.
        const double ulps = 4.0 + std::fabs(c.a * c.t);
        EXPECT_NEAR(r / expected, 1.0, ulps * std::numeric_limits<double>::epsilon());
    }
}

// The closed form itself solves the radial equation.
TEST(ExactRadius, MeetsAFineRk4OfTheRadialEquation) {
    struct Case {
        double a, r0, t;
    };
    for (const Case c : {Case{1.0, 0.1, 30.0}, Case{0.25, 1.8, 15.0}, Case{-0.5, 1.5, 10.0}, Case{0.0, 0.5, 20.0},
                         Case{2.0, 0.3, 5.0}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        const double reference = static_cast<double>(FineRk4(c.a, c.r0, c.t, 200000));
        EXPECT_NEAR(ExactRadius(c.a, c.r0, c.t) / reference, 1.0, 1e-13);
    }
}

// Where e^(A t) leaves even the long doubles: the cycle's radius sqrt(A)
// for A > 0, 0 for A < 0; the start and the equilibrium stay where they
// are.
TEST(ExactRadius, Limits) {
    struct Case {
        double a, r0, t, expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1.0, 0.1, 1e300, 1.0},    {2.0, 5.0, 1e20, std::sqrt(2.0)},
        {0.25, 1e-300, 1e6, 0.5},  {1e300, 0.1, 1e10, 1e150},
        {-1.0, 1.5, 1e300, 0.0},   {-1e300, 1e300, 1e10, 0.0},
        {1.0, 0.0, 1e300, 0.0},    {-1.0, 0.0, 5.0, 0.0},
        {0.0, 0.0, 5.0, 0.0},      {1.0, 0.7, 0.0, 0.7},
        {-3.0, 1e300, 0.0, 1e300}, {1.0, inf, 1e300, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        EXPECT_NEAR(ExactRadius(c.a, c.r0, c.t), c.expected, 2.0 * std::numeric_limits<double>::epsilon() * c.expected);
    }
}

}  // namespace
}  // namespace core
