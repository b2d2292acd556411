#include "platform/OutputTarget.h"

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

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ParentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The descriptor of this process that `name` leads to: a symbolic link in
// this process's descriptor folder (/proc/self/fd/N), reached directly or
// through other links (/dev/stdout, /dev/fd/N). Such a name is one of our
// own open files, which must be written through the descriptor (its offset
// and append mode kept), not opened anew or replaced.
std::optional<int> OwnDescriptor(const std::string& name) {
    struct stat own {};
    if (::stat("/proc/self/fd", &own) != 0) return std::nullopt;
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
        const std::string parent = ParentOf(path);
        struct stat folder {};
        if (::stat(parent.c_str(), &folder) == 0 && SameInode(folder, own)) {
            const std::string number = fs::path(path).filename().string();
            int fd = -1;
            const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), fd);
            if (ec == std::errc() && end == number.data() + number.size()) return fd;
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return std::nullopt;
        const fs::path next(std::string(target, static_cast<std::size_t>(n)));
        path = next.is_absolute() ? next.string() : (fs::path(parent) / next).string();
    }
    return std::nullopt;
}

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

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& name, NameRole role) {
    struct stat st {};
    if (name == "-" && role == NameRole::Output) {
        if (::fstat(STDOUT_FILENO, &st) != 0) return std::nullopt;
        return FileIdentity{st.st_dev, st.st_ino, {}};
    }
    if (::stat(name.c_str(), &st) == 0) return FileIdentity{st.st_dev, st.st_ino, {}};
    std::error_code ec;
    fs::path path = fs::absolute(name, ec);
    if (ec) return std::nullopt;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return FileIdentity{0, 0, (ec ? path.lexically_normal() : canonical).string()};
}

OutputTarget::OutputTarget(std::string shownName, int fd, std::string tempPath, std::string finalPath)
    : m_shownName(std::move(shownName)), m_fd(fd), m_tempPath(std::move(tempPath)), m_finalPath(std::move(finalPath)) {}

OutputTarget::~OutputTarget() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
}

std::unique_ptr<OutputTarget> OutputTarget::Open(const std::string& name, std::string& error, std::string* reason) {
    auto failed = [&](const std::string& shown, int number) -> std::unique_ptr<OutputTarget> {
        error = Describe(shown, number);
        if (reason != nullptr) *reason = std::strerror(number);
        return nullptr;
    };
    auto inPlace = [&](const std::string& shown, int fd) -> std::unique_ptr<OutputTarget> {
        if (fd < 0) return failed(shown, errno);
        return std::unique_ptr<OutputTarget>(new OutputTarget(shown, fd, {}, {}));
    };
    // A descriptor of ours is written through a copy of it, whatever it is.
    const std::optional<int> own = name == "-" ? std::optional<int>(STDOUT_FILENO) : OwnDescriptor(name);
    if (own) {
        const std::string shown = name == "-" ? std::string("standard output") : name;
        const int flags = ::fcntl(*own, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return inPlace(shown, -1);
        }
        return inPlace(shown, ::fcntl(*own, F_DUPFD_CLOEXEC, 3));
    }

    struct stat st {};
    std::string finalPath = name;
    mode_t mode = 0666;  // a new file: what the umask allows
    bool keepMode = false;
    if (::stat(name.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return inPlace(name, -1);
        }
        if (S_ISSOCK(st.st_mode)) return inPlace(name, ConnectSocket(name));
        if (!S_ISREG(st.st_mode)) return inPlace(name, ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        // A link to a regular file: the file is replaced, the link stays.
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) == nullptr) return inPlace(name, -1);
        finalPath = resolved;
        mode = st.st_mode & 07777;
        keepMode = true;
    } else if (errno != ENOENT) {
        return inPlace(name, -1);
    }

    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = TemporaryName(finalPath, random);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return inPlace(name, -1);
        }
        auto target = std::unique_ptr<OutputTarget>(new OutputTarget(name, fd, temp, finalPath));
        // The umask may have cleared bits the existing file has.
        if (keepMode && ::fchmod(fd, mode) != 0) return failed(name, errno);
        return target;
    }
    return inPlace(name, -1);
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

bool OutputTarget::Commit() {
    // A file system without fsync for the file (EINVAL) has nothing to flush.
    if (Replaces() && ::fsync(m_fd) != 0 && errno != EINVAL) return Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
    if (!Replaces()) return true;
    if (::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) return Fail(errno);
    m_tempPath.clear();
    return true;
}

BrokenPipeAsError::BrokenPipeAsError() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &m_previous);
}

BrokenPipeAsError::~BrokenPipeAsError() { ::sigaction(SIGPIPE, &m_previous, nullptr); }

}  // namespace platform
