/*
 * Records an animation through one pending frame. Take grabs a picture into m_pending, but first
 * hands the previous pending frame to the encoder, timed by its frame number. As a result, a frame
 * grabbed again under the same number replaces the pending picture instead of adding a frame.
 * RecordRuns lets a RunRecorder decide which frames the paced drawing produces and then adds the
 * final picture. RecordSweep grabs one frame for each value. Both finish the encoder at the last
 * frame's start plus kHoldTime.
 */
#include "recording/RunAnimation.h"

#include "animation/EncoderFactory.h"
#include "recording/RunRecorder.h"

namespace recording {

RunAnimation::RunAnimation(animation::Format format, int fps, FrameGrab grab)
    : m_encoder(animation::MakeEncoder(format)), m_fps(fps), m_grab(std::move(grab)) {}

RunAnimation::~RunAnimation() = default;

// The start time comes from RunRecorder::FrameStart, at m_fps.
std::chrono::microseconds RunAnimation::FrameStart(int k) const { return RunRecorder::FrameStart(k, m_fps); }

bool RunAnimation::AddPending() {
    // A negative frame number means nothing is pending, which counts as success.
    if (m_pendingFrame < 0) return true;
    // The stride equals the width because Picture pixels have no row padding.
    const animation::FrameView view{.width = m_pending.width,
                                    .height = m_pending.height,
                                    .stride = m_pending.width,
                                    .pixels = m_pending.pixels.data()};
    if (!m_encoder->Add(view, FrameStart(m_pendingFrame))) {
        m_error = m_encoder->Error();
        return false;
    }
    return true;
}

bool RunAnimation::Take(int k) {
    // A refusal by the check cancels the recording, which is kept apart from an error.
    if (m_check && !m_check(k)) {
        m_cancelled = true;
        return false;
    }
    // A frame taken again (the final picture of a run that ends on a frame)
    // replaces the one pending.
    if (k != m_pendingFrame && !AddPending()) return false;
    if (!m_grab(m_pending)) {
        m_error = "no picture to take";
        return false;
    }
    m_pendingFrame = k;
    return true;
}

bool RunAnimation::RecordRuns(const pacing::RunTiming& timing, const std::function<void(pacing::Pace&)>& draw,
                              std::string& bytes) {
    int finalFrame = 0;
    {
        bool failed = false;
        // `failed` tells the draw's result apart from a stop requested by a failed Take, since the
        // recorder only learns false.
        RunRecorder recorder(m_fps, [this, &failed](int k) {
            failed = !Take(k);
            return !failed;
        });
        pacing::Pace pace(recorder, timing);
        draw(pace);
        if (failed) return false;
        finalFrame = recorder.FinalFrame();
    }
    // The final picture, after everything the runs left (the marker, the
    // diagram following them), whichever frame the runs ended on.
    if (!Take(finalFrame) || !AddPending()) return false;
    if (!m_encoder->Finish(FrameStart(finalFrame) + kHoldTime, bytes)) {
        m_error = m_encoder->Error();
        return false;
    }
    return true;
}

bool RunAnimation::RecordSweep(int count, const std::function<bool(int)>& drawValue, std::string& bytes) {
    for (int k = 0; k < count; ++k) {
        if (!drawValue(k)) return false;
        if (!Take(k)) return false;
    }
    // An empty sweep yields false without finishing the encoder.
    if (count == 0 || !AddPending()) return false;
    if (!m_encoder->Finish(FrameStart(count - 1) + kHoldTime, bytes)) {
        m_error = m_encoder->Error();
        return false;
    }
    return true;
}

}  // namespace recording
