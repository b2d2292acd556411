/*
 * Checks a parameter set's limits, reporting each failure to the sink.
 */
#include "core/RangeChecks.h"

namespace core {

bool CheckRanges(const ParameterSet& p, MessageSink& sink) {
    // No early return: every failed check shows its own message, so a set with all three wrong
    // gives three boxes.
    bool ok = true;
    if (!(p.m_xMax > p.m_xMin)) {
        sink.ShowMessage(RangeCheck::kXRange);
        ok = false;
    }
    if (!(p.m_yMax > p.m_yMin)) {
        sink.ShowMessage(RangeCheck::kYRange);
        ok = false;
    }
    if (!(p.m_tMax > 0.0)) {
        sink.ShowMessage(RangeCheck::kTMax);
        ok = false;
    }
    return ok;
}

}  // namespace core
