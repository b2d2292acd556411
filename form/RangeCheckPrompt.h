#pragma once

#include "core/RangeChecks.h"
#include "res/resource.h"

namespace form {

// The string resource that tells the user which range check a Draw failed.
constexpr int RangeCheckPrompt(core::RangeCheck failed) {
    switch (failed) {
        case core::RangeCheck::kXRange: return IDS_RANGE_X;
        case core::RangeCheck::kYRange: return IDS_RANGE_Y;
        case core::RangeCheck::kTMax: return IDS_RANGE_TMAX;
    }
    return 0;
}

}  // namespace form
