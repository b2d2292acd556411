#pragma once

#include <optional>

#include "core/MeasuredCycle.h"
#include "core/ParameterSet.h"

namespace core {

// A run that the plots show: the parameter set it ran with, its speed, and
// what was measured from its states as it was drawn: the cycle it reached
// (the cycle MeasureCycle gives; none before two upward crossings) and
// where it ended. Both are none for a run that has not been drawn.
struct RunRecord {
    ParameterSet params;
    int speed = 100;
    std::optional<MeasuredCycle> cycle;
    std::optional<RunEnd> end;
};

// The record of the run of `p` at `speed`, measured by walking the run's
// states once (MeasureRun): for a run that is not drawn.
inline RunRecord MeasuredRun(const ParameterSet& p, int speed) {
    const RunMeasures measures = MeasureRun(p, speed);
    return {p, speed, measures.cycle, measures.end};
}

}  // namespace core
