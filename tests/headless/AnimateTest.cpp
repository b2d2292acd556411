// Animations written by the program (--animate, --fps, --sweep) and read
// back by ImageMagick: the last frame is the --render picture, the frames
// come at the documented times and show the run as far as it is due, a
// sweep shows one rendered picture per value of A, the bytes repeat, and
// the output rules of --render hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "ImageMagickFrames.h"
#include "core/DrawRun.h"
#include "core/Model.h"
#include "headless/ProgramRunner.h"
#include "pacing/RunTiming.h"
#include "recording/RunAnimation.h"
#include "surface/Raster.h"

namespace headlesstest {
namespace {

using animationtest::DifferentPixels;
using animationtest::ReadShownFrames;
using animationtest::ShownFrames;
using std::chrono::microseconds;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage Picture(const ProgramRunner& runner, const char* name) {
    return QImage(runner.Path(name)).convertToFormat(QImage::Format_RGB32);
}

// What the documented rule promises for a run of `runTime` on the screen at
// `fps`: ceil(fps x run time) + 1 frames, the last (the final picture)
// starting at ceil(fps x run time) / fps and shown 2 s; in hundredths of a
// second the total is that end, rounded.
struct Promise {
    int frames;
    int totalHundredths;
};
Promise PromiseFor(microseconds runTime, int fps) {
    const std::int64_t last = (runTime.count() * fps + kMicrosPerSecond - 1) / kMicrosPerSecond;
    const std::int64_t hold = recording::RunAnimation::kHoldTime.count();
    // (last / fps + hold) s in hundredths, rounded half up.
    const std::int64_t endMicros2 = 2 * (last * kMicrosPerSecond + hold * fps);  // twice, over fps
    const std::int64_t total = (endMicros2 / 10'000 + fps) / (2 * fps);
    return {static_cast<int>(last) + 1, static_cast<int>(total)};
}

std::int64_t SquaredDistance(QRgb a, QRgb b) {
    const std::int64_t r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// How a GIF shows `expected`: exactly when it has at most 256 colours;
// otherwise a pixel of a colour too many (a shade of smoothed text) may
// show another colour of the picture a few levels away.
testing::AssertionResult ShownAsAGifShowsIt(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return testing::AssertionFailure() << "another size";
    const QImage a = shown.convertToFormat(QImage::Format_RGB32), e = expected.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> colours;
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) ++colours[e.pixel(x, y) & 0xFFFFFF];
    }
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            const QRgb want = e.pixel(x, y) & 0xFFFFFF, got = a.pixel(x, y) & 0xFFFFFF;
            if (want == got) continue;
            if (colours.size() <= 256 || colours.count(got) == 0 || SquaredDistance(want, got) > 12)
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << got << " instead of " << want << " ("
                       << std::dec << colours.size() << " colours)";
        }
    }
    return testing::AssertionSuccess();
}

// Every view of the program (the form, each plot, the diagram alone and
// its window) at scale 1 and 2, as GIF and as WebP: the last frame shown is
// the picture --render writes with the same options, pixel for pixel (a
// GIF reduces the few colours a picture has beyond 256). A
// low frame rate keeps ImageMagick's decoding of the whole form small; the
// final picture does not depend on it.
TEST(Animate, LastFrameIsTheRenderedPicture) {
    const QStringList common{"--nullclines", "--direction-field", "--set", "a=0.5", "--from", "0.1,0", "--from",
                             "1.5,0.5"};
    const QStringList views[] = {
        {}, {"--plot", "x"}, {"--plot", "y"}, {"--plot", "phase"}, {"--plot", "bifurcation"}, {"--bifurcation"}};
    ProgramRunner runner;
    for (const QStringList& view : views) {
        for (const char* scale : {"1", "2"}) {
            const QStringList args = common + view + QStringList{"--scale", scale};
            SCOPED_TRACE(args.join(' ').toStdString());
            const Outcome rendered = runner.RunProgram(args + QStringList{"--render", "expected.png"});
            ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
            const QImage expected = Picture(runner, "expected.png");
            for (const char* name : {"run.gif", "run.webp"}) {
                SCOPED_TRACE(name);
                const Outcome o = runner.RunProgram(args + QStringList{"--fps", "3", "--animate", name});
                ASSERT_EQ(o.status, 0) << o.err.toStdString();
                EXPECT_EQ(o.err, "");
                const ShownFrames shown = ReadShownFrames(runner.Path(name));
                ASSERT_FALSE(shown.frames.empty());
                EXPECT_EQ(shown.size, expected.size());
                if (QByteArray(name) == "run.gif") {
                    EXPECT_TRUE(ShownAsAGifShowsIt(shown.frames.back(), expected));
                } else {
                    EXPECT_EQ(DifferentPixels(shown.frames.back(), expected), 0);
                }
                // Frames before it show less: the run grows.
                EXPECT_GT(DifferentPixels(shown.frames.front(), expected), 0);
            }
        }
    }
}

// The number of frames and the GIF's delays follow the rule --help states,
// for one run, ticked nullclines (0.3 s before the steps), runs one after
// another (--from), other frame rates and no step time at all. The last
// frame stays 2 s. WebP stores the same frames (its delays are whole
// milliseconds, which ImageMagick reads in hundredths, so only their
// number is compared).
TEST(Animate, FrameCountsAndDelaysFollowTheRule) {
    const microseconds step = pacing::kDefaultStepTime;
    const microseconds run = core::StepCount(100) * step;
    const microseconds nullclines = pacing::RunTiming::kNullclineTime;
    struct Case {
        QStringList args;
        microseconds runTime;
        int fps;
    };
    const Case cases[] = {
        {{}, run, recording::kDefaultFps},
        {{"--nullclines"}, nullclines + run, recording::kDefaultFps},
        {{"--from", "0.1,0", "--from", "1.5,0"}, 2 * run, recording::kDefaultFps},
        {{"--step-time", "0", "--nullclines"}, microseconds{0}, recording::kDefaultFps},
        {{"--fps", "7", "--nullclines"}, nullclines + run, 7},
        {{"--fps", "60"}, run, 60},
        {{"--fps", "1", "--speed", "150", "--step-time", "333"}, core::StepCount(150) * microseconds{333}, 1},
    };
    // The counts the rule gives the first two, as the README states them.
    EXPECT_EQ(PromiseFor(cases[0].runTime, cases[0].fps).frames, 51);
    EXPECT_EQ(PromiseFor(cases[1].runTime, cases[1].fps).frames, 59);
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Promise promise = PromiseFor(c.runTime, c.fps);
        for (const char* name : {"run.gif", "run.webp"}) {
            const Outcome o = runner.RunProgram(c.args + QStringList{"--plot", "phase", "--animate", name});
            ASSERT_EQ(o.status, 0) << o.err.toStdString();
            const ShownFrames shown = ReadShownFrames(runner.Path(name));
            // Above 50 a second a GIF shows fewer (AGifFrameLastsAtLeastTwoHundredths).
            if (c.fps <= 50 || QByteArray(name) == "run.webp") {
                EXPECT_EQ(static_cast<int>(shown.frames.size()), promise.frames) << name;
            }
        }
        const ShownFrames gif = ReadShownFrames(runner.Path("run.gif"));
        ASSERT_FALSE(gif.delays.empty());
        EXPECT_EQ(std::accumulate(gif.delays.begin(), gif.delays.end(), 0), promise.totalHundredths);
        EXPECT_EQ(gif.delays.back(), 200);
    }
}

// A pace for core::DrawRun that copies the phase plot at the moments the
// recorder takes frames: frame k (due k / fps s after the start) once the
// units due by then are drawn. The nullcline raster's C columns share
// kNullclineTime evenly (column c is due at c/C of it), step j is due
// j step times after them.
class FrameTakingPace {
public:
    FrameTakingPace(const surface::Raster& phase, int fps, microseconds stepTime, std::vector<int> frames)
        : m_phase(phase), m_fps(fps), m_stepTime(stepTime), m_frames(std::move(frames)) {}

    void BeginNullclines(int columns) {
        m_columns = columns;
        m_nullclineTime = pacing::RunTiming::kNullclineTime;
        TakeDue(Stage::kColumns, 0);
    }
    void ColumnDone(int done) { TakeDue(Stage::kColumns, done); }
    void BeginSteps(int) { TakeDue(Stage::kSteps, 0); }
    void StepDone(const core::TimedState& drawn) { TakeDue(Stage::kSteps, drawn.step); }

    const std::map<int, surface::Raster>& Taken() const { return m_taken; }

private:
    enum class Stage { kColumns, kSteps };

    void TakeDue(Stage stage, std::int64_t done) {
        for (int k : m_frames) {
            if (m_taken.count(k) == 0 && Due(k, stage) == done) m_taken.emplace(k, m_phase);
        }
    }
    // How many units of `stage` frame k shows; -1 when it is due in another
    // stage. Times in units of 1 / fps µs keep everything whole.
    std::int64_t Due(int k, Stage stage) const {
        const std::int64_t at = std::int64_t{k} * kMicrosPerSecond;
        const std::int64_t nullclineSpan = m_nullclineTime.count() * 1000 * m_fps;
        if (at < nullclineSpan) return stage == Stage::kColumns ? at * m_columns / nullclineSpan : -1;
        return stage == Stage::kSteps ? (at - nullclineSpan) / (m_stepTime.count() * m_fps) : -1;
    }

    const surface::Raster& m_phase;
    int m_fps;
    microseconds m_stepTime;
    std::vector<int> m_frames;
    int m_columns = 0;
    std::chrono::milliseconds m_nullclineTime{0};
    std::map<int, surface::Raster> m_taken;
};

struct NoMessages : core::MessageSink {
    void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "a range check failed"; }
};

// Frame k of the phase plot's animation is the program's own picture of
// the run stopped at the units due k / fps s after its start: the run
// drawn here by core/ into a raster the size of the --render picture and
// copied at that step (or nullcline column), from white as the plot's
// context wipes it. Checked at the first frames, one in the middle, the
// last before the end and, with nullclines, frames during their columns.
TEST(Animate, FrameKIsTheRunStoppedAtItsStep) {
    struct Case {
        bool nullclines;
        int fps;
        microseconds stepTime;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {false, recording::kDefaultFps, pacing::kDefaultStepTime, {0, 1, 17, 49}},
        {true, recording::kDefaultFps, pacing::kDefaultStepTime, {0, 3, 7, 8, 33, 57}},
        {false, 7, microseconds{150}, {1, 5, 10}},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        const QStringList plot =
            c.nullclines ? QStringList{"--plot", "phase", "--nullclines"} : QStringList{"--plot", "phase"};
        const QStringList animate{"--fps",       QString::number(c.fps),
                                  "--step-time", QString::number(c.stepTime.count()),
                                  "--animate",   "run.gif"};
        SCOPED_TRACE((plot + animate).join(' ').toStdString());
        ASSERT_EQ(runner.RunProgram(plot + QStringList{"--render", "final.png"}).status, 0);
        const QImage final = Picture(runner, "final.png");
        const Outcome o = runner.RunProgram(plot + animate);
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const ShownFrames shown = ReadShownFrames(runner.Path("run.gif"));
        ASSERT_EQ(shown.size, final.size());

        const microseconds stepTime = c.stepTime;
        surface::Raster x(326, 131), y(326, 131), phase(final.width(), final.height());
        FrameTakingPace pace(phase, c.fps, stepTime, c.frames);
        core::ParameterSet p;
        p.m_showNullclines = c.nullclines ? 1 : 0;
        NoMessages sink;
        ASSERT_TRUE(core::DrawRun<surface::Raster>(x, y, phase).Execute(p, 100, sink, pace));
        const QImage drawn(reinterpret_cast<const uchar*>(phase.Pixels().data()), phase.Width(), phase.Height(),
                           phase.Width() * 4, QImage::Format_RGB32);
        EXPECT_EQ(DifferentPixels(drawn, final), 0) << "the run drawn here is not the program's";
        for (int k : c.frames) {
            SCOPED_TRACE(k);
            ASSERT_EQ(pace.Taken().count(k), 1u);
            ASSERT_LT(static_cast<std::size_t>(k) + 1, shown.frames.size()) << "frame k is not before the end";
            const surface::Raster& r = pace.Taken().at(k);
            const QImage expected(reinterpret_cast<const uchar*>(r.Pixels().data()), r.Width(), r.Height(),
                                  r.Width() * 4, QImage::Format_RGB32);
            EXPECT_EQ(DifferentPixels(shown.frames[static_cast<std::size_t>(k)], expected), 0);
        }
    }
}

// At 60 frames a second recorded frames start 1 or 2 hundredths apart,
// and a browser shows a GIF delay under 2 hundredths for a tenth. Every
// frame of the GIF lasts at least 2 hundredths, the total stays the rule's,
// each shown frame starts where a recorded frame starts (k / fps s,
// rounded to the hundredth) and shows the last recorded frame due before
// the next shown one: the run stopped at that frame's step, as drawn here
// by core/ (the last one the final picture). The WebP keeps every frame.
TEST(Animate, AGifFrameLastsAtLeastTwoHundredths) {
    constexpr int kFps = 60;
    const microseconds runTime = core::StepCount(100) * pacing::kDefaultStepTime;
    const Promise promise = PromiseFor(runTime, kFps);
    const QStringList args{"--plot", "phase", "--fps", QString::number(kFps), "--animate"};
    ProgramRunner runner;
    ASSERT_EQ(runner.RunProgram({"--plot", "phase", "--render", "final.png"}).status, 0);
    const QImage final = Picture(runner, "final.png");
    const Outcome o = runner.RunProgram(args + QStringList{"run.gif"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const ShownFrames shown = ReadShownFrames(runner.Path("run.gif"));
    ASSERT_FALSE(shown.frames.empty());
    EXPECT_EQ(std::accumulate(shown.delays.begin(), shown.delays.end(), 0), promise.totalHundredths);
    EXPECT_LT(static_cast<int>(shown.frames.size()), promise.frames);

    std::vector<int> frames(static_cast<std::size_t>(promise.frames - 1));
    std::iota(frames.begin(), frames.end(), 0);
    surface::Raster x(326, 131), y(326, 131), phase(final.width(), final.height());
    FrameTakingPace pace(phase, kFps, pacing::kDefaultStepTime, frames);
    NoMessages sink;
    ASSERT_TRUE(core::DrawRun<surface::Raster>(x, y, phase).Execute(core::ParameterSet{}, 100, sink, pace));
    auto startOf = [](int k) {  // frame k's start in hundredths, rounded half up
        return static_cast<int>((std::int64_t{k} * kMicrosPerSecond / kFps + 5'000) / 10'000);
    };
    int at = 0;
    for (std::size_t j = 0; j < shown.frames.size(); ++j) {
        SCOPED_TRACE("shown frame " + std::to_string(j) + " at " + std::to_string(at));
        EXPECT_GE(shown.delays[j], 2);
        const int next = at + shown.delays[j];
        int k = 0;
        while (k + 1 < promise.frames && startOf(k + 1) < next) ++k;
        bool startsAtAFrame = false;
        for (int f = 0; f < promise.frames; ++f) startsAtAFrame = startsAtAFrame || startOf(f) == at;
        EXPECT_TRUE(startsAtAFrame);
        if (k + 1 == promise.frames) {
            EXPECT_EQ(DifferentPixels(shown.frames[j], final), 0) << "not the final picture";
        } else {
            const surface::Raster& r = pace.Taken().at(k);
            const QImage expected(reinterpret_cast<const uchar*>(r.Pixels().data()), r.Width(), r.Height(),
                                  r.Width() * 4, QImage::Format_RGB32);
            EXPECT_EQ(DifferentPixels(shown.frames[j], expected), 0) << "not frame " << k;
        }
        at = next;
    }
    ASSERT_EQ(runner.RunProgram(args + QStringList{"run.webp"}).status, 0);
    EXPECT_EQ(static_cast<int>(ReadShownFrames(runner.Path("run.webp")).frames.size()), promise.frames);
}

// The whole form from --scale 2 on and the diagram window have a few more
// than 256 colours (the shades of smoothed text). Each frame of their GIFs
// is one picture of its own delay, 2 hundredths at least: no part of a
// picture is ever shown alone, neither at the start of a run nor for a
// value of a sweep, and the picture is the rendered one as a GIF shows it.
TEST(Animate, AGifNeverShowsAPartialPicture) {
    struct Case {
        QStringList args;
        QStringList animation;  // what the animation adds
        QStringList last;       // what renders its last frame
        int frames;
    };
    const Case cases[] = {
        {{"--scale", "2"}, {"--fps", "3"}, {}, PromiseFor(core::StepCount(100) * pacing::kDefaultStepTime, 3).frames},
        {{"--bifurcation", "--scale", "2"}, {"--sweep", "a=0:0.5:0.25"}, {"--set", "a=0.5"}, 3},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args + c.animation).join(' ').toStdString());
        const Outcome o = runner.RunProgram(c.args + c.animation + QStringList{"--animate", "big.gif"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const ShownFrames shown = ReadShownFrames(runner.Path("big.gif"));
        EXPECT_EQ(static_cast<int>(shown.frames.size()), c.frames);
        for (int delay : shown.delays) EXPECT_GE(delay, 2);
        ASSERT_EQ(runner.RunProgram(c.args + c.last + QStringList{"--render", "last.png"}).status, 0);
        ASSERT_FALSE(shown.frames.empty());
        EXPECT_TRUE(ShownAsAGifShowsIt(shown.frames.back(), Picture(runner, "last.png")));
    }
}

// A long run (--speed 1: 5000 frames at 25 a second) changes a few pixels
// a frame, and often none. A frame equal to the one before stores nothing
// (the one before is shown longer), the colours sit in one global table
// whose first entries are the ones the run draws in, however late they
// came, so its images take short codes; the file is within 1.2 times what
// gifsicle's -O3 makes of it with the same display. At the default speed
// the run is short and the first picture weighs more: within 1.1 times
// (a table in the order the colours came made the form 1.12 times). gif2webp
// reads them without a warning (the background is an entry of the global
// table); it takes a minute over the long form, so only the short ones.
TEST(Animate, ALongGifIsSmall) {
    struct Case {
        QStringList args;
        double factor;
        bool webp;
        bool readFrames;  // with ImageMagick, which holds every frame (the small x plot only)
    };
    const Case cases[] = {
        {{"--speed", "1", "--plot", "x"}, 1.2, true, true},
        {{"--speed", "1", "--plot", "phase"}, 1.2, true, false},
        {{"--speed", "1"}, 1.2, false, false},
        {{}, 1.1, true, false},
        {{"--from", "0.1,0", "--from", "1.8,0"}, 1.1, false, false},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = runner.RunProgram(c.args + QStringList{"--animate", "long.gif"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const QString path = runner.Path("long.gif"), optimised = runner.Path("optimised.gif");
        animationtest::RunTool("gifsicle", {"-O3", path, "-o", optimised});
        const qint64 size = QFileInfo(path).size(), best = QFileInfo(optimised).size();
        ASSERT_GT(best, 0);
        EXPECT_LE(static_cast<double>(size), c.factor * static_cast<double>(best)) << size << " against " << best;
        if (c.webp) {
            QProcess webp;
            webp.setProcessChannelMode(QProcess::MergedChannels);
            webp.start("gif2webp", {path, "-o", runner.Path("long.webp")});
            ASSERT_TRUE(webp.waitForFinished(120000));
            EXPECT_EQ(webp.exitCode(), 0);
            EXPECT_FALSE(webp.readAll().toLower().contains("warning"));
            ASSERT_TRUE(QFile::remove(runner.Path("long.webp")));
        }
        if (c.readFrames) {
            const ShownFrames shown = ReadShownFrames(path);
            for (std::size_t k = 1; k < shown.frames.size(); ++k)
                ASSERT_GT(DifferentPixels(shown.frames[k], shown.frames[k - 1]), 0) << "frame " << k << " repeats";
        }
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::remove(optimised));
    }
}

// --sweep a=-0.5:1:0.25: seven frames, frame k the picture --set a=A_k
// --render writes with the same options (the phase portrait, and the
// diagram whose marker moves with A); each shown 1/fps s, the last 2 s. A
// sweep downwards whose STEP does not land on TO stops before it. The
// WebP shows the same pictures.
TEST(Animate, SweepFramesAreTheRenderedValues) {
    struct Case {
        const char* plot;
        const char* sweep;
        double from;
        double step;
        std::size_t values;
        int fps;
    };
    const Case cases[] = {
        {"phase", "a=-0.5:1:0.25", -0.5, 0.25, 7, recording::kDefaultFps},
        {"bifurcation", "a=-0.5:1:0.25", -0.5, 0.25, 7, recording::kDefaultFps},
        {"phase", "a=1:0:-0.3", 1.0, -0.3, 4, 10},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plot) + " " + c.sweep);
        const QStringList args{"--from", "0.1,0", "--from", "1.5,0", "--plot", c.plot};
        const QStringList sweep{"--sweep", c.sweep, "--fps", QString::number(c.fps), "--animate"};
        const Outcome o = runner.RunProgram(args + sweep + QStringList{"sweep.gif"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const ShownFrames shown = ReadShownFrames(runner.Path("sweep.gif"));
        ASSERT_EQ(shown.frames.size(), c.values);
        for (std::size_t k = 0; k < c.values; ++k) {
            const QString a = QString::number(c.from + c.step * static_cast<double>(k));
            SCOPED_TRACE(a.toStdString());
            const Outcome r = runner.RunProgram(args + QStringList{"--set", "a=" + a, "--render", "value.png"});
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_EQ(DifferentPixels(shown.frames[k], Picture(runner, "value.png")), 0);
            EXPECT_EQ(shown.delays[k], k + 1 < c.values ? 100 / c.fps : 200);
        }
        ASSERT_EQ(runner.RunProgram(args + sweep + QStringList{"sweep.webp"}).status, 0);
        const ShownFrames webp = ReadShownFrames(runner.Path("sweep.webp"));
        ASSERT_EQ(webp.frames.size(), shown.frames.size());
        for (std::size_t k = 0; k < webp.frames.size(); ++k)
            EXPECT_EQ(DifferentPixels(webp.frames[k], shown.frames[k]), 0);
    }
    // The values are typed as decimals: the last of 0 … 0.3 by 0.1 is 0.3,
    // not 0.1 + 0.1 + 0.1 = 0.30000000000000004, as --analyse tells.
    const Outcome decimal =
        runner.RunProgram({"--sweep", "a=0:0.3:0.1", "--plot", "phase", "--animate", "decimal.gif", "--analyse"});
    ASSERT_EQ(decimal.status, 0) << decimal.err.toStdString();
    EXPECT_TRUE(decimal.out.startsWith("a=0.3\n")) << decimal.out.left(30).toStdString();
    EXPECT_EQ(ReadShownFrames(runner.Path("decimal.gif")).frames.size(), 4u);
}

// Following, a sweep in two segments draws the hysteresis loop of the
// subcritical form: up to A = 1 and back down to -0.24, the run is still on
// the outer cycle (r^2 = 0.6), one frame per value of both segments, where
// a run drawn afresh at -0.24 from the same start decays into the origin.
TEST(Animate, AFollowedSweepComesBackOnTheOuterCycle) {
    ProgramRunner runner;
    const auto amplitude = [](const QString& analysis) {
        for (const QString& line : analysis.split('\n')) {
            if (line.startsWith("measured_amplitude=")) return line.mid(19).toDouble();
        }
        return -1.0;
    };
    const QStringList loop{"--model",       "subcritical", "--plot",         "bifurcation", "--sweep",
                           "a=-0.4:1:0.02", "--sweep",     "a=1:-0.24:0.02", "--analyse",   "--animate"};
    const Outcome followed = runner.RunProgram(QStringList{"--follow"} + loop + QStringList{"loop.gif"});
    ASSERT_EQ(followed.status, 0) << followed.err.toStdString();
    EXPECT_TRUE(followed.out.startsWith("model=subcritical\na=-0.24\n")) << followed.out.left(40).toStdString();
    EXPECT_NEAR(amplitude(followed.out), std::sqrt(0.6), 0.01);
    // One frame per value of both segments; the second begins at A = 1,
    // where the first ended: the same picture, which the GIF shows longer.
    EXPECT_EQ(ReadShownFrames(runner.Path("loop.gif")).frames.size(), 71u + 63u - 1u);

    const Outcome afresh = runner.RunProgram(loop + QStringList{"afresh.gif"});
    ASSERT_EQ(afresh.status, 0) << afresh.err.toStdString();
    const double decayed = amplitude(afresh.out);
    EXPECT_GE(decayed, 0.0);
    EXPECT_LT(decayed, 0.01);
}

// Both formats show a frame equal to the one before as a longer showing of
// that one: the diagram alone does not change while the runs are drawn, so
// its GIF and WebP have fewer frames than the rule counts, the same
// pictures for the same times (whole hundredths at 25 frames a second, as
// ImageMagick reads both), and no frame equal to the one before.
TEST(Animate, ARepeatedFrameIsShownLonger) {
    const QStringList args{"--plot", "bifurcation", "--from", "0.1,0", "--from", "1.5,0", "--animate"};
    ProgramRunner runner;
    ASSERT_EQ(runner.RunProgram(args + QStringList{"run.gif"}).status, 0);
    ASSERT_EQ(runner.RunProgram(args + QStringList{"run.webp"}).status, 0);
    const ShownFrames gif = ReadShownFrames(runner.Path("run.gif"));
    const ShownFrames webp = ReadShownFrames(runner.Path("run.webp"));
    EXPECT_LT(static_cast<int>(gif.frames.size()),
              PromiseFor(2 * core::StepCount(100) * pacing::kDefaultStepTime, recording::kDefaultFps).frames);
    for (std::size_t k = 1; k < gif.frames.size(); ++k)
        EXPECT_GT(DifferentPixels(gif.frames[k], gif.frames[k - 1]), 0) << "frame " << k << " repeats";
    ASSERT_EQ(webp.frames.size(), gif.frames.size());
    EXPECT_EQ(webp.delays, gif.delays);
    for (std::size_t k = 0; k < webp.frames.size(); ++k) EXPECT_EQ(DifferentPixels(webp.frames[k], gif.frames[k]), 0);
}

// The same command writes the same bytes. The GIF loops forever: the
// NETSCAPE2.0 application extension with a loop count of 0; so does the
// WebP (its ANIM chunk's loop count is 0).
TEST(Animate, IdenticalCommandsWriteIdenticalBytesAndLoop) {
    const QStringList args{"--nullclines", "--from", "0.1,0", "--from", "1.8,0", "--scale", "2"};
    ProgramRunner runner;
    for (const char* ext : {"gif", "webp"}) {
        SCOPED_TRACE(ext);
        const QString first = QStringLiteral("first.") + ext, second = QStringLiteral("second.") + ext;
        ASSERT_EQ(runner.RunProgram(args + QStringList{"--animate", first}).status, 0);
        ASSERT_EQ(runner.RunProgram(args + QStringList{"--animate", second}).status, 0);
        const QByteArray bytes = Bytes(runner.Path(first.toUtf8().constData()));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == Bytes(runner.Path(second.toUtf8().constData())));
        if (QByteArray(ext) == "gif") {
            // The extension's block: its name, then a 3-byte sub-block of
            // id 1 and the little-endian loop count, then the terminator.
            const qsizetype at = bytes.indexOf(QByteArray("\x21\xFF\x0BNETSCAPE2.0", 14));
            ASSERT_GE(at, 0);
            EXPECT_EQ(bytes.mid(at + 14, 5), QByteArray("\x03\x01\x00\x00\x00", 5));
        } else {
            // ANIM: 4-byte size, 4-byte background colour, 2-byte loop count.
            const qsizetype at = bytes.indexOf("ANIM");
            ASSERT_GE(at, 0);
            EXPECT_EQ(bytes.mid(at + 12, 2), QByteArray("\x00\x00", 2));
        }
    }
}

// The output rules of --render: a folder the user may not write gives the
// system's reason and status 1 and leaves nothing; a FIFO named x.gif gets
// the animation in place and stays a FIFO; outputs that are one file, or
// FILE, are refused (status 2) before anything runs; a name of no
// animation format is refused before the form is even filled.
TEST(Animate, OutputRulesOfRenderHold) {
    RunOptions english;
    english.env = {{"LC_ALL", "C.UTF-8"}};
    {
        ProgramRunner runner;
        const Outcome missing = runner.RunProgram({"--animate", "nodir/run.gif"}, english);
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "quorvel01: cannot write nodir/run.gif: No such file or directory\n");
        ASSERT_TRUE(QDir(runner.Path("")).mkdir("readonly"));
        ASSERT_TRUE(QFile::setPermissions(runner.Path("readonly"),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        runner.GiveToNobodyIfRoot();
        RunOptions asUser = english;
        asUser.inChild = BecomeNobodyIfRoot;
        for (const char* name : {"readonly/run.gif", "readonly/run.webp"}) {
            const Outcome o = runner.RunProgram({"--plot", "phase", "--animate", name}, asUser);
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.err, QByteArray("quorvel01: cannot write ") + name + ": Permission denied\n");
            EXPECT_TRUE(QDir(runner.Path("readonly")).isEmpty());
        }
        EXPECT_EQ(runner.Files(), QStringList{});
    }
    ProgramRunner runner;
    {
        ASSERT_EQ(runner.RunProgram({"--plot", "phase", "--animate", "file.gif"}).status, 0);
        const QString fifo = runner.Path("x.gif");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QByteArray fromFifo;
        std::thread reader([&] {
            QFile f;
            if (f.open(::open(QFile::encodeName(fifo).constData(), O_RDONLY), QIODevice::ReadOnly,
                       QFile::AutoCloseHandle))
                fromFifo = f.readAll();
        });
        const Outcome o = runner.RunProgram({"--plot", "phase", "--animate", "x.gif"});
        reader.join();
        EXPECT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_TRUE(fromFifo == Bytes(runner.Path("file.gif")));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        ASSERT_TRUE(QFile::remove(fifo));
        ASSERT_TRUE(QFile::remove(runner.Path("file.gif")));
    }
    {
        QFile document(runner.Path("doc.gif"));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("kept");
        document.close();
        struct Case {
            QStringList args;
            const char* line;
        };
        const Case cases[] = {
            {{"--animate", "a.gif", "--csv", "a.gif"}, "--csv and --animate name the same file"},
            {{"--animate", "a.webp", "--csv", "./sub/../a.webp"}, "--csv and --animate name the same file"},
            {{"--animate", "doc.gif", "doc.gif"}, "--animate names FILE 'doc.gif', which is never written"},
            {{"--set", "a=abc", "--animate", "a.apng"},
             "cannot tell the animation's format from 'a.apng' (the name ends in .gif or .webp)"},
            {{"--animate", "a"}, "cannot tell the animation's format from 'a' (the name ends in .gif or .webp)"},
            {{"--animate", "-"}, "cannot tell the animation's format from '-' (the name ends in .gif or .webp)"},
        };
        ASSERT_TRUE(QDir(runner.Path("")).mkdir("sub"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.args.join(' ').toStdString());
            const Outcome o = runner.RunProgram(c.args, english);
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.err.split('\n').front(), QByteArray("quorvel01: ") + c.line);
            EXPECT_EQ(runner.Files(), QStringList{"doc.gif"});
        }
        EXPECT_EQ(Bytes(runner.Path("doc.gif")), "kept");
    }
}

// An animation of a run has at most 20000 frames, counted by the rule
// before the run: one step time more than the longest run that fits is
// refused with one line and status 2, and nothing is written.
TEST(Animate, AnAnimationOfTooManyFramesIsRefused) {
    // 10^6 steps at 60 frames a second: 333 s give 19981 frames, 334 s 20041.
    const QStringList args{"--plot", "phase", "--speed", "1", "--fps", "60", "--animate", "long.gif"};
    ProgramRunner runner;
    const Outcome fits = runner.RunProgram(args + QStringList{"--step-time", "333"});
    EXPECT_EQ(fits.status, 0) << fits.err.toStdString();
    EXPECT_TRUE(QFile::remove(runner.Path("long.gif")));
    for (const char* stepTime : {"334", "1000000"}) {
        const Outcome o = runner.RunProgram(args + QStringList{"--step-time", stepTime});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err,
                  "quorvel01: the animation would have more than 20000 frames: choose a higher --speed, a shorter "
                  "--step-time or fewer --fps\n");
        EXPECT_EQ(runner.Files(), QStringList{});
    }
}

}  // namespace
}  // namespace headlesstest
