#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RasterProbe.h"
#include "core/DrawRun.h"
#include "core/Trajectory.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Raster;
using testing::CountColour;

class RecordingSink : public MessageSink {
public:
    void ShowMessage(RangeCheck failed) override { messages.push_back(failed); }
    std::vector<RangeCheck> messages;
};

// Three white plots of the form's sizes and one run into them.
struct Plots {
    Raster x{326, 131};
    Raster y{326, 131};
    Raster phase{191, 191};
    RecordingSink sink;
    // What the run told its pace, in order.
    struct Pace {
        std::vector<std::string> calls;
        int columns = 0, steps = 0;
        void BeginNullclines(int n) { calls.push_back("nullclines " + std::to_string(n)); }
        void ColumnDone(int done) { EXPECT_EQ(done, ++columns); }
        void BeginSteps(int n) { calls.push_back("steps " + std::to_string(n)); }
        void StepDone(const TimedState& drawn) { EXPECT_EQ(drawn.step, ++steps); }
    } pace;

    bool Run(const ParameterSet& p, int speed = 100) {
        DrawRun<Raster> run(x, y, phase);
        return run.Execute(p, speed, sink, pace);
    }
    PlotGeometry Geometry(const ParameterSet& p) const {
        return ComputeGeometry({x.Width(), x.Height(), y.Width(), y.Height(), phase.Width(), phase.Height()}, p);
    }
};

// The states of a run, computed independently of the drawing.
std::vector<State> States(const ParameterSet& p, int speed) {
    const int n = StepCount(speed);
    const double dt = StepSize(p.m_tMax, n);
    std::vector<State> states{{p.m_x0, p.m_y0}};
    for (int i = 0; i < n; ++i) states.push_back(Rk4Step(HopfNormalForm{p.m_a}, states.back().x, states.back().y, dt));
    return states;
}

TEST(DrawRun, DefaultRunLeavesCurvesZeroLinesAndMarker) {
    Plots plots;
    const ParameterSet p;
    ASSERT_TRUE(plots.Run(p));
    EXPECT_TRUE(plots.sink.messages.empty());
    const PlotGeometry g = plots.Geometry(p);

    // Zero lines, wherever the curves did not paint over them.
    int blueOnZeroRow = 0;
    for (int c = 0; c < plots.x.Width(); ++c)
        blueOnZeroRow += plots.x.GetPixel(c, *g.xPlotX.ZeroPixel()) == surface::kBlue;
    EXPECT_GT(blueOnZeroRow, plots.x.Width() / 2);
    EXPECT_GT(CountColour(plots.phase, surface::kBlue), 300u);

    // The curves start at x(0) = 0.1 and y(0) = 0.
    EXPECT_EQ(plots.x.GetPixel(0, static_cast<int>(g.xPlotX.Position(0.1))), surface::kBlack);
    EXPECT_EQ(plots.y.GetPixel(0, static_cast<int>(g.yPlotY.Position(0.0))), surface::kBlack);

    // The marker: a 5 x 5 red square centred on the last point, and no red
    // pixel anywhere else.
    const State last = States(p, 100).back();
    const int px = static_cast<int>(g.phaseX.Position(last.x));
    const int py = static_cast<int>(g.phaseY.Position(last.y));
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) EXPECT_EQ(plots.phase.GetPixel(px + a, py + b), surface::kRed);
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 25u);
    EXPECT_EQ(CountColour(plots.x, surface::kRed) + CountColour(plots.y, surface::kRed), 0u);
    // The previous pens are selected back.
    EXPECT_EQ(plots.phase.SelectedPen(), &Raster::kDefaultPen);
    EXPECT_EQ(plots.x.SelectedPen(), &Raster::kDefaultPen);
    // The pace heard of every step, in order, and of no nullclines.
    EXPECT_EQ(plots.pace.calls, std::vector<std::string>{"steps 10000"});
    EXPECT_EQ(plots.pace.steps, 10000);
}

TEST(DrawRun, ZeroLinesOnlyForRangesThatContainZero) {
    Plots plots;
    ParameterSet p;
    p.m_xMin = p.m_phaseXMin = 0.0;  // x range [0, 2]: no vertical phase line, no x(t) line
    p.m_x0 = 5.0;                    // start far outside, so no curve covers anything
    p.m_y0 = 5.0;
    p.m_tMax = p.m_tMaxXPlot = 0.01;
    ASSERT_TRUE(plots.Run(p, 200));
    const PlotGeometry g = plots.Geometry(p);
    EXPECT_EQ(CountColour(plots.x, surface::kBlue), 0u);
    EXPECT_EQ(CountColour(plots.y, surface::kBlue), static_cast<std::size_t>(plots.y.Width() - 1));
    // Only the horizontal phase line, reaching the last column.
    EXPECT_EQ(CountColour(plots.phase, surface::kBlue), static_cast<std::size_t>(plots.phase.Width()));
    EXPECT_EQ(plots.phase.GetPixel(plots.phase.Width() - 1, *g.phaseY.ZeroPixel()), surface::kBlue);
}

TEST(DrawRun, FailedRangesDrawNothing) {
    Plots plots;
    ParameterSet p;
    p.m_xMax = p.m_xMin;
    p.m_yMin = 3.0;
    p.m_tMax = 0.0;
    EXPECT_FALSE(plots.Run(p));
    EXPECT_EQ(plots.sink.messages, (std::vector{RangeCheck::kXRange, RangeCheck::kYRange, RangeCheck::kTMax}));
    for (const Raster* r : {&plots.x, &plots.y, &plots.phase})
        EXPECT_EQ(CountColour(*r, surface::kWhite), static_cast<std::size_t>(r->Width() * r->Height()));
    EXPECT_EQ(plots.phase.SelectedPen(), &Raster::kDefaultPen);
}

// A surface that records the curve pen's moves and lines (the 2-pixel pen;
// the zero lines' thin pen is left out).
class PenLog {
public:
    struct Op {
        char what;  // 'M' move, 'L' line
        int x, y;
        bool operator==(const Op&) const = default;
    };
    PenLog(int w, int h) : m_w(w), m_h(h) {}
    surface::Rect GetClientRect() const { return {0, 0, m_w, m_h}; }
    void FillSolidRect(const surface::Rect&, surface::Colour) {}
    const surface::Pen* SelectObject(const surface::Pen* pen) {
        const surface::Pen* previous = m_pen;
        if (pen != nullptr) m_pen = pen;
        return previous;
    }
    surface::Point MoveTo(int x, int y) {
        if (Curve()) ops.push_back({'M', x, y});
        return {};
    }
    void LineTo(int x, int y) {
        if (Curve()) ops.push_back({'L', x, y});
    }
    surface::Colour SetPixel(int, int, surface::Colour c) { return c; }
    surface::Colour GetPixel(int, int) const { return surface::kWhite; }
    void SaveAndFill(const surface::Rect&, surface::Colour, surface::SavedBlock&) {}
    void Restore(const surface::SavedBlock&) {}
    std::vector<Op> ops;

private:
    bool Curve() const { return m_pen != nullptr && m_pen->Width() == 2; }
    int m_w, m_h;
    const surface::Pen* m_pen = nullptr;
};

// The operations that change something: a move or a line to the point the
// pen is already on (after the first operation) is dropped.
std::vector<PenLog::Op> Effective(const std::vector<PenLog::Op>& ops) {
    std::vector<PenLog::Op> kept;
    for (const PenLog::Op& op : ops) {
        if (kept.empty() || op.x != kept.back().x || op.y != kept.back().y) kept.push_back(op);
    }
    return kept;
}

// Each curve breaks while its own range test fails and resumes at the first
// point back, with no segment from outside: the x(t) plot tests x, the y(t)
// plot y, the phase plot both. The pen operations of every plot that change
// something are compared with those worked out from the states and each
// plot's own test.
TEST(DrawRun, EachCurveBreaksOnItsOwnRangeAndResumes) {
    struct Case {
        const char* name;
        double ParameterSet::*limit;
        double ParameterSet::*partner;
        double value;
        bool breaksX, breaksY;  // which plots' curves must break
    };
    const Case cases[] = {
        {"x above 0.5", &ParameterSet::m_xMax, &ParameterSet::m_phaseXMax, 0.5, true, false},
        {"y below -0.5", &ParameterSet::m_yMin, &ParameterSet::m_phaseYMin, -0.5, false, true},
        {"y above 0.7", &ParameterSet::m_yMax, &ParameterSet::m_phaseYMax, 0.7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterSet p;
        p.*c.limit = p.*c.partner = c.value;
        PenLog x(326, 131), y(326, 131), phase(191, 191);
        RecordingSink sink;
        {
            DrawRun<PenLog> run(x, y, phase);
            ASSERT_TRUE(run.Execute(p, 100, sink));
        }
        const PlotGeometry g = ComputeGeometry({326, 131, 326, 131, 191, 191}, p);
        // The expected operations of one curve from its points and its test.
        struct Expected {
            std::vector<PenLog::Op> ops;
            bool penUp = false;
            int breaks = 0;
            void Start(double col, double row) { ops.push_back({'M', static_cast<int>(col), static_cast<int>(row)}); }
            void Next(bool in, double col, double row) {
                const PenLog::Op op{in && !penUp ? 'L' : 'M', static_cast<int>(col), static_cast<int>(row)};
                if (!in && !penUp) ++breaks;
                penUp = !in;
                ops.push_back(op);
            }
        } ex, ey, ep;
        Trajectory tr(HopfNormalForm{p.m_a}, p, 100);
        ex.Start(0.0, g.xPlotX.Position(tr.Current().x));
        ey.Start(0.0, g.yPlotY.Position(tr.Current().y));
        ep.Start(g.phaseX.Position(tr.Current().x), g.phaseY.Position(tr.Current().y));
        for (int i = 0; i < tr.Steps(); ++i) {
            tr.Advance();
            const TimedState& s = tr.Current();
            const bool xIn = p.m_xMin < s.x && s.x < p.m_xMax;
            const bool yIn = p.m_yMin < s.y && s.y < p.m_yMax;
            ex.Next(xIn, g.xPlotT.Position(s.t), g.xPlotX.Position(s.x));
            ey.Next(yIn, g.yPlotT.Position(s.t), g.yPlotY.Position(s.y));
            ep.Next(xIn && yIn, g.phaseX.Position(s.x), g.phaseY.Position(s.y));
        }
        EXPECT_EQ(ex.breaks > 0, c.breaksX);
        EXPECT_EQ(ey.breaks > 0, c.breaksY);
        EXPECT_GT(ep.breaks, 0);
        EXPECT_TRUE(Effective(x.ops) == Effective(ex.ops)) << "x(t)";
        EXPECT_TRUE(Effective(y.ops) == Effective(ey.ops)) << "y(t)";
        EXPECT_TRUE(Effective(phase.ops) == Effective(ep.ops)) << "phase";
    }
}

TEST(DrawRun, NoMarkerAfterAFinalMove) {
    Plots plots;
    ParameterSet p;
    const State last = States(p, 100).back();
    ASSERT_LT(last.y, -0.95);
    p.m_yMin = p.m_phaseYMin = -0.95;  // the last point lies below the range
    ASSERT_TRUE(plots.Run(p));
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 0u);
    EXPECT_GT(CountColour(plots.phase, surface::kBlack), 100u);
}

// A slow run whose last step leaves a range while its points stay on the
// pixels they were on: a limit put between the last two states. The curves
// break and the marker goes, exactly as when every operation is made, even
// though nothing else about the step would draw. Each range test in turn.
TEST(DrawRun, LeavingARangeWithinAPixelTakesTheMarkerAway) {
    const ParameterSet defaults;
    Trajectory trajectory(HopfNormalForm{defaults.m_a}, defaults, 1);
    TimedState before;
    for (int i = 0; i < trajectory.Steps(); ++i) {
        before = trajectory.Current();
        trajectory.Advance();
    }
    const TimedState last = trajectory.Current();
    const PlotGeometry g = ComputeGeometry({326, 131, 326, 131, 191, 191}, defaults);
    // The premise: both states lie on the same pixel of every plot.
    const auto pixels = [&](const TimedState& s) {
        return std::vector{TruncToPixel(g.xPlotT.Position(s.t)), TruncToPixel(g.xPlotX.Position(s.x)),
                           TruncToPixel(g.yPlotT.Position(s.t)), TruncToPixel(g.yPlotY.Position(s.y)),
                           TruncToPixel(g.phaseX.Position(s.x)), TruncToPixel(g.phaseY.Position(s.y))};
    };
    ASSERT_EQ(pixels(before), pixels(last));
    struct Case {
        const char* name;
        double TimedState::*coordinate;
        double ParameterSet::*lower, ParameterSet::*upper;
    };
    const Case cases[] = {{"x", &TimedState::x, &ParameterSet::m_xMin, &ParameterSet::m_xMax},
                          {"y", &TimedState::y, &ParameterSet::m_yMin, &ParameterSet::m_yMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterSet p = defaults;
        const double from = before.*c.coordinate, to = last.*c.coordinate;
        ASSERT_NE(from, to);
        p.*(to > from ? c.upper : c.lower) = (from + to) / 2.0;
        Plots skipping, everyStep;
        ASSERT_TRUE(skipping.Run(p, 1));
        ASSERT_TRUE((DrawRun<Raster, Tracing::kEveryStep>(everyStep.x, everyStep.y, everyStep.phase)
                         .Execute(p, 1, everyStep.sink)));
        EXPECT_EQ(CountColour(skipping.phase, surface::kRed), 0u);
        EXPECT_TRUE(std::ranges::equal(skipping.phase.Pixels(), everyStep.phase.Pixels()));
        EXPECT_TRUE(std::ranges::equal(skipping.x.Pixels(), everyStep.x.Pixels()));
        EXPECT_TRUE(std::ranges::equal(skipping.y.Pixels(), everyStep.y.Pixels()));
    }
}

// The limit cycle passes within half a pixel of the left edge, where two
// marker offsets truncate to column 0. Every marker painted there must be
// wiped by the next step: only the final marker stays.
TEST(DrawRun, MarkerNearTheEdgeLeavesNoRedBehind) {
    Plots plots;
    ParameterSet p;
    p.m_xMin = p.m_phaseXMin = -1.005;
    p.m_y0 = 0.0;
    p.m_x0 = 1.0;
    ASSERT_TRUE(plots.Run(p));
    const PlotGeometry g = plots.Geometry(p);
    const auto states = States(p, 100);
    double minCol = 1e9;
    for (const State& s : states) minCol = std::min(minCol, g.phaseX.Position(s.x));
    ASSERT_LT(minCol, 1.0);
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 25u);
}

TEST(DrawRun, NullclinesCoverZeroLinesAndTraceGoesOnTop) {
    Plots plots;
    ParameterSet p;
    p.m_showNullclines = 1;
    ASSERT_TRUE(plots.Run(p));
    const PlotGeometry g = plots.Geometry(p);
    EXPECT_EQ(plots.phase.GetPixel(*g.phaseX.ZeroPixel(), *g.phaseY.ZeroPixel()), surface::kGreen);
    EXPECT_GT(CountColour(plots.phase, surface::kCyan), 100u);
    EXPECT_GT(CountColour(plots.phase, surface::kGreen), 100u);
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 25u);
    EXPECT_EQ(plots.pace.calls, (std::vector<std::string>{"nullclines 190", "steps 10000"}));
    EXPECT_EQ(plots.pace.columns, 190);

    Plots without;
    p.m_showNullclines = 2;  // only 1 turns the raster on
    ASSERT_TRUE(without.Run(p));
    EXPECT_EQ(CountColour(without.phase, surface::kCyan) + CountColour(without.phase, surface::kGreen), 0u);
}

// When the run reports k raster columns done, columns 0 .. k-1 hold their
// final nullcline pixels and no column to their right holds any: a pace can
// show the raster growing from the left without ever showing a wrong pixel.
TEST(DrawRun, NullclineColumnsAreFinalWhenReported) {
    ParameterSet p;
    p.m_showNullclines = 1;
    // The finished raster alone: zero lines and nullclines, no trajectory.
    Raster expected(191, 191);
    expected.FillSolidRect(expected.GetClientRect(), surface::kWhite);
    PaintNullclines(HopfNormalForm{p.m_a}, ComputeGeometry({326, 131, 326, 131, 191, 191}, p), expected);
    auto isNullcline = [](surface::Colour c) { return c == surface::kCyan || c == surface::kGreen; };

    struct Checker {
        const Raster& drawn;
        const Raster& expected;
        bool (*nullcline)(surface::Colour);
        int checked = 0;
        void BeginNullclines(int) {}
        void ColumnDone(int done) {
            for (int c = 0; c < drawn.Width(); ++c)
                for (int r = 0; r < drawn.Height(); ++r) {
                    const bool wanted = c < done && nullcline(expected.GetPixel(c, r));
                    ASSERT_EQ(nullcline(drawn.GetPixel(c, r)), wanted) << c << "," << r << " after " << done;
                    if (wanted) {
                        ASSERT_EQ(drawn.GetPixel(c, r), expected.GetPixel(c, r));
                    }
                }
            ++checked;
        }
        void BeginSteps(int) {}
        void StepDone(const TimedState&) {}
    };
    Raster x(326, 131), y(326, 131), phase(191, 191);
    Checker checker{phase, expected, isNullcline};
    RecordingSink sink;
    DrawRun<Raster> run(x, y, phase);
    ASSERT_TRUE(run.Execute(p, 200, sink, checker));
    EXPECT_EQ(checker.checked, 190);
}

// From x(0) = 100 the state overflows to infinity and then NaN within a few
// steps. The run completes, and no curve or marker is drawn from points
// that have no pixel.
TEST(DrawRun, OverflowingRunCompletesAndDrawsNothingUndefined) {
    Plots plots;
    ParameterSet p;
    p.m_x0 = 100.0;
    const auto states = States(p, 100);
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_FALSE(states[i].x > -2.0 && states[i].x < 2.0) << i;
    ASSERT_TRUE(std::isnan(states.back().x));
    ASSERT_TRUE(plots.Run(p));
    EXPECT_EQ(CountColour(plots.x, surface::kBlack), 0u);
    EXPECT_EQ(CountColour(plots.phase, surface::kBlack), 0u);
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 0u);
}

TEST(DrawRun, StartOutsideTheRangeDrawsFirstSegmentFromThere) {
    Plots plots;
    ParameterSet p;
    p.m_x0 = 2.0;  // on the upper limit: out of range, the pen still starts there
    p.m_tMax = p.m_tMaxXPlot = 3.0;
    ASSERT_TRUE(plots.Run(p));
    const PlotGeometry g = plots.Geometry(p);
    // The first step lands in range (x falls towards the circle), so the
    // first segment starts at the row of x = 2, which is row 0.
    EXPECT_EQ(static_cast<int>(g.xPlotX.Position(2.0)), 0);
    EXPECT_EQ(plots.x.GetPixel(0, 0), surface::kBlack);
}

// Moves the phase plot's limits so that the run's last point lies `offset`
// pixels from the edge (0 left, 1 right, 2 top, 3 bottom) and widens the
// range tests' limits around it, so that the marker is shown there.
void EndNearAnEdge(ParameterSet& p, int speed, int w, int h, int edge, double offset, std::mt19937& random) {
    Trajectory trajectory(HopfNormalForm{p.m_a}, p, speed);
    for (int i = 0; i < trajectory.Steps(); ++i) trajectory.Advance();
    const TimedState end = trajectory.Current();
    if (!std::isfinite(end.x) || !std::isfinite(end.y)) return;
    std::uniform_real_distribution<double> margin(0.05, 2.0);
    p.m_xMin = end.x - margin(random);
    p.m_xMax = end.x + margin(random);
    p.m_yMin = end.y - margin(random);
    p.m_yMax = end.y + margin(random);
    const double xSpan = p.m_phaseXMax - p.m_phaseXMin, ySpan = p.m_phaseYMax - p.m_phaseYMin;
    // column = w (x - lo) / span; row = h (hi - y) / span.
    if (edge == 0) p.m_phaseXMin = end.x - offset * xSpan / w;
    if (edge == 1) p.m_phaseXMin = end.x - (w - 1 + offset) * xSpan / w;
    if (edge == 2) p.m_phaseYMax = end.y + offset * ySpan / h;
    if (edge == 3) p.m_phaseYMax = end.y + (h - 1 + offset) * ySpan / h;
    p.m_phaseXMax = p.m_phaseXMin + xSpan;
    p.m_phaseYMin = p.m_phaseYMax - ySpan;
}

// Random runs drawn twice, once skipping what changes no pixel (the default)
// and once making every operation: every pixel of the three plots must
// agree. The sets cover speeds 1 to 200 (mostly fast ones, to keep the test
// short), scales 1 to 4, small plots whose ranges break the curves (pen-up
// gaps) and cut the limit cycle so that the marker reaches every edge and
// beyond, starts far outside the ranges or overflowing, and runs drawn over
// an earlier one without their backdrop.
TEST(DrawRun, SkippingLeavesThePixelsOfEveryStep) {
    std::mt19937 random(20261217u);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto start = [&] {
        switch (pick(0, 9)) {
            case 0: return uniform(3.0, 6.0) * (pick(0, 1) != 0 ? 1.0 : -1.0);    // far outside
            case 1: return uniform(100.0, 1e6) * (pick(0, 1) != 0 ? 1.0 : -1.0);  // overflows
            default: return uniform(-2.0, 2.0);
        }
    };
    auto parameters = [&] {
        ParameterSet p;
        p.m_a = uniform(-1.0, 2.0);
        p.m_x0 = start();
        p.m_y0 = start();
        p.m_tMax = uniform(0.5, 40.0);
        p.m_tMaxXPlot = pick(0, 1) != 0 ? p.m_tMax : uniform(0.5, 40.0);
        for (auto [lo, hi] : {std::pair{&ParameterSet::m_xMin, &ParameterSet::m_xMax},
                              std::pair{&ParameterSet::m_yMin, &ParameterSet::m_yMax},
                              std::pair{&ParameterSet::m_phaseXMin, &ParameterSet::m_phaseXMax},
                              std::pair{&ParameterSet::m_phaseYMin, &ParameterSet::m_phaseYMax}}) {
            p.*lo = uniform(-2.2, 0.3);
            p.*hi = p.*lo + uniform(0.2, 3.5);
        }
        p.m_showNullclines = pick(0, 2) == 0 ? 1 : 0;
        return p;
    };
    auto speed = [&] {
        const int slow = pick(1, 200);
        return pick(0, 39) == 0 ? slow : pick(60, 200);
    };

    for (int i = 0; i < 320; ++i) {
        const int k = pick(1, 4);
        const int w1 = pick(4, 60) * k, h1 = pick(4, 40) * k, w3 = pick(4, 50) * k, h3 = pick(4, 50) * k;
        struct Set {
            Raster x, y, phase;
        };
        Set skipping{Raster(w1, h1), Raster(w1, h1), Raster(w3, h3)};
        Set everyStep = skipping;
        const bool over = pick(0, 2) == 0;
        const int runs = over ? 2 : 1;
        std::ostringstream label;
        label << "set " << i << ", scale " << k;
        for (int run = 0; run < runs; ++run) {
            ParameterSet p = parameters();
            const int v = speed();
            // Every third run ends in range near an edge of the phase plot,
            // within a pixel and a half of it, where truncation toward zero
            // and clipping shape the marker.
            if (pick(0, 2) == 0) EndNearAnEdge(p, v, w3, h3, pick(0, 3), uniform(-1.5, 1.5), random);
            const RunLook look{.scale = k, .backdrop = run == 0, .directionField = pick(0, 3) == 0};
            label << "; run " << run << ": speed " << v << ", a " << p.m_a << ", start " << p.m_x0 << "," << p.m_y0;
            RecordingSink sink;
            ASSERT_TRUE(DrawRun<Raster>(skipping.x, skipping.y, skipping.phase, look).Execute(p, v, sink));
            ASSERT_TRUE((DrawRun<Raster, Tracing::kEveryStep>(everyStep.x, everyStep.y, everyStep.phase, look)
                             .Execute(p, v, sink)));
        }
        SCOPED_TRACE(label.str());
        ASSERT_TRUE(std::ranges::equal(skipping.x.Pixels(), everyStep.x.Pixels())) << "x(t)";
        ASSERT_TRUE(std::ranges::equal(skipping.y.Pixels(), everyStep.y.Pixels())) << "y(t)";
        ASSERT_TRUE(std::ranges::equal(skipping.phase.Pixels(), everyStep.phase.Pixels())) << "phase";
    }
}

}  // namespace
}  // namespace core
