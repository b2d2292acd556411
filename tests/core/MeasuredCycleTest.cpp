// The cycle measured from a run's states, against the exact polar solution
// r(t) = ExactRadius(A, r0, t), theta = theta0 + t, whose upward crossings of the positive x axis come at t = 2 pi k -
// theta0.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/ExactRadius.h"
#include "core/MeasuredCycle.h"

namespace core {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The time of the k-th upward crossing (from 1) of a solution that starts at
// angle theta0 in (-pi, pi], for theta0 != 0.
double ExactCrossing(double theta0, int k) { return kTwoPi * (theta0 > 0.0 ? k : k - 1) - theta0; }

// From (0.1, 0) to t = 60 in 10000 steps the run has settled on the cycle
// for A > 0 (for A = 0.25 the exact r is within 1e-10 of sqrt(A) from
// t = 50 on) and has spiralled into the origin for A < 0 (r about 1e-12 on
// its last turns), still turning once per 2 pi.
TEST(MeasuredCycle, SettledRunsGiveTheCycle) {
    struct Case {
        double a;
        double amplitude;
    };
    for (const Case c : {Case{0.25, 0.5}, Case{1.0, 1.0}, Case{2.0, std::sqrt(2.0)}, Case{-0.5, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a);
        ParameterSet p;
        p.m_a = c.a;
        p.m_tMax = 60.0;
        const std::optional<MeasuredCycle> cycle = MeasureCycle(p, 100);
        ASSERT_TRUE(cycle.has_value());
        EXPECT_NEAR(cycle->amplitude, c.amplitude, 1e-6);
        EXPECT_NEAR(cycle->period, kTwoPi, 1e-6);
        // Nine turns from theta0 = 0: the last crossing is at 9 * 2 pi,
        // off only by the integration's phase error.
        EXPECT_NEAR(cycle->lastCrossing, 9.0 * kTwoPi, 1e-8);
    }
}

// The meter fed with the exact solution at the step times: its crossings
// are off only by the Hermite interpolant's error, far below what a
// straight line between the two states gives (1e-8 to 1e-5 on these
// spirals). The amplitude is the exact r at the first state of the window:
// the one after the second-to-last crossing for a spiral in, the last one
// for a spiral out.
TEST(MeasuredCycle, HermiteCrossingsMeetTheExactSolution) {
    struct Case {
        double a, x0, y0, tMax;
        int steps;
    };
    for (const Case c :
         {Case{1.0, 0.1, -1e-3, 13.0, 1000}, Case{-0.5, 0.1, -1e-3, 13.0, 1000}, Case{-0.2, 1.5, 0.3, 40.0, 2000},
          Case{0.25, 0.1, -0.05, 30.0, 1000}, Case{0.0, 0.5, -0.2, 20.0, 1000}, Case{2.0, 0.05, 0.02, 13.0, 1000}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " from (" << c.x0 << ", " << c.y0 << ")");
        const double r0 = std::hypot(c.x0, c.y0);
        const double theta0 = std::atan2(c.y0, c.x0);
        const double dt = c.tMax / c.steps;
        CycleMeter meter(HopfNormalForm{c.a}, dt);
        for (int k = 0; k <= c.steps; ++k) {
            const double t = k * dt;
            const double r = ExactRadius(c.a, r0, t);
            meter.Take({k, t, r * std::cos(theta0 + t), r * std::sin(theta0 + t)});
        }
        const std::optional<MeasuredCycle> cycle = meter.Result();
        ASSERT_TRUE(cycle.has_value());
        const int crossings = static_cast<int>(std::floor((c.tMax + theta0) / kTwoPi)) + (theta0 > 0.0 ? 0 : 1);
        ASSERT_GE(crossings, 2);
        EXPECT_NEAR(cycle->lastCrossing, ExactCrossing(theta0, crossings), 1e-9);
        EXPECT_NEAR(cycle->period, kTwoPi, 1e-9);

        const double windowStart = std::ceil(ExactCrossing(theta0, crossings - 1) / dt) * dt;
        const double expected = ExactRadius(c.a, r0, c.a > 0.0 ? c.tMax : windowStart);
        EXPECT_NEAR(cycle->amplitude / expected, 1.0, 1e-12);
    }
}

// The same on runs of the integrator, whose phase error adds to the
// interpolant's: each crossing time counts from the state before it.
TEST(MeasuredCycle, RunCrossingsMeetTheExactSolution) {
    struct Case {
        double a, x0, y0, tMax;
        int speed;
    };
    for (const Case c : {Case{1.0, 0.3, -0.4, 20.0, 200}, Case{-0.2, 1.5, 0.3, 40.0, 100},
                         Case{0.5, 1.5, -0.5, 30.0, 50}, Case{-1.0, 0.1, -1e-3, 15.0, 200}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " from (" << c.x0 << ", " << c.y0 << ")");
        ParameterSet p;
        p.m_a = c.a;
        p.m_x0 = c.x0;
        p.m_y0 = c.y0;
        p.m_tMax = c.tMax;
        const std::optional<MeasuredCycle> cycle = MeasureCycle(p, c.speed);
        ASSERT_TRUE(cycle.has_value());
        const double theta0 = std::atan2(c.y0, c.x0);
        const int crossings = static_cast<int>(std::floor((c.tMax + theta0) / kTwoPi)) + (theta0 > 0.0 ? 0 : 1);
        EXPECT_NEAR(cycle->lastCrossing, ExactCrossing(theta0, crossings), 1e-8);
        EXPECT_NEAR(cycle->period, kTwoPi, 1e-8);
    }
}

// The crossings' times come from the step numbers and dt, not from the
// states' running sum of dt: a finer step measures the period at least as
// well as a coarse one. At speed 1 (a million steps) the running sum would
// be off by 2.4e-10 after ten turns and so would the period, against
// 7e-11 at speed 100.
TEST(MeasuredCycle, FinerStepsMeasureThePeriodNoWorse) {
    for (const double a : {0.25, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "A=" << a);
        ParameterSet p;
        p.m_a = a;
        p.m_tMax = 60.0;
        const std::optional<MeasuredCycle> fine = MeasureCycle(p, 1);
        const std::optional<MeasuredCycle> coarse = MeasureCycle(p, 100);
        ASSERT_TRUE(fine && coarse);
        EXPECT_LE(std::fabs(fine->period - kTwoPi), std::fabs(coarse->period - kTwoPi));
        EXPECT_NEAR(fine->period, kTwoPi, 1e-11);
        EXPECT_NEAR(fine->lastCrossing, 9.0 * kTwoPi, 1e-11);
    }
}

// A run's end: the time of its last state is N dt, not the running sum
// of dt, and its radius that state's. Against the exact r(T) it is off by
// the integration's error only, below, at and above the bifurcation.
TEST(MeasuredCycle, RunEndsAtNTimesDtOnItsLastRadius) {
    struct Case {
        double a, x0, y0, tMax;
        int speed;
    };
    for (const Case c : {Case{-0.5, 1.5, 0.3, 30.0, 100}, Case{0.0, 0.5, -0.2, 20.0, 50},
                         Case{1.0, 0.1, 0.0, 30.0, 100}, Case{0.25, 1.8, 0.0, 7.0, 200}}) {
        SCOPED_TRACE(testing::Message() << "A=" << c.a << " speed " << c.speed);
        ParameterSet p;
        p.m_a = c.a;
        p.m_x0 = c.x0;
        p.m_y0 = c.y0;
        p.m_tMax = c.tMax;
        Trajectory run(HopfNormalForm{c.a}, p, c.speed);
        while (run.Current().step < run.Steps()) run.Advance();
        const RunEnd end = MeasureRun(p, c.speed).end;
        EXPECT_EQ(end.time, run.Steps() * run.Dt());
        EXPECT_NEAR(end.time, c.tMax, 1e-13);
        EXPECT_EQ(end.radius, std::hypot(run.Current().x, run.Current().y));
        EXPECT_NEAR(end.radius / ExactRadius(c.a, std::hypot(c.x0, c.y0), end.time), 1.0, 1e-9);
    }
}

// Two upward crossings are needed: none before the first turn ends, none
// with one crossing, none from the equilibrium, which never crosses, and
// none for passages of the negative x axis.
TEST(MeasuredCycle, FewerThanTwoCrossingsGiveNone) {
    struct Case {
        double x0, tMax;
        bool measured;
    };
    for (const Case c : {Case{0.1, 5.0, false}, Case{0.1, 8.0, false}, Case{0.1, 13.0, true}, Case{0.0, 60.0, false}}) {
        ParameterSet p;
        p.m_x0 = c.x0;
        p.m_tMax = c.tMax;
        EXPECT_EQ(MeasureCycle(p, 100).has_value(), c.measured) << "x0=" << c.x0 << " tMax=" << c.tMax;
    }

    // A clockwise circle goes from y < 0 to y >= 0 on the negative x axis
    // only: three turns, and no upward crossing among them.
    const double dt = 0.01;
    CycleMeter meter(HopfNormalForm{1.0}, dt);
    for (int k = 0; k <= 2000; ++k) meter.Take({k, k * dt, std::cos(0.5 - k * dt), std::sin(0.5 - k * dt)});
    EXPECT_FALSE(meter.Result().has_value());
}

// The meter takes r only where it can matter, and its amplitude is still
// bit for bit the largest r = hypot(x, y) over the last full turn: for runs
// that spiral out, in, sit on the cycle, cross the range of the doubles'
// squares, and for states made to sit on the edges (a square that rounds
// level with the largest, underflows, overflows, or is NaN).
TEST(MeasuredCycle, AmplitudeIsTheLargestRadiusOfTheLastTurn) {
    // Every state's r, and the largest since the second-to-last crossing.
    const auto reference = [](const std::vector<TimedState>& states) {
        std::vector<int> crossings;
        for (std::size_t i = 1; i < states.size(); ++i) {
            if (states[i - 1].y < 0.0 && states[i].y >= 0.0 && states[i].x > 0.0)
                crossings.push_back(static_cast<int>(i));
        }
        if (crossings.size() < 2) return std::optional<double>{};
        double largest = 0.0;
        for (std::size_t i = static_cast<std::size_t>(crossings[crossings.size() - 2]); i < states.size(); ++i)
            largest = std::max(largest, std::hypot(states[i].x, states[i].y));
        return std::optional<double>{largest};
    };
    const auto meter = [](const std::vector<TimedState>& states) {
        CycleMeter m(HopfNormalForm{1.0}, 0.01);
        for (const TimedState& s : states) m.Take(s);
        const auto result = m.Result();
        return result ? std::optional<double>{result->amplitude} : std::optional<double>{};
    };
    struct Run {
        double a, x0, scale;
    };
    std::vector<std::vector<TimedState>> cases;
    for (const Run r : {Run{1.0, 0.1, 1.0}, Run{0.25, 1.8, 1.0}, Run{-0.5, 1.5, 1.0}, Run{0.0, 1.0, 1.0},
                        Run{1.0, 0.1, 1e160}, Run{1.0, 0.1, 1e-160}, Run{2.0, 1.0, 1e-300}}) {
        ParameterSet p;
        p.m_a = r.a;
        p.m_x0 = r.x0;
        Trajectory run(HopfNormalForm{r.a}, p, 100);
        std::vector<TimedState> states{run.Current()};
        for (int step = 0; step < run.Steps(); ++step) {
            run.Advance();
            states.push_back(run.Current());
        }
        for (TimedState& s : states) {
            s.x *= r.scale;
            s.y *= r.scale;
        }
        cases.push_back(std::move(states));
    }
    // Three turns of a circle whose points wobble in the last place of r,
    // with a NaN, an infinity and an overflowing square in the last turn.
    std::vector<TimedState> edges;
    for (int k = 0; k <= 2000; ++k) {
        const double angle = -0.5 + k * 0.01;
        const double r = 1.0 + (k % 3 - 1) * 0x1p-52;
        edges.push_back({k, k * 0.01, r * std::cos(angle), r * std::sin(angle)});
    }
    cases.push_back(edges);
    // The largest point one whose r, hypot's, is not sqrt(x x + y y).
    std::vector<TimedState> spike = edges;
    for (TimedState& e : spike) {
        e.x *= 0.7;
        e.y *= 0.7;
    }
    spike[1950].x = 0x1.5665018191d9fp-1;
    spike[1950].y = 0x1.a7a90228539a7p-3;
    ASSERT_NE(std::hypot(spike[1950].x, spike[1950].y),
              std::sqrt(spike[1950].x * spike[1950].x + spike[1950].y * spike[1950].y));
    cases.push_back(spike);
    edges[1900].x = std::nan("");
    edges[1910].y = std::numeric_limits<double>::infinity();
    edges[1920].x = 1e200;
    cases.push_back(edges);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const std::optional<double> expected = reference(cases[c]);
        ASSERT_TRUE(expected.has_value()) << "case " << c;
        const std::optional<double> measured = meter(cases[c]);
        ASSERT_TRUE(measured.has_value()) << "case " << c;
        EXPECT_EQ(*measured, *expected) << "case " << c;
    }
}

}  // namespace
}  // namespace core
