#include "platform/RunPace.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/InputHold.h"
#include "platform/PlotWidget.h"
#include "platform/RunRecorder.h"
#include "platform/WinApp.h"

namespace platform {

namespace {

// The time between two frames: the primary screen's refresh period, or that
// of 60 Hz when the screen reports no plausible rate.
std::chrono::steady_clock::duration FrameInterval() {
    double hz = 60.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double rate = screen->refreshRate();
        if (rate >= 24.0 && rate <= 480.0) hz = rate;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

}  // namespace

RunPace::RunPace() : RunPace(AfxGetApp() != nullptr ? AfxGetApp()->GetStepTime() : kDefaultStepTime) {}

RunPace::RunPace(std::chrono::microseconds stepTime)
    : m_stepTime(stepTime), m_frameInterval(FrameInterval()), m_recorder(RunRecorder::Active()) {}

// The hold goes first (members die in reverse order): the held input is
// handed back while the loop and timer still exist.
RunPace::~RunPace() = default;

void RunPace::BeginNullclines(int columns) {
    if (m_recorder != nullptr) {
        // Without a step time the nullclines appear at once, as on the screen.
        const bool paced = m_recorder->StepTime().count() > 0;
        m_nextStop = m_recorder->Begin(columns, paced ? kNullclineTime : std::chrono::microseconds{0});
        return;
    }
    Begin(columns, columns > 0 ? Clock::duration(kNullclineTime) / columns : Clock::duration{});
}

void RunPace::BeginSteps(int n) {
    if (m_recorder != nullptr) {
        m_nextStop = m_recorder->Begin(n, n * m_recorder->StepTime());
        return;
    }
    Begin(n, m_stepTime);
}

void RunPace::Begin(int units, Clock::duration unitTime) {
    m_units = units;
    m_unitTime = unitTime;
    m_start = Clock::now();
    if (!Paced() || m_unitTime <= Clock::duration::zero()) {
        m_nextStop = kUnpacedCheckInterval;
        return;
    }
    if (!m_hold) {
        m_loop = std::make_unique<QEventLoop>();
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_loop.get(), &QEventLoop::quit);
        m_hold = std::make_unique<InputHold>([this] { OnInterrupt(); });
    }
    // The first unit is shown as soon as it is computed.
    m_nextStop = 1;
}

void RunPace::Reach(int done) {
    if (m_recorder != nullptr) {
        m_nextStop = m_recorder->Reach(done);
        return;
    }
    if (!Paced() || m_unitTime <= Clock::duration::zero()) {
        PlotWidget::PresentIfDue();
        m_nextStop = done + kUnpacedCheckInterval;
        return;
    }
    PlotWidget::PresentOpenPlots();
    m_lastFrame = Clock::now();
    if (done >= m_units) {
        m_nextStop = INT_MAX;
        return;
    }
    for (;;) {
        const Clock::time_point nextDue = m_start + m_unitTime * (done + 1);
        WaitUntil(std::max(m_lastFrame + m_frameInterval, nextDue));
        if (!Paced()) {
            // Esc or a close request: the rest of the run goes unpaced.
            m_nextStop = done + kUnpacedCheckInterval;
            return;
        }
        const auto due = (Clock::now() - m_start) / m_unitTime;
        if (due > done) {
            m_nextStop = static_cast<int>(std::min<decltype(due)>(due, m_units));
            return;
        }
    }
}

void RunPace::WaitUntil(Clock::time_point wake) {
    const Clock::duration left = wake - Clock::now();
    if (left <= Clock::duration::zero()) {
        // Behind the clock: still answer the window system once per frame.
        QCoreApplication::processEvents();
        return;
    }
    m_timer->start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    m_loop->exec();
    m_timer->stop();
}

void RunPace::OnInterrupt() {
    m_interrupted = true;
    if (m_loop && m_loop->isRunning()) m_loop->quit();
}

}  // namespace platform
