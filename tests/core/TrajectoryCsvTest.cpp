// The states of a run as text: the exact run, read back to the same bits.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/DrawRun.h"
#include "core/Model.h"
#include "core/TrajectoryCsv.h"
#include "surface/Raster.h"

namespace core {
namespace {

// One data line as read back: the step counter, then the time and both coordinates, each parsed
// with from_chars so a round trip can be compared bit for bit.
struct Row {
    int step = 0;
    double t = 0.0, x = 0.0, y = 0.0;
};

// Reads one line "step,t,x,y" (no newline); every field must be consumed.
bool ParseRow(std::string_view line, Row& row) {
    const char* p = line.data();
    const char* end = line.data() + line.size();
    // Each field is read from p. A field that is not the last must be followed by a comma, which
    // is skipped. The && chain stops at the first failure, leaving the later fields of row as they
    // were. The final p == end check rejects anything after y: for "0,0,0.1,0x", from_chars stops
    // at 'x', short of end.
    auto field = [&](auto& value, bool last) {
        // With no format argument, from_chars takes the general form. It is locale-free, and for
        // doubles it also accepts inf and nan, which the extreme-value test relies on.
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc()) return false;
        if (last) {
            p = next;
            return true;
        }
        if (next == end || *next != ',') return false;
        p = next + 1;
        return true;
    };
    return field(row.step, false) && field(row.t, false) && field(row.x, false) && field(row.y, true) && p == end;
}

// Views into text, so text must outlive them. The loop ends once text is empty, so a trailing
// newline adds no empty last element: "a\nb\n" gives two lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            lines.push_back(text);  // an unterminated last line is kept to fail the tests
            break;
        }
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    return lines;
}

// Compares representations rather than using ==, so -0.0 differs from 0.0 and a NaN can match
// itself.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(TrajectoryCsv, DefaultRunReadsBackAsTheRunsOwnStates) {
    std::string text;
    // The sink appends every chunk and returns true so the writer keeps going.
    ASSERT_TRUE(WriteTrajectoryCsv(ParameterSet{}, 100, [&](std::string_view s) {
        text.append(s);
        return true;
    }));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string_view> lines = Lines(text);
    // The header, then steps 0 through 10000. The default run at speed 100 takes 10000 steps over
    // t_max 30.
    ASSERT_EQ(lines.size(), 1u + 10001u);
    EXPECT_EQ(lines[0], "step,t,x,y");
    EXPECT_EQ(lines[1], "0,0,0.1,0");

    std::vector<Row> rows(lines.size() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(ParseRow(lines[i + 1], rows[i])) << lines[i + 1];
        ASSERT_EQ(rows[i].step, static_cast<int>(i));
    }
    // Each state is one step from the state read on the line before, so
    // the text is exact to the last bit all the way through.
    const double dt = StepSize(30.0, 10000);
    // Each state is recomputed from the previous row's parsed values. Any digit lost in formatting
    // would therefore show up as a mismatch on the next line.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const State s = Rk4Step(HopfNormalForm{1.0}, rows[i - 1].x, rows[i - 1].y, dt);
        ASSERT_TRUE(SameBits(rows[i].x, s.x) && SameBits(rows[i].y, s.y)) << lines[i + 1];
        // Time is checked as an accumulated sum of dt, not step * dt; the final 30.000000000001023
        // carries that rounding.
        ASSERT_TRUE(SameBits(rows[i].t, rows[i - 1].t + dt)) << lines[i + 1];
    }
    // Pinned end values catch a change to the integrator or the step count that the line-to-line
    // check alone would let through.
    EXPECT_TRUE(SameBits(rows.back().x, 0.15425144987455827));
    EXPECT_TRUE(SameBits(rows.back().y, -0.9880316240923311));
    EXPECT_TRUE(SameBits(rows.back().t, 30.000000000001023));
}

// Counts lines and keeps the last one, for runs too long to hold.
struct Tail {
    std::size_t lines = 0;
    std::size_t chunks = 0;
    std::size_t largestChunk = 0;
    std::string last;
    std::string pending;

    // pending holds the text after the last newline seen, and last holds the line before it. For
    // chunks "a\nb" then "\nc\n": after the first, last is "a" and pending is "b". After the
    // second, pending is "b\nc\n", end is 3 and start is 1, so last is "c" and pending is emptied.
    bool operator()(std::string_view s) {
        ++chunks;
        largestChunk = std::max(largestChunk, s.size());
        for (char c : s) lines += c == '\n';
        pending.append(s);
        const std::size_t end = pending.rfind('\n');
        // The end > 0 guard keeps end - 1 from wrapping when pending begins with a newline.
        if (end != std::string::npos && end > 0) {
            const std::size_t start = pending.rfind('\n', end - 1);
            last = pending.substr(start == std::string::npos ? 0 : start + 1,
                                  end - (start == std::string::npos ? 0 : start + 1));
            pending.erase(0, end + 1);
        }
        return true;
    }
};

TEST(TrajectoryCsv, StepCountFollowsTheClampedSpeed) {
    struct Case {
        int speed;
        int steps;
    };
    // The cases fit steps = 1000000 / speed, truncated, for speeds 1 to 200 (1000000 / 7 =
    // 142857). A speed of 300 gives 200's 5000 steps, and 0 gives 1's 1000000.
    for (const Case c : {Case{200, 5000}, Case{300, 5000}, Case{7, 142857}, Case{1, 1000000}, Case{0, 1000000}}) {
        Tail tail;
        // std::ref keeps the counts in tail even if the writer takes the callable by value.
        ASSERT_TRUE(WriteTrajectoryCsv(ParameterSet{}, c.speed, std::ref(tail))) << c.speed;
        // The header, steps + 1 rows for steps 0 through steps, counted by newlines.
        EXPECT_EQ(tail.lines, 1u + static_cast<std::size_t>(c.steps) + 1u) << c.speed;
        Row row;
        ASSERT_TRUE(ParseRow(tail.last, row)) << tail.last;
        EXPECT_EQ(row.step, c.steps) << c.speed;
        EXPECT_NEAR(row.t, 30.0, 1e-6) << c.speed;
        // One radius of the limit cycle at A = 1.
        EXPECT_NEAR(std::hypot(row.x, row.y), 1.0, 1e-6) << c.speed;
        // A chunk may exceed the chunk size by at most one line.
        EXPECT_LE(tail.largestChunk, kTrajectoryChunkSize + kMaxTrajectoryLineLength) << c.speed;
    }
}

TEST(TrajectoryCsv, ParametersReachTheRun) {
    ParameterSet p;
    p.m_a = -0.5;
    p.m_x0 = 0.75;
    p.m_y0 = -1.25;
    p.m_tMax = 2.0;
    std::string text;
    ASSERT_TRUE(WriteTrajectoryCsv(p, 200, [&](std::string_view s) {
        text.append(s);
        return true;
    }));
    const std::vector<std::string_view> lines = Lines(text);
    // With t_max 2 at speed 200 there are 5000 steps, so dt = 2 / 5000 = 0.0004, which the second
    // line's t must equal exactly.
    ASSERT_EQ(lines.size(), 1u + 5001u);
    EXPECT_EQ(lines[1], "0,0,0.75,-1.25");
    Row second, last;
    ASSERT_TRUE(ParseRow(lines[2], second));
    const State s = Rk4Step(HopfNormalForm{-0.5}, 0.75, -1.25, 2.0 / 5000.0);
    EXPECT_TRUE(SameBits(second.x, s.x) && SameBits(second.y, s.y));
    EXPECT_TRUE(SameBits(second.t, 0.0004));
    ASSERT_TRUE(ParseRow(lines.back(), last));
    // A < 0: the origin attracts, the radius shrinks.
    EXPECT_LT(std::hypot(last.x, last.y), std::hypot(0.75, -1.25));
}

TEST(TrajectoryCsv, ExtremeValuesFitTheLineAndReadBack) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,
                             -0.0,
                             5e-324,
                             -2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             -1.0 / 3.0,
                             0.1,
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN()};
    // The extreme ints exercise the widest step field, sign included.
    for (int step : {0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        for (double v : values) {
            char line[kMaxTrajectoryLineLength];
            // y is the negated smallest normal double, a long field, so each line is near its
            // widest.
            char* end = FormatTrajectoryLine(line, step, v, -v, -2.2250738585072014e-308);
            ASSERT_LE(static_cast<std::size_t>(end - line), kMaxTrajectoryLineLength);
            ASSERT_EQ(end[-1], '\n');
            Row row;
            // The newline is dropped before parsing, since ParseRow requires the last field to end
            // the text.
            ASSERT_TRUE(ParseRow(std::string_view(line, static_cast<std::size_t>(end - line - 1)), row))
                << std::string_view(line, static_cast<std::size_t>(end - line));
            EXPECT_EQ(row.step, step);
            // NaNs are compared with isnan, since negation flips the sign bit and the payload read
            // back is not checked.
            if (std::isnan(v)) {
                EXPECT_TRUE(std::isnan(row.t) && std::isnan(row.x));
            } else {
                EXPECT_TRUE(SameBits(row.t, v)) << v;
                EXPECT_TRUE(SameBits(row.x, -v)) << v;
            }
            EXPECT_TRUE(SameBits(row.y, -2.2250738585072014e-308));
        }
    }
}

// The text and the Draw run take the same states, step for step and bit for
// bit: the states the Draw run draws, as its pace hears of them, are
// compared with the lines of the text of the same run.
TEST(TrajectoryCsv, HoldsTheStatesTheDrawRunDraws) {
    ParameterSet p;
    p.m_a = 0.3;
    p.m_x0 = -1.7;
    p.m_y0 = 0.4;
    p.m_tMax = p.m_tMaxXPlot = 17.0;
    // Speed 0 and 250 check that the text and the Draw run bound the speed alike.
    for (int speed : {37, 0, 250}) {
        SCOPED_TRACE(speed);
        surface::Raster x(326, 131), y(326, 131), phase(191, 191);
        DrawRun<surface::Raster> run(x, y, phase);
        // Collects only the states passed to StepDone; the other progress notices are ignored.
        struct Recorder {
            std::vector<TimedState> states;
            void BeginNullclines(int) {}
            void ColumnDone(int) {}
            void BeginSteps(int) {}
            void StepDone(const TimedState& s) { states.push_back(s); }
        } drawn;
        // The parameters are in range, so any range message fails the test.
        struct NoMessages : MessageSink {
            void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "range message"; }
        } sink;
        ASSERT_TRUE(run.Execute(p, speed, sink, drawn));

        std::string text;
        ASSERT_TRUE(WriteTrajectoryCsv(p, speed, [&](std::string_view s) {
            text.append(s);
            return true;
        }));
        // The header, the start, then one line per state drawn.
        const std::vector<std::string_view> lines = Lines(text);
        // The drawn states start after step 0: the header and the start line account for the extra
        // two.
        ASSERT_EQ(lines.size(), drawn.states.size() + 2);
        EXPECT_EQ(lines[1], "0,0,-1.7,0.4");
        for (std::size_t i = 0; i < drawn.states.size(); ++i) {
            Row row;
            ASSERT_TRUE(ParseRow(lines[i + 2], row));
            const TimedState& s = drawn.states[i];
            ASSERT_EQ(row.step, s.step);
            ASSERT_TRUE(SameBits(row.t, s.t) && SameBits(row.x, s.x) && SameBits(row.y, s.y)) << lines[i + 2];
        }
    }
}

TEST(TrajectoryCsv, StopsWhenTheSinkFails) {
    int calls = 0;
    // The header goes through; the first block of lines is refused.
    EXPECT_FALSE(WriteTrajectoryCsv(ParameterSet{}, 1, [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    calls = 0;
    // Refusing the header itself stops the writer after that one call.
    EXPECT_FALSE(WriteTrajectoryCsv(ParameterSet{}, 1, [&](std::string_view) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace core
