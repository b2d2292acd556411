#pragma once

#include <optional>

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
// bisection, and added to the time of the state before the step.
//
// - period: the time between the last two upward crossings;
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

// Measures a cycle from the states of a run of A = `a` and step `dt`, taken
// one by one in their order (step 0 first). It keeps a fixed amount of state
// whatever the length of the run.
class CycleMeter {
public:
    CycleMeter(double a, double dt) : m_a(a), m_dt(dt) {}

    void Take(const TimedState& s);

    // None until the states have made two upward crossings.
    std::optional<MeasuredCycle> Result() const;

private:
    double m_a;
    double m_dt;
    bool m_hasPrevious = false;
    TimedState m_previous;
    int m_crossings = 0;  // counts up to 2 only
    double m_lastCrossing = 0.0;
    double m_previousCrossing = 0.0;
    double m_maxSinceLast = 0.0;      // largest r since the last crossing
    double m_maxSincePrevious = 0.0;  // largest r since the one before
};

// The cycle of the run of `p` at speed position `speed`, from the states of
// its Trajectory (the very states the Draw run draws); none when the run
// makes fewer than two upward crossings.
std::optional<MeasuredCycle> MeasureCycle(const ParameterSet& p, int speed);

// A run's pace (see core::NoPace) that measures the cycle of the run it
// paces from the states the run draws, and hands every call on to `inner`:
// a run drawn at it is measured as MeasureCycle measures it, without
// integrating it again.
template <class Inner>
class CycleMeasuringPace {
public:
    CycleMeasuringPace(Inner& inner, const ParameterSet& p, int speed)
        : CycleMeasuringPace(inner, Trajectory(p, speed)) {}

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

private:
    CycleMeasuringPace(Inner& inner, const Trajectory& run)
        : m_inner(inner), m_meter(run.A(), run.Dt()), m_start(run.Current()) {}

    Inner& m_inner;
    CycleMeter m_meter;
    TimedState m_start;
};

}  // namespace core
