#include "output/TemporaryCleanup.h"

#include <unistd.h>
#include <atomic>
#include <climits>
#include <cstring>
#include <iterator>

namespace output {

namespace {

// The signals that end a program run from a terminal or a script, and after
// which no named temporary file may stay.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The named temporary files of this process, for the handler of an ending
// signal to remove. A slot is claimed (and the handlers installed) before
// its file is made, and given the file's name once it exists.
struct PendingFile {
    bool claimed = false;
    volatile sig_atomic_t named = 0;
    char path[PATH_MAX] = {};
};
constexpr int kMaxPendingFiles = 8;
PendingFile g_pendingFiles[kMaxPendingFiles];
int g_claimedCount = 0;
struct sigaction g_previousActions[std::size(kEndingSignals)];
// Above zero while a thread makes, names, renames or lists a temporary
// file with the ending signals blocked.
std::atomic<int> g_changing{0};
static_assert(std::atomic<int>::is_always_lock_free, "used by a signal handler");

// Removes the temporary files, then restores what the program did on the
// signal (end, by default); the signal comes again when the handler
// returns. Run by another thread, it first waits for the thread that is
// changing the list, which holds the signal meanwhile.
void RemovePendingFiles(int signal) {
    while (g_changing.load() != 0) {
    }
    for (PendingFile& f : g_pendingFiles) {
        if (f.named != 0) ::unlink(f.path);
    }
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (kEndingSignals[i] == signal) ::sigaction(signal, &g_previousActions[i], nullptr);
    }
    ::raise(signal);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals) sigaddset(&set, s);
    ::pthread_sigmask(SIG_BLOCK, &set, &m_previous);
    ++g_changing;
}

EndingSignalsHeld::~EndingSignalsHeld() {
    --g_changing;
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

int ClaimPendingFile() {
    for (int slot = 0; slot < kMaxPendingFiles; ++slot) {
        PendingFile& f = g_pendingFiles[slot];
        if (f.claimed) continue;
        f.claimed = true;
        if (g_claimedCount++ == 0) {
            for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
                ::sigaction(kEndingSignals[i], nullptr, &g_previousActions[i]);
                // A signal the program ignores stays ignored.
                if (g_previousActions[i].sa_handler == SIG_IGN) continue;
                struct sigaction action {};
                action.sa_handler = RemovePendingFiles;
                sigemptyset(&action.sa_mask);
                for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
                ::sigaction(kEndingSignals[i], &action, nullptr);
            }
        }
        return slot;
    }
    return -1;
}

void NamePendingFile(int slot, const std::string& path) {
    if (slot < 0 || path.size() >= PATH_MAX) return;
    std::memcpy(g_pendingFiles[slot].path, path.c_str(), path.size() + 1);
    g_pendingFiles[slot].named = 1;
}

void ReleasePendingFile(int slot) {
    if (slot < 0) return;
    const EndingSignalsHeld held;
    g_pendingFiles[slot].named = 0;
    g_pendingFiles[slot].claimed = false;
    if (--g_claimedCount == 0) {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            if (g_previousActions[i].sa_handler != SIG_IGN) {
                ::sigaction(kEndingSignals[i], &g_previousActions[i], nullptr);
            }
        }
    }
}

}  // namespace output
