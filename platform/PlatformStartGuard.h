#pragma once

#include <string>

namespace platform {

// Whether a display can be used is Qt's decision: while a guard lives (round
// the creation of the Qt application), Qt's fatal failure to start its
// platform (no display, one that cannot be reached, a platform plugin that
// is missing or cannot connect) ends the process with one line on standard
// error, "<program>: cannot start the display: <Qt's reason>", and status 1,
// instead of Qt's abort. Qt's other messages meanwhile are held, and passed
// on to the handler that was installed before when the guard ends, so a
// successful start prints what Qt would have printed.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(std::string programName);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

}  // namespace platform
