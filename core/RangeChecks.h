#pragma once

#include <string_view>

#include "core/ParameterSet.h"

namespace core {

// Where a run reports a failed range check. The application shows each
// message in a modal box and returns when the user has closed it.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(std::string_view utf8Text) = 0;
};

inline constexpr std::string_view kBadXRange = "x_max, x_minの値が不正です";
inline constexpr std::string_view kBadYRange = "y_max, y_minの値が不正です";
inline constexpr std::string_view kBadTMax = "t_maxの値が不正です";

// Runs all three checks in the order x, y, t and reports each failure as it
// is found. The comparisons are strict, so equal limits and NaN limits fail.
// Yields whether every check passed.
bool CheckRanges(const ParameterSet& p, MessageSink& sink);

}  // namespace core
