/*
 * Follows a name through its symbolic links by hand, one lstat and readlink per hop, reading each
 * relative target from the folder of the link that holds it. One walk looks for a link inside this
 * process's descriptor folder; the other looks for the name at the end of a chain that does not
 * exist yet. Both walks give up after 40 hops.
 */
#include "output/PathResolution.h"

#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>

namespace output {

namespace fs = std::filesystem;

std::string ParentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::optional<int> OwnDescriptor(const std::string& name) {
    struct stat own {};
    // Without /proc/self/fd, no name can be one of our descriptors.
    if (::stat("/proc/self/fd", &own) != 0) return std::nullopt;
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
        const std::string parent = ParentOf(path);
        struct stat folder {};
        // A link whose folder is the descriptor folder ends the walk. Its file name must parse
        // wholly as an int: "3" gives 3, and "3x" gives nothing.
        if (::stat(parent.c_str(), &folder) == 0 && SameInode(folder, own)) {
            const std::string number = fs::path(path).filename().string();
            int fd = -1;
            const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), fd);
            if (ec == std::errc() && end == number.data() + number.size()) return fd;
            return std::nullopt;
        }
        char target[PATH_MAX];
        // One byte is kept back, and readlink does not end its text with a null, so the length n
        // bounds the string.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return std::nullopt;
        const fs::path next(std::string(target, static_cast<std::size_t>(n)));
        // A relative target such as "fd/1" in a link under "/dev" becomes "/dev/fd/1".
        path = next.is_absolute() ? next.string() : (fs::path(parent) / next).string();
    }
    return std::nullopt;
}

std::optional<std::string> MissingTarget(const std::string& name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            // Only a name that does not exist ends the chain as missing; any other lstat error
            // gives nothing, with lstat's errno.
            if (errno == ENOENT) return path;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return std::nullopt;
        const fs::path next(std::string(target, static_cast<std::size_t>(n)));
        path = next.is_absolute() ? next.string() : (fs::path(ParentOf(path)) / next).string();
    }
    // A chain still going after 40 hops is reported as a loop.
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace output
