#pragma once

#include <string>

#include "platform/ResourceModule.h"

namespace form {

// The UTF-8 text of the program's string resource `id`, as the window shows
// it; empty when the registered module has none.
inline std::string ResourceText(int id) {
    const char* text = platform::LoadResourceString(id);
    return text != nullptr ? text : "";
}

}  // namespace form
