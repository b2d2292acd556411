// --analyse: the origin's linearisation and the cycle each run has reached,
// as key=value lines on standard output, checked against the model's exact
// solution in polar form (r' = Ar - r^3, theta' = 1: eigenvalues A +- i,
// cycle radius sqrt(A), period 2 pi).
#include <QFile>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/LessonReport.h"
#include "core/ParameterSet.h"
#include "core/RunsCsv.h"
#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The report's lines as (key, value), in their order; a line without '='
// fails the test.
Lines ParseReport(const QByteArray& out) {
    Lines lines;
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty()) continue;
        const qsizetype eq = line.indexOf('=');
        EXPECT_GT(eq, 0) << line.toStdString();
        if (eq <= 0) continue;
        lines.emplace_back(line.left(eq).toStdString(), line.mid(eq + 1).toStdString());
    }
    return lines;
}

// The value of a real, which must be written in its shortest exact form
// (the text std::to_chars gives for the value it reads back as); none for
// "none".
std::optional<double> Real(const std::string& text) {
    if (text == "none") return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    char shortest[32];
    EXPECT_EQ(std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr), text);
    return value;
}

const std::vector<std::string> kHead{
    "a", "eigenvalue_re", "eigenvalue_im", "equilibrium", "cycle_radius", "cycle_period", "cycle_multiplier"};
const std::vector<std::string> kRunKeys{"run", "measured_amplitude", "measured_period", "final_radius",
                                        "exact_final_radius"};

std::vector<std::string> KeysFor(std::size_t runs) {
    std::vector<std::string> keys = kHead;
    for (std::size_t k = 0; k < runs; ++k) keys.insert(keys.end(), kRunKeys.begin(), kRunKeys.end());
    return keys;
}

std::vector<std::string> KeysOf(const Lines& lines) {
    std::vector<std::string> keys;
    for (const auto& line : lines) keys.push_back(line.first);
    return keys;
}

// r(t) of the run from r0 at A = 0: r0 / sqrt(1 + 2 r0^2 t).
double WeakFocusRadius(double r0, double t) { return r0 / std::sqrt(1.0 + 2.0 * r0 * r0 * t); }

// From (0.1, 0) with t_max = 60: above the bifurcation the run has settled
// on the cycle, whose measured radius and period meet sqrt(A) and 2 pi to
// within 1e-6; at A = 0 the run creeps inwards as the exact r(t) says;
// below it the run has spiralled into the origin. Its last radius meets
// the exact one throughout.
TEST(Analyse, LinearisationAndMeasuredCycleMeetTheExactSolution) {
    struct Case {
        const char* a;
        double value;
        const char* equilibrium;
    };
    const Case cases[] = {
        {"0.25", 0.25, "unstable-focus"}, {"1", 1.0, "unstable-focus"},   {"2", 2.0, "unstable-focus"},
        {"0", 0.0, "weak-focus"},         {"-0.5", -0.5, "stable-focus"},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const Outcome o = runner.RunProgram(
            {"--set", QStringLiteral("a=%1").arg(c.a), "--set", "tmax=60", "--from", "0.1,0", "--analyse"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
        EXPECT_TRUE(o.out.endsWith('\n'));
        const Lines lines = ParseReport(o.out);
        ASSERT_EQ(KeysOf(lines), KeysFor(1));
        EXPECT_EQ(Real(lines[0].second), c.value);
        EXPECT_EQ(Real(lines[1].second), c.value);
        EXPECT_EQ(Real(lines[2].second), 1.0);
        EXPECT_EQ(lines[3].second, c.equilibrium);
        EXPECT_EQ(lines[7].second, "1");
        const std::optional<double> radius = Real(lines[4].second), period = Real(lines[5].second),
                                    multiplier = Real(lines[6].second);
        const std::optional<double> amplitude = Real(lines[8].second), measuredPeriod = Real(lines[9].second);
        ASSERT_TRUE(amplitude && measuredPeriod);
        // The run's last radius meets the exact r(60) from r0 = 0.1 to the
        // integration's error, on every side of the bifurcation.
        const std::optional<double> finalRadius = Real(lines[10].second), exactRadius = Real(lines[11].second);
        ASSERT_TRUE(finalRadius && exactRadius);
        EXPECT_NEAR(*finalRadius / *exactRadius, 1.0, 1e-8);
        if (c.value == 0.0) {
            EXPECT_NEAR(*exactRadius, WeakFocusRadius(0.1, 60.0), 1e-15);
        }
        // Every run turns once per 2 pi, whatever A.
        EXPECT_NEAR(*measuredPeriod, 2.0 * std::numbers::pi, 1e-6);
        if (c.value > 0.0) {
            ASSERT_TRUE(radius && period && multiplier);
            EXPECT_EQ(*radius, std::sqrt(c.value));
            EXPECT_EQ(*period, 2.0 * std::numbers::pi);
            EXPECT_NEAR(*multiplier, std::exp(-4.0 * std::numbers::pi * c.value), 1e-15);
            EXPECT_NEAR(*amplitude, std::sqrt(c.value), 1e-6);
            continue;
        }
        EXPECT_FALSE(radius || period || multiplier);
        if (c.value == 0.0) {
            // theta = t, so the last two upward crossings are at 18 pi and
            // 16 pi; r falls, so the largest r from the step that ends the
            // earlier one (dt = 60 / 10000 later at most) is r there.
            const double crossing = 16.0 * std::numbers::pi, dt = 60.0 / 10000.0;
            EXPECT_LE(*amplitude, WeakFocusRadius(0.1, crossing) + 1e-9);
            EXPECT_GE(*amplitude, WeakFocusRadius(0.1, crossing + dt) - 1e-9);
        } else {
            EXPECT_LT(*amplitude, 1e-3);
        }
    }
}

// With several --from, one group per run in their order, each measured
// with the speed given; --render and --csv write exactly what they write
// without --analyse. A run that stays at the origin never crosses: none.
TEST(Analyse, SeveralRunsWithTheFilesAsWithoutIt) {
    ProgramRunner runner;
    const QStringList common{"--set",  "a=1",   "--set",  "tmax=60", "--speed", "50",
                             "--from", "0.1,0", "--from", "1.8,0",   "--from",  "0,0"};
    ASSERT_EQ(runner.RunProgram(common + QStringList{"--render", "plain.png", "--csv", "plain.csv"}).status, 0);
    const Outcome o = runner.RunProgram(common + QStringList{"--analyse", "--render", "f.png", "--csv", "f.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    for (const auto& [with, without] : {std::pair{"f.png", "plain.png"}, std::pair{"f.csv", "plain.csv"}}) {
        QFile a(runner.Path(with)), b(runner.Path(without));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << with;
        EXPECT_TRUE(a.readAll() == b.readAll()) << with;
    }

    const Lines lines = ParseReport(o.out);
    ASSERT_EQ(KeysOf(lines), KeysFor(3));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(lines[7 + 5 * k].second, std::to_string(k + 1));
    for (std::size_t k : {0u, 1u}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Real(lines[8 + 5 * k].second).value_or(0.0), 1.0, 1e-6);
        EXPECT_NEAR(Real(lines[9 + 5 * k].second).value_or(0.0), 2.0 * std::numbers::pi, 1e-6);
    }
    // The run at the equilibrium stays there: r is 0 at its end, exactly.
    EXPECT_EQ(lines[18].second, "none");
    EXPECT_EQ(lines[19].second, "none");
    EXPECT_EQ(lines[20].second, "0");
    EXPECT_EQ(lines[21].second, "0");

    // The runs as drawn, at the speed given: the whole text is the report
    // of these three records.
    std::vector<core::RunRecord> runs;
    for (const auto& [x0, y0] : {std::pair{0.1, 0.0}, std::pair{1.8, 0.0}, std::pair{0.0, 0.0}}) {
        core::ParameterSet p;
        p.m_tMax = p.m_tMaxXPlot = 60.0;
        p.m_x0 = x0;
        p.m_y0 = y0;
        runs.push_back(core::MeasuredRun(p, 50));
    }
    EXPECT_EQ(o.out.toStdString(), core::LessonReport(runs[0].params, runs));
}

// Refusals come as one line with status 2 before anything is written; standard
// output that cannot be written ends with status 1, leaving the files
// unwritten.
TEST(Analyse, RefusalsAndFailures) {
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--analyse=yes"}, "takes no value"},
        {{"--analyse", "--csv", "-"}, "--csv names standard output, where --analyse writes"},
        {{"--analyse", "--render", "/dev/stdout"}, "--render names standard output"},
        {{"--analyse", "--plot", "phase"}, "--plot needs --render"},
        {{"-unregister", "--analyse"}, "cannot be combined"},
        {{"--analyse", "--set", "a=x"}, "数字を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ProgramRunner runner;
        const Outcome o = runner.RunProgram(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
        // One line says what is wrong; a wrong command line adds the hint
        // to --help, as every option's refusal does.
        const QList<QByteArray> lines = o.err.split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith("quorvel01: ") && lines[0].contains(c.says)) << o.err.toStdString();
        EXPECT_TRUE(lines.size() == 2 || (lines.size() == 3 && lines[1].startsWith("Try 'quorvel01 --help'")))
            << o.err.toStdString();
        EXPECT_TRUE(runner.Files().isEmpty()) << runner.Files().join(' ').toStdString();
    }

    ProgramRunner runner;
    RunOptions toFullDevice;
    toFullDevice.stdoutFile = "/dev/full";
    const Outcome o = runner.RunProgram({"--analyse", "--csv", "f.csv"}, toFullDevice);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.toStdString(),
              "quorvel01: cannot write standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_TRUE(runner.Files().isEmpty()) << runner.Files().join(' ').toStdString();
}

}  // namespace
}  // namespace headlesstest
