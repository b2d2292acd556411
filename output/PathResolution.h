#pragma once

#include <sys/stat.h>
#include <optional>
#include <string>

// How the output-file rules follow a name to what it names.
namespace output {

// The folder `path` is in; "." for a name without one.
std::string ParentOf(const std::string& path);

// Whether `a` and `b`, as stat gives them, are one file.
inline bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor of this process that `name` leads to: a symbolic link in
// this process's descriptor folder (/proc/self/fd/N), reached directly or
// through other links (/dev/stdout, /dev/fd/N). Such a name is one of our
// own open files, which must be written through the descriptor (its offset
// and append mode kept), not opened anew or replaced.
std::optional<int> OwnDescriptor(const std::string& name);

// Where `name` leads when it is not there: through a chain of symbolic
// links to the name at its end, which an output creates (as a shell's
// redirection does); `name` itself when it is no link. Nothing, with errno
// set, when a link cannot be read or the chain does not end.
std::optional<std::string> MissingTarget(const std::string& name);

}  // namespace output
