#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

namespace bench {

// Figures from two machines must never be compared as if they were one: how
// well a loop's side work hides behind the stepper's chain of arithmetic
// differs from one processor to another, ratios included, and a virtual
// machine's clock source decides what a timer costs. Every benchmark program
// names both in its output's context (the header of the console output,
// "context" in JSON).

// The text after the colon of the first line of /proc/cpuinfo that starts
// with `key`, without the blanks around it; empty when there is none.
inline std::string CpuInfoField(std::string_view key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto first = line.find_first_not_of(" \t", colon + 1);
        const auto last = line.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    }
    return {};
}

// The first line of a small text file, or empty when it cannot be read.
inline std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Adds cpu_model (the processor's model name) and clocksource (the kernel's
// current clock source) to the context; "unknown" where the system does not
// say. Call before benchmark::RunSpecifiedBenchmarks.
inline void AddMachineContext() {
    const auto orUnknown = [](std::string value) { return value.empty() ? std::string("unknown") : value; };
    benchmark::AddCustomContext("cpu_model", orUnknown(CpuInfoField("model name")));
    benchmark::AddCustomContext(
        "clocksource", orUnknown(FirstLineOf("/sys/devices/system/clocksource/clocksource0/current_clocksource")));
}

}  // namespace bench
