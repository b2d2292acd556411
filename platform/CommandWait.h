#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QEventLoop;
class QTimer;

namespace platform {

class InputHold;

// The waits of a long command that shows its work as it goes, the way a
// classic program that does not pump its message queue during a command
// behaves: while a CommandWait lives the user's input is held (InputHold)
// and handed back in order when it goes; meanwhile each wait sleeps in an
// event loop, so the windows keep painting and answering the window system
// and no core spins. Esc or a request to close a window interrupt: the wait
// under way ends at once and later ones return at once.
class CommandWait {
public:
    using Clock = std::chrono::steady_clock;

    // `onInterrupt`, when given, is called at once when Esc or a close
    // request interrupts, from inside the wait that sees it.
    explicit CommandWait(std::function<void()> onInterrupt = {});
    // Hands the held input back to the window system.
    ~CommandWait();
    CommandWait(const CommandWait&) = delete;
    CommandWait& operator=(const CommandWait&) = delete;

    // Sleeps until `wake`. When `wake` has passed, answers the window
    // system once and returns.
    void WaitUntil(Clock::time_point wake);
    bool Interrupted() const { return m_interrupted; }

private:
    void OnInterrupt();

    // The hold goes first (members die in reverse order): the held input is
    // handed back while the loop and the timer still exist.
    std::unique_ptr<QEventLoop> m_loop;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<InputHold> m_hold;
    std::function<void()> m_onInterrupt;
    bool m_interrupted = false;
};

// The time between two frames of the display: the primary screen's refresh
// period, or that of 60 Hz when the screen reports no plausible rate.
CommandWait::Clock::duration DisplayFrameInterval();

}  // namespace platform
