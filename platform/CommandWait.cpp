/*
 * Implements CommandWait's sleeps as a nested event loop that a single-shot timer quits, so the
 * windows keep painting during a wait. The InputHold reports Esc and close requests to
 * OnInterrupt, which sets the flag that each later WaitUntil checks, quits any running loop and
 * calls the callback once.
 */
#include "platform/CommandWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/InputHold.h"

namespace platform {

CommandWait::CommandWait(std::function<void()> onInterrupt)
    : m_loop(std::make_unique<QEventLoop>()),
      m_timer(std::make_unique<QTimer>()),
      m_hold(std::make_unique<InputHold>([this] { OnInterrupt(); })),
      m_onInterrupt(std::move(onInterrupt)) {
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_loop.get(), &QEventLoop::quit);
}

CommandWait::~CommandWait() = default;

void CommandWait::WaitUntil(Clock::time_point wake) {
    if (m_interrupted) return;
    const Clock::duration left = wake - Clock::now();
    if (left <= Clock::duration::zero()) {
        // Behind the clock: still answer the window system once per frame.
        QCoreApplication::processEvents();
        return;
    }
    // Rounding up to whole milliseconds keeps the timer from firing before `wake`: 16.4 ms left
    // starts a 17 ms timer.
    m_timer->start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    m_loop->exec();
    // An interrupt may have quit the loop before the timeout, so the timer is stopped to leave
    // nothing pending.
    m_timer->stop();
}

void CommandWait::OnInterrupt() {
    const bool first = !m_interrupted;
    m_interrupted = true;
    if (m_loop->isRunning()) m_loop->quit();
    // Only the first interrupt calls the callback; later ones still quit a running loop.
    if (first && m_onInterrupt) m_onInterrupt();
}

CommandWait::Clock::duration DisplayFrameInterval() {
    double hz = 60.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double rate = screen->refreshRate();
        // A reported rate outside 24–480 Hz, such as 0, keeps 60 Hz, an interval of about 16.67
        // ms.
        if (rate >= 24.0 && rate <= 480.0) hz = rate;
    }
    return std::chrono::duration_cast<CommandWait::Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

}  // namespace platform
