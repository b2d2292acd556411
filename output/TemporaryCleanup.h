#pragma once

#include <signal.h>
#include <string>

// The named temporary files of this process, removed when SIGINT, SIGTERM
// or SIGHUP ends it, so that none of them stays behind.
namespace output {

// Holds the ending signals in this thread while it lives, and keeps a
// handler run by another thread waiting: from making or naming a temporary
// file until it is listed, and from naming it until the rename.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// Claims a slot for a file about to be made; the handlers are installed
// with the first. -1 when all are taken (such a file is only removed by
// the program). Called with the signals held.
int ClaimPendingFile();

// Gives a claimed slot the name of the file made. Called with the signals
// held.
void NamePendingFile(int slot, const std::string& path);

// Gives a slot back, its file no longer to be removed (-1: nothing); the
// handlers are taken away with the last. Holds the signals itself.
void ReleasePendingFile(int slot);

}  // namespace output
