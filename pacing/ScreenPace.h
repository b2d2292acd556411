#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "pacing/Pace.h"

namespace platform {
class CommandWait;
}

namespace pacing {

// A run's pace on the screen. The run's arithmetic and drawing stay exactly
// as they are; the pace only decides when the plots with open drawing
// contexts are presented:
//  - Units that take time (a step time above 0): frame by frame at the
//    display's refresh rate, each frame showing every unit due by the clock
//    (units due = time since the first unit / unit time), so a run of N
//    steps takes N step times. Between frames the pace waits as a long
//    command waits (platform::CommandWait): the window keeps painting while
//    the user's input is held until the pace goes. Esc or a close request
//    finish the run unpaced.
//  - Units that take no time: the plots are presented at most once per
//    frame interval while the run computes, and nothing else happens;
//    unless the pace answers Esc (a redraw that follows a slider): then
//    the user's input is held from the first unit on, and once per frame
//    interval the window system is answered, so that Esc (or a close
//    request) reaches `onInterrupt` at once, in the middle of the run.
class ScreenPace final : public PaceMode {
public:
    // Unpaced, the clock is read once per this many units.
    static constexpr int kUnpacedCheckInterval = 4096;

    ScreenPace();
    explicit ScreenPace(std::function<void()> onInterrupt);
    // Hands the input held during the run back to the window system.
    ~ScreenPace() override;
    ScreenPace(const ScreenPace&) = delete;
    ScreenPace& operator=(const ScreenPace&) = delete;

    int Begin(int units, std::chrono::microseconds duration) override;
    int Reach(int done) override;

private:
    using Clock = std::chrono::steady_clock;

    bool Paced() const;

    Clock::duration m_frameInterval;
    Clock::duration m_unitTime{};
    Clock::time_point m_start{};
    Clock::time_point m_lastFrame{};
    int m_units = 0;
    std::function<void()> m_onInterrupt;
    // Made when the first units that take time begin: a run that never
    // waits holds no input.
    std::unique_ptr<platform::CommandWait> m_wait;
};

// A pace on the screen at `timing`: ScreenPace and the Pace over it.
class OnScreen {
public:
    explicit OnScreen(RunTiming timing) : m_pace(m_mode, timing) {}
    // Unpaced at any timing's step time, answering Esc (see ScreenPace).
    explicit OnScreen(std::function<void()> onInterrupt)
        : m_mode(std::move(onInterrupt)), m_pace(m_mode, {.stepTime = std::chrono::microseconds{0}}) {}
    Pace& Get() { return m_pace; }

private:
    ScreenPace m_mode;
    Pace m_pace;
};

}  // namespace pacing
