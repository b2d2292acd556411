#pragma once

#include <chrono>

namespace pacing {

// The presentation time of one step of a run: how long the screen takes to
// show it. 0 shows a run as fast as it is computed.
inline constexpr std::chrono::microseconds kDefaultStepTime{200};
inline constexpr std::chrono::microseconds kMaxStepTime{1'000'000};

// How long the parts of a run take on the screen: the nullcline raster
// appears over kNullclineTime before the first step, and each step takes
// the step time. Without a step time nothing takes time, the nullclines
// included. Recordings follow the same times, so a run's frames and its
// planned length agree.
struct RunTiming {
    static constexpr std::chrono::milliseconds kNullclineTime{300};

    std::chrono::microseconds stepTime = kDefaultStepTime;

    bool Paced() const { return stepTime.count() > 0; }
    std::chrono::microseconds Nullclines() const {
        return Paced() ? std::chrono::microseconds{kNullclineTime} : std::chrono::microseconds{0};
    }
    std::chrono::microseconds Steps(int n) const { return n * stepTime; }
};

}  // namespace pacing
