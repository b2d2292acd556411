// The full run against the bare stepper as a ratio measured in one process.
//
// This machine drifts between a fast and a slow state, about 40 % apart, over
// seconds; two benchmarks run one after the other may each see a different
// state, so the ratio of their separate figures says little. Here every
// round times both, the bare stepper and the full run, right after each
// other in an order drawn at random, on the thread's CPU clock; the counter
// `ratio` is the median of the rounds' ratios (full run / bare stepper), and
// ratio_min and ratio_max their range.
#include <benchmark/benchmark.h>

#include "BareStepper.h"
#include "NullSink.h"
#include "PairedRatio.h"
#include "core/DrawRun.h"
#include "core/Model.h"
#include "surface/Raster.h"

namespace {

using bench::BareStepper;
using core::ParameterSet;
using surface::Raster;

constexpr int kRounds = 21;

// The Draw run at speed 1 into three cleared rasters of the form's plot
// sizes times `scale`, pens and marker scaled alike (BM_FullRunSpeed1 at
// scale 1).
struct FullRun {
    explicit FullRun(int k) : scale(k), x(326 * k, 131 * k), y(326 * k, 131 * k), phase(191 * k, 191 * k) {}
    void operator()() {
        for (Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        bench::NullSink sink;
        core::DrawRun<Raster> run(x, y, phase, {.scale = scale});
        benchmark::DoNotOptimize(run.Execute(ParameterSet{}, 1, sink));
        benchmark::ClobberMemory();
    }
    int scale;
    Raster x, y, phase;
};

void PairedRatio(benchmark::State& state, int scale) {
    const ParameterSet p;
    FullRun full(scale);
    bench::ReportPairedRatio(state, kRounds, full, [&] { BareStepper(p); });
}

// A default run at speed 1 (1,000,000 steps) against its bare stepper.
void PairedRunRatio(benchmark::State& state) { PairedRatio(state, 1); }
BENCHMARK(PairedRunRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same at 3 device pixels per pixel: three times the pixels each way,
// pens 6 wide, a 15 x 15 marker.
void PairedRunRatioScale3(benchmark::State& state) { PairedRatio(state, 3); }
BENCHMARK(PairedRunRatioScale3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
