#pragma once

#include <optional>

#include "core/MeasuredCycle.h"
#include "core/ParameterSet.h"

namespace core {

// A run that the plots show: the parameter set it ran with, its speed, and
// the cycle it reached, measured from its states as it was drawn (the cycle
// MeasureCycle gives; none before two upward crossings).
struct RunRecord {
    ParameterSet params;
    int speed = 100;
    std::optional<MeasuredCycle> cycle;
};

// The record of the run of `p` at `speed`, its cycle measured by walking
// the run's states once (MeasureCycle): for a run that is not drawn.
inline RunRecord MeasuredRun(const ParameterSet& p, int speed) { return {p, speed, MeasureCycle(p, speed)}; }

}  // namespace core
