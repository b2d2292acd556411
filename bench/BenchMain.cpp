// The core benchmarks' entry: Google Benchmark's usual main, with the
// processor and the clock source added to the output's context.
#include <benchmark/benchmark.h>

#include "MachineContext.h"

int main(int argc, char** argv) {
    bench::AddMachineContext();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
