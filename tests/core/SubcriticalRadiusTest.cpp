// The exact radius of the subcritical form, r' = A r + r^3 - r^5, against
// a fine RK4 of u = r^2, u' = 2 u (A + u - u^2), in long double, and where
// the solution is known without integrating: on an equilibrium or a cycle,
// far in time, and far from the cycles.
#include "core/SubcriticalRadius.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FineSubcriticalRadius.h"

#include "core/SubcriticalCycles.h"

namespace core {
namespace {

using testsupport::FineSubcriticalRadius;

// Every side of the fold and of A = 0, and next to both; starts inside the
// inner cycle, between the cycles, outside the outer one; short times, and
// times long enough to settle; a slow passage by the fold's ghost just
// below it.
TEST(SubcriticalRadius, MeetsAFineRk4OfTheSquare) {
    struct Case {
        double a, r0, t;
    };
    const Case cases[] = {
        {-0.5, 1.2, 3.0},   {-0.5, 0.2, 5.0},  {-0.5, 2.0, 0.01}, {-0.3, 0.8, 10.0},  {-0.2500001, 0.9, 20.0},
        {-0.25, 0.9, 20.0}, {-0.25, 0.6, 8.0}, {-0.1, 1.2, 20.0}, {-0.1, 0.2, 20.0},  {-0.1, 0.6, 4.0},
        {-1e-9, 0.5, 6.0},  {0.0, 0.2, 20.0},  {0.0, 1.5, 0.3},   {1e-9, 0.05, 20.0}, {0.5, 0.1, 20.0},
        {0.5, 1.8, 2.0},    {2.0, 0.01, 10.0}, {2.0, 3.0, 1.0},   {-0.2, 0.70, 1e-6}, {1.0, 1.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        const double reference = static_cast<double>(FineSubcriticalRadius(c.a, c.r0, c.t, 400000));
        EXPECT_NEAR(SubcriticalRadius(c.a, c.r0, c.t) / reference, 1.0, 1e-14);
    }
}

// A start on the origin or on the outer cycle stays; long runs end on the
// cycle they tend to (from either side of the outer one, from above the
// inner one) or at 0; at t = 0 every start is where it is.
TEST(SubcriticalRadius, RestsAndLimits) {
    const double outer = OuterCycleOf(-0.1)->radius;
    const double inner = InnerCycleOf(-0.1)->radius;
    struct Case {
        double a, r0, t, expected;
    };
    const Case cases[] = {
        {-0.1, 0.0, 50.0, 0.0},
        {-0.1, outer, 1e6, outer},
        {0.0, 1.0, 1e9, 1.0},
        {-0.1, 1.5, 1e6, outer},
        {-0.1, inner * 1.001, 1e6, outer},
        {-0.1, inner * 0.999, 1e6, 0.0},
        {2.0, 1e-3, 1e3, OuterCycleOf(2.0)->radius},
        {kFoldA, 1.0, 1e170, std::sqrt(0.5)},
        {-0.5, 3.0, 1e3, 0.0},
        {-0.5, 3.0, 0.0, 3.0},
        {-0.5, 1e300, 0.0, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        EXPECT_NEAR(SubcriticalRadius(c.a, c.r0, c.t), c.expected, 2.0 * std::numeric_limits<double>::epsilon());
    }
    // At the fold the cycle is reached algebraically, not exponentially:
    // u - 1/2 ~ 1 / t (d(u - 1/2)/dt = -2 u (u - 1/2)^2), so
    // r - sqrt(1/2) ~ 1 / (sqrt(2) t).
    const double t = 1e8;
    EXPECT_NEAR((SubcriticalRadius(kFoldA, 1.0, t) - std::sqrt(0.5)) * t, 1.0 / std::sqrt(2.0), 1e-6);
    EXPECT_TRUE(std::isnan(SubcriticalRadius(1e101, 1.0, 1.0)));
}

// Far below the cycles r' = A r to the last bit, r0 e^(A t), and far above
// them r' = -r^5, r^-4 = r0^-4 + 4 t: also for runs that cross into the
// radii where the relation is solved (from 1e-110 out past 1e-100, from
// 1e300 in past 1e50).
TEST(SubcriticalRadius, FarFromTheCycles) {
    struct Case {
        double a, r0, t;
        long double expected;
    };
    const Case cases[] = {
        {-0.5, 1e-150, 30.0, 1e-150L * std::exp(-15.0L)},
        {1.0, 1e-200, 30.0, 1e-200L * std::exp(30.0L)},
        {1.0, 1e-110, 40.0, 1e-110L * std::exp(40.0L)},
        {0.0, 1e-120, 1e50, 1e-120L},
        {-3.0, 1e-300, 1.0, 1e-300L * std::exp(-3.0L)},
        {0.5, 1e60, 1e-230, std::pow(1e-240L + 4e-230L, -0.25L)},
        {-0.5, 1e300, 1e-40, std::pow(4e-40L, -0.25L)},
        {0.5, std::numeric_limits<double>::infinity(), 1e-40, std::pow(4e-40L, -0.25L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " r0=" << c.r0 << " t=" << c.t);
        EXPECT_NEAR(SubcriticalRadius(c.a, c.r0, c.t) / static_cast<double>(c.expected), 1.0,
                    8.0 * std::numeric_limits<double>::epsilon());
    }
}

}  // namespace
}  // namespace core
