#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "pacing/Pace.h"

namespace recording {

// Records runs as the screen shows them, at a clock of its own: runs drawn
// at a pace over a recorder neither wait nor present but hand the recorder
// their units as they are drawn, at the times of the pace's RunTiming, and
// the recorder takes a frame each time one is due. Frame k (0, 1, …) is due at
// k / fps seconds after the first run began and shows every unit due by
// then: the nullcline raster's column c of C at c · kNullclineTime / C, a
// run's step j at j · step time, each run starting where the one before it
// ended. The frame at a run's very end shows that run whole; a frame due
// before the first unit of a run shows what the run drew before its units
// (the backdrop, the marker of the run before taken away). Units that take
// no time (no step time) take no frame: the caller takes the final picture
// (FinalFrame) once the runs are drawn.
//
// The arithmetic is exact (integers): which units a frame shows does not
// depend on rounding.
class RunRecorder final : public pacing::PaceMode {
public:
    // Takes frame `frame` from what the plots show now; false stops the
    // recording (the rest of the run is drawn at once, nothing more is
    // taken).
    using Capture = std::function<bool(int frame)>;

    RunRecorder(int fps, Capture capture);
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Whether a capture stopped the recording.
    bool Stopped() const { return m_stopped; }
    // The time the runs recorded so far take on the screen.
    std::chrono::microseconds Elapsed() const { return std::chrono::microseconds{m_elapsed}; }
    // The first frame due at or after the end of the runs so far: the one
    // that shows them all, ceil(Elapsed · fps).
    int FinalFrame() const;
    // The frames of an animation of runs that take `runTime` on the screen:
    // every frame due before their end, then the one that shows them all,
    // ceil(runTime · fps) + 1.
    static long long FrameCount(std::chrono::microseconds runTime, int fps);
    // When frame k of `fps` frames a second is due, to the nearest
    // microsecond.
    static std::chrono::microseconds FrameStart(int k, int fps);

    // A pace's side. Begin starts `units` units (nullcline columns or steps)
    // taking `duration` in all; Reach says that `done` of them are drawn.
    // Both yield the number of units done at which Reach is due next.
    int Begin(int units, std::chrono::microseconds duration) override;
    int Reach(int done) override;

private:
    // How many of the current units frame k shows; m_units + 1 when it is
    // due after their end.
    std::int64_t UnitsDue(int k) const;

    int m_fps;
    Capture m_capture;
    bool m_stopped = false;
    int m_nextFrame = 0;
    std::int64_t m_elapsed = 0;  // microseconds, before the current units
    int m_units = 0;
    std::int64_t m_duration = 0;  // microseconds of the current units
};

}  // namespace recording
