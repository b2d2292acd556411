#include "output/OutputTarget.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "output/PathResolution.h"
#include "output/TemporaryCleanup.h"

namespace output {

namespace fs = std::filesystem;

namespace {

// A name for a temporary file beside `finalPath` that nobody else uses.
std::string TemporaryName(const std::string& finalPath, std::mt19937_64& random) {
    // Short enough for the file system even when the name itself is long.
    std::string base = fs::path(finalPath).filename().string().substr(0, 200);
    char suffix[17];
    const auto [end, ec] = std::to_chars(suffix, suffix + 16, random(), 16);
    (void)ec;
    return (fs::path(ParentOf(finalPath)) / ("." + base + "." + std::string(suffix, end) + ".tmp")).string();
}

// A stream socket connected to the named socket at `path`; -1 with errno.
int ConnectSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string Describe(const std::string& shownName, int error) {
    return "cannot write " + shownName + ": " + std::strerror(error);
}

// Whether an unnamed file can later be given a name: linkat through this
// process's descriptor folder.
bool CanNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

OutputTarget::OutputTarget(std::string shownName, int fd, std::string tempPath, std::string finalPath, int cleanupSlot)
    : m_shownName(std::move(shownName)),
      m_fd(fd),
      m_tempPath(std::move(tempPath)),
      m_finalPath(std::move(finalPath)),
      m_cleanupSlot(cleanupSlot) {}

OutputTarget::~OutputTarget() {
    if (m_fd >= 0) ::close(m_fd);
    DropTemporary();
}

void OutputTarget::DropTemporary() {
    if (m_tempPath.empty()) return;
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    ReleasePendingFile(m_cleanupSlot);
    m_cleanupSlot = -1;
}

std::unique_ptr<OutputTarget> OutputTarget::Open(const std::string& name, OutputFailure& failure, OutputWait wait) {
    return OpenAs(name, failure, wait, InPlace::kOpen);
}

bool OutputTarget::Check(const std::string& name, OutputFailure& failure) {
    // The target, with its temporary file, is dropped at once.
    return OpenAs(name, failure, OutputWait::kNever, InPlace::kLeave) != nullptr;
}

std::unique_ptr<OutputTarget> OutputTarget::OpenAs(const std::string& name, OutputFailure& failure, OutputWait wait,
                                                   InPlace inPlace) {
    auto refused = [&](const std::string& shown, int number, OutputRefusal refusal,
                       const std::string& why) -> std::unique_ptr<OutputTarget> {
        failure.reason = std::strerror(number);
        failure.refusal = refusal;
        failure.message = "cannot write " + shown + ": " + why + " (" + failure.reason + ")";
        return nullptr;
    };
    auto failed = [&](const std::string& shown, int number) -> std::unique_ptr<OutputTarget> {
        failure.message = Describe(shown, number);
        failure.reason = std::strerror(number);
        failure.refusal = OutputRefusal::kNone;
        return nullptr;
    };
    auto openedInPlace = [&](const std::string& shown, int fd) -> std::unique_ptr<OutputTarget> {
        if (fd < 0) return failed(shown, errno);
        return std::unique_ptr<OutputTarget>(new OutputTarget(shown, fd, {}, {}, -1));
    };
    // A descriptor of ours is written through a copy of it, whatever it is.
    const std::optional<int> own = name == "-" ? std::optional<int>(STDOUT_FILENO) : OwnDescriptor(name);
    if (own) {
        const std::string shown = name == "-" ? std::string("standard output") : name;
        const int flags = ::fcntl(*own, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return openedInPlace(shown, -1);
        }
        return openedInPlace(shown, ::fcntl(*own, F_DUPFD_CLOEXEC, 3));
    }

    struct stat st {};
    std::string finalPath = name;
    mode_t mode = 0666;  // a new file: what the umask allows
    bool exists = false;
    if (::stat(name.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return openedInPlace(name, -1);
        }
        if (!S_ISREG(st.st_mode)) {
            // A check leaves it closed, to the Open that writes it.
            if (inPlace == InPlace::kLeave) {
                return std::unique_ptr<OutputTarget>(new OutputTarget(name, -1, {}, {}, -1));
            }
            if (S_ISSOCK(st.st_mode)) return openedInPlace(name, ConnectSocket(name));
            if (wait == OutputWait::kForReader) {
                return openedInPlace(name, ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
            }
            // Opened without waiting; the writes then wait for the reader
            // as it reads.
            const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0 && errno == ENXIO && S_ISFIFO(st.st_mode)) {
                return refused(name, ENXIO, OutputRefusal::kNoReader, "no reader");
            }
            if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return openedInPlace(name, fd);
        }
        // Refused as write-protected when the user may not write the file
        // (root may); the replacement would otherwise get past the file's
        // own permission through the folder's.
        if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES)
                return refused(name, EACCES, OutputRefusal::kWriteProtected, "the file is write-protected");
            return openedInPlace(name, -1);
        }
        // A link to a regular file: the file is replaced, the link stays.
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) == nullptr) return openedInPlace(name, -1);
        finalPath = resolved;
        // Its permissions, not its set-user-ID and set-group-ID bits: a
        // picture or a table is never made set-ID.
        mode = st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
        exists = true;
    } else if (errno == ENOENT) {
        // A dangling link: its target is created, the link stays.
        const std::optional<std::string> missing = MissingTarget(name);
        if (!missing) return openedInPlace(name, -1);
        finalPath = *missing;
    } else {
        return openedInPlace(name, -1);
    }

    const std::string folder = ParentOf(finalPath);
    auto cannotCreate = [&](int number) {
        // An existing file that the user may write, in a folder that allows
        // no new file: the whole-or-nothing write needs one beside it. The
        // folder as the user spelt it, unless a link leads elsewhere.
        if (exists && (number == EACCES || number == EPERM)) {
            struct stat spelt {
            }, real{};
            const bool asSpelt = ::stat(ParentOf(name).c_str(), &spelt) == 0 && ::stat(folder.c_str(), &real) == 0 &&
                                 SameInode(spelt, real);
            return refused(name, number, OutputRefusal::kFolderClosed,
                           "the folder '" + (asSpelt ? ParentOf(name) : folder) +
                               "' does not allow the temporary file a whole-or-nothing write needs");
        }
        return failed(name, number);
    };
    int fd = -1;
    std::string temp;
    // Unnamed until Commit where the file system allows it: nothing can be
    // left behind then, whatever ends the process.
    if (CanNameUnnamedFiles()) {
        fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return cannotCreate(errno);
    }
    std::unique_ptr<OutputTarget> target;
    if (fd >= 0) {
        target.reset(new OutputTarget(name, fd, {}, finalPath, -1));
    } else {
        // A named one is on the list of files that an ending signal removes
        // from the moment it exists.
        const EndingSignalsHeld held;
        const int slot = ClaimPendingFile();
        std::mt19937_64 random(std::random_device{}());
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp = TemporaryName(finalPath, random);
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            const int error = errno;
            ReleasePendingFile(slot);
            return cannotCreate(error);
        }
        NamePendingFile(slot, temp);
        target.reset(new OutputTarget(name, fd, temp, finalPath, slot));
    }
    if (exists) {
        // The replacement keeps the file's owner and group (root may give
        // them; a user may give a group of their own) and its mode, which
        // the umask and a change of owner may have cut.
        struct stat made {};
        if (::fstat(fd, &made) != 0) return failed(name, errno);
        if ((made.st_uid != st.st_uid || made.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            const int error = errno;
            return refused(name, error, OutputRefusal::kOwnerNotKept,
                           "a replacement could not keep the file's owner and group");
        }
        if (::fchmod(fd, mode) != 0) return failed(name, errno);
    }
    return target;
}

bool OutputTarget::Fail(int error) {
    m_error = Describe(m_shownName, error);
    m_reason = std::strerror(error);
    return false;
}

bool OutputTarget::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool OutputTarget::NameTemporary(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = TemporaryName(m_finalPath, random);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = temp;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool OutputTarget::Commit() {
    const int fd = m_fd;
    m_fd = -1;
    if (!Replaces()) {
        if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
        return true;
    }
    // A file system without fsync for the file (EINVAL) has nothing to flush.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        return Fail(error);
    }
    // From the name to the rename no ending signal comes between, and one
    // that ends the process meanwhile removes the named file.
    const EndingSignalsHeld held;
    if (m_tempPath.empty()) {
        m_cleanupSlot = ClaimPendingFile();
        if (!NameTemporary(fd)) {
            const int error = errno;
            ::close(fd);
            ReleasePendingFile(m_cleanupSlot);
            m_cleanupSlot = -1;
            return Fail(error);
        }
        NamePendingFile(m_cleanupSlot, m_tempPath);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        DropTemporary();
        return Fail(error);
    }
    if (::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
        const int error = errno;
        DropTemporary();
        return Fail(error);
    }
    m_tempPath.clear();
    ReleasePendingFile(m_cleanupSlot);
    m_cleanupSlot = -1;
    return true;
}

OutputTarget* CommitAll(std::span<OutputTarget* const> targets, const std::function<void()>& afterEach) {
    const EndingSignalsHeld held;
    for (OutputTarget* target : targets) {
        if (!target->Commit()) return target;
        if (afterEach) afterEach();
    }
    return nullptr;
}

}  // namespace output
