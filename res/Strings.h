#pragma once

#include <span>

#include "platform/ResourceTypes.h"

namespace res {

// Every string resource, sorted by id: the program's own and its texts of
// the framework's strings and prompts.
std::span<const platform::StringEntry> StringTable();

}  // namespace res
