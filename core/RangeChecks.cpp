#include "core/RangeChecks.h"

namespace core {

bool CheckRanges(const ParameterSet& p, MessageSink& sink) {
    bool ok = true;
    if (!(p.m_xMax > p.m_xMin)) {
        sink.ShowMessage(kBadXRange);
        ok = false;
    }
    if (!(p.m_yMax > p.m_yMin)) {
        sink.ShowMessage(kBadYRange);
        ok = false;
    }
    if (!(p.m_tMax > 0.0)) {
        sink.ShowMessage(kBadTMax);
        ok = false;
    }
    return ok;
}

}  // namespace core
