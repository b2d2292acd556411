/*
 * Paces a run's units on screen. Begin spreads the duration evenly over the units, and each Reach
 * presents the plots and waits until the next unit is due, never presenting faster than the
 * display's frame interval. Once the run is unpaced, by a zero duration or an interrupt, Reach
 * only checks in every kUnpacedCheckInterval units.
 */
#include "pacing/ScreenPace.h"

#include <algorithm>
#include <climits>

#include "platform/CommandWait.h"
#include "platform/Dc.h"

namespace pacing {

ScreenPace::ScreenPace() : m_frameInterval(platform::DisplayFrameInterval()) {}

ScreenPace::ScreenPace(std::function<void()> onInterrupt)
    : m_frameInterval(platform::DisplayFrameInterval()), m_onInterrupt(std::move(onInterrupt)) {}

ScreenPace::~ScreenPace() = default;

// An interrupt seen by the wait ends pacing for the rest of the run.
bool ScreenPace::Paced() const { return m_unitTime > Clock::duration::zero() && !(m_wait && m_wait->Interrupted()); }

int ScreenPace::Begin(int units, std::chrono::microseconds duration) {
    m_units = units;
    // For example, 100 units over 20 ms give 200 µs per unit; zero units give zero, which leaves
    // the run unpaced.
    m_unitTime = units > 0 ? Clock::duration(duration) / units : Clock::duration{};
    m_start = Clock::now();
    // The wait is made once, only when it can be needed, and is kept for later runs.
    if (!m_wait && (m_onInterrupt || Paced())) m_wait = std::make_unique<platform::CommandWait>(m_onInterrupt);
    if (!Paced()) return kUnpacedCheckInterval;
    // The first unit is shown as soon as it is computed.
    return 1;
}

int ScreenPace::Reach(int done) {
    if (!Paced()) {
        // When unpaced but interruptible, the window still gets a frame per interval and one check
        // of its events.
        if (m_onInterrupt && m_wait && Clock::now() - m_lastFrame >= m_frameInterval) {
            platform::PresentOpenPlots();
            m_lastFrame = Clock::now();
            // The time has passed: the window system is answered once.
            m_wait->WaitUntil(m_lastFrame);
        } else {
            platform::PresentPlotsIfDue();
        }
        return done + kUnpacedCheckInterval;
    }
    platform::PresentOpenPlots();
    m_lastFrame = Clock::now();
    // INT_MAX stops further calls once the last unit is drawn.
    if (done >= m_units) return INT_MAX;
    for (;;) {
        const Clock::time_point nextDue = m_start + m_unitTime * (done + 1);
        m_wait->WaitUntil(std::max(m_lastFrame + m_frameInterval, nextDue));
        // Esc or a close request: the rest of the run goes unpaced.
        if (!Paced()) return done + kUnpacedCheckInterval;
        // Units already due are skipped: with done at 2 and 5.2 unit times passed, Reach is next
        // due at 5, capped at m_units.
        const auto due = (Clock::now() - m_start) / m_unitTime;
        if (due > done) return static_cast<int>(std::min<decltype(due)>(due, m_units));
    }
}

}  // namespace pacing
