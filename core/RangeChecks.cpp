#include "core/RangeChecks.h"

namespace core {

bool CheckRanges(const ParameterSet& p, MessageSink& sink) {
    bool ok = true;
    if (!(p.m_xMax > p.m_xMin)) {
        sink.ShowMessage(RangeCheck::XRange);
        ok = false;
    }
    if (!(p.m_yMax > p.m_yMin)) {
        sink.ShowMessage(RangeCheck::YRange);
        ok = false;
    }
    if (!(p.m_tMax > 0.0)) {
        sink.ShowMessage(RangeCheck::TMax);
        ok = false;
    }
    return ok;
}

}  // namespace core
