#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/ParameterSet.h"

namespace core {

// The states of a run as comma-separated text: the header line, then one
// line "step,t,x,y" per step, step 0 being the initial point at t = 0.
// Every real is written in its shortest form that reads back to the same
// bits, so a reader recovers the run exactly.
inline constexpr std::string_view kTrajectoryCsvHeader = "step,t,x,y\n";

// The longest shortest text of a double: "-2.2250738585072014e-308".
inline constexpr std::size_t kMaxShortestRealLength = 24;
// The longest line FormatTrajectoryLine writes: an int (11 characters), three
// reals, three commas and the newline.
inline constexpr std::size_t kMaxTrajectoryLineLength = 11 + 3 * kMaxShortestRealLength + 3 + 1;

// Writes the line of one state at `out`, which has room for
// kMaxTrajectoryLineLength characters; yields the end of the line. Each real
// is std::to_chars's shortest text, which reads back to the same bits and
// does not depend on the locale.
char* FormatTrajectoryLine(char* out, int step, double t, double x, double y);

// Takes the text in consecutive pieces; yields false to stop the writing
// (the destination failed).
using TextSink = std::function<bool(std::string_view)>;

// The whole text for the run of `p` at speed position `speed`: the states of
// its Trajectory, the very states the Draw run draws. The text reaches
// `sink` in pieces of about kTrajectoryChunkSize bytes. Yields false when the
// sink stopped it.
bool WriteTrajectoryCsv(const ParameterSet& p, int speed, const TextSink& sink);

inline constexpr std::size_t kTrajectoryChunkSize = std::size_t{1} << 20;

}  // namespace core
