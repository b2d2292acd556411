#pragma once

#include <string_view>

#include "core/RangeChecks.h"

namespace bench {

// A run's message sink that shows nothing: benchmarks run valid ranges.
class NullSink : public core::MessageSink {
public:
    void ShowMessage(core::RangeCheck) override {}
};

}  // namespace bench
