#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/ParameterSet.h"
#include "core/ShortestReal.h"

namespace core {

// The states of a run as comma-separated text: the header line, then one
// line "step,t,x,y" per step, step 0 being the initial point at t = 0.
// Every real is written in its shortest form that reads back to the same
// bits, so a reader recovers the run exactly.
inline constexpr std::string_view kTrajectoryCsvHeader = "step,t,x,y\n";

// The longest line FormatTrajectoryLine writes: an int (11 characters), three
// reals of at most 24 characters ("-2.2250738585072014e-308"), three commas
// and the newline.
inline constexpr std::size_t kMaxTrajectoryLineLength = 11 + 3 * kMaxShortestRealLength + 3 + 1;
// The room it needs for writing one: the last real may copy past its end.
inline constexpr std::size_t kTrajectoryLineRoom =
    kMaxTrajectoryLineLength - kMaxShortestRealLength + kShortestRealRoom;

// Writes the line of one state at `out`, which has room for
// kTrajectoryLineRoom characters; yields the end of the line.
char* FormatTrajectoryLine(char* out, int step, double t, double x, double y);

// Takes the text in consecutive pieces; yields false to stop the writing
// (the destination failed).
using TextSink = std::function<bool(std::string_view)>;

// The whole text for the run of `p` at speed position `speed` (clamped to
// 1..200, as the Draw run clamps it), with the run's own arithmetic:
// StepCount(speed) steps of Rk4Step, each followed by t = t + dt, where
// dt = StepSize(m_tMax, n). The text reaches `sink` in pieces of about
// kTrajectoryChunkSize bytes. Yields false when the sink stopped it.
bool WriteTrajectoryCsv(const ParameterSet& p, int speed, const TextSink& sink);

inline constexpr std::size_t kTrajectoryChunkSize = std::size_t{1} << 20;

}  // namespace core
