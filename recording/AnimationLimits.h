#pragma once

namespace recording {

// The limits of the animations the program records, from the window and
// from the command line alike.

// A sweep takes at most this many values of A.
inline constexpr int kMaxSweepFrames = 1000;
// An animation of runs takes at most this many frames (about 13 minutes
// at 25 frames a second); a longer one is refused before the run.
inline constexpr long long kMaxRunFrames = 20'000;

}  // namespace recording
