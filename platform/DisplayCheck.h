#pragma once

#include <string>

namespace platform {

// Whether Qt will be able to open the display the environment names. Qt
// aborts the process when it cannot; this check runs first so the user gets
// one clear line instead. On false, `why` holds that line.
bool DisplayAvailable(std::string& why);

}  // namespace platform
