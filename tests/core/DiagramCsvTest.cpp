// The diagram's data as CSV, parsed back: the theory at round steps of A
// over the diagram's range, the subcritical form's unstable cycle, and one
// row per measured run.
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DiagramCsv.h"
#include "core/DiagramLayout.h"

namespace core {
namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// The double a cell reads back to; the whole cell must be the number.
double Real(const std::string& cell) {
    double value = std::nan("");
    const auto read = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    EXPECT_TRUE(read.ec == std::errc() && read.ptr == cell.data() + cell.size()) << cell;
    return value;
}

struct Parsed {
    std::string header;
    std::vector<std::vector<std::string>> theory, unstable, runs;
};

Parsed Parse(const std::string& csv) {
    Parsed parsed;
    std::stringstream in(csv);
    std::string line;
    std::getline(in, parsed.header);
    while (std::getline(in, line)) {
        std::vector<std::string> cells = Cells(line);
        EXPECT_EQ(cells.size(), 6u) << line;
        if (cells.size() != 6u) continue;
        (cells[0] == "theory"           ? parsed.theory
         : cells[0] == "unstable_cycle" ? parsed.unstable
                                        : parsed.runs)
            .push_back(cells);
        EXPECT_TRUE(cells[0] == "theory" || cells[0] == "unstable_cycle" || cells[0] == "run") << line;
    }
    return parsed;
}

// Over each range the samples are the multiples of the step from lo to hi,
// each A the double of its round decimal (i / denominator, both exact, is
// that double), with the origin's type and sqrt(A) where the cycle exists.
TEST(DiagramCsv, TheoryAtRoundStepsOverTheDiagramsRange) {
    struct Case {
        double a;
        long long first, last, denominator;  // the samples are i / denominator
    };
    const Case cases[] = {
        {1.0, -100, 200, 100},  // [-1, 2] at 0.01
        {-3.0, -100, 40, 20},   // [-5, 2] at 0.05
        {5.0, -20, 200, 20},    // [-1, 10] at 0.05
        {std::nan(""), -100, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        ParameterSet p;
        p.m_a = c.a;
        const Parsed csv = Parse(DiagramCsv(p, {}));
        EXPECT_EQ(csv.header, "kind,a,equilibrium,cycle_radius,amplitude,run");
        EXPECT_TRUE(csv.runs.empty());
        EXPECT_TRUE(csv.unstable.empty());
        const DiagramRange range = DiagramARange(c.a);
        ASSERT_FALSE(csv.theory.empty());
        EXPECT_EQ(Real(csv.theory.front()[1]), range.lo);
        EXPECT_EQ(Real(csv.theory.back()[1]), range.hi);
        EXPECT_LE(csv.theory.size(), static_cast<std::size_t>(kDiagramCsvIntervals + 1));
        ASSERT_EQ(csv.theory.size(), static_cast<std::size_t>(c.last - c.first + 1));
        for (long long i = c.first; i <= c.last; ++i) {
            const std::vector<std::string>& row = csv.theory[static_cast<std::size_t>(i - c.first)];
            const double a = static_cast<double>(i) / static_cast<double>(c.denominator);
            ASSERT_EQ(Real(row[1]), a) << i;
            EXPECT_EQ(row[2], i < 0 ? "stable-focus" : i == 0 ? "weak-focus" : "unstable-focus") << i;
            if (i > 0) {
                EXPECT_EQ(Real(row[3]), std::sqrt(a)) << i;
            } else {
                EXPECT_EQ(row[3], "") << i;
            }
            EXPECT_EQ(row[4], "");
            EXPECT_EQ(row[5], "");
        }
    }
}

// The subcritical form: the same samples and origin types, the outer
// cycle's radius from the fold on, and the inner cycle from the fold (at
// exactly -1/4, also where that is no sample) through each sample strictly
// between to radius 0 at A = 0, all before the runs' rows.
TEST(DiagramCsv, SubcriticalCarriesBothCycles) {
    struct Case {
        double a;
        long long first, last, denominator;  // the samples are i / denominator
    };
    for (const Case c : {Case{1.0, -100, 200, 100}, Case{-1.5, -100, 100, 50}, Case{-3.0, -100, 40, 20}}) {
        SCOPED_TRACE(c.a);
        ParameterSet p;
        p.m_a = c.a;
        p.m_model = ModelKind::kSubcritical;
        const std::string text = DiagramCsv(p, {});
        const Parsed csv = Parse(text);
        EXPECT_EQ(csv.header, "kind,a,equilibrium,cycle_radius,amplitude,run");
        ParameterSet normal = p;
        normal.m_model = ModelKind::kSupercritical;
        const Parsed theory = Parse(DiagramCsv(normal, {}));
        ASSERT_EQ(csv.theory.size(), static_cast<std::size_t>(c.last - c.first + 1));
        std::vector<double> inside;
        for (std::size_t row = 0; row < csv.theory.size(); ++row) {
            const std::vector<std::string>& cells = csv.theory[row];
            const double a = Real(cells[1]);
            ASSERT_EQ(a, static_cast<double>(c.first + static_cast<long long>(row)) / c.denominator);
            EXPECT_EQ(cells[2], theory.theory[row][2]);
            if (a >= -0.25) {
                EXPECT_NEAR(Real(cells[3]), std::sqrt((1.0 + std::sqrt(1.0 + 4.0 * a)) / 2.0), 1e-15) << a;
            } else {
                EXPECT_EQ(cells[3], "") << a;
            }
            if (a > -0.25 && a < 0.0) inside.push_back(a);
        }
        ASSERT_EQ(csv.unstable.size(), inside.size() + 2);
        EXPECT_EQ(Real(csv.unstable.front()[1]), -0.25);
        EXPECT_EQ(Real(csv.unstable.front()[3]), std::sqrt(0.5));
        EXPECT_EQ(csv.unstable.back()[1], "0");
        EXPECT_EQ(csv.unstable.back()[3], "0");
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const std::vector<std::string>& cells = csv.unstable[i + 1];
            EXPECT_EQ(Real(cells[1]), inside[i]);
            const double r = Real(cells[3]);
            // A root of A + r^2 - r^4 below the fold's radius.
            EXPECT_NEAR(inside[i] + r * r - r * r * r * r, 0.0, 1e-15) << inside[i];
            EXPECT_LT(r, std::sqrt(0.5));
            EXPECT_GT(r, 0.0);
            for (const std::size_t empty : {2u, 4u, 5u}) EXPECT_EQ(cells[empty], "");
        }
        std::vector<RunRecord> runs(1);
        runs[0].params = p;
        runs[0] = MeasuredRun(runs[0].params, runs[0].speed);
        ASSERT_TRUE(runs[0].cycle);
        const std::string withRun = DiagramCsv(p, runs);
        EXPECT_LT(withRun.rfind("unstable_cycle,"), withRun.find("run,"));
        EXPECT_EQ(withRun.substr(0, text.size()), text);
    }
}

// One row per run that has a measured cycle: its A and amplitude to the
// last bit and its number among all the runs.
TEST(DiagramCsv, OneRowPerMeasuredRun) {
    std::vector<RunRecord> runs(3);
    runs[0].params.m_a = 0.25;
    runs[0].params.m_tMax = 60.0;
    runs[1].params.m_tMax = 3.0;  // no cycle measured
    runs[2].params.m_a = 0.25;
    runs[2].params.m_x0 = 1.8;
    runs[2].params.m_tMax = 60.0;
    for (RunRecord& r : runs) r = MeasuredRun(r.params, r.speed);
    ASSERT_TRUE(runs[0].cycle && !runs[1].cycle && runs[2].cycle);
    ParameterSet p;
    p.m_a = 0.25;
    const Parsed csv = Parse(DiagramCsv(p, runs));
    ASSERT_EQ(csv.runs.size(), 2u);
    for (const auto& [row, index] : {std::pair{0u, 0u}, std::pair{1u, 2u}}) {
        const std::vector<std::string>& cells = csv.runs[row];
        EXPECT_EQ(Real(cells[1]), runs[index].params.m_a);
        EXPECT_EQ(cells[2], "");
        EXPECT_EQ(cells[3], "");
        EXPECT_EQ(Real(cells[4]), runs[index].cycle->amplitude);
        EXPECT_NEAR(Real(cells[4]), 0.5, 1e-6);
        EXPECT_EQ(cells[5], std::to_string(index + 1));
    }
    // The theory rows come first.
    const std::string text = DiagramCsv(p, runs);
    EXPECT_LT(text.rfind("theory,"), text.find("run,"));
}

}  // namespace
}  // namespace core
