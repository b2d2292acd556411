// The linearisation of the origin and the limit cycle, checked against the
// right-hand sides themselves and the exact polar solution
// r(t) = r0 e^(A t) / sqrt(1 + r0^2 (e^(2 A t) - 1) / A), theta = theta0 + t.
#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "core/Linearisation.h"
#include "core/Model.h"

namespace core {
namespace {

double ExactRadius(double a, double r0, double t) {
    return r0 * std::exp(a * t) / std::sqrt(1.0 + r0 * r0 * std::expm1(2.0 * a * t) / a);
}

TEST(Linearisation, EigenvaluesTypeAndCycleOverA) {
    struct Case {
        double a;
        EquilibriumType type;
        bool cycle;
    };
    for (const Case c :
         {Case{-1.0, EquilibriumType::kStableFocus, false}, Case{-0.5, EquilibriumType::kStableFocus, false},
          Case{0.0, EquilibriumType::kWeakFocus, false}, Case{0.25, EquilibriumType::kUnstableFocus, true},
          Case{1.0, EquilibriumType::kUnstableFocus, true}, Case{2.0, EquilibriumType::kUnstableFocus, true}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a);

        // The Jacobian at the equilibrium by central differences of the
        // right-hand sides (the cubic terms add only h^2), and its
        // eigenvalues tr/2 +- i sqrt(det - tr^2/4).
        const HopfNormalForm f{c.a};
        EXPECT_EQ(f.DxDt(kEquilibrium.x, kEquilibrium.y), 0.0);
        EXPECT_EQ(f.DyDt(kEquilibrium.x, kEquilibrium.y), 0.0);
        const double h = 1e-6;
        const double jxx = (f.DxDt(h, 0.0) - f.DxDt(-h, 0.0)) / (2.0 * h);
        const double jxy = (f.DxDt(0.0, h) - f.DxDt(0.0, -h)) / (2.0 * h);
        const double jyx = (f.DyDt(h, 0.0) - f.DyDt(-h, 0.0)) / (2.0 * h);
        const double jyy = (f.DyDt(0.0, h) - f.DyDt(0.0, -h)) / (2.0 * h);
        const double trace = jxx + jyy;
        const double det = jxx * jyy - jxy * jyx;
        const Eigenvalue eigenvalue = OriginEigenvalue(c.a);
        EXPECT_NEAR(eigenvalue.re, trace / 2.0, 1e-9);
        EXPECT_NEAR(eigenvalue.im, std::sqrt(det - trace * trace / 4.0), 1e-9);
        EXPECT_EQ(eigenvalue.re, c.a);
        EXPECT_EQ(eigenvalue.im, 1.0);

        EXPECT_EQ(OriginType(c.a), c.type);

        const std::optional<LimitCycle> cycle = CycleOf(c.a);
        ASSERT_EQ(cycle.has_value(), c.cycle);
        if (!cycle) continue;
        EXPECT_EQ(cycle->radius, std::sqrt(c.a));
        EXPECT_EQ(cycle->period, 2.0 * std::numbers::pi);
        EXPECT_DOUBLE_EQ(cycle->multiplier, std::exp(-4.0 * std::numbers::pi * c.a));

        // On the circle of that radius the flow is tangential (r' = 0) with
        // angular speed 1, so one turn takes the period.
        const double x = cycle->radius * std::cos(0.7);
        const double y = cycle->radius * std::sin(0.7);
        const double dx = f.DxDt(x, y);
        const double dy = f.DyDt(x, y);
        EXPECT_NEAR(x * dx + y * dy, 0.0, 1e-12);
        EXPECT_NEAR((x * dy - y * dx) / (x * x + y * y) * cycle->period, 2.0 * std::numbers::pi, 1e-12);

        // The exact solution from a little off the cycle, on either side:
        // after one period the offset has shrunk by the multiplier. Where
        // the shrunk offset is lost in the rounding of r (multipliers below
        // about 1e-8) the ratio says nothing and is skipped.
        if (cycle->multiplier < 1e-8) continue;
        for (const double offset : {1e-5, -1e-5}) {
            const double r0 = cycle->radius * (1.0 + offset);
            const double ratio = (ExactRadius(c.a, r0, cycle->period) - cycle->radius) / (r0 - cycle->radius);
            EXPECT_NEAR(ratio / cycle->multiplier, 1.0, 1e-4) << "offset " << offset;
        }
    }
}

}  // namespace
}  // namespace core
