#pragma once

#include <span>

#include "platform/ResourceTypes.h"

namespace res {

// The main frame's menu bar (IDR_MAIN): its top-level pop-ups in order.
std::span<const platform::MenuItem> MainMenu();

// The menu bar with the given id, or an empty span when there is none.
std::span<const platform::MenuItem> FindMenu(int id);

}  // namespace res
