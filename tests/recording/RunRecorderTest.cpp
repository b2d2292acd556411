#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/DrawRun.h"
#include "core/Model.h"
#include "pacing/Pace.h"
#include "recording/RunRecorder.h"
#include "surface/Raster.h"

namespace recording {
namespace {

using std::chrono::microseconds;

// A real pace that also remembers how far the run has drawn, so that a
// frame can be checked against the units it was taken after.
struct CountingPace {
    pacing::Pace& inner;
    int columns = 0;
    int steps = 0;
    void BeginNullclines(int c) { inner.BeginNullclines(c); }
    void ColumnDone(int done) {
        columns = done;
        inner.ColumnDone(done);
    }
    void BeginSteps(int n) {
        steps = 0;
        inner.BeginSteps(n);
    }
    void StepDone(const core::TimedState& drawn) {
        steps = drawn.step;
        inner.StepDone(drawn);
    }
};

struct NoMessages : core::MessageSink {
    void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "a range check failed"; }
};

struct Taken {
    int frame;
    int run;
    int columns;
    int steps;
};

// One run as the form draws it: three 200 x 160 plots.
struct RunSpec {
    int speed = 100;
    bool nullclines = false;
};

// What frame k shows, counted unit by unit from the definition: the units
// of the runs one after another, each due at the time its predecessors
// and itself take (columns share kNullclineTime evenly, steps take the
// step time each); the frame shows every unit due by k / fps.
struct Expected {
    int run;
    int columns;
    int steps;
};
Expected UnitsShown(int k, int fps, microseconds stepTime, const std::vector<RunSpec>& runs, int columnCount) {
    // Times in units of 1 / (fps · columnCount · 10⁶) s keep everything whole.
    const std::int64_t scale = std::int64_t{fps} * columnCount;
    const std::int64_t frameTime = std::int64_t{k} * 1'000'000 * columnCount;
    const std::int64_t nullclineTime = stepTime.count() > 0 ? pacing::RunTiming::kNullclineTime.count() * 1000 : 0;
    std::int64_t start = 0;
    Expected shown{0, 0, 0};
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // A frame due at a run's very end shows that run whole.
        if (r > 0 && frameTime <= start) return shown;
        shown = {static_cast<int>(r), 0, 0};
        if (runs[r].nullclines) {
            for (int c = 1; c <= columnCount; ++c) {
                if (start + c * nullclineTime * fps > frameTime) return shown;
                shown.columns = c;
            }
            start += nullclineTime * scale;
        }
        const int n = core::StepCount(runs[r].speed);
        for (int j = 1; j <= n; ++j) {
            if (start + j * stepTime.count() * scale > frameTime) return shown;
            shown.steps = j;
        }
        start += n * stepTime.count() * scale;
    }
    return shown;
}

// Draws `runs` into rasters while a recorder takes frames, and checks that
// each frame came after exactly the units due by its time, that frames
// are numbered without a gap, and that the final frame is the one at or
// after the end.
void CheckFrames(int fps, microseconds stepTime, const std::vector<RunSpec>& runs) {
    surface::Raster x(200, 160), y(200, 160), phase(200, 160);
    std::vector<Taken> taken;
    int currentRun = 0;
    CountingPace* counting = nullptr;
    RunRecorder recorder(fps, [&](int frame) {
        taken.push_back({frame, currentRun, counting->columns, counting->steps});
        return true;
    });
    pacing::Pace pace(recorder, {.stepTime = stepTime});
    int columnCount = 0;
    std::int64_t totalMicros = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        currentRun = static_cast<int>(r);
        core::ParameterSet p;
        p.m_showNullclines = runs[r].nullclines ? 1 : 0;
        CountingPace count{pace};
        counting = &count;
        core::DrawRun<surface::Raster> run(x, y, phase);
        NoMessages sink;
        ASSERT_TRUE(run.Execute(p, runs[r].speed, sink, count));
        if (runs[r].nullclines) {
            columnCount = count.columns;
            if (stepTime.count() > 0) totalMicros += pacing::RunTiming::kNullclineTime.count() * 1000;
        }
        totalMicros += std::int64_t{core::StepCount(runs[r].speed)} * stepTime.count();
    }
    if (columnCount == 0) columnCount = 1;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const Taken& t = taken[i];
        ASSERT_EQ(t.frame, static_cast<int>(i));
        const Expected e = UnitsShown(t.frame, fps, stepTime, runs, columnCount);
        EXPECT_EQ(t.run, e.run) << "frame " << t.frame;
        EXPECT_EQ(t.columns, e.columns) << "frame " << t.frame;
        EXPECT_EQ(t.steps, e.steps) << "frame " << t.frame;
    }
    EXPECT_EQ(recorder.Elapsed().count(), totalMicros);
    const int finalFrame = static_cast<int>((totalMicros * fps + 999'999) / 1'000'000);
    EXPECT_EQ(recorder.FinalFrame(), finalFrame);
    // Every frame before the end was taken during the runs, none after it,
    // and the one at the end only when the runs take time.
    EXPECT_GE(static_cast<int>(taken.size()), finalFrame);
    EXPECT_LE(static_cast<int>(taken.size()), totalMicros > 0 ? finalFrame + 1 : 0);
}

TEST(RunRecorder, FramesShowTheUnitsDueByTheirTime) {
    struct Case {
        const char* what;
        int fps;
        microseconds stepTime;
        std::vector<RunSpec> runs;
    };
    const Case cases[] = {
        {"a default run ends on frame 50", 25, microseconds{200}, {{100, false}}},
        {"nullclines first, then the steps", 25, microseconds{200}, {{100, true}}},
        {"an odd rate and step time", 7, microseconds{333}, {{150, true}}},
        {"a run over another starts where it ended", 60, microseconds{150}, {{100, true}, {200, false}}},
        {"steps slower than frames repeat a picture", 30, microseconds{10'000}, {{200, false}}},
        {"no step time: everything at once", 25, microseconds{0}, {{100, true}, {100, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckFrames(c.fps, c.stepTime, c.runs);
    }
}

// A capture that refuses stops the recording: no further frame, and the run
// still draws to its end as it would unrecorded.
TEST(RunRecorder, AStoppedRecordingTakesNoMoreAndTheRunEndsWhole) {
    surface::Raster x(200, 160), y(200, 160), phase(200, 160);
    surface::Raster x2(200, 160), y2(200, 160), phase2(200, 160);
    int frames = 0;
    {
        RunRecorder recorder(25, [&frames](int) { return ++frames < 3; });
        pacing::Pace pace(recorder, {.stepTime = microseconds{200}});
        core::DrawRun<surface::Raster> run(x, y, phase);
        NoMessages sink;
        ASSERT_TRUE(run.Execute(core::ParameterSet{}, 100, sink, pace));
        EXPECT_TRUE(recorder.Stopped());
    }
    EXPECT_EQ(frames, 3);
    core::DrawRun<surface::Raster> plain(x2, y2, phase2);
    NoMessages sink;
    ASSERT_TRUE(plain.Execute(core::ParameterSet{}, 100, sink));
    EXPECT_TRUE(std::equal(phase.Pixels().begin(), phase.Pixels().end(), phase2.Pixels().begin()));
    EXPECT_TRUE(std::equal(x.Pixels().begin(), x.Pixels().end(), x2.Pixels().begin()));
}

TEST(RunRecorder, FrameStartsAreRoundedToTheMicrosecond) {
    EXPECT_EQ(RunRecorder::FrameStart(1, 25), microseconds{40'000});
    EXPECT_EQ(RunRecorder::FrameStart(1, 60), microseconds{16'667});
    EXPECT_EQ(RunRecorder::FrameStart(2, 60), microseconds{33'333});
    EXPECT_EQ(RunRecorder::FrameStart(3, 7), microseconds{428'571});
}

}  // namespace
}  // namespace recording
