#pragma once

#include <span>

#include "platform/ResourceTypes.h"

namespace res {

// The main frame's menu bar (IDR_MAIN): its top-level pop-ups in order.
std::span<const platform::MenuItem> MainMenu();

}  // namespace res
