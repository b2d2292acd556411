#pragma once

#include <chrono>
#include <string>

#include "pacing/RunTiming.h"

namespace form {

// The speed bar's tip at position `position`: the steps a run takes there
// and how long 描画 takes on the screen at `timing`, with the nullclines'
// time when `nullclines` (the check box is ticked); without a step time it
// says that the run is drawn at once.
std::string SpeedTip(int position, bool nullclines, const pacing::RunTiming& timing);

// A time as the tip gives it, in seconds: whole seconds from 10 s on,
// below that at least one decimal and as many more as two significant
// digits need, fewer when the time is exact ("2.0", "0.3", "0.25", "67").
std::string TipSeconds(std::chrono::microseconds time);

}  // namespace form
