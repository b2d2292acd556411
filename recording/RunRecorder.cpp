#include "recording/RunRecorder.h"

#include <algorithm>
#include <climits>

namespace recording {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

}  // namespace

RunRecorder::RunRecorder(int fps, Capture capture) : m_fps(std::max(fps, 1)), m_capture(std::move(capture)) {}

long long RunRecorder::FrameCount(std::chrono::microseconds runTime, int fps) {
    const __int128 scaled = static_cast<__int128>(runTime.count()) * fps;
    return static_cast<long long>((scaled + kMicrosPerSecond - 1) / kMicrosPerSecond) + 1;
}

int RunRecorder::FinalFrame() const { return static_cast<int>(FrameCount(Elapsed(), m_fps) - 1); }

std::chrono::microseconds RunRecorder::FrameStart(int k, int fps) {
    return std::chrono::microseconds{(std::int64_t{k} * kMicrosPerSecond * 2 + fps) / (2 * fps)};
}

// Frame k is due at k / fps s; the units start at m_elapsed µs, unit u of
// n is due at m_elapsed + u · m_duration / n. In units of 1 / (fps · 10⁶) s
// the frame is due `since` after the start, and it shows the units u with
// u · m_duration · fps <= since · n.
std::int64_t RunRecorder::UnitsDue(int k) const {
    const __int128 since = static_cast<__int128>(k) * kMicrosPerSecond - static_cast<__int128>(m_elapsed) * m_fps;
    if (since < 0) return 0;
    const __int128 span = static_cast<__int128>(m_duration) * m_fps;
    if (since > span) return std::int64_t{m_units} + 1;
    if (span == 0) return m_units;
    return static_cast<std::int64_t>(since * m_units / span);
}

int RunRecorder::Begin(int units, std::chrono::microseconds duration) {
    m_units = std::max(units, 0);
    m_duration = std::max<std::int64_t>(duration.count(), 0);
    return Reach(0);
}

int RunRecorder::Reach(int done) {
    if (m_stopped) return INT_MAX;
    std::int64_t due = UnitsDue(m_nextFrame);
    // Units that take no time take no frame: what is due at their instant
    // is taken before the next units that take time, or as the final
    // picture.
    while (m_duration > 0 && due <= done) {
        if (!m_capture(m_nextFrame)) {
            m_stopped = true;
            return INT_MAX;
        }
        ++m_nextFrame;
        due = UnitsDue(m_nextFrame);
    }
    if (done >= m_units) {
        // The units are over: the next ones start where they ended.
        m_elapsed += m_duration;
        m_units = 0;
        m_duration = 0;
        return INT_MAX;
    }
    return static_cast<int>(std::min<std::int64_t>(due, m_units));
}

}  // namespace recording
