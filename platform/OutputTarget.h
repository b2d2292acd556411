#pragma once

#include <signal.h>
#include <sys/types.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where the program writes its files (pictures, data), and when two names
// are the same file.
namespace platform {

// What a name refers to: the device and inode of something that exists,
// however it is spelt ("./", "..", a symbolic or hard link, /dev/stdout), or
// the canonical path of a name not made yet.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;  // only for a name that does not exist yet

    bool operator==(const FileIdentity&) const = default;
};

// What a name on the command line stands for: an output, where "-" is
// standard output, or a file to open, where "-" is a file of that name.
enum class NameRole { Output, Input };

// The identity of `name` in its role. Nothing when it cannot be known
// (standard output closed): such a name is the same as no other.
std::optional<FileIdentity> IdentityOf(const std::string& name, NameRole role);

// One output, open for writing. A regular file, or a name that does not
// exist yet, is written to a temporary file beside it that replaces it only
// at Commit: the file is then whole or unchanged (an existing file keeps
// its mode). Anything else that exists (a device, a FIFO, a socket, a name
// of one of the process's own descriptors such as /dev/stdout or
// /proc/self/fd/N) is written in place and never replaced; "-" is standard
// output. Failures are described in English with the C library's text of
// the system's reason.
class OutputTarget {
public:
    // Opens `name`. A FIFO waits for its reader here. Null on failure, with
    // `error` set and, when asked for, the system's `reason` alone.
    static std::unique_ptr<OutputTarget> Open(const std::string& name, std::string& error,
                                              std::string* reason = nullptr);

    // Closes; a temporary file that was not committed is removed.
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Whether the output goes to a temporary file that replaces the target
    // at Commit, rather than straight to the target.
    bool Replaces() const { return !m_tempPath.empty(); }

    // Writes all of `bytes`; false on failure (Error() says why).
    bool Write(std::string_view bytes);

    // Finishes the output: in place, closes it; otherwise flushes the
    // temporary file to disk and renames it over the target. False on
    // failure (Error() says why); the target is then unchanged.
    bool Commit();

    // "cannot write NAME: REASON" after a failure.
    const std::string& Error() const { return m_error; }
    // The system's reason alone (the C library's text) after a failure.
    const std::string& Reason() const { return m_reason; }

private:
    OutputTarget(std::string shownName, int fd, std::string tempPath, std::string finalPath);
    bool Fail(int error);

    std::string m_shownName;  // the name as the user wrote it, or "standard output"
    int m_fd = -1;
    std::string m_tempPath;   // empty for an output written in place
    std::string m_finalPath;  // what the temporary file replaces
    std::string m_error;
    std::string m_reason;
};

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
