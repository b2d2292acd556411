// The states of a run written as text. BM_CsvIntoBuffer formats 1,000,000
// steps into memory, BM_CsvIntoFile writes them to a file; BM_ShortestThreeReals
// formats the same states' three reals alone, each in its shortest form
// (std::to_chars), which every line must do and which costs far more than
// the step itself.
//
// What it measures today: the text written to a file costs about 2.2 times
// the Draw run as the run was before it skipped the drawing that changes no
// pixel, and about four times the run since; a yardstick that moves with
// every change to the run says little about the text. The goal instead,
// which holds however fast the run gets: a line into memory costs at most
// 1.25 times the shortest forms of its three reals, so that the step, the
// integer, the commas and the buffering stay a small part of the line
// (today about 1.17, and about 1.28 into a file). Compare the figures of one
// invocation only: this machine drifts between a fast and a slow state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Model.h"
#include "core/TrajectoryCsv.h"

namespace {

// 1,000,000 steps formatted into memory; the sink only copies each block
// into a reused buffer, as a write to a page cache would.
void BM_CsvIntoBuffer(benchmark::State& state) {
    const core::ParameterSet p;
    const auto block = std::make_unique<char[]>(core::kTrajectoryChunkSize + core::kMaxTrajectoryLineLength);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        core::WriteTrajectoryCsv(p, 1, [&](std::string_view s) {
            std::copy(s.begin(), s.end(), block.get());
            bytes += s.size();
            benchmark::ClobberMemory();
            return true;
        });
    }
    state.SetItemsProcessed(state.iterations() * core::StepCount(1));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_CsvIntoBuffer)->Unit(benchmark::kMillisecond);

// The same into a temporary file, one fwrite per block.
void BM_CsvIntoFile(benchmark::State& state) {
    const core::ParameterSet p;
    for (auto _ : state) {
        std::FILE* file = std::tmpfile();
        if (file == nullptr) {
            state.SkipWithError("no temporary file");
            return;
        }
        core::WriteTrajectoryCsv(
            p, 1, [&](std::string_view s) { return std::fwrite(s.data(), 1, s.size(), file) == s.size(); });
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * core::StepCount(1));
}
BENCHMARK(BM_CsvIntoFile)->Unit(benchmark::kMillisecond);

// The three reals of each of the run's 1,000,001 states, each in its
// shortest form, into a reused line; the states are computed beforehand.
void BM_ShortestThreeReals(benchmark::State& state) {
    const core::ParameterSet p;
    const int n = core::StepCount(1);
    const double dt = core::StepSize(p.m_tMax, n);
    struct Reals {
        double t, x, y;
    };
    std::vector<Reals> reals{{0.0, p.m_x0, p.m_y0}};
    reals.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        const Reals& last = reals.back();
        const core::State s = core::Rk4Step(core::HopfNormalForm{p.m_a}, last.x, last.y, dt);
        reals.push_back({last.t + dt, s.x, s.y});
    }
    char line[core::kMaxTrajectoryLineLength];
    for (auto _ : state) {
        for (const Reals& r : reals) {
            char* out = std::to_chars(line, line + core::kMaxShortestRealLength, r.t).ptr;
            out = std::to_chars(out, out + core::kMaxShortestRealLength, r.x).ptr;
            out = std::to_chars(out, out + core::kMaxShortestRealLength, r.y).ptr;
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(reals.size()));
}
BENCHMARK(BM_ShortestThreeReals)->Unit(benchmark::kMillisecond);

}  // namespace
