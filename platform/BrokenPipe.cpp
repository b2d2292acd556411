/*
 * Ignores SIGPIPE while the object lives: the constructor saves the previous action and the
 * destructor restores it.
 */
#include "platform/BrokenPipe.h"

namespace platform {

BrokenPipeAsError::BrokenPipeAsError() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &m_previous);
}

BrokenPipeAsError::~BrokenPipeAsError() { ::sigaction(SIGPIPE, &m_previous, nullptr); }

}  // namespace platform
