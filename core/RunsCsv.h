#pragma once

#include <span>
#include <string_view>

#include "core/RunRecord.h"
#include "core/TrajectoryCsv.h"

namespace core {

inline constexpr std::string_view kRunsCsvHeader = "run,step,t,x,y\n";

// The states of the runs the plots show, as text. One run is written exactly
// as WriteTrajectoryCsv writes it; several runs drawn over each other get a
// leading column `run` that numbers them from 1 in the order they were
// drawn, under the header kRunsCsvHeader. No runs give the header alone.
// Yields false when the sink stopped the writing.
bool WriteRunsCsv(std::span<const RunRecord> runs, const TextSink& sink);

}  // namespace core
