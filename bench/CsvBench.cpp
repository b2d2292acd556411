// The states of a run written as text against the run itself. Compare
// BM_CsvIntoBuffer and BM_CsvIntoFile with BM_BareStepper (the same
// 1,000,000 steps without output) and BM_FullRunSpeed1 (the Draw run):
// the text of a run must cost less than twice the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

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

}  // namespace
