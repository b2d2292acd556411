// A Draw in the real widgets on the offscreen platform against the same run
// into bare rasters, and what the user sees of it: the time from the click
// to the last frame and the frames presented on the way, unpaced and paced;
// a step of the diagram window's slider, from the key to the repainted
// plots and diagram; and a default run's phase plot at scale 2 recorded as
// an animation, as --plot phase --scale 2 --animate records it.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "MachineContext.h"
#include "PairedRatio.h"
#include "animation/Encoder.h"
#include "core/DrawRun.h"
#include "core/Model.h"
#include "form/BifurcationDialog.h"
#include "form/quorvel01View.h"
#include "pacing/Pace.h"
#include "platform/Controls.h"
#include "platform/DialogFont.h"
#include "platform/PlotWidget.h"
#include "recording/RunAnimation.h"
#include "shell/MainFrm.h"
#include "shell/quorvel01.h"
#include "surface/Raster.h"

namespace {

class NullSink : public core::MessageSink {
public:
    void ShowMessage(core::RangeCheck) override {}
};

// Counts the paints of a plot: each one is a frame brought to the screen.
class PaintCounter : public QObject {
public:
    int frames = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++frames;
        return false;
    }
};

// CPU time of the whole process, all threads, in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct App {
    QTemporaryDir config;
    CQuorvel01App app;
    CQuorvel01View* view = nullptr;
    PaintCounter counter;       // all three plots
    PaintCounter phaseCounter;  // the phase plot alone: one per frame

    App() {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        app.SetCommandLineArgs({});
        app.InitInstance();
        auto* frame = static_cast<CMainFrame*>(app.m_pMainWnd);
        view = static_cast<CQuorvel01View*>(frame->GetActiveView());
        for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE})
            view->GetDlgItem(id)->GetWidget()->installEventFilter(&counter);
        view->GetDlgItem(IDC_PLOT_PHASE)->GetWidget()->installEventFilter(&phaseCounter);
        QApplication::processEvents();
    }
    ~App() { app.ExitInstance(); }
    void SetSpeed(int p) { static_cast<platform::CScrollBar*>(view->GetDlgItem(IDC_SCROLL_SPEED))->SetScrollPos(p); }
    // A click on Draw, as the button delivers it.
    void ClickDraw() { qobject_cast<QAbstractButton*>(view->GetDlgItem(IDC_BUTTON_DRAW)->GetWidget())->click(); }
};

// The program is made on first use and must end before the QApplication
// that its windows live in: main releases it.
std::unique_ptr<App>& AppSlot() {
    static std::unique_ptr<App> app;
    return app;
}

App& TheApp() {
    std::unique_ptr<App>& app = AppSlot();
    if (!app) app = std::make_unique<App>();
    return *app;
}

void BM_BareRastersSpeed(benchmark::State& state) {
    surface::Raster x(326, 131), y(326, 131), phase(191, 191);
    NullSink sink;
    const core::ParameterSet p;
    for (auto _ : state) {
        for (surface::Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        core::DrawRun<surface::Raster> run(x, y, phase);
        benchmark::DoNotOptimize(run.Execute(p, static_cast<int>(state.range(0)), sink));
    }
}
BENCHMARK(BM_BareRastersSpeed)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// From the click to the handler's return, which presents the last frame;
// unpaced, so this is the cost of computing and presenting a run.
void BM_DrawInWidgetsSpeed(benchmark::State& state) {
    App& app = TheApp();
    app.view->SetStepTime(std::chrono::microseconds{0});
    app.SetSpeed(static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        app.counter.frames = 0;
        app.ClickDraw();
        frames += app.counter.frames;
    }
    state.counters["frames_per_draw"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawInWidgetsSpeed)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// A default Draw at the default step time, as the user watches it:
//  - screen_time_per_N_tau: the time from the click to the last frame over
//    the run's N steps times the step time (1 when the pace is exact);
//  - frames_per_s: frames presented per second of the run;
//  - cpu_per_wall: the process's CPU time over the run's wall time (how
//    much of a core the waiting between frames costs).
void BM_PacedDefaultDraw(benchmark::State& state) {
    App& app = TheApp();
    app.view->SetStepTime(pacing::kDefaultStepTime);
    constexpr int kSpeed = 100;
    app.SetSpeed(kSpeed);
    double wall = 0.0;
    double cpu = 0.0;
    int frames = 0;
    for (auto _ : state) {
        app.phaseCounter.frames = 0;
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        app.ClickDraw();
        wall += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
        cpu += ProcessCpuSeconds() - cpuBefore;
        frames += app.phaseCounter.frames;
    }
    const double runs = static_cast<double>(state.iterations());
    const double nTau = core::StepCount(kSpeed) * std::chrono::duration<double>(pacing::kDefaultStepTime).count();
    state.counters["screen_time_per_N_tau"] = wall / runs / nTau;
    state.counters["frames_per_s"] = frames / wall;
    state.counters["cpu_per_wall"] = cpu / wall;
}
BENCHMARK(BM_PacedDefaultDraw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plots showing `runs` runs at speed 100 (10001 states each), drawn
// unpaced, and the diagram window open over them.
QDialog* DiagramOverRuns(int runs) {
    App& app = TheApp();
    app.view->SetStepTime(std::chrono::microseconds{0});
    app.SetSpeed(100);
    app.view->PutStart(0.1, 0.0);
    app.ClickDraw();
    for (int i = 1; i < runs; ++i) {
        app.view->PutStart(0.5 * i, 0.0);
        app.view->DrawOver();
    }
    app.view->OnBifurcationCommand();
    QApplication::processEvents();
    return app.view->Bifurcation()->GetDialog();
}

// One step of A in the diagram window (a press of the right or left arrow,
// delivered to the window as the keyboard delivers it) until the event
// loop has handled it and the redraw it waits for: by then the runs were
// drawn again with the new A and every plot and the diagram were presented. Arg: how many runs the plots show, at
// speed 100 (10001 states each). frames_of_60Hz is the step's wall time in
// frames of a 60 Hz screen: the goal is 1 or less, so the portrait follows
// the slider frame by frame.
void BM_SliderStep(benchmark::State& state) {
    QDialog* window = DiagramOverRuns(static_cast<int>(state.range(0)));
    bool right = true;
    double wall = 0.0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(window, &press);
        QApplication::processEvents();
        wall += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
        right = !right;
    }
    window->hide();
    state.counters["frames_of_60Hz"] = wall / static_cast<double>(state.iterations()) * 60.0;
}
BENCHMARK(BM_SliderStep)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A slider step over the same runs drawn again unpaced, in pairs: a press
// of an arrow key in the diagram window (the runs drawn once more with the
// new A, each measured as it is drawn, then the diagram and its texts laid
// out) over the same press with the window hidden, which draws the same
// runs and nothing else, each until the redraw the press waits for is done. The ratio is the window's
// share of a step: its diagram and texts, which take the runs' cycles as
// they were measured while drawn and integrate nothing.
// Arg: how many runs the plots show.
void BM_SliderStepOverRedraw(benchmark::State& state) {
    QDialog* window = DiagramOverRuns(static_cast<int>(state.range(0)));
    bool right = true;
    // From the press to the handler's return, when the plots show the runs
    // drawn again; the window's own painting, which Qt does after the
    // handler, is counted apart (painting_ms: painting after a step).
    double painting = 0.0;
    int steps = 0;
    const auto press = [&] {
        QKeyEvent key(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(window, &key);
        // The redraw waits for the input queued with the press.
        QApplication::sendPostedEvents();
        right = !right;
    };
    const auto paint = [&] {
        painting += bench::Timed([] { QApplication::processEvents(); });
        ++steps;
    };
    std::mt19937 order(20261217u);
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int round = 0; round < 15; ++round) {
            double shown = 0.0, hidden = 0.0;
            const bool shownFirst = (order() & 1u) != 0;
            for (const bool first : {true, false}) {
                const bool windowShown = first == shownFirst;
                window->setVisible(windowShown);
                QApplication::processEvents();
                (windowShown ? shown : hidden) = bench::Timed(press);
                if (windowShown) {
                    paint();
                } else {
                    QApplication::processEvents();
                }
            }
            ratios.push_back(shown / hidden);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
    state.counters["painting_ms"] = painting / steps * 1e3;
    window->hide();
}
BENCHMARK(BM_SliderStepOverRedraw)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The plots at scale 2, as --scale 2 computes them.
struct ScaledPlots {
    surface::Raster x{652, 262};
    surface::Raster y{652, 262};
    surface::Raster phase{382, 382};

    // A default Draw: the plots wiped, then the run at `pace`.
    template <class Pace = core::NoPace>
    void Draw(Pace&& pace = {}) {
        for (surface::Raster* r : {&x, &y, &phase}) r->FillSolidRect(r->GetClientRect(), surface::kWhite);
        core::DrawRun<surface::Raster> run(x, y, phase, core::RunLook{.scale = 2});
        NullSink sink;
        run.Execute(core::ParameterSet{}, 100, sink, std::forward<Pace>(pace));
    }
};

// The phase plot's frames as the program takes them (the recorder at the
// default step time and frame rate, a copy of the raster per frame) and
// encoded; the file's size in bytes and its frames as counters.
std::string RecordPhase(ScaledPlots& plots, animation::Format format) {
    recording::RunAnimation animation(format, recording::kDefaultFps, [&plots](platform::Picture& picture) {
        picture.width = plots.phase.Width();
        picture.height = plots.phase.Height();
        picture.pixels.assign(plots.phase.Pixels().begin(), plots.phase.Pixels().end());
        return true;
    });
    std::string bytes;
    if (!animation.RecordRuns(
            {.stepTime = pacing::kDefaultStepTime}, [&plots](pacing::Pace& pace) { plots.Draw(pace); }, bytes))
        bytes.clear();
    return bytes;
}

void BM_PhaseAnimationScale2(benchmark::State& state) {
    const auto format = static_cast<animation::Format>(state.range(0));
    ScaledPlots plots;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = RecordPhase(plots, format);
        if (bytes.empty()) state.SkipWithError("no animation");
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PhaseAnimationScale2)
    ->Arg(static_cast<int>(animation::Format::kGif))
    ->Arg(static_cast<int>(animation::Format::kWebp))
    ->Unit(benchmark::kMillisecond);

// What recording and encoding add to the run: the recorded GIF over the same
// Draw unrecorded, in pairs.
void BM_PhaseAnimationOverDraw(benchmark::State& state) {
    ScaledPlots plots;
    bench::ReportPairedRatio(
        state, 9, [&plots] { benchmark::DoNotOptimize(RecordPhase(plots, animation::Format::kGif)); },
        [&plots] { plots.Draw(); });
}
BENCHMARK(BM_PhaseAnimationOverDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    platform::ApplyApplicationFont(qtApp);
    bench::AddMachineContext();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppSlot().reset();
    return 0;
}
