/*
 * Works out what a command-line name refers to, so that two names can be compared as one file: an
 * existing file or standard output by device and inode, and a name not made yet by its absolute
 * path.
 */
#include "output/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "output/PathResolution.h"

namespace output {

namespace fs = std::filesystem;

std::optional<FileIdentity> IdentityOf(const std::string& name, NameRole role) {
    struct stat st {};
    // Only as an output does "-" mean standard output, which is identified through its open
    // descriptor.
    if (name == "-" && role == NameRole::kOutput) {
        if (::fstat(STDOUT_FILENO, &st) != 0) return std::nullopt;
        return FileIdentity{st.st_dev, st.st_ino, {}};
    }
    if (::stat(name.c_str(), &st) == 0) return FileIdentity{st.st_dev, st.st_ino, {}};
    // A dangling link is the name it leads to, which writing it creates.
    const std::optional<std::string> missing = MissingTarget(name);
    std::error_code ec;
    fs::path path = fs::absolute(missing ? *missing : name, ec);
    if (ec) return std::nullopt;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    // When weakly_canonical fails, the lexically normalised absolute path is used instead.
    return FileIdentity{0, 0, (ec ? path.lexically_normal() : canonical).string()};
}

}  // namespace output
