#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

// When two names are the same file.
namespace output {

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
enum class NameRole { kOutput, kInput };

// The identity of `name` in its role. Nothing when it cannot be known
// (standard output closed): such a name is the same as no other.
std::optional<FileIdentity> IdentityOf(const std::string& name, NameRole role);

}  // namespace output
