// The diagram window's texts over real runs, below, at and above the
// bifurcation: the wording of each case, and every number in it against
// the model's exact solution (r(t) in closed form, theta' = 1), to the six
// digits the window shows. Every "—" comes with its reason, and no line is
// longer than 24 full-width characters.
#include "form/DiagramTexts.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FineSubcriticalRadius.h"

#include "core/MeasuredCycle.h"
#include "core/RunRecord.h"
#include "platform/ResourceModule.h"
#include "res/ProgramResources.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

class DiagramTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::AfxSetResourceModule(res::ProgramResources()); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The width of a line in half-width cells: ASCII takes one, every other
// character two (as a Japanese gothic sets it, or less). The window's text
// boxes hold about 24 full-width characters.
int HalfWidths(const std::string& line) {
    int cells = 0;
    for (const unsigned char c : line) {
        if (c < 0x80) cells += 1;
        if (c >= 0xC0) cells += 2;  // the first byte of a multi-byte character
    }
    return cells;
}

void ExpectShortLines(const std::string& text) {
    for (const std::string& line : Lines(text)) EXPECT_LE(HalfWidths(line), 48) << line;
}

// r(t) = r0 e^(A t) / sqrt(1 + r0^2 (e^(2 A t) - 1) / A), r0 / sqrt(1 + 2 r0^2 t)
// at A = 0: the closed form as it stands, which these moderate cases keep
// in range.
double ClosedForm(double a, double r0, double t) {
    if (a == 0.0) return r0 / std::sqrt(1.0 + 2.0 * r0 * r0 * t);
    return r0 * std::exp(a * t) / std::sqrt(1.0 + r0 * r0 * (std::exp(2.0 * a * t) - 1.0) / a);
}

// The numbers of `line` where `pattern` has '#', when the rest matches
// literally; none when it does not match.
std::optional<std::vector<double>> NumbersOf(const std::string& line, const std::string& pattern) {
    std::string expression;
    for (const char c : pattern) {
        if (c == '#') {
            expression += "([-+0-9.e]+)";
        } else if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos) {
            expression += std::string("\\") + c;
        } else {
            expression += c;
        }
    }
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(expression))) return std::nullopt;
    std::vector<double> numbers;
    for (std::size_t i = 1; i < match.size(); ++i) numbers.push_back(std::stod(match[i].str()));
    return numbers;
}

// A number the text shows, against what it should be: within `tolerance`.
struct Near {
    double value;
    double tolerance;
};

struct Run {
    double a, x0, y0, tMax;
    int speed;
};

struct Case {
    const char* what;
    Run run;
    std::vector<std::string> lines;  // '#' stands for a number
    std::vector<Near> numbers;       // the numbers in their order
};

// Six significant digits, as the window shows values.
Near Shown(double value) { return {value, 1e-5 * std::fabs(value) + 1e-300}; }

// The measured block of a run of `model` drawn after a default one: its
// lines match the case's, and its numbers are the case's.
void ExpectMeasured(const Case& c, core::ModelKind model) {
    SCOPED_TRACE(c.what);
    core::ParameterSet p;
    p.m_model = model;
    p.m_a = c.run.a;
    p.m_x0 = c.run.x0;
    p.m_y0 = c.run.y0;
    p.m_tMax = c.run.tMax;
    const core::RunRecord run = core::MeasuredRun(p, c.run.speed);
    // The last run is the one shown.
    const std::vector<core::RunRecord> runs{core::MeasuredRun({}, 100), run};
    const std::string text = form::MeasuredText(runs);
    ExpectShortLines(text);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), c.lines.size()) << text;
    std::vector<double> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::vector<double>> found = NumbersOf(lines[i], c.lines[i]);
        ASSERT_TRUE(found.has_value()) << lines[i] << " is not " << c.lines[i];
        numbers.insert(numbers.end(), found->begin(), found->end());
    }
    ASSERT_EQ(numbers.size(), c.numbers.size()) << text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_NEAR(numbers[i], c.numbers[i].value, c.numbers[i].tolerance) << "number " << i << " of " << text;
    }
}

TEST_F(DiagramTextsTest, MeasuredTextBelowAtAndAboveTheBifurcation) {
    const double rBelow = ClosedForm(-0.5, std::hypot(1.5, 0.3), 30.0);
    const double rWeak = ClosedForm(0.0, std::hypot(0.5, -0.2), 20.0);
    const double rShort = ClosedForm(1.0, 0.1, 3.0);
    const double rShortBelow = ClosedForm(-0.5, 0.1, 5.0);
    const std::string radius = "半径 r(#) = #", exact = "（理論値 #、差 #）";
    const Case cases[] = {
        {"on the cycle",
         {1.0, 0.1, 0.0, 30.0, 100},
         {"最後の実行（A = 1）: 周期軌道へ近づく", "振幅 #（√A = 1、差 #）", "周期 #（2π = 6.28319、差 #）"},
         {Shown(1.0), {0.0, 1e-9}, Shown(kTwoPi), {0.0, 1e-9}}},
        {"too short for the cycle",
         {1.0, 0.1, 0.0, 3.0, 100},
         {"最後の実行（A = 1）: 周期軌道へ近づく", "振幅 —、周期 —", "（短い実行: 正の x 軸を 2 回横切る前に終了）",
          radius, exact},
         {{3.0, 0.0}, Shown(rShort), Shown(rShort), {0.0, 1e-9}}},
        {"stable focus",
         {-0.5, 1.5, 0.3, 30.0, 100},
         {"最後の実行（A = -0.5）: 原点へ減衰", "安定焦点: 指数的に速く r ~ C e^(At)", radius, exact,
          "回転周期 #（2π = 6.28319、差 #）"},
         {{30.0, 0.0}, Shown(rBelow), Shown(rBelow), {0.0, 1e-8 * rBelow}, Shown(kTwoPi), {0.0, 1e-9}}},
        {"weak focus",
         {0.0, 0.5, -0.2, 20.0, 50},
         {"最後の実行（A = 0）: 原点へ減衰", "弱い焦点: 代数的に遅く r = r0/√(1 + 2r0²t)", radius, exact,
          "回転周期 #（2π = 6.28319、差 #）"},
         {{20.0, 0.0}, Shown(rWeak), Shown(rWeak), {0.0, 1e-10}, Shown(kTwoPi), {0.0, 1e-9}}},
        {"too short for two turns below",
         {-0.5, 0.1, 0.0, 5.0, 100},
         {"最後の実行（A = -0.5）: 原点へ減衰", "安定焦点: 指数的に速く r ~ C e^(At)", radius, exact, "回転周期 —",
          "（短い実行: 正の x 軸を 2 回横切る前に終了）"},
         {{5.0, 0.0}, Shown(rShortBelow), Shown(rShortBelow), {0.0, 1e-10}}},
        {"at the equilibrium above",
         {0.5, 0.0, 0.0, 30.0, 100},
         {"最後の実行（A = 0.5）: 周期軌道へ近づく", "振幅 —、周期 —", "（始点が平衡点 (0, 0) で、動かない）", radius,
          exact},
         {{30.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
        {"at the equilibrium at A = 0",
         {0.0, 0.0, 0.0, 30.0, 100},
         {"最後の実行（A = 0）: 原点へ減衰", "弱い焦点: 代数的に遅く r = r0/√(1 + 2r0²t)", radius, exact, "回転周期 —",
          "（始点が平衡点 (0, 0) で、動かない）"},
         {{30.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
        // e^(-200 t) leaves the doubles before the first turn ends.
        {"decayed to 0",
         {-200.0, 0.1, 0.0, 30.0, 100},
         {"最後の実行（A = -200）: 原点へ減衰", "安定焦点: 指数的に速く r ~ C e^(At)", radius, exact, "回転周期 —",
          "（r が 0 に丸められ、回転が止まった）"},
         {{30.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
        // From r0 = 100 the cubic term is far too stiff for dt = 0.006: the
        // run's radius is not a number.
        {"diverged",
         {1.0, 100.0, 0.0, 30.0, 200},
         {"最後の実行（A = 1）: 周期軌道へ近づく", "振幅 —、周期 —", "（数値解が発散: 速度を遅くして刻み幅を小さく）",
          "半径 r(#) = —", "（理論値 #、差 —）"},
         {{30.0, 0.0}, Shown(1.0)}},
    };
    for (const Case& c : cases) ExpectMeasured(c, core::ModelKind::kSupercritical);
}

// No run yet, a run being drawn, and a record kept before its run ended
// (no measures yet): the block says so, and waits.
TEST_F(DiagramTextsTest, NoRunAndMeasuring) {
    EXPECT_EQ(form::MeasuredText({}),
              "最後の実行（測定値、理論値、差）\n—（まだ実行がありません。描画すると測定します）");
    EXPECT_EQ(form::MeasuringText(), "最後の実行（測定値、理論値、差）\n測定中…（実行が終わると表示します）");
    const core::RunRecord undrawn{core::ParameterSet{}, 100, std::nullopt, std::nullopt};
    EXPECT_EQ(form::MeasuredText(std::span(&undrawn, 1)), form::MeasuringText());
    ExpectShortLines(form::MeasuredText({}));
    ExpectShortLines(form::MeasuringText());
}

// The linearisation says no cycle below the bifurcation and at it, where
// the measured block says the runs decay, and splits the cycle's numbers
// over short lines above it.
TEST_F(DiagramTextsTest, LinearisationAgreesWithTheMeasuredBlock) {
    struct Linearisation {
        double a;
        const char* text;
    };
    const Linearisation cases[] = {
        {-0.5,
         "平衡点 (0, 0)\n固有値 λ = A ± i = -0.5 ± i\n型: 安定焦点\n周期軌道: なし（A ≤ 0）\nどの軌道も原点へ減衰"},
        {0.0,
         "平衡点 (0, 0)\n固有値 λ = A ± i = 0 ± i\n型: 弱い焦点（非双曲型）\n周期軌道: なし（A ≤ "
         "0）\nどの軌道も原点へ減衰"},
        {1.0,
         "平衡点 (0, 0)\n固有値 λ = A ± i = 1 ± i\n型: 不安定焦点\n周期軌道: あり、安定（A > 0）\n"
         "半径 √A = 1、周期 2π = 6.28319\n乗数 e^(−4πA) = 3.48734e-06"},
        {2.0,
         "平衡点 (0, 0)\n固有値 λ = A ± i = 2 ± i\n型: 不安定焦点\n周期軌道: あり、安定（A > 0）\n"
         "半径 √A = 1.41421、周期 2π = 6.28319\n乗数 e^(−4πA) = 1.21616e-11"},
    };
    for (const Linearisation& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(form::LinearisationText(c.a, core::ModelKind::kSupercritical), c.text);
        ExpectShortLines(form::LinearisationText(c.a, core::ModelKind::kSupercritical));
    }
    // The widest numbers the window shows stay within the lines' width, in
    // both blocks, for runs of every kind (too short, diverged).
    for (const double a : {-1.23456e-300, 1.23456e-300, -1.23456e-05, 1.23456e-05, 123456.0}) {
        ExpectShortLines(form::LinearisationText(a, core::ModelKind::kSupercritical));
        for (const double tMax : {1.23456e-05, 123.456, 123456.0}) {
            core::ParameterSet p;
            p.m_a = a;
            p.m_x0 = -1.23456e-05;
            p.m_y0 = 1.23456;
            p.m_tMax = tMax;
            const core::RunRecord run = core::MeasuredRun(p, 200);
            ExpectShortLines(form::MeasuredText(std::span(&run, 1)));
        }
    }
}

// The reference radius at t from r0.
double FineSubcriticalRadius(long double a, long double r0, long double t) {
    return static_cast<double>(testsupport::FineSubcriticalRadius(a, r0, t, 200000));
}

// A cycle of the subcritical form of r^2 = `r2`, under `head`: its radius
// and multiplier exp(2 pi f'(r)), f'(r) = A + 3 r^2 - 5 r^4, as shown.
std::string SubcriticalCycle(const char* head, double a, double r2) {
    return std::string(head) + "\n半径 " + form::DiagramReal(std::sqrt(r2)) + "、乗数 " +
           form::DiagramReal(std::exp(kTwoPi * (a + 3.0 * r2 - 5.0 * r2 * r2)));
}

// The subcritical form's linearisation on each side of the fold and of
// A = 0: the same eigenvalues and types as the normal form's, a weak focus
// that repels, and its cycles from r^2 = (1 +- sqrt(1 + 4 A)) / 2.
TEST_F(DiagramTextsTest, SubcriticalLinearisationAndCycles) {
    const std::string head = "平衡点 (0, 0)\n固有値 λ = A ± i = ";
    const auto outer = [](double a) {
        return SubcriticalCycle("外側の周期軌道: 安定、周期 2π", a, (1.0 + std::sqrt(1.0 + 4.0 * a)) / 2.0);
    };
    const auto inner = [](double a) {
        return SubcriticalCycle("内側の周期軌道: 不安定、周期 2π", a, (1.0 - std::sqrt(1.0 + 4.0 * a)) / 2.0);
    };
    const std::string noInner = "内側の周期軌道: なし（A = 0 で原点へ縮んだ）";
    struct Linearisation {
        double a;
        std::string text;
    };
    const Linearisation cases[] = {
        {-0.5, head + "-0.5 ± i\n型: 安定焦点\n周期軌道: なし（A < −1/4）\nどの軌道も原点へ減衰\n"
                      "A = −1/4 で周期軌道の対が生まれる（折れ）"},
        {-0.25, head + "-0.25 ± i\n型: 安定焦点\n周期軌道: 1 本、半安定（A = −1/4 の折れ）\n半径 0.707107、乗数 1"},
        {-0.1, head + "-0.1 ± i\n型: 安定焦点\n" + outer(-0.1) + "\n" + inner(-0.1) +
                   "\nA = −1/4 で 2 本が合体して消える（折れ）"},
        {0.0,
         head + "0 ± i\n型: 弱い焦点（非双曲型）\nr' ≈ r³ > 0: ゆっくり外へ離れる\n" + outer(0.0) + "\n" + noInner},
        {0.5, head + "0.5 ± i\n型: 不安定焦点\n" + outer(0.5) + "\n" + noInner},
        {2.0, head + "2 ± i\n型: 不安定焦点\n" + outer(2.0) + "\n" + noInner},
    };
    for (const Linearisation& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(form::LinearisationText(c.a, core::ModelKind::kSubcritical), c.text);
    }
    // The named values: r = 1 and e^(-4 pi) at A = 0, and A = -0.1's pair.
    EXPECT_EQ(outer(0.0), "外側の周期軌道: 安定、周期 2π\n半径 1、乗数 3.48734e-06");
    EXPECT_NE(cases[2].text.find("半径 0.941965、"), std::string::npos);
    EXPECT_NE(cases[2].text.find("半径 0.335711、"), std::string::npos);
    for (const double a : {-1.23456e-300, 1.23456e-300, -0.249999, -1.23456e-05, 1.23456e-05, 123456.0})
        ExpectShortLines(form::LinearisationText(a, core::ModelKind::kSubcritical));
}

// Runs of the subcritical form against where their starts lead: onto the
// outer cycle from outside the unstable one (and from the repelling weak
// focus), into the origin from inside it and with no cycle at all, and
// the "—" cases with their reasons.
TEST_F(DiagramTextsTest, SubcriticalRunsAgainstTheCycleTheyReach) {
    const double outer = std::sqrt((1.0 + std::sqrt(0.6)) / 2.0);
    const double rInside = FineSubcriticalRadius(-0.1, 0.2, 60.0);
    const double rNone = FineSubcriticalRadius(-0.5, 1.2, 30.0);
    const double rShort = FineSubcriticalRadius(-0.1, 1.2, 3.0);
    const std::string radius = "半径 r(#) = #", exact = "（理論値 #、差 #）";
    const std::string period = "周期 #（2π = 6.28319、差 #）", turn = "回転周期 #（2π = 6.28319、差 #）";
    const Case cases[] = {
        {"outside the unstable cycle",
         {-0.1, 1.2, 0.0, 60.0, 100},
         {"最後の実行（A = -0.1）: 外側の周期軌道へ", "振幅 #（半径 0.941965、差 #）", period},
         {Shown(outer), {0.0, 1e-6}, Shown(kTwoPi), {0.0, 1e-6}}},
        {"from the weak focus",
         {0.0, 0.2, 0.0, 60.0, 100},
         {"最後の実行（A = 0）: 外側の周期軌道へ", "振幅 #（半径 1、差 #）", period},
         {Shown(1.0), {0.0, 1e-6}, Shown(kTwoPi), {0.0, 1e-6}}},
        {"inside the unstable cycle",
         {-0.1, 0.2, 0.0, 60.0, 100},
         {"最後の実行（A = -0.1）: 原点へ減衰", "内側の周期軌道（半径 0.335711）の内側から", radius, exact, turn},
         {{60.0, 0.0}, Shown(rInside), Shown(rInside), {0.0, 1e-8 * rInside}, Shown(kTwoPi), {0.0, 1e-6}}},
        {"no cycle",
         {-0.5, 1.2, 0.0, 30.0, 100},
         {"最後の実行（A = -0.5）: 原点へ減衰", "安定焦点: 指数的に速く r ~ C e^(At)", radius, exact, turn},
         {{30.0, 0.0}, Shown(rNone), Shown(rNone), {0.0, 1e-8 * rNone}, Shown(kTwoPi), {0.0, 1e-6}}},
        {"too short for the cycle",
         {-0.1, 1.2, 0.0, 3.0, 100},
         {"最後の実行（A = -0.1）: 外側の周期軌道へ", "振幅 —、周期 —", "（短い実行: 正の x 軸を 2 回横切る前に終了）",
          radius, exact},
         {{3.0, 0.0}, Shown(rShort), Shown(rShort), {0.0, 1e-9}}},
        {"at the equilibrium above",
         {0.5, 0.0, 0.0, 30.0, 100},
         {"最後の実行（A = 0.5）: 外側の周期軌道へ", "振幅 —、周期 —", "（始点が平衡点 (0, 0) で、動かない）", radius,
          exact},
         {{30.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
    };
    for (const Case& c : cases) ExpectMeasured(c, core::ModelKind::kSubcritical);
}

// Each run's legend row: its start, and for the subcritical form where it
// leads, with its amplitude against that cycle's radius or its radius at
// T against the exact one once it has ended.
TEST_F(DiagramTextsTest, LegendRowsSayWhereEachRunWent) {
    core::ParameterSet p;
    EXPECT_EQ(form::LegendText(1, core::MeasuredRun(p, 100)), "実行 1: 始点 (0.1, 0)");
    p.m_model = core::ModelKind::kSubcritical;
    p.m_a = -0.1;
    p.m_tMax = 60.0;
    p.m_x0 = 1.2;
    const core::RunRecord outside = core::MeasuredRun(p, 100);
    p.m_x0 = 0.2;
    const core::RunRecord inside = core::MeasuredRun(p, 100);
    const std::optional<std::vector<double>> amplitude =
        NumbersOf(form::LegendText(2, outside), "実行 2: 始点 (1.2, 0) → 周期軌道\n振幅 #（半径 0.941965）");
    ASSERT_TRUE(amplitude.has_value()) << form::LegendText(2, outside);
    EXPECT_NEAR(amplitude->at(0), std::sqrt((1.0 + std::sqrt(0.6)) / 2.0), 1e-5);
    const std::optional<std::vector<double>> radius =
        NumbersOf(form::LegendText(3, inside), "実行 3: 始点 (0.2, 0) → 原点\nr(60) = #（理論値 #）");
    ASSERT_TRUE(radius.has_value()) << form::LegendText(3, inside);
    const double exact = FineSubcriticalRadius(-0.1, 0.2, 60.0);
    EXPECT_NEAR(radius->at(0), exact, 1e-5 * exact);
    EXPECT_NEAR(radius->at(1), exact, 1e-5 * exact);
    // A run not yet drawn to its end: where it leads, nothing measured.
    const core::RunRecord drawing{p, 100, std::nullopt, std::nullopt};
    EXPECT_EQ(form::LegendText(4, drawing), "実行 4: 始点 (0.2, 0) → 原点");
}

}  // namespace
