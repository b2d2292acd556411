#include <cmath>
#include <complex>

#include <gtest/gtest.h>

#include "core/Model.h"

namespace core {
namespace {

TEST(Model, RightHandSidesAtKnownPoints) {
    EXPECT_EQ(HopfNormalForm{1.0}.DxDt(1.0, 0.0), 0.0);
    EXPECT_EQ(HopfNormalForm{1.0}.DyDt(1.0, 0.0), 1.0);
    EXPECT_EQ(HopfNormalForm{1.0}.DxDt(0.0, 0.0), 0.0);
    EXPECT_EQ(HopfNormalForm{1.0}.DyDt(0.0, 0.0), 0.0);
    // (-y + A x) - (x x + y y) x with x = 2, y = 1, A = 3: (-1 + 6) - 5 * 2.
    EXPECT_EQ(HopfNormalForm{3.0}.DxDt(2.0, 1.0), -5.0);
    // (A y + x) - (x x + y y) y: (3 + 2) - 5 * 1.
    EXPECT_EQ(HopfNormalForm{3.0}.DyDt(2.0, 1.0), 0.0);
}

// The default run: A = 1 from (0.1, 0), 10000 steps of 30 / 10000.
TEST(Model, DefaultRunIsBitExact) {
    const int n = StepCount(100);
    ASSERT_EQ(n, 10000);
    const double dt = StepSize(30.0, n);
    EXPECT_EQ(dt, 0.003);

    double t = 0.0, x = 0.1, y = 0.0;
    for (int i = 0; i < n; ++i) {
        const State s = Rk4Step(HopfNormalForm{1.0}, x, y, dt);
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
            const State s = Rk4Step(HopfNormalForm{c.a}, x, y, dt);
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
        const State s = Rk4Step(HopfNormalForm{1.0}, x, y, 0.003);
        x = s.x;
        y = s.y;
    }
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

// A linear system: in z = x + i y it is z' = lambda z with lambda = p + i q,
// whose exact solution is z0 e^(lambda t).
struct LinearSystem {
    double p = 0.0;
    double q = 0.0;
    double DxDt(double x, double y) const { return p * x - q * y; }
    double DyDt(double x, double y) const { return q * x + p * y; }
};

// The stepper knows a system only through its right-hand sides. On z' =
// lambda z one classical RK4 step multiplies z by the Taylor polynomial of
// e^(lambda dt) of degree 4 (a stage out of place or a wrong weight changes
// its coefficients), and a run follows the exact solution with an error that
// falls 16-fold when the step halves.
TEST(Model, StepsAnotherSystem) {
    struct Case {
        double p, q, x0, y0;
    };
    for (const Case c : {Case{-1.0, 0.0, 1.0, -2.0}, Case{0.0, 1.0, 1.0, 0.0}, Case{0.3, -2.0, 0.5, 1.5},
                         Case{-0.5, 3.0, -0.25, 0.75}}) {
        SCOPED_TRACE(testing::Message() << "lambda = " << c.p << " + " << c.q << " i");
        const LinearSystem system{c.p, c.q};
        const std::complex<double> lambda(c.p, c.q);
        const std::complex<double> z0(c.x0, c.y0);

        const double dt = 0.25;
        const std::complex<double> h = lambda * dt;
        const std::complex<double> oneStep = (1.0 + h * (1.0 + h / 2.0 * (1.0 + h / 3.0 * (1.0 + h / 4.0)))) * z0;
        const State s = Rk4Step(system, c.x0, c.y0, dt);
        EXPECT_NEAR(s.x, oneStep.real(), 1e-14);
        EXPECT_NEAR(s.y, oneStep.imag(), 1e-14);

        const double tEnd = 4.0;
        const std::complex<double> exact = z0 * std::exp(lambda * tEnd);
        double errors[2] = {};
        for (const int n : {100, 200}) {
            double x = c.x0, y = c.y0;
            for (int i = 0; i < n; ++i) {
                const State next = Rk4Step(system, x, y, StepSize(tEnd, n));
                x = next.x;
                y = next.y;
            }
            errors[n == 200] = std::abs(std::complex<double>(x, y) - exact) / std::abs(exact);
        }
        EXPECT_LT(errors[1], 1e-5);
        EXPECT_NEAR(errors[0] / errors[1], 16.0, 1.0);
    }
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
