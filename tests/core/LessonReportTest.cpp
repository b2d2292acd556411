// The analysis text: the linearisation of the parameter set, then the
// measured cycle of each run.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LessonReport.h"
#include "core/MeasuredCycle.h"

namespace core {
namespace {

// A real as the runs' CSV writes it: the shortest text that reads back to
// the same bits.
std::string Shortest(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The lines of the run numbered `number`, from its own measurement.
std::string RunLines(int number, const RunRecord& run) {
    const std::optional<MeasuredCycle> cycle = MeasureCycle(run.params, run.speed);
    return "run=" + std::to_string(number) + "\nmeasured_amplitude=" + (cycle ? Shortest(cycle->amplitude) : "none") +
           "\nmeasured_period=" + (cycle ? Shortest(cycle->period) : "none") + "\n";
}

// A = 1 and the default run: the cycle of radius 1, period 2 pi and
// multiplier e^(-4 pi) = 3.4873423562089973e-06, and a run that has settled
// on it.
TEST(LessonReport, CycleAndTheDefaultRun) {
    const ParameterSet p;
    const std::vector<RunRecord> runs{MeasuredRun(p, 100)};
    const std::optional<MeasuredCycle> cycle = MeasureCycle(p, 100);
    ASSERT_TRUE(cycle.has_value());
    EXPECT_EQ(LessonReport(p, runs),
              "a=1\n"
              "eigenvalue_re=1\n"
              "eigenvalue_im=1\n"
              "equilibrium=unstable-focus\n"
              "cycle_radius=1\n"
              "cycle_period=6.283185307179586\n"
              "cycle_multiplier=3.4873423562089973e-06\n"
              "run=1\n"
              "measured_amplitude=" +
                  Shortest(cycle->amplitude) + "\nmeasured_period=" + Shortest(cycle->period) + "\n");
}

// Without a cycle its three lines are none; each run is measured with its
// own parameters (the second was drawn at A = 1 before A changed), and a
// run shorter than two turns gives none.
TEST(LessonReport, NoCycleAndRunsOfTheirOwn) {
    ParameterSet p;
    p.m_a = -1.0;
    ParameterSet earlier;
    ParameterSet shortRun = p;
    shortRun.m_tMax = 5.0;
    const std::vector<RunRecord> runs{MeasuredRun(p, 100), MeasuredRun(earlier, 200), MeasuredRun(shortRun, 100)};
    EXPECT_EQ(LessonReport(p, runs),
              "a=-1\n"
              "eigenvalue_re=-1\n"
              "eigenvalue_im=1\n"
              "equilibrium=stable-focus\n"
              "cycle_radius=none\n"
              "cycle_period=none\n"
              "cycle_multiplier=none\n" +
                  RunLines(1, runs[0]) + RunLines(2, runs[1]) +
                  "run=3\n"
                  "measured_amplitude=none\n"
                  "measured_period=none\n");

    // A = 0: the weak focus, no cycle; no runs give no run lines.
    p.m_a = 0.0;
    EXPECT_EQ(LessonReport(p, {}),
              "a=0\n"
              "eigenvalue_re=0\n"
              "eigenvalue_im=1\n"
              "equilibrium=weak-focus\n"
              "cycle_radius=none\n"
              "cycle_period=none\n"
              "cycle_multiplier=none\n");
}

}  // namespace
}  // namespace core
