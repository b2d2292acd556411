/*
 * Runs the checks shared by every encoder before a format's AddChecked or FinishChecked sees a
 * call, then forwards to it. Add and Finish test their input in a fixed order and stop at the
 * first broken rule. Fail records only the first message, and every later Add or Finish returns
 * false at once. The first frame's size, the frame count and the last start are updated only after
 * AddChecked succeeds.
 */
#include "animation/CheckedEncoder.h"

#include <cassert>
#include <utility>

namespace animation {

namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string TimeText(std::chrono::microseconds t) { return std::to_string(t.count()) + " µs"; }

}  // namespace

// A later failure keeps the earlier message, so Error() always reports the first thing that went
// wrong.
bool CheckedEncoder::Fail(std::string message) {
    if (!m_failed) {
        m_error = std::move(message);
        m_failed = true;
    }
    return false;
}

bool CheckedEncoder::FailInLibrary(std::string_view reason) {
    return Fail("the " + m_formatName + " encoder failed (" + std::string(reason) + ")");
}

bool CheckedEncoder::Add(const FrameView& frame, std::chrono::microseconds start) {
    if (m_failed) return false;
    if (m_finished) return Fail("a frame was added after the animation was finished");
    // Frames are counted from 1 in messages: the third frame added is "frame 3".
    const std::string name = "frame " + std::to_string(m_frames + 1);
    // Only the first frame is held to the size limits. Later frames must match its size, so they
    // stay within the limits too.
    if (m_frames == 0) {
        if (frame.width <= 0 || frame.height <= 0) {
            return Fail(name + " is " + SizeText(frame.width, frame.height) + " pixels; a frame needs at least one");
        }
        if (frame.width > m_maxSide || frame.height > m_maxSide) {
            return Fail(name + " is " + SizeText(frame.width, frame.height) + " pixels; a " + m_formatName +
                        " holds at most " + SizeText(m_maxSide, m_maxSide));
        }
    } else if (frame.width != m_width || frame.height != m_height) {
        return Fail(name + " is " + SizeText(frame.width, frame.height) + " pixels, unlike the first frame's " +
                    SizeText(m_width, m_height));
    }
    if (start.count() < 0) return Fail(name + " starts at " + TimeText(start) + ", before the animation begins");
    // Starts must strictly increase: a second frame at 0 µs after a first at 0 µs is refused.
    if (m_frames > 0 && start <= m_lastStart) {
        return Fail(name + " starts at " + TimeText(start) + ", not after frame " + std::to_string(m_frames) + " at " +
                    TimeText(m_lastStart));
    }
    // The size is the caller's contract with the buffer: a programmer error.
    assert(frame.pixels != nullptr && frame.stride >= frame.width);
    // If AddChecked refuses the frame, nothing here changes, so a refused first frame never
    // becomes the size reference.
    if (!AddChecked(frame, start, m_frames)) return false;
    if (m_frames == 0) {
        m_width = frame.width;
        m_height = frame.height;
    }
    ++m_frames;
    m_lastStart = start;
    return true;
}

bool CheckedEncoder::Finish(std::chrono::microseconds end, std::string& bytes) {
    if (m_failed) return false;
    if (m_finished) return Fail("the animation was finished twice");
    if (m_frames == 0) return Fail("the animation has no frames");
    if (end <= m_lastStart) {
        return Fail("the animation ends at " + TimeText(end) + ", not after its last frame's start at " +
                    TimeText(m_lastStart));
    }
    // The encoder is marked finished before FinishChecked runs, so any later Add or Finish fails
    // whatever FinishChecked returns.
    m_finished = true;
    return FinishChecked(end, bytes);
}

}  // namespace animation
