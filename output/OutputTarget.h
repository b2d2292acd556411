#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// Where the program writes its files (pictures, data, animations).
namespace output {

// Whether opening an output may wait. The command line waits at a FIFO
// until a reader opens it, as any writer does; the window never waits, so
// a FIFO that nobody reads is refused there at once.
enum class OutputWait { kForReader, kNever };

// Which of the program's own rules refused an output, beside the system's
// reason (Reason()).
enum class OutputRefusal {
    kNone,            // only the system's reason
    kFolderClosed,    // the folder allows no temporary file beside the target
    kWriteProtected,  // the user may not write the file
    kOwnerNotKept,    // a replacement could not keep the file's owner and group
    kNoReader,        // a FIFO that nobody reads, opened without waiting
};

// Why an output could not be opened.
struct OutputFailure {
    std::string message;  // "cannot write NAME: ..." in English
    std::string reason;   // the system's reason alone (the C library's text)
    OutputRefusal refusal = OutputRefusal::kNone;
};

// One output, open for writing. A regular file, or a name that does not
// exist yet, is written to a temporary file beside it that replaces it only
// at Commit: the file is then whole or unchanged. The temporary file has no
// name until Commit (where the file system allows that), so a process that
// is killed leaves nothing behind; elsewhere a named one is removed when
// SIGINT, SIGTERM or SIGHUP ends the process. A replaced file keeps its
// mode, owner and group; a file the user may not write is refused as
// write-protected (root may replace it). A symbolic link leads to its
// target, which is replaced or, when it does not exist yet, created; the
// link stays. Anything else that exists (a device, a FIFO, a socket, a name
// of one of the process's own descriptors such as /dev/stdout or
// /proc/self/fd/N) is written in place and never replaced; "-" is standard
// output. Failures are described in English with the C library's text of
// the system's reason.
class OutputTarget {
public:
    // Opens `name`; a FIFO waits for its reader unless `wait` is Never.
    // Null on failure, with `failure` set.
    static std::unique_ptr<OutputTarget> Open(const std::string& name, OutputFailure& failure,
                                              OutputWait wait = OutputWait::kForReader);

    // Checks, before a run that will open `name`, what Open would refuse,
    // and leaves no trace: a regular file or a name not there yet gets its
    // temporary file, dropped at once (so the name is no folder, its folder
    // exists and takes the file, and a file there may be replaced); one of
    // the process's own descriptors is checked as Open checks it. Anything
    // else that exists is left to Open: opening a FIFO waits for its
    // reader, and a FIFO's reader, a socket's listener or a device would
    // see the open. False with `failure` set as Open would set it.
    static bool Check(const std::string& name, OutputFailure& failure);

    // Closes; a temporary file that was not committed is removed.
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Whether the output goes to a temporary file that replaces the target
    // at Commit, rather than straight to the target.
    bool Replaces() const { return !m_finalPath.empty(); }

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
    // What Open does with a name written in place that is not one of our
    // own descriptors: opens it, or leaves it to a later Open (Check).
    enum class InPlace { kOpen, kLeave };
    // Open, or Check when `inPlace` is Leave: such a name then yields a
    // target that holds nothing.
    static std::unique_ptr<OutputTarget> OpenAs(const std::string& name, OutputFailure& failure, OutputWait wait,
                                                InPlace inPlace);
    OutputTarget(std::string shownName, int fd, std::string tempPath, std::string finalPath, int cleanupSlot);
    bool Fail(int error);
    // Gives the unnamed temporary file open as `fd` a name beside the
    // target; false with errno set.
    bool NameTemporary(int fd);
    // Removes a named temporary file that was not committed.
    void DropTemporary();

    std::string m_shownName;  // the name as the user wrote it, or "standard output"
    int m_fd = -1;
    std::string m_tempPath;   // a named temporary file; empty when it has no name
    std::string m_finalPath;  // what the temporary file replaces; empty in place
    int m_cleanupSlot = -1;   // where an ending signal finds the named temporary file
    std::string m_error;
    std::string m_reason;
};

// Commits `targets` in their order with the ending signals held from the
// first to the last, so that a signal that ends the process meanwhile
// ends it once every output is in place: a run's outputs are all new or
// all old. `afterEach` runs after each commit (a test sends its signal
// there). Yields the first target that failed, whose Error() says why, or
// null; the ones after it are not committed.
OutputTarget* CommitAll(std::span<OutputTarget* const> targets, const std::function<void()>& afterEach = {});

}  // namespace output
