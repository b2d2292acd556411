// The analysis text: the linearisation of the parameter set, then the
// measured cycle of each run.
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FineSubcriticalRadius.h"

#include "core/ExactRadius.h"
#include "core/LessonReport.h"
#include "core/MeasuredCycle.h"
#include "core/SubcriticalCycles.h"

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
    const double exact = ExactRadius(run.params.m_model, run.params.m_a, std::hypot(run.params.m_x0, run.params.m_y0),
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

// The reference radius at t from r0, to compare the report's exact radius
// with.
double FineSubcriticalRadius(long double a, long double r0, long double t) {
    return static_cast<double>(testsupport::FineSubcriticalRadius(a, r0, t, 400000));
}

// The subcritical form at A = -0.1: its model first, both cycles and the
// fold, then a run from outside the unstable cycle, which settles on the
// outer one, and one from inside it, which decays; each run's exact radius
// is the subcritical form's.
TEST(LessonReport, SubcriticalCyclesAndRuns) {
    ParameterSet p;
    p.m_model = ModelKind::kSubcritical;
    p.m_a = -0.1;
    p.m_tMax = 60.0;
    p.m_x0 = 1.2;
    ParameterSet inside = p;
    inside.m_x0 = 0.2;
    const std::vector<RunRecord> runs{MeasuredRun(p, 100), MeasuredRun(inside, 100)};
    const std::string report = LessonReport(p, runs);
    const SubcriticalCycle outer = *OuterCycleOf(-0.1);
    const SubcriticalCycle inner = *InnerCycleOf(-0.1);
    EXPECT_EQ(report,
              "model=subcritical\n"
              "a=-0.1\n"
              "eigenvalue_re=-0.1\n"
              "eigenvalue_im=1\n"
              "equilibrium=stable-focus\n"
              "cycle_radius=" +
                  Shortest(outer.radius) +
                  "\n"
                  "cycle_period=6.283185307179586\n"
                  "cycle_multiplier=" +
                  Shortest(outer.multiplier) +
                  "\n"
                  "unstable_cycle_radius=" +
                  Shortest(inner.radius) +
                  "\n"
                  "unstable_cycle_multiplier=" +
                  Shortest(inner.multiplier) +
                  "\n"
                  "fold_a=-0.25\n" +
                  RunLines(1, runs[0]) + RunLines(2, runs[1]));
    // The cycles are r^2 = (1 +- sqrt(1 + 4 A)) / 2 with the multipliers
    // exp(2 pi (A + 3 r^2 - 5 r^4)).
    for (const auto& [key, r2] : {std::pair{"cycle", (1.0 + std::sqrt(0.6)) / 2.0},
                                  std::pair{"unstable_cycle", (1.0 - std::sqrt(0.6)) / 2.0}}) {
        SCOPED_TRACE(key);
        EXPECT_NEAR(Value(report, std::string(key) + "_radius"), std::sqrt(r2), 1e-15);
        EXPECT_NEAR(Value(report, std::string(key) + "_multiplier"),
                    std::exp(2.0 * std::numbers::pi * (-0.1 + 3.0 * r2 - 5.0 * r2 * r2)), 1e-12);
    }
    // Each run's exact radius against a fine integration of u = r^2, and
    // the run's own radius against it: on the outer cycle, and decayed.
    const std::size_t second = report.find("run=2");
    ASSERT_NE(second, std::string::npos);
    for (const auto& [text, x0] :
         {std::pair{report.substr(0, second), 1.2}, std::pair{report.substr(second - 1), 0.2}}) {
        SCOPED_TRACE(x0);
        const double exact = Value(text, "exact_final_radius");
        EXPECT_NEAR(exact / FineSubcriticalRadius(-0.1, x0, 60.0), 1.0, 1e-13);
        EXPECT_NEAR(Value(text, "final_radius"), exact, 1e-9);
    }
    EXPECT_NEAR(Value(report, "exact_final_radius"), outer.radius, 1e-12);
}

// The whole report without runs on each side of the fold and of A = 0:
// none where a cycle does not exist, the fold's one cycle counted as the
// outer one, the equilibrium named as for the normal form.
TEST(LessonReport, SubcriticalCyclesThatDoNotExist) {
    struct Case {
        double a;
        const char* equilibrium;
    };
    for (const Case c : {Case{-0.5, "stable-focus"}, Case{-0.25, "stable-focus"}, Case{0.0, "weak-focus"},
                         Case{2.0, "unstable-focus"}}) {
        SCOPED_TRACE(c.a);
        ParameterSet p;
        p.m_model = ModelKind::kSubcritical;
        p.m_a = c.a;
        const std::optional<SubcriticalCycle> outer = OuterCycleOf(c.a);
        ASSERT_EQ(outer.has_value(), c.a >= -0.25);
        const std::string cycle =
            outer ? "cycle_radius=" + Shortest(outer->radius) +
                        "\ncycle_period=6.283185307179586\ncycle_multiplier=" + Shortest(outer->multiplier) + "\n"
                  : "cycle_radius=none\ncycle_period=none\ncycle_multiplier=none\n";
        EXPECT_EQ(LessonReport(p, {}), "model=subcritical\na=" + Shortest(c.a) + "\neigenvalue_re=" + Shortest(c.a) +
                                           "\neigenvalue_im=1\nequilibrium=" + c.equilibrium + "\n" + cycle +
                                           "unstable_cycle_radius=none\nunstable_cycle_multiplier=none\n"
                                           "fold_a=-0.25\n");
    }
}

}  // namespace
}  // namespace core
