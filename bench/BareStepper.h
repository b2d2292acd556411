#pragma once

#include <benchmark/benchmark.h>

#include "core/Model.h"
#include "core/ParameterSet.h"

namespace bench {

// The RK4 steps of a run at speed 1 from `p`'s start, no drawing: the
// arithmetic a run cannot do without, and the floor the run is measured
// against. Yields the last state.
inline core::State BareStepper(const core::ParameterSet& p) {
    const core::HopfNormalForm system{p.m_a};
    const int n = core::StepCount(1);
    const double dt = core::StepSize(p.m_tMax, n);
    double t = 0.0, x = p.m_x0, y = p.m_y0;
    for (int i = 0; i < n; ++i) {
        const core::State s = core::Rk4Step(system, x, y, dt);
        t = t + dt;
        x = s.x;
        y = s.y;
    }
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(t);
    return {x, y};
}

}  // namespace bench
