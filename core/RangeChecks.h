#pragma once

#include "core/ParameterSet.h"

namespace core {

// The checks a run's limits must pass, in the order they are made. Each
// failure reaches the user as its own message, which the application keeps
// with its other texts.
enum class RangeCheck {
    kXRange,  // x_max above x_min
    kYRange,  // y_max above y_min
    kTMax,    // t_max above 0
};

// Where a run reports a failed range check. The application shows the
// check's message in a modal box and returns when the user has closed it.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(RangeCheck failed) = 0;
};

// Runs all three checks in the order x, y, t and reports each failure as it
// is found. The comparisons are strict, so equal limits and NaN limits fail.
// Yields whether every check passed.
bool CheckRanges(const ParameterSet& p, MessageSink& sink);

}  // namespace core
