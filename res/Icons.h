#pragma once

#include <span>

#include "platform/ResourceTypes.h"

namespace res {

// Every icon image: the application icon (IDR_MAIN) and the document icon
// (IDI_DOCUMENT), each at 32 and 16 pixels.
std::span<const platform::IconImage> Icons();

}  // namespace res
