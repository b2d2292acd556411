#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "core/Model.h"
#include "core/ParameterSet.h"
#include "core/Trajectory.h"

namespace core {

// The cycle a run has reached, measured from its states.
//
// An upward crossing is a step from a state with y < 0 to the next state
// with y >= 0 and x > 0: the trajectory passing the positive x axis
// anticlockwise, as theta' = 1 makes it. Its time is the root of the cubic
// Hermite interpolant of y over that step (the values of y and of DyDt at
// both ends), found in [0, dt] by Newton steps kept inside the bracket by
// bisection: for the step from state k, (k + u) dt with u the root's
// fraction of the step. The states' step numbers and dt give the times, not
// their t, a running sum of dt whose rounding grows with the number of
// steps: a finer step then measures the period better, not worse.
//
// - period: the time between the last two upward crossings, taken as
//   (k2 - k1 + u2 - u1) dt, so that it carries no rounding of their times;
// - amplitude: the largest r = hypot(x, y) among the states from the one
//   that ends the second-to-last upward crossing through the last state of
//   the run. That is at least one full turn, the last one, and r on it is
//   the cycle's radius once the run has settled;
// - lastCrossing: the time of the last upward crossing.
struct MeasuredCycle {
    double amplitude = 0.0;
    double period = 0.0;
    double lastCrossing = 0.0;
};

// Where a run ended: the time of its last state, its step number times dt
// (as the crossings' times are taken), its radius r = hypot(x, y), and the
// state itself (where a run that follows it starts).
struct RunEnd {
    double time = 0.0;
    double radius = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The time of an upward crossing within a step of size `h` from y0 < 0 to
// y1 >= 0, as a fraction of the step in [0, 1]: the root of the cubic
// Hermite interpolant with the values y0, y1 and the slopes dy0, dy1.
double UpwardCrossingInStep(double y0, double dy0, double y1, double dy1, double h);

// Measures a cycle from the states of a run of `system` and step `dt`,
// taken one by one in their order (step 0 first); the slopes at a crossing
// are the system's DyDt. It keeps a fixed amount of state whatever the
// length of the run.
template <PlanarSystem System>
class CycleMeter {
public:
    CycleMeter(const System& system, double dt) : m_system(system), m_dt(dt) {}

    void Take(const TimedState& s) {
        if (m_hasPrevious && m_previous.y < 0.0 && s.y >= 0.0 && s.x > 0.0) {
            const double dy0 = m_system.DyDt(m_previous.x, m_previous.y);
            const double dy1 = m_system.DyDt(s.x, s.y);
            m_previousCrossing = m_lastCrossing;
            m_lastCrossing = {m_previous.step, UpwardCrossingInStep(m_previous.y, dy0, s.y, dy1, m_dt)};
            m_crossings = std::min(m_crossings + 1, 2);
            m_maxBeforeLast = m_sinceLast.LargestR();
            m_sinceLast = {};
        }
        m_sinceLast.Take(s.x, s.y);
        m_previous = s;
        m_hasPrevious = true;
    }

    // The last state taken: at least one must have been.
    RunEnd End() const {
        assert(m_hasPrevious);
        return {static_cast<double>(m_previous.step) * m_dt, std::hypot(m_previous.x, m_previous.y), m_previous.x,
                m_previous.y};
    }

    // None until the states have made two upward crossings.
    std::optional<MeasuredCycle> Result() const {
        if (m_crossings < 2) return std::nullopt;
        const double amplitude = std::max(m_maxBeforeLast, m_sinceLast.LargestR());
        const double steps = static_cast<double>(m_lastCrossing.step - m_previousCrossing.step) +
                             (m_lastCrossing.fraction - m_previousCrossing.fraction);
        return MeasuredCycle{amplitude, steps * m_dt, m_lastCrossing.Time(m_dt)};
    }

private:
    // The largest r = hypot(x, y) of the points taken (0 for none), exactly
    // as taking every point's r would give it. hypot is what measuring costs
    // a run that is drawn, so the point that has it is kept and its r taken
    // only when it is asked for or needed: a point whose x x + y y lies
    // clearly below or above the kept point's is smaller or larger in r as
    // well (the margin is far above the few units in the last place by
    // which either is rounded). Points close to the kept one, and squares
    // near the ends of the doubles' range (underflow, overflow) or NaN, are
    // compared by their r.
    class LargestRadius {
    public:
        void Take(double x, double y) {
            const double square = x * x + y * y;
            if (m_has && Comparable(square) && Comparable(m_square)) {
                if (square < m_square * kClearlyBelow) return;
                if (square > m_square * kClearlyAbove) {
                    Keep(x, y, square);
                    return;
                }
            }
            const double r = std::hypot(x, y);
            // As std::max(largest, r): a NaN r never replaces it.
            if (LargestR() < r) {
                Keep(x, y, square);
                m_r = r;
            }
        }
        double LargestR() const {
            if (!m_has) return 0.0;
            if (!m_r) m_r = std::hypot(m_x, m_y);
            return *m_r;
        }

    private:
        static constexpr double kClearlyBelow = 1.0 - 1e-12;
        static constexpr double kClearlyAbove = 1.0 + 1e-12;
        static bool Comparable(double square) { return square > 1e-280 && square < 1e280; }
        void Keep(double x, double y, double square) {
            m_has = true;
            m_x = x;
            m_y = y;
            m_square = square;
            m_r.reset();
        }

        bool m_has = false;
        double m_x = 0.0;
        double m_y = 0.0;
        double m_square = 0.0;
        mutable std::optional<double> m_r;  // hypot(m_x, m_y), once taken
    };

    // An upward crossing in the step from state `step`, at `fraction` of it.
    struct Crossing {
        int step = 0;
        double fraction = 0.0;
        double Time(double dt) const { return (static_cast<double>(step) + fraction) * dt; }
    };

    System m_system;
    double m_dt;
    bool m_hasPrevious = false;
    TimedState m_previous;
    int m_crossings = 0;  // counts up to 2 only
    Crossing m_lastCrossing;
    Crossing m_previousCrossing;
    double m_maxBeforeLast = 0.0;  // largest r from the crossing before the last to the last
    LargestRadius m_sinceLast;     // the points since the last crossing
};

// What measuring a run gives: its cycle (none when the run makes fewer
// than two upward crossings) and its end.
struct RunMeasures {
    std::optional<MeasuredCycle> cycle;
    RunEnd end;
};

// The measures of the run of `p` at speed position `speed`, from the states
// of its Trajectory (the very states the Draw run draws), walked once.
RunMeasures MeasureRun(const ParameterSet& p, int speed);

// The cycle of that run: MeasureRun(p, speed).cycle.
std::optional<MeasuredCycle> MeasureCycle(const ParameterSet& p, int speed);

// A run's pace (see core::NoPace) that measures the cycle and the end of
// the run of `system` it paces from the states the run draws, and hands
// every call on to `inner`: a run drawn at it is measured as MeasureRun
// measures it, without integrating it again.
template <class Inner, PlanarSystem System>
class CycleMeasuringPace {
public:
    CycleMeasuringPace(Inner& inner, const System& system, const ParameterSet& p, int speed)
        : CycleMeasuringPace(inner, system, Trajectory(system, p, speed)) {}

    void BeginNullclines(int columns) { m_inner.BeginNullclines(columns); }
    void ColumnDone(int done) { m_inner.ColumnDone(done); }
    void BeginSteps(int n) {
        m_meter.Take(m_start);
        m_inner.BeginSteps(n);
    }
    void StepDone(const TimedState& drawn) {
        m_meter.Take(drawn);
        m_inner.StepDone(drawn);
    }

    std::optional<MeasuredCycle> Result() const { return m_meter.Result(); }
    // The last state drawn, once the steps have begun.
    RunEnd End() const { return m_meter.End(); }

private:
    CycleMeasuringPace(Inner& inner, const System& system, const Trajectory<System>& run)
        : m_inner(inner), m_meter(system, run.Dt()), m_start(run.Current()) {}

    Inner& m_inner;
    CycleMeter<System> m_meter;
    TimedState m_start;
};

}  // namespace core
