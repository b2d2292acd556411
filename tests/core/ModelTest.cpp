#include <cmath>

#include <gtest/gtest.h>

#include "core/Model.h"

namespace core {
namespace {

TEST(Model, RightHandSidesAtKnownPoints) {
    EXPECT_EQ(DxDt(1.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(DyDt(1.0, 0.0, 1.0), 1.0);
    EXPECT_EQ(DxDt(0.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(DyDt(0.0, 0.0, 1.0), 0.0);
    // (-y + A x) - (x x + y y) x with x = 2, y = 1, A = 3: (-1 + 6) - 5 * 2.
    EXPECT_EQ(DxDt(2.0, 1.0, 3.0), -5.0);
    // (A y + x) - (x x + y y) y: (3 + 2) - 5 * 1.
    EXPECT_EQ(DyDt(2.0, 1.0, 3.0), 0.0);
}

// The default run: A = 1 from (0.1, 0), 10000 steps of 30 / 10000.
TEST(Model, DefaultRunIsBitExact) {
    const int n = StepCount(100);
    ASSERT_EQ(n, 10000);
    const double dt = StepSize(30.0, n);
    EXPECT_EQ(dt, 0.003);

    double t = 0.0, x = 0.1, y = 0.0;
    for (int i = 0; i < n; ++i) {
        const State s = Rk4Step(x, y, 1.0, dt);
        t = t + dt;
        x = s.x;
        y = s.y;
        if (i == 0) {
            EXPECT_EQ(t, 0.003);
            EXPECT_EQ(x, 0.1002969811898094);
            EXPECT_EQ(y, 0.0003008918462463166);
        }
    }
    EXPECT_EQ(t, 30.000000000001023);
    EXPECT_EQ(x, 0.15425144987455827);
    EXPECT_EQ(y, -0.9880316240923311);
}

// In polar form r' = A r - r^3 and theta' = 1, so
// r(t)^2 = A / (1 + (A / r0^2 - 1) e^(-2 A t)).
TEST(Model, FollowsTheExactSolution) {
    struct Case {
        double a, x0, y0, tEnd;
        int n;
    };
    for (const Case c :
         {Case{1.0, 0.1, 0.0, 10.0, 10000}, Case{0.5, 1.5, -0.5, 5.0, 5000}, Case{-0.3, 0.8, 0.2, 4.0, 4000}}) {
        const double dt = StepSize(c.tEnd, c.n);
        double x = c.x0, y = c.y0;
        for (int i = 0; i < c.n; ++i) {
            const State s = Rk4Step(x, y, c.a, dt);
            x = s.x;
            y = s.y;
        }
        const double r0sq = c.x0 * c.x0 + c.y0 * c.y0;
        const double rsq = c.a / (1.0 + (c.a / r0sq - 1.0) * std::exp(-2.0 * c.a * c.tEnd));
        const double theta = std::atan2(c.y0, c.x0) + c.tEnd;
        EXPECT_NEAR(x, std::sqrt(rsq) * std::cos(theta), 1e-10) << "A=" << c.a;
        EXPECT_NEAR(y, std::sqrt(rsq) * std::sin(theta), 1e-10) << "A=" << c.a;
    }
}

TEST(Model, RestPointStaysPut) {
    double x = 0.0, y = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const State s = Rk4Step(x, y, 1.0, 0.003);
        x = s.x;
        y = s.y;
    }
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(Model, StepCounts) {
    struct Case {
        int p, n;
    };
    for (const Case c : {Case{1, 1000000}, Case{3, 333333}, Case{100, 10000}, Case{200, 5000}}) {
        EXPECT_EQ(StepCount(c.p), c.n) << "p=" << c.p;
    }
    EXPECT_EQ(StepSize(30.0, StepCount(3)), 30.0 / 333333.0);
}

}  // namespace
}  // namespace core
