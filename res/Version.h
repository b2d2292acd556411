#pragma once

#include "platform/ResourceTypes.h"

namespace res {

// The program's version resource.
const platform::VersionInfo& Version();

}  // namespace res
