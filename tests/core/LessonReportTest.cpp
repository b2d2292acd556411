// The analysis text: the linearisation of the parameter set, then the
// measured cycle of each run.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ExactRadius.h"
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

// The lines of the run numbered `number`, from its own measurement: the
// cycle, and the radius of its last state next to the exact one at N dt.
std::string RunLines(int number, const RunRecord& run) {
    const RunMeasures measures = MeasureRun(run.params, run.speed);
    const std::optional<MeasuredCycle>& cycle = measures.cycle;
    const int steps = StepCount(run.speed);
    const double exact = ExactRadius(run.params.m_a, std::hypot(run.params.m_x0, run.params.m_y0),
                                     steps * StepSize(run.params.m_tMax, steps));
    return "run=" + std::to_string(number) + "\nmeasured_amplitude=" + (cycle ? Shortest(cycle->amplitude) : "none") +
           "\nmeasured_period=" + (cycle ? Shortest(cycle->period) : "none") +
           "\nfinal_radius=" + Shortest(measures.end.radius) + "\nexact_final_radius=" + Shortest(exact) + "\n";
}

// The value of the line `key` in `report`.
double Value(const std::string& report, const std::string& key) {
    const std::size_t at = report.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return 0.0;
    return std::stod(report.substr(at + key.size() + 2));
}

// A = 1 and the default run: the cycle of radius 1, period 2 pi and
// multiplier e^(-4 pi) = 3.4873423562089973e-06, and a run that has settled
// on it.
TEST(LessonReport, CycleAndTheDefaultRun) {
    const ParameterSet p;
    const std::vector<RunRecord> runs{MeasuredRun(p, 100)};
    const std::string report = LessonReport(p, runs);
    EXPECT_EQ(report,
              "a=1\n"
              "eigenvalue_re=1\n"
              "eigenvalue_im=1\n"
              "equilibrium=unstable-focus\n"
              "cycle_radius=1\n"
              "cycle_period=6.283185307179586\n"
              "cycle_multiplier=3.4873423562089973e-06\n" +
                  RunLines(1, runs[0]));
    // The run has settled on the cycle by t = 30: its last radius and the
    // exact one are both 1, to the integration's error and the exact
    // solution's distance from the cycle.
    EXPECT_NEAR(Value(report, "exact_final_radius"), 1.0, 1e-12);
    EXPECT_NEAR(Value(report, "final_radius"), Value(report, "exact_final_radius"), 1e-9);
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
                  RunLines(1, runs[0]) + RunLines(2, runs[1]) + RunLines(3, runs[2]));
    EXPECT_TRUE(LessonReport(p, std::span(&runs[2], 1)).find("measured_amplitude=none\nmeasured_period=none\n") !=
                std::string::npos);

    // A record that was never measured has none for each of its lines.
    const RunRecord unmeasured{p, 100, std::nullopt, std::nullopt};
    EXPECT_TRUE(LessonReport(p, std::span(&unmeasured, 1))
                    .ends_with("run=1\nmeasured_amplitude=none\nmeasured_period=none\nfinal_radius=none\n"
                               "exact_final_radius=none\n"));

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
