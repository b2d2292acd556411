#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "animation/Encoder.h"

namespace animation {

// What every encoder checks before its format sees a frame: a size of at
// least one pixel each way and at most the format's limit, every frame of
// the first one's size, starts that are not negative and increase strictly,
// an end after the last start, at least one frame, nothing after Finish. It
// keeps the first failure's message; later calls fail with it.
class CheckedEncoder : public Encoder {
public:
    bool Add(const FrameView& frame, std::chrono::microseconds start) final;
    bool Finish(std::chrono::microseconds end, std::string& bytes) final;
    const std::string& Error() const final { return m_error; }

protected:
    // formatName appears in messages ("GIF"); maxSide is the largest width
    // and height the format stores.
    CheckedEncoder(std::string_view formatName, int maxSide) : m_formatName(formatName), m_maxSide(maxSide) {}

    // Called with a frame of the first frame's size whose start follows the
    // previous one; `index` counts the frames from 0.
    virtual bool AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) = 0;
    // Called with an end after the last start, once, after at least one frame.
    virtual bool FinishChecked(std::chrono::microseconds end, std::string& bytes) = 0;

    // Records `message` as the failure and yields false.
    bool Fail(std::string message);
    // "the GIF encoder failed (reason)": a failure of the format's library.
    bool FailInLibrary(std::string_view reason);

private:
    std::string m_formatName;
    int m_maxSide = 0;
    std::string m_error;
    bool m_failed = false;
    bool m_finished = false;
    int m_frames = 0;
    int m_width = 0;
    int m_height = 0;
    std::chrono::microseconds m_lastStart{0};
};

}  // namespace animation
