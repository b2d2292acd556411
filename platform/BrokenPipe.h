#pragma once

#include <signal.h>

namespace platform {

// While it lives, a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the process with SIGPIPE, so the failure is reported.
class BrokenPipeAsError {
public:
    BrokenPipeAsError();
    ~BrokenPipeAsError();
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

private:
    struct sigaction m_previous {};
};

}  // namespace platform
