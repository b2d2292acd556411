// The data of the runs the plots show: one run as --csv writes it, several
// with a leading run number.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RunsCsv.h"

namespace core {
namespace {

// Gathers every chunk that WriteRunsCsv hands to the sink into one string; the sink always returns
// true so writing runs to the end, and a false result from the writer fails the test.
std::string Collect(const std::vector<RunRecord>& runs) {
    std::string text;
    EXPECT_TRUE(WriteRunsCsv(runs, [&](std::string_view chunk) {
        text.append(chunk);
        return true;
    }));
    return text;
}

// The same for WriteTrajectoryCsv on one run, the reference that each run's numbered lines are
// checked against.
std::string Single(const ParameterSet& p, int speed) {
    std::string text;
    EXPECT_TRUE(WriteTrajectoryCsv(p, speed, [&](std::string_view chunk) {
        text.append(chunk);
        return true;
    }));
    return text;
}

// Splits at newlines with getline, so a final newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RunsCsv, OneRunIsTheTrajectoryCsvAndSeveralAreNumbered) {
    ParameterSet inner, outer;
    outer.m_x0 = 1.8;
    outer.m_a = 0.5;
    EXPECT_EQ(Collect({{inner, 200, {}, {}}}), Single(inner, 200));

    // Speed 5 is 200000 steps: several chunks of the underlying writer.
    const std::vector<RunRecord> runs{{inner, 200, {}, {}}, {outer, 5, {}, {}}, {inner, 200, {}, {}}};
    const std::vector<std::string> lines = Lines(Collect(runs));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "run,step,t,x,y");
    // Past the shared header, each run's own lines after its header follow in run order, each
    // prefixed by its 1-based number and a comma: run 2's line "0,..." must appear as "2,0,...".
    std::size_t at = 1;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const std::vector<std::string> own = Lines(Single(runs[k].params, runs[k].speed));
        for (std::size_t i = 1; i < own.size(); ++i, ++at) {
            ASSERT_LT(at, lines.size());
            ASSERT_EQ(lines[at], std::to_string(k + 1) + "," + own[i]) << "run " << k + 1 << " line " << i;
        }
    }
    // Nothing may follow the last run's lines.
    EXPECT_EQ(at, lines.size());
    // An empty list of runs still writes the header alone.
    EXPECT_EQ(Collect({}), "run,step,t,x,y\n");
}

TEST(RunsCsv, AFailingSinkStopsTheWriting) {
    const std::vector<RunRecord> runs{{ParameterSet{}, 5, {}, {}}, {ParameterSet{}, 5, {}, {}}};
    for (int failAt : {0, 1, 3}) {
        int calls = 0;
        // The sink succeeds for its first failAt calls and fails on the next; with failAt 3, calls
        // 0, 1 and 2 succeed and the fourth fails, so the writer must stop there with calls at
        // exactly 4.
        EXPECT_FALSE(WriteRunsCsv(runs, [&](std::string_view) { return calls++ < failAt; })) << failAt;
        EXPECT_EQ(calls, failAt + 1);
    }
}

}  // namespace
}  // namespace core
