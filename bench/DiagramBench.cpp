// What one step of the A slider adds to the runs it redraws: the
// bifurcation diagram drawn again with the dots of the runs shown, each run
// measured (DiagramDots walks its whole trajectory once more).
//
// The machine drifts between a fast and a slow state over seconds, so the
// share is measured paired: every round times the redraw of a default run
// at speed 100 into the three plots (what the slider redraws per run) and
// the diagram step right after each other, in an order drawn at random, on
// the thread's CPU clock. `ratio` is the median of the rounds' ratios
// (diagram step / run redraw); the BM_ figures give the absolute times.
#include <vector>

#include <benchmark/benchmark.h>

#include "NullSink.h"
#include "PairedRatio.h"
#include "core/BifurcationDiagram.h"
#include "core/DrawRun.h"
#include "core/RunPalette.h"
#include "surface/Raster.h"

namespace {

using core::ParameterSet;
using surface::Raster;

// A diagram about as large as the phase plot is high, twice as wide.
constexpr int kDiagramWidth = 400;
constexpr int kDiagramHeight = 260;
// The diagram window's plot at K = 1.
constexpr int kWindowWidth = 339;
constexpr int kWindowHeight = 195;
constexpr int kRounds = 41;

// The diagram of `runs` (their dots from the cycles kept with them) into a
// raster at `scale`.
struct DiagramStep {
    explicit DiagramStep(int k) : scale(k), diagram(kDiagramWidth * k, kDiagramHeight * k) {}
    void operator()(const std::vector<core::RunRecord>& runs) {
        const std::vector<core::DiagramDot> dots = core::DiagramDots(runs);
        core::DrawBifurcationDiagram(diagram, runs.front().params, std::span<const core::DiagramDot>(dots), scale);
        benchmark::ClobberMemory();
    }
    int scale;
    Raster diagram;
};

std::vector<core::RunRecord> DefaultRuns() { return {core::MeasuredRun({}, 100)}; }

// The drawing alone, no dots.
void BM_BifurcationDiagram(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster diagram(kDiagramWidth * k, kDiagramHeight * k);
    const ParameterSet p;
    for (auto _ : state) {
        core::DrawBifurcationDiagram(diagram, p, {}, k);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BifurcationDiagram)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The diagram window's plot (226 x 130 dialog units: 339 x 195 pixels
// times K) as a slider step redraws it: scales, labels and the dots of two
// runs that reached the same cycle (the second drawn as a ring).
void BM_DiagramAtTheWindowsSize(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster diagram(kWindowWidth * k, kWindowHeight * k);
    const ParameterSet p;
    const std::vector<core::DiagramDot> dots{{1.0, 1.0, core::RunColour(0)}, {1.0, 1.0, core::RunColour(1)}};
    for (auto _ : state) {
        core::DrawBifurcationDiagram(diagram, p, std::span<const core::DiagramDot>(dots), k);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DiagramAtTheWindowsSize)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The subcritical form's diagram at the window's size as a sweep leaves
// it: both cycles (the inner one dashed along its curve), the fold, the
// band, and a trail of a sweep of A by 0.02 over [-0.4, 1] each way.
void BM_SubcriticalDiagramWithTrail(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster diagram(kWindowWidth * k, kWindowHeight * k);
    ParameterSet p;
    p.m_model = core::ModelKind::kSubcritical;
    std::vector<core::DiagramDot> trail;
    for (int i = 0; i <= 70; ++i) {
        const double down = 1.0 - 0.02 * i, up = -0.4 + 0.02 * i;
        trail.push_back({down, down >= core::kFoldA ? core::OuterBranchRadius(down) : 0.0, core::RunColour(0)});
        trail.push_back({up, up >= 0.0 ? core::OuterBranchRadius(up) : 0.0, core::RunColour(1)});
    }
    const std::vector<core::DiagramDot> dots{{1.0, core::OuterBranchRadius(1.0), core::RunColour(2)}};
    for (auto _ : state) {
        core::DrawBifurcationDiagram(diagram, p, std::span<const core::DiagramDot>(dots), k,
                                     std::span<const core::DiagramDot>(trail));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SubcriticalDiagramWithTrail)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A slider step's diagram for one default run: its dot and the drawing.
void BM_DiagramStepOneRun(benchmark::State& state) {
    DiagramStep step(1);
    const std::vector<core::RunRecord> runs = DefaultRuns();
    for (auto _ : state) step(runs);
}
BENCHMARK(BM_DiagramStepOneRun)->Unit(benchmark::kMicrosecond);

void PairedDiagramStepRatio(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Raster x(326 * k, 131 * k), y(326 * k, 131 * k), phase(191 * k, 191 * k);
    const auto redraw = [&] {
        for (Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        bench::NullSink sink;
        core::DrawRun<Raster> run(x, y, phase, {.scale = k});
        benchmark::DoNotOptimize(run.Execute(ParameterSet{}, 100, sink));
        benchmark::ClobberMemory();
    };
    DiagramStep step(k);
    const std::vector<core::RunRecord> runs = DefaultRuns();
    bench::ReportPairedRatio(
        state, kRounds, [&] { step(runs); }, redraw);
}
BENCHMARK(PairedDiagramStepRatio)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
