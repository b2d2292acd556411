// The one home of the runs the plots show, without a window: which runs
// they show and how the next one looks, that every run is drawn (and its
// cycle measured) once at the pace it is given, whom it tells, and the
// planned time that an animation of the runs takes.
#include "form/PlotRuns.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/BifurcationDiagram.h"
#include "core/DrawRun.h"
#include "core/MeasuredCycle.h"
#include "core/RunPalette.h"
#include "core/SubcriticalCycles.h"
#include "platform/Dc.h"
#include "recording/RunRecorder.h"
#include "surface/Raster.h"

namespace {

using form::Opening;
using form::PlotRuns;
using form::RunStart;
using std::chrono::microseconds;
using surface::Raster;

// Three rasters as the plots, and what the runs home asked of them.
class RasterPlots final : public form::PlotTargets {
public:
    Raster x{200, 120}, y{200, 120}, phase{160, 160};
    int scale = 1;
    std::vector<Opening> openings;

    void Open(Opening opening, const Draw& draw) override {
        openings.push_back(opening);
        platform::CDC dx(x), dy(y), dp(phase);
        if (opening == Opening::kWipe) {
            for (platform::CDC* dc : {&dx, &dy, &dp}) dc->FillSolidRect(dc->GetClientRect(), surface::kWhite);
        }
        draw(dx, dy, dp);
    }
    int Scale() const override { return scale; }
};

// A pace's mode that counts the steps it is told of and asks to be told of
// every one.
class CountingMode final : public pacing::PaceMode {
public:
    int steps = 0;
    int Begin(int, microseconds) override { return 1; }
    int Reach(int done) override {
        ++steps;
        return done + 1;
    }
};

struct Sink : core::MessageSink {
    std::vector<core::RangeCheck> messages;
    void ShowMessage(core::RangeCheck failed) override { messages.push_back(failed); }
};

core::RunRecord From(double x0, int speed = 100, bool nullclines = false) {
    core::ParameterSet p;
    p.m_x0 = x0;
    p.m_showNullclines = nullclines ? 1 : 0;
    return {p, speed, std::nullopt, std::nullopt};
}

// `r` with A = `a`: what the form holds when a redraw moves A there.
core::RunRecord WithA(core::RunRecord r, double a) {
    r.params.m_a = a;
    return r;
}

class PlotRunsTest : public ::testing::Test {
protected:
    bool Draw(RunStart start, const core::RunRecord& r) {
        return runs.Draw(
            start, [r] { return r; }, sink, pace);
    }

    RasterPlots plots;
    PlotRuns runs{plots};
    CountingMode mode;
    pacing::Pace pace{mode, {.stepTime = microseconds{0}}};
    Sink sink;
};

// 描画 replaces the runs, a click adds one, クリア forgets them and wipes the
// plots, and a run the range checks refuse leaves nothing behind, even on
// plots it cleared. The run is going on while its parameters are read, and
// the listeners hear of every change once it is on the plots.
TEST_F(PlotRunsTest, DrawReplacesClickAddsClearForgets) {
    int heard = 0;
    // Each Draw is heard as its run starts (the run named, the plots not
    // yet showing it) and as it ends.
    std::vector<std::optional<double>> startsHeard;
    const std::size_t key = runs.Listen([&] {
        ++heard;
        if (runs.Running())
            startsHeard.push_back(runs.Drawing() ? std::optional(runs.Drawing()->params.m_x0) : std::nullopt);
        else
            EXPECT_FALSE(runs.Drawing().has_value());
    });
    bool runningWhileRead = false;
    ASSERT_TRUE(runs.Draw(
        RunStart::kOnClearedPlots,
        [&] {
            runningWhileRead = runs.Running();
            return From(0.1);
        },
        sink, pace));
    EXPECT_TRUE(runningWhileRead);
    EXPECT_FALSE(runs.Running());
    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(1.8, 7)));
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(startsHeard, (std::vector<std::optional<double>>{0.1, 1.8}));
    ASSERT_EQ(runs.Runs().size(), 2u);
    EXPECT_EQ(runs.Runs()[0].params.m_x0, 0.1);
    EXPECT_EQ(runs.Runs()[1].params.m_x0, 1.8);
    EXPECT_EQ(runs.Runs()[1].speed, 7);
    EXPECT_EQ(plots.openings, (std::vector<Opening>{Opening::kWipe, Opening::kKeep}));

    core::RunRecord refused = From(0.0);
    refused.params.m_xMin = refused.params.m_xMax;
    EXPECT_FALSE(Draw(RunStart::kOnClearedPlots, refused));
    EXPECT_TRUE(runs.Runs().empty());
    EXPECT_FALSE(sink.messages.empty());
    EXPECT_EQ(heard, 6);

    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(2.0)));
    runs.Clear();
    EXPECT_TRUE(runs.Runs().empty());
    EXPECT_EQ(std::count(plots.phase.Pixels().begin(), plots.phase.Pixels().end(), plots.phase.Pixels().front()),
              static_cast<long>(plots.phase.Pixels().size()))
        << "the wipe leaves the phase plot one colour";
    EXPECT_EQ(heard, 9);
    runs.Unlisten(key);
    runs.Clear();
    EXPECT_EQ(heard, 9);
}

// The backdrop only where no run is shown; the scale within 1 .. 8; the
// direction field as switched; the curves black for the first run and in
// the palette's colour of their place for runs over others, past the end
// of the palette too; a refused run takes no place.
TEST_F(PlotRunsTest, LookOfTheNextRun) {
    runs.SetDirectionField(true);
    struct Case {
        bool runShown;
        RunStart start;
        int scale;
        bool backdrop;
        int lookScale;
        surface::Colour colour;
    };
    const surface::Colour second = core::RunColour(1);
    ASSERT_NE(second, surface::kBlack);
    const Case cases[] = {
        {false, RunStart::kOnClearedPlots, 1, true, 1, surface::kBlack},
        {false, RunStart::kOverPicture, 2, true, 2, surface::kBlack},
        {true, RunStart::kOverPicture, 3, false, 3, second},
        {true, RunStart::kOnClearedPlots, 12, true, 8, surface::kBlack},
        {true, RunStart::kOverPicture, 0, false, 1, second},
    };
    for (const Case& c : cases) {
        runs.Clear();
        plots.scale = 1;
        if (c.runShown) {
            ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, From(0.1, 200)));
        }
        plots.scale = c.scale;
        const core::RunLook look = runs.LookOfRun(c.start);
        EXPECT_EQ(look.backdrop, c.backdrop) << c.runShown << " " << c.scale;
        EXPECT_EQ(look.scale, c.lookScale) << c.scale;
        EXPECT_TRUE(look.directionField);
        EXPECT_EQ(look.curveColour, c.colour) << c.runShown << " " << c.scale;
    }
    plots.scale = 1;
    runs.Clear();
    for (std::size_t k = 0; k < 9; ++k) {
        const RunStart start = k == 0 ? RunStart::kOnClearedPlots : RunStart::kOverPicture;
        EXPECT_EQ(runs.LookOfRun(start).curveColour, core::RunColour(k)) << k;
        ASSERT_TRUE(Draw(start, From(0.1 * static_cast<double>(k), 200)));
    }
    core::RunRecord refused = From(0.0);
    refused.params.m_tMax = 0.0;
    EXPECT_FALSE(Draw(RunStart::kOverPicture, refused));
    EXPECT_EQ(runs.LookOfRun(RunStart::kOverPicture).curveColour, core::RunColour(9));
    EXPECT_EQ(runs.LookOfRun(RunStart::kOnClearedPlots).curveColour, surface::kBlack);
}

// What the backdrop shows: the nullclines once a run drew them, the
// direction field once a run drew it switched on; switched off, what is
// shown stays shown; a wipe forgets both.
TEST_F(PlotRunsTest, BackdropShownUntilTheWipe) {
    const auto over = [this] { return runs.LookOfRun(RunStart::kOverPicture); };
    ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, From(0.1, 200)));
    EXPECT_FALSE(over().hasNullclines);
    EXPECT_FALSE(over().hasDirectionField);
    runs.SetDirectionField(true);
    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(0.5, 200, true)));
    EXPECT_TRUE(over().hasNullclines);
    EXPECT_TRUE(over().hasDirectionField);
    runs.SetDirectionField(false);
    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(0.7, 200)));
    EXPECT_TRUE(over().hasNullclines);
    EXPECT_TRUE(over().hasDirectionField);
    runs.Clear();
    EXPECT_FALSE(over().hasNullclines);
    EXPECT_FALSE(over().hasDirectionField);
}

// The runs drawn through the home leave exactly the pixels of the same runs
// drawn one after the other with the looks it gives them, the marker of
// each taken away by the next.
TEST_F(PlotRunsTest, RunsLeaveThePixelsOfTheirLooks) {
    RasterPlots expected;
    core::LeftMarker marker;
    Sink quiet;
    const core::RunRecord drawn[] = {From(0.1, 50, true), From(1.8, 50), From(-1.0, 50)};
    for (std::size_t i = 0; i < std::size(drawn); ++i) {
        const RunStart start = i == 0 ? RunStart::kOnClearedPlots : RunStart::kOverPicture;
        const core::RunLook look = runs.LookOfRun(start);
        ASSERT_TRUE(Draw(start, drawn[i]));
        expected.Open(
            i == 0 ? Opening::kWipe : Opening::kKeep, [&](platform::CDC& x, platform::CDC& y, platform::CDC& phase) {
                core::DrawRun<platform::CDC>(x, y, phase, look, marker).Execute(drawn[i].params, drawn[i].speed, quiet);
            });
    }
    for (auto [shown, same] : {std::pair{&plots.x, &expected.x}, std::pair{&plots.y, &expected.y},
                               std::pair{&plots.phase, &expected.phase}}) {
        EXPECT_TRUE(std::ranges::equal(shown->Pixels(), same->Pixels()));
    }
}

// Each run's cycle and end are measured while it is drawn, bit for bit
// what walking its states again gives; moving A draws each run once more,
// the first on cleared plots, and measures it anew; without runs it draws
// the fallback.
TEST_F(PlotRunsTest, CyclesAreMeasuredOnceAsRunsAreDrawn) {
    ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, From(0.1, 100)));
    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(1.8, 50)));
    EXPECT_EQ(mode.steps, core::StepCount(100) + core::StepCount(50));
    for (const core::RunRecord& r : runs.Runs()) {
        const core::RunMeasures walked = core::MeasureRun(r.params, r.speed);
        ASSERT_TRUE(r.cycle.has_value());
        ASSERT_TRUE(walked.cycle.has_value());
        EXPECT_EQ(r.cycle->amplitude, walked.cycle->amplitude);
        EXPECT_EQ(r.cycle->period, walked.cycle->period);
        EXPECT_EQ(r.cycle->lastCrossing, walked.cycle->lastCrossing);
        ASSERT_TRUE(r.end.has_value());
        EXPECT_EQ(r.end->time, walked.end.time);
        EXPECT_EQ(r.end->radius, walked.end.radius);
    }

    int heard = 0;
    runs.Listen([&] { ++heard; });
    plots.openings.clear();
    mode.steps = 0;
    runs.Redraw(WithA(From(9.0), 0.25), sink, pace);
    EXPECT_EQ(heard, 1) << "one change for the whole redraw";
    EXPECT_EQ(mode.steps, core::StepCount(100) + core::StepCount(50)) << "each run integrated once";
    EXPECT_EQ(plots.openings, (std::vector<Opening>{Opening::kWipe, Opening::kKeep}));
    ASSERT_EQ(runs.Runs().size(), 2u);
    for (const core::RunRecord& r : runs.Runs()) {
        EXPECT_EQ(r.params.m_a, 0.25);
        EXPECT_EQ(r.cycle->amplitude, core::MeasureCycle(r.params, r.speed)->amplitude);
        EXPECT_EQ(r.end->radius, core::MeasureRun(r.params, r.speed).end.radius);
    }
    EXPECT_EQ(runs.Runs()[1].params.m_x0, 1.8);

    runs.Clear();
    runs.Redraw(WithA(From(0.3, 200), -0.5), sink, pace);
    ASSERT_EQ(runs.Runs().size(), 1u);
    EXPECT_EQ(runs.Runs()[0].params.m_x0, 0.3);
    EXPECT_EQ(runs.Runs()[0].params.m_a, -0.5);
}

// The planned time of a replay is the time the recorder counts while the
// runs are drawn again at its pace, so the frame count known before a
// recording is the number of frames it makes: the nullclines count where a
// run draws them (the first that asks for them, also when it is a later
// run over the picture), every run's steps at the step time, and nothing
// without a step time.
TEST_F(PlotRunsTest, PlannedTimeIsWhatTheRecorderCounts) {
    struct Case {
        const char* what;
        std::vector<core::RunRecord> runs;
        microseconds stepTime;
        microseconds planned;
    };
    const microseconds nullclines = pacing::RunTiming::kNullclineTime;
    const Case cases[] = {
        {"one run", {From(0.1)}, microseconds{200}, microseconds{200 * 10'000}},
        {"nullclines first", {From(0.1, 100, true)}, microseconds{200}, nullclines + microseconds{200 * 10'000}},
        {"a later run adds nullclines",
         {From(0.1, 200), From(1.8, 200, true), From(-1.0, 200, true)},
         microseconds{100},
         nullclines + microseconds{3 * 100 * 5'000}},
        {"speeds differ", {From(0.1, 7), From(1.8, 200)}, microseconds{3}, microseconds{3 * (142'857 + 5'000)}},
        {"no step time", {From(0.1, 100, true), From(0.3)}, microseconds{0}, microseconds{0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlotRuns::PlannedTime(c.runs, {.stepTime = c.stepTime}), c.planned);
        runs.Clear();
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            ASSERT_TRUE(Draw(i == 0 ? RunStart::kOnClearedPlots : RunStart::kOverPicture, c.runs[i]));
        int frames = 0;
        recording::RunRecorder recorder(25, [&frames](int) { return ++frames > 0; });
        pacing::Pace recorded(recorder, {.stepTime = c.stepTime});
        runs.Replay(sink, recorded);
        EXPECT_EQ(recorder.Elapsed(), c.planned);
        EXPECT_EQ(recording::RunRecorder::FrameCount(c.planned, 25), recorder.FinalFrame() + 1);
    }
}

}  // namespace

// Following, each redraw starts every run where its previous drawing ended
// and leaves the amplitudes before it on the trail, in the runs' colours;
// without following the runs keep their starts and no trail grows. A Draw
// on cleared plots, クリア and a change of model empty the trail.
TEST_F(PlotRunsTest, FollowingStartsEachRunAtItsPreviousEnd) {
    core::RunRecord form = From(0.1);
    ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, form));
    ASSERT_TRUE(Draw(RunStart::kOverPicture, From(1.8)));
    runs.Redraw(WithA(form, 0.5), sink, pace);
    EXPECT_EQ(runs.Runs()[1].params.m_x0, 1.8) << "not following: the start stays";
    EXPECT_TRUE(runs.Trail().empty());

    runs.SetFollowing(true);
    const std::vector<core::RunRecord> before = runs.Runs();
    runs.Redraw(WithA(form, 0.25), sink, pace);
    ASSERT_EQ(runs.Runs().size(), 2u);
    ASSERT_EQ(runs.Trail().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const core::RunRecord& r = runs.Runs()[i];
        EXPECT_EQ(r.params.m_a, 0.25);
        EXPECT_EQ(r.params.m_x0, before[i].end->x);
        EXPECT_EQ(r.params.m_y0, before[i].end->y);
        EXPECT_EQ(runs.Trail()[i].a, 0.5);
        EXPECT_EQ(runs.Trail()[i].amplitude, before[i].cycle->amplitude);
        EXPECT_EQ(runs.Trail()[i].colour, core::RunColour(i));
    }

    form.params.m_model = core::ModelKind::kSubcritical;
    runs.Redraw(WithA(form, 0.25), sink, pace);
    EXPECT_TRUE(runs.Trail().empty()) << "a trail of the other model is no trail of this one";
    EXPECT_EQ(runs.Runs()[0].params.m_model, core::ModelKind::kSubcritical);
    runs.Redraw(WithA(form, 0.3), sink, pace);
    EXPECT_EQ(runs.Trail().size(), 2u);
    ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, form));
    EXPECT_TRUE(runs.Trail().empty());
    runs.Redraw(WithA(form, 0.4), sink, pace);
    EXPECT_EQ(runs.Trail().size(), 1u);
    runs.Clear();
    EXPECT_TRUE(runs.Trail().empty());
}

// The hysteresis loop of the subcritical form, followed from (0.1, 0) at
// the default speed and t_max with A going from -0.4 up to 1 and back in
// steps of 0.02. Up, the state stays near the origin through A = 0 (the
// slow passage: what decayed below 0 needs as long above it to grow back)
// and is on the outer cycle from A = 0.5 on; down, it stays on the outer
// cycle to just above the fold at A = -1/4 and has collapsed into the
// origin from A = -0.3 on.
TEST_F(PlotRunsTest, AFollowedSweepDrawsTheHysteresisLoop) {
    core::RunRecord form = From(0.1);
    form.params.m_model = core::ModelKind::kSubcritical;
    // A as the form reads the sweep's decimal texts: hundredths.
    std::vector<int> hundredths;
    for (int k = -40; k <= 100; k += 2) hundredths.push_back(k);
    for (int k = 100; k >= -40; k -= 2) hundredths.push_back(k);
    runs.SetFollowing(true);
    ASSERT_TRUE(Draw(RunStart::kOnClearedPlots, WithA(form, -0.4)));
    for (std::size_t i = 1; i < hundredths.size(); ++i) runs.Redraw(WithA(form, hundredths[i] / 100.0), sink, pace);
    std::vector<core::DiagramDot> figures = runs.Trail();
    figures.push_back(core::DiagramDots(runs.Runs()).front());
    ASSERT_EQ(figures.size(), hundredths.size()) << "every step measured a cycle";

    for (std::size_t i = 0; i < figures.size(); ++i) {
        const bool up = i < hundredths.size() / 2;
        const int k = hundredths[i];
        const double a = figures[i].a;
        const double amplitude = figures[i].amplitude;
        ASSERT_EQ(a, k / 100.0);
        const std::optional<core::SubcriticalCycle> outer = core::OuterCycleOf(a);
        const char* way = up ? "up" : "down";
        if ((up && k <= 0) || (!up && k <= -30)) {
            EXPECT_LT(amplitude, 1e-3) << way << " at A = " << a;
        }
        if ((up && k >= 50) || (!up && k >= -24)) {
            EXPECT_NEAR(amplitude, outer->radius, 0.01) << way << " at A = " << a;
        }
    }
}
