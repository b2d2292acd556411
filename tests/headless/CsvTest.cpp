// --csv: the run's states, read back to the same bits as the run.
#include <QFile>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Model.h"
#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

struct Row {
    int step = 0;
    double t = 0.0, x = 0.0, y = 0.0;
};

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Reads "step,t,x,y" with std::from_chars; the whole line must be used.
bool ParseRow(std::string_view line, Row& row) {
    const char* p = line.data();
    const char* const end = p + line.size();
    auto next = [&](auto& value, char after) {
        const auto [q, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || (after != 0 && (q == end || *q != after))) return false;
        p = after != 0 ? q + 1 : q;
        return true;
    };
    return next(row.step, ',') && next(row.t, ',') && next(row.x, ',') && next(row.y, 0) && p == end;
}

// The file's lines after the header, which must be "step,t,x,y".
std::vector<Row> ReadStates(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.endsWith('\n'));
    const QList<QByteArray> lines = text.split('\n');
    std::vector<Row> rows;
    if (lines.size() < 2) return rows;
    EXPECT_EQ(lines.front(), "step,t,x,y");
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {  // the last piece is empty
        Row row;
        if (!ParseRow(std::string_view(lines[i].constData(), static_cast<std::size_t>(lines[i].size())), row)) {
            ADD_FAILURE() << "line " << i << ": " << lines[i].toStdString();
            return {};
        }
        rows.push_back(row);
    }
    return rows;
}

// Compares every row with the run computed here from the same start.
void ExpectTheRun(const std::vector<Row>& rows, double a, double x0, double y0, double tMax, int steps) {
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(steps) + 1);
    const double dt = core::StepSize(tMax, steps);
    double t = 0.0, x = x0, y = y0;
    for (int i = 0; i <= steps; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(r.step, i);
        ASSERT_TRUE(SameBits(r.t, t) && SameBits(r.x, x) && SameBits(r.y, y)) << "step " << i;
        const core::State s = core::Rk4Step(core::HopfNormalForm{a}, x, y, dt);
        t = t + dt;
        x = s.x;
        y = s.y;
    }
}

TEST(Csv, DefaultRunIsBitExactOnEveryLine) {
    ProgramRunner runner;
    const Outcome o = runner.RunProgram({"--csv", "run.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const std::vector<Row> rows = ReadStates(runner.Path("run.csv"));
    ASSERT_EQ(rows.size(), 10001u);
    const Row& last = rows.back();
    EXPECT_EQ(last.step, 10000);
    EXPECT_TRUE(SameBits(last.x, 0.15425144987455827));
    EXPECT_TRUE(SameBits(last.y, -0.9880316240923311));
    EXPECT_TRUE(SameBits(last.t, 30.000000000001023));
    ExpectTheRun(rows, 1.0, 0.1, 0.0, 30.0, 10000);
    EXPECT_EQ(runner.Files(), QStringList{"run.csv"});
}

// What is typed into the form and the speed bar reach the states, linked
// fields included: the run uses m_tMax, which its twin under the x(t) plot
// also sets, and the last text typed wins.
TEST(Csv, TypedFieldsAndTheSpeedReachTheRun) {
    struct Case {
        QStringList args;
        double a, x0, y0, tMax;
        int steps;
    };
    const Case cases[] = {
        {{"--set", "a=0.5", "--set", "m_x0=0.3", "--set", "y0=-0.25", "--speed", "50"}, 0.5, 0.3, -0.25, 30.0, 20000},
        {{"--set", "tmax=5", "--set", "tmax_xplot=12.5", "--speed=200"}, 1.0, 0.1, 0.0, 12.5, 5000},
        {{"--set", "a=-2", "--speed", "7", "--render", "form.png"}, -2.0, 0.1, 0.0, 30.0, 142857},
    };
    for (const Case& c : cases) {
        ProgramRunner runner;
        QStringList args = c.args;
        args << "--csv"
             << "run.csv";
        const Outcome o = runner.RunProgram(args);
        ASSERT_EQ(o.status, 0) << args.join(' ').toStdString() << "\n" << o.err.toStdString();
        ExpectTheRun(ReadStates(runner.Path("run.csv")), c.a, c.x0, c.y0, c.tMax, c.steps);
    }
}

// The switches that --help says are accepted and change nothing change
// nothing in a run without a window either: the same states as without
// them. -p and -unregister end the program before it has a form, so they
// are refused with an output.
TEST(Csv, AcceptedSwitchesRunAsWithoutThem) {
    for (const char* accepted : {"-dde", "-nologo", "-embedding", "-automation", "-DDE"}) {
        SCOPED_TRACE(accepted);
        ProgramRunner runner;
        const Outcome o = runner.RunProgram({accepted, "--csv", "run.csv", "--speed", "200"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_EQ(o.err, "");
        ExpectTheRun(ReadStates(runner.Path("run.csv")), 1.0, 0.1, 0.0, 30.0, 5000);
    }
    for (const QStringList& ending : {QStringList{"-p", "doc"}, QStringList{"-unregister"}}) {
        ProgramRunner runner;
        const Outcome o = runner.RunProgram(ending + QStringList{"--csv", "run.csv"});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err,
                  "quorvel01: --render, --animate, --csv and --analyse cannot be combined with -p, -pt or "
                  "-unregister\n"
                  "Try 'quorvel01 --help' for more information.\n");
        EXPECT_TRUE(runner.Files().isEmpty());
    }
}

}  // namespace
}  // namespace headlesstest
