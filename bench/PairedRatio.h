#pragma once

#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// This machine drifts between a fast and a slow state over seconds, so two
// benchmarks timed one after the other can each see a different state and
// the ratio of their figures says little. A paired ratio times both sides
// right after each other in every round, in an order drawn at random, on
// the thread's CPU clock, and reports the median of the rounds' ratios
// (numerator / denominator) as the counter `ratio`, with ratio_min and
// ratio_max their range.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
double Timed(F&& f) {
    const double start = ThreadCpuSeconds();
    f();
    return ThreadCpuSeconds() - start;
}

template <class Numerator, class Denominator>
void ReportPairedRatio(benchmark::State& state, int rounds, Numerator&& numerator, Denominator&& denominator) {
    std::mt19937 order(20261217u);
    std::vector<double> ratios;
    for (auto _ : state) {
        ratios.clear();
        for (int round = 0; round < rounds; ++round) {
            double top = 0.0, bottom = 0.0;
            if (order() & 1u) {
                bottom = Timed(denominator);
                top = Timed(numerator);
            } else {
                top = Timed(numerator);
                bottom = Timed(denominator);
            }
            ratios.push_back(top / bottom);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
}

}  // namespace bench
