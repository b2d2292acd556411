#pragma once

#include <chrono>

#include "pacing/RunTiming.h"

namespace pacing {

// Where the units of a run (nullcline columns, then steps) go as they are
// drawn: the screen, which shows them at their time, or a recording, which
// takes frames at a clock of its own. Called only when a unit is due (see
// Pace), never once per step.
class PaceMode {
public:
    virtual ~PaceMode() = default;

    // `units` units begin, taking `duration` in all. Yields the number of
    // units done at which Reach is due next.
    virtual int Begin(int units, std::chrono::microseconds duration) = 0;
    // `done` units are drawn. Yields the number at which Reach is due next.
    virtual int Reach(int done) = 0;
};

// The pace of one or more runs (the pace of core::DrawRun::Execute): the
// times of RunTiming handed to a mode. The per-step cost is one comparison;
// the mode is called only when it asked to be.
class Pace {
public:
    Pace(PaceMode& mode, RunTiming timing) : m_mode(mode), m_timing(timing) {}
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;

    const RunTiming& Timing() const { return m_timing; }

    void BeginNullclines(int columns) { m_nextStop = m_mode.Begin(columns, m_timing.Nullclines()); }
    void ColumnDone(int done) {
        if (done >= m_nextStop) m_nextStop = m_mode.Reach(done);
    }
    void BeginSteps(int n) { m_nextStop = m_mode.Begin(n, m_timing.Steps(n)); }
    // `drawn` is the run's state just drawn; only its step count, drawn.step
    // (1 .. n), matters here.
    template <class DrawnState>
    void StepDone(const DrawnState& drawn) {
        if (drawn.step >= m_nextStop) m_nextStop = m_mode.Reach(drawn.step);
    }

private:
    PaceMode& m_mode;
    RunTiming m_timing;
    int m_nextStop = 0;
};

}  // namespace pacing
