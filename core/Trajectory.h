#pragma once

#include <algorithm>

#include "core/Model.h"
#include "core/ParameterSet.h"

namespace core {

// One state of a run: the step number, the time and the point.
struct TimedState {
    int step = 0;
    double t = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The states of a run of `system` (which holds A; `p` gives the start and
// the end time), one after the other: the speed position
// (clamped to 1..200) gives N = StepCount(speed) steps of
// dt = StepSize(m_tMax, N) from (m_x0, m_y0) at t = 0, each a Rk4Step
// followed by t = t + dt (a running sum, not step * dt). The Draw run, the
// run's text and its measured cycle all walk it, so they always take the
// same states.
template <PlanarSystem System>
class Trajectory {
public:
    Trajectory(const System& system, const ParameterSet& p, int speed)
        : m_system(system),
          m_steps(StepCount(std::clamp(speed, kMinSpeed, kMaxSpeed))),
          m_dt(StepSize(p.m_tMax, m_steps)),
          m_state{0, 0.0, p.m_x0, p.m_y0} {}

    int Steps() const { return m_steps; }
    // The step size: the measured cycle interpolates within a step.
    double Dt() const { return m_dt; }
    // The state reached so far: step 0 is the initial point.
    const TimedState& Current() const { return m_state; }

    // Makes one step.
    void Advance() {
        const State next = Rk4Step(m_system, m_state.x, m_state.y, m_dt);
        ++m_state.step;
        m_state.t = m_state.t + m_dt;
        m_state.x = next.x;
        m_state.y = next.y;
    }

private:
    System m_system;
    int m_steps;
    double m_dt;
    TimedState m_state;
};

}  // namespace core
