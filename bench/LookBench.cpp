// Benchmarks of what a run's look adds: a whole run at device scale 2
// (compare with BM_FullRunSpeed1: four times the pixels, wider brush,
// larger marker) and the direction field of a phase plot.
#include <benchmark/benchmark.h>

#include "NullSink.h"
#include "core/DrawRun.h"
#include "surface/Raster.h"

namespace {

using core::ParameterSet;
using surface::Raster;

using bench::NullSink;

void BM_FullRunSpeed1Scale(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster x(326 * k, 131 * k), y(326 * k, 131 * k), phase(191 * k, 191 * k);
    NullSink sink;
    const ParameterSet p;
    for (auto _ : state) {
        for (Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        core::DrawRun<Raster> run(x, y, phase, {.scale = k});
        benchmark::DoNotOptimize(run.Execute(p, 1, sink));
    }
    state.SetItemsProcessed(state.iterations() * core::StepCount(1));
}
BENCHMARK(BM_FullRunSpeed1Scale)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_DirectionField(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster phase(191 * k, 191 * k);
    const surface::Pen pen = surface::Pen::Scaled(k, core::kDirectionFieldGrey);
    phase.SelectObject(&pen);
    const ParameterSet p;
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, 191 * k, 191 * k}, p);
    for (auto _ : state) {
        core::DrawDirectionField(core::HopfNormalForm{p.m_a}, g, phase, k);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectionField)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
