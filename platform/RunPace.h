#pragma once

#include <chrono>
#include <memory>

class QEventLoop;
class QTimer;

namespace platform {

class InputHold;
class RunRecorder;

// The presentation time of one step of a run: how long the screen takes to
// show it. 0 shows a run as fast as it is computed. The application object
// holds it (CWinApp::GetStepTime), from --step-time or this default.
inline constexpr std::chrono::microseconds kDefaultStepTime{200};
inline constexpr std::chrono::microseconds kMaxStepTime{1'000'000};

// The pace of a Draw run on the screen (the pace of core::DrawRun::Execute).
// The run's arithmetic and drawing stay exactly as they are; the pace only
// decides when the plots with open drawing contexts are presented:
//  - Paced (step time above 0): frame by frame at the screen's refresh rate,
//    each frame showing every step due by the clock (steps due = time since
//    the first step / step time), so a run of N steps takes N step times on
//    the screen. The nullcline raster appears column by column over
//    kNullclineTime before the first step. Between frames the pace waits in
//    an event loop that sleeps: the window keeps painting itself and
//    answering the window system, while the user's input is held until the
//    run ends (InputHold). Esc or a close request finish the run unpaced.
//  - Unpaced: the plots are presented at most once per frame interval while
//    the run computes, and nothing else happens.
//  - Recorded (a RunRecorder lives): nothing is presented and nothing waits;
//    the recorder takes its frames at its own clock and step time.
class RunPace {
public:
    static constexpr std::chrono::milliseconds kNullclineTime{300};
    // Unpaced, the clock is read once per this many steps.
    static constexpr int kUnpacedCheckInterval = 4096;

    // A pace with the application object's step time (the default one
    // without an application object).
    RunPace();
    explicit RunPace(std::chrono::microseconds stepTime);
    // Hands the input held during the run back to the window system.
    ~RunPace();
    RunPace(const RunPace&) = delete;
    RunPace& operator=(const RunPace&) = delete;

    void BeginNullclines(int columns);
    void ColumnDone(int done) {
        if (done >= m_nextStop) Reach(done);
    }
    void BeginSteps(int n);
    // `drawn` is the run's state just drawn; only its step count, drawn.step
    // (1 .. n), matters here.
    template <class DrawnState>
    void StepDone(const DrawnState& drawn) {
        if (drawn.step >= m_nextStop) Reach(drawn.step);
    }

private:
    using Clock = std::chrono::steady_clock;

    void Begin(int units, Clock::duration unitTime);
    // Called when `done` units are computed and that many are due or more:
    // presents them and, paced, waits until the next unit is due.
    void Reach(int done);
    void WaitUntil(Clock::time_point wake);
    void OnInterrupt();
    bool Paced() const { return m_stepTime.count() > 0 && !m_interrupted; }

    Clock::duration m_stepTime;
    Clock::duration m_frameInterval;
    Clock::duration m_unitTime{};
    Clock::time_point m_start{};
    Clock::time_point m_lastFrame{};
    int m_units = 0;
    int m_nextStop = 0;
    bool m_interrupted = false;
    std::unique_ptr<QEventLoop> m_loop;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<InputHold> m_hold;
    RunRecorder* m_recorder = nullptr;
};

}  // namespace platform
