#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "animation/Encoder.h"
#include "pacing/Pace.h"
#include "platform/WindowPictures.h"

namespace recording {

// Frames a second of an animation: the default and the most.
inline constexpr int kDefaultFps = 25;
inline constexpr int kMaxFps = 60;

// Takes the picture a frame shows (a plot's raster, the form, the diagram
// window); false when there is none.
using FrameGrab = std::function<bool(platform::Picture&)>;

// An animation made of the program's own pictures: either the runs drawn
// as the screen paces them, sampled at a frame rate, or one picture per
// value of a sweep. The frames are encoded as they come; the last picture
// stays kHoldTime before the animation loops.
class RunAnimation {
public:
    static constexpr std::chrono::microseconds kHoldTime{2'000'000};

    RunAnimation(animation::Format format, int fps, FrameGrab grab);
    ~RunAnimation();
    RunAnimation(const RunAnimation&) = delete;
    RunAnimation& operator=(const RunAnimation&) = delete;

    // Called before each frame is taken with its number; false stops the
    // animation (cancelled, nothing is written). Optional.
    void SetFrameCheck(std::function<bool(int frame)> check) { m_check = std::move(check); }

    // Draws the runs that `draw` draws at the pace it is given, recorded at
    // the times of `timing`: frame k shows every unit due k / fps s after the
    // first run began, the last frame the final picture, which stays
    // kHoldTime. Yields the file's bytes.
    bool RecordRuns(const pacing::RunTiming& timing, const std::function<void(pacing::Pace&)>& draw,
                    std::string& bytes);
    // Frame k is the picture after drawValue(k), for k = 0 .. count - 1,
    // each shown 1 / fps s and the last kHoldTime. drawValue yields false
    // when it could not draw (its message was given); nothing is written.
    bool RecordSweep(int count, const std::function<bool(int)>& drawValue, std::string& bytes);

    // Why the animation was not made; empty when it was cancelled or a draw
    // failed.
    const std::string& Error() const { return m_error; }
    bool Cancelled() const { return m_cancelled; }

private:
    // Takes frame k into the pending picture, after handing the one pending
    // so far to the encoder.
    bool Take(int k);
    bool AddPending();
    std::chrono::microseconds FrameStart(int k) const;

    std::unique_ptr<animation::Encoder> m_encoder;
    int m_fps;
    FrameGrab m_grab;
    std::function<bool(int)> m_check;
    platform::Picture m_pending;
    int m_pendingFrame = -1;
    std::string m_error;
    bool m_cancelled = false;
};

}  // namespace recording
