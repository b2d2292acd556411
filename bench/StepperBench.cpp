// The stepper that takes its system as a parameter against one written by
// hand for the Hopf normal form, as a ratio measured in one process (see
// PairedRatio.h). The system is a type, not a pointer or a virtual call, so
// the right-hand sides inline into the stages and the ratio stays at 1.
#include <benchmark/benchmark.h>

#include "BareStepper.h"
#include "PairedRatio.h"
#include "core/Model.h"
#include "core/ParameterSet.h"

namespace {

using core::ParameterSet;
using core::State;

constexpr int kRounds = 21;

// BareStepper's run with the right-hand sides written into the stages and
// r = x x + y y computed once per stage: the same operations in the same
// order, so the same bits, without a system to call.
State DirectStepper(const ParameterSet& p) {
    const int n = core::StepCount(1);
    const double dt = core::StepSize(p.m_tMax, n);
    const double a = p.m_a;
    double t = 0.0, x = p.m_x0, y = p.m_y0;
    for (int i = 0; i < n; ++i) {
        double r = x * x + y * y;
        const double k1x = ((-y + a * x) - r * x) * dt;
        const double k1y = ((a * y + x) - r * y) * dt;
        double xm = 0.5 * k1x + x;
        double ym = 0.5 * k1y + y;
        r = xm * xm + ym * ym;
        const double k2x = ((-ym + a * xm) - r * xm) * dt;
        const double k2y = ((a * ym + xm) - r * ym) * dt;
        xm = 0.5 * k2x + x;
        ym = 0.5 * k2y + y;
        r = xm * xm + ym * ym;
        const double k3x = ((-ym + a * xm) - r * xm) * dt;
        const double k3y = ((a * ym + xm) - r * ym) * dt;
        const double xe = x + k3x;
        const double ye = y + k3y;
        r = xe * xe + ye * ye;
        const double k4x = ((-ye + a * xe) - r * xe) * dt;
        const double k4y = ((a * ye + xe) - r * ye) * dt;
        x = (((2.0 * k2x + k1x) + 2.0 * k3x) + k4x) / 6.0 + x;
        y = (((2.0 * k2y + k1y) + 2.0 * k3y) + k4y) / 6.0 + y;
        t = t + dt;
    }
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(t);
    return {x, y};
}

// 1,000,000 steps of the default run: Rk4Step with the Hopf normal form as
// its system (BareStepper) over the hand-written stepper. Both must end on
// the same bits, or the ratio compares different work.
void PairedStepperRatio(benchmark::State& state) {
    const ParameterSet p;
    const State system = bench::BareStepper(p);
    const State direct = DirectStepper(p);
    if (system.x != direct.x || system.y != direct.y) {
        state.SkipWithError("the two steppers end on different states");
        return;
    }
    bench::ReportPairedRatio(
        state, kRounds, [&] { bench::BareStepper(p); }, [&] { DirectStepper(p); });
}
BENCHMARK(PairedStepperRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
