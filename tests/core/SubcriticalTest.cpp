// The subcritical form: its cycles as the polar form gives them, and runs
// that reach them or decay, measured as the window measures them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Linearisation.h"
#include "core/MeasuredCycle.h"
#include "core/Model.h"
#include "core/SubcriticalCycles.h"
#include "core/Trajectory.h"

namespace core {
namespace {

// The radius of a cycle is a root of A + r^2 - r^4, the stability the sign
// of f'(r); a table over both sides of the fold and of A = 0.
TEST(Subcritical, CyclesAreTheRootsWithTheirStability) {
    struct Case {
        double a;
        int cycles;
    };
    for (const Case c : {Case{-0.5, 0}, Case{-0.25, 1}, Case{-0.1, 2}, Case{0.0, 1}, Case{0.5, 1}, Case{2.0, 1}}) {
        SCOPED_TRACE(c.a);
        const auto outer = OuterCycleOf(c.a);
        const auto inner = InnerCycleOf(c.a);
        EXPECT_EQ(int{outer.has_value()} + int{inner.has_value()}, c.cycles);
        for (const auto& cycle : {outer, inner}) {
            if (!cycle) continue;
            const double r2 = cycle->radius * cycle->radius;
            EXPECT_NEAR(c.a + r2 - r2 * r2, 0.0, 1e-15 * (1.0 + r2 * r2));
            EXPECT_EQ(cycle->period, 2.0 * std::numbers::pi);
            const double slope = c.a + 3.0 * r2 - 5.0 * r2 * r2;
            EXPECT_NEAR(cycle->multiplier, std::exp(2.0 * std::numbers::pi * slope), 1e-12);
            if (c.a != kFoldA) {
                EXPECT_EQ(cycle->stable, slope < 0.0);
            }
        }
    }
    // The named values: r = 1 at A = 0, r^2 = 1/2 at the fold, and the
    // inner cycle of A = -0.1 from the closed form.
    EXPECT_EQ(OuterCycleOf(0.0)->radius, 1.0);
    EXPECT_NEAR(OuterCycleOf(kFoldA)->radius, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(OuterCycleOf(kFoldA)->multiplier, 1.0, 1e-12);
    EXPECT_NEAR(InnerCycleOf(-0.1)->radius, std::sqrt((1.0 - std::sqrt(0.6)) / 2.0), 1e-15);
    EXPECT_FALSE(InnerCycleOf(kFoldA));
    EXPECT_FALSE(InnerCycleOf(0.0));
}

// The branches the diagram draws are the cycles' radii to the last bit
// inside their intervals, meet at the fold, and the inner one ends at +0 at
// A = 0; outside, each keeps its nearer end.
TEST(Subcritical, BranchRadiiAreTheCyclesClosedAtTheirEnds) {
    for (const double a : {-0.2499, -0.2, -0.1, -1e-12, 0.0, 0.3, 4.0}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(OuterBranchRadius(a), OuterCycleOf(a)->radius);
        if (const auto inner = InnerCycleOf(a)) {
            EXPECT_EQ(InnerBranchRadius(a), inner->radius);
        }
    }
    EXPECT_EQ(InnerBranchRadius(kFoldA), OuterBranchRadius(kFoldA));
    EXPECT_EQ(OuterBranchRadius(kFoldA), std::sqrt(0.5));
    for (const double beyond : {-0.3, -7.0}) {
        EXPECT_EQ(OuterBranchRadius(beyond), std::sqrt(0.5));
        EXPECT_EQ(InnerBranchRadius(beyond), std::sqrt(0.5));
    }
    for (const double beyond : {0.0, 1e-300, 2.0}) {
        EXPECT_EQ(InnerBranchRadius(beyond), 0.0) << beyond;
        EXPECT_FALSE(std::signbit(InnerBranchRadius(beyond))) << beyond;
    }
}

// The origin's linearisation is the normal form's: the Jacobian of the
// right-hand sides there (by differences over 1e-6, which the cubic and
// quintic terms change by 1e-12 at most) is [[A, -1], [1, A]], of
// eigenvalues A +- i; the type follows from A's sign, and at A = 0 the
// weak focus repels: r' = r^3 - r^5 > 0 near the origin.
TEST(Subcritical, OriginLinearisationAndWhereRunsLead) {
    struct Case {
        double a;
        EquilibriumType type;
    };
    const Case cases[] = {{-0.5, EquilibriumType::kStableFocus},  {-0.25, EquilibriumType::kStableFocus},
                          {-0.1, EquilibriumType::kStableFocus},  {0.0, EquilibriumType::kWeakFocus},
                          {0.5, EquilibriumType::kUnstableFocus}, {2.0, EquilibriumType::kUnstableFocus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const HopfSubcritical system{c.a};
        const double h = 1e-6;
        const double jxx = system.DxDt(h, 0.0) / h, jxy = system.DxDt(0.0, h) / h;
        const double jyx = system.DyDt(h, 0.0) / h, jyy = system.DyDt(0.0, h) / h;
        // A 2x2 matrix with the eigenvalues tr/2 +- i sqrt(det - tr^2/4).
        const double re = (jxx + jyy) / 2.0;
        const double im = std::sqrt((jxx * jyy - jxy * jyx) - re * re);
        EXPECT_NEAR(OriginEigenvalue(c.a).re, re, 1e-11);
        EXPECT_NEAR(OriginEigenvalue(c.a).im, im, 1e-11);
        EXPECT_EQ(OriginType(c.a), c.type);
    }
    // At A = 0 the radial speed near the origin is r^3 - r^5 > 0.
    const HopfSubcritical weak{0.0};
    EXPECT_GT(weak.DxDt(0.1, 0.0), 0.0);
    EXPECT_NEAR(weak.DxDt(0.1, 0.0), 1e-3 - 1e-5, 1e-17);

    // Where a start leads, by the side of the cycles it lies on.
    struct Start {
        double a, r0;
        SubcriticalDestination destination;
    };
    const double inner = InnerCycleOf(-0.1)->radius;
    const Start starts[] = {
        {-0.5, 1.9, SubcriticalDestination::kOrigin},        {kFoldA, 0.7, SubcriticalDestination::kOrigin},
        {kFoldA, 0.71, SubcriticalDestination::kOuterCycle}, {-0.1, 0.2, SubcriticalDestination::kOrigin},
        {-0.1, inner, SubcriticalDestination::kInnerCycle},  {-0.1, 0.34, SubcriticalDestination::kOuterCycle},
        {-0.1, 1.2, SubcriticalDestination::kOuterCycle},    {0.0, 0.0, SubcriticalDestination::kOuterCycle},
        {0.0, 0.01, SubcriticalDestination::kOuterCycle},    {2.0, 3.0, SubcriticalDestination::kOuterCycle},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(testing::Message() << s.a << " from " << s.r0);
        EXPECT_EQ(SubcriticalDestinationOf(s.a, s.r0), s.destination);
    }
}

// Runs of the form at the default speed and t_max 60, measured as a Draw
// measures them.
std::optional<MeasuredCycle> MeasuredRun(double a, double x0) {
    ParameterSet p;
    p.m_a = a;
    p.m_x0 = x0;
    p.m_y0 = 0.0;
    p.m_tMax = 60.0;
    const HopfSubcritical system{a};
    Trajectory run(system, p, kDefaultSpeed);
    CycleMeter meter(system, run.Dt());
    meter.Take(run.Current());
    for (int i = 0; i < run.Steps(); ++i) {
        run.Advance();
        meter.Take(run.Current());
    }
    // A run whose parameter set names the form is measured the same.
    p.m_model = ModelKind::kSubcritical;
    const std::optional<MeasuredCycle> named = MeasureCycle(p, kDefaultSpeed);
    EXPECT_EQ(named.has_value(), meter.Result().has_value());
    if (named && meter.Result()) {
        EXPECT_EQ(named->amplitude, meter.Result()->amplitude);
        EXPECT_EQ(named->period, meter.Result()->period);
    }
    return meter.Result();
}

TEST(Subcritical, RunsReachTheOuterCycleOrDecay) {
    // Outside the unstable cycle of A = -0.1: onto the outer one.
    const auto outside = MeasuredRun(-0.1, 1.2);
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside->amplitude, OuterCycleOf(-0.1)->radius, 1e-6);
    EXPECT_NEAR(outside->period, 2.0 * std::numbers::pi, 1e-6);
    // Inside it, and below the fold from anywhere: into the origin.
    for (const auto& [a, x0] :
         {std::pair{-0.1, 0.2}, std::pair{-0.5, 0.2}, std::pair{-0.5, 1.2}, std::pair{-0.5, 1.9}}) {
        SCOPED_TRACE(testing::Message() << a << " from " << x0);
        const auto decayed = MeasuredRun(a, x0);
        ASSERT_TRUE(decayed);
        // Over the last turn, less than a tenth of where it started.
        EXPECT_LT(decayed->amplitude, 0.1 * x0);
    }
}

}  // namespace
}  // namespace core
