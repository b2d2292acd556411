// Benchmarks of the hot paths of a run. The machine drifts between a fast
// and a slow state, so the figures of two benchmarks are no ratio: the full
// run against the bare stepper is measured paired in one process by
// PairedRunRatio (PairedRunBench.cpp); rhs_per_pixel is a ratio of its own.
#include <benchmark/benchmark.h>

#include "BareStepper.h"
#include "NullSink.h"
#include "core/DrawRun.h"
#include "surface/Raster.h"

namespace {

using core::ParameterSet;
using surface::Raster;

using bench::NullSink;

// 1,000,000 RK4 steps from the default state, no drawing.
void BM_BareStepper(benchmark::State& state) {
    const ParameterSet p;
    for (auto _ : state) bench::BareStepper(p);
    state.SetItemsProcessed(state.iterations() * core::StepCount(1));
}
BENCHMARK(BM_BareStepper)->Unit(benchmark::kMillisecond);

// A whole run at speed 1 into three rasters of the form's plot sizes,
// nullclines off, including the clear that precedes every run.
void BM_FullRunSpeed1(benchmark::State& state) {
    Raster x(326, 131), y(326, 131), phase(191, 191);
    NullSink sink;
    const ParameterSet p;
    for (auto _ : state) {
        for (Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        core::DrawRun<Raster> run(x, y, phase);
        benchmark::DoNotOptimize(run.Execute(p, 1, sink));
    }
    state.SetItemsProcessed(state.iterations() * core::StepCount(1));
}
BENCHMARK(BM_FullRunSpeed1)->Unit(benchmark::kMillisecond);

// The Hopf normal form, counting the evaluations of its right-hand sides.
struct CountingSystem {
    core::HopfNormalForm hopf;
    long long* calls = nullptr;
    double DxDt(double x, double y) const {
        ++*calls;
        return hopf.DxDt(x, y);
    }
    double DyDt(double x, double y) const {
        ++*calls;
        return hopf.DyDt(x, y);
    }
};

// The nullcline raster of a 191 x 191 phase plot; rhs_per_pixel counts the
// right-hand-side evaluations of one raster per pixel of the plot.
void BM_Nullclines191(benchmark::State& state) {
    Raster phase(191, 191);
    const ParameterSet p;
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, 191, 191}, p);
    for (auto _ : state) {
        core::PaintNullclines(core::HopfNormalForm{p.m_a}, g, phase);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 191 * 191);
    long long calls = 0;
    core::PaintNullclines(CountingSystem{{p.m_a}, &calls}, g, phase);
    state.counters["rhs_per_pixel"] = static_cast<double>(calls) / (191.0 * 191.0);
}
BENCHMARK(BM_Nullclines191)->Unit(benchmark::kMicrosecond);

}  // namespace
