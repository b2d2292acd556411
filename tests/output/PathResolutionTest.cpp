// Following a name: to one of the process's own descriptors, and through a
// chain of symbolic links to a name that is not there.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <optional>
#include <string>

#include "OutputTestKit.h"
#include "output/PathResolution.h"

namespace outputtest {
namespace {

using output::MissingTarget;
using output::OwnDescriptor;

// Three names lead to one of the process's own descriptors: a /dev alias for a standard stream, a
// /proc/self/fd name, and a link to that name. The rest give nullopt: a plain file, a link to it,
// a missing name, and the fd folder itself.
TEST(OwnDescriptor, NamesThatLeadToTheProcesssDescriptors) {
    TempFolder dir;
    WriteFile(dir.Path("file"), "");
    const int fd = ::open(dir.Path("file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The name is built from the number open just returned, so the case expects whatever
    // descriptor the system handed out.
    const std::string own = "/proc/self/fd/" + std::to_string(fd);
    ASSERT_EQ(::symlink(own.c_str(), dir.Path("to-own").c_str()), 0);
    // The link target is relative, so it is resolved against the folder that holds the link, which
    // is the same folder as "file".
    ASSERT_EQ(::symlink("file", dir.Path("to-file").c_str()), 0);
    struct Case {
        std::string name;
        std::optional<int> fd;
    };
    const Case cases[] = {
        {"/dev/stdout", 1},
        {"/dev/fd/2", 2},
        {own, fd},
        {dir.Path("to-own"), fd},  // through a link of one's own
        {dir.Path("file"), std::nullopt},
        {dir.Path("to-file"), std::nullopt},
        {dir.Path("missing"), std::nullopt},
        {"/proc/self/fd", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnDescriptor(c.name), c.fd) << c.name;
    ::close(fd);
}

// The chain runs chain → sub/hop → end. hop's target "end" is read in sub/, so the name at the end
// is dir/sub/end and not dir/end. An absolute target is kept as it is, and a name that exists
// resolves to itself.
TEST(MissingTarget, TheNameAtTheEndOfTheLinks) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path("sub"));
    WriteFile(dir.Path("there"), "");
    ASSERT_EQ(::symlink("sub/hop", dir.Path("chain").c_str()), 0);
    ASSERT_EQ(::symlink("end", dir.Path("sub/hop").c_str()), 0);  // relative to sub/
    ASSERT_EQ(::symlink(dir.Path("far").c_str(), dir.Path("absolute").c_str()), 0);
    ASSERT_EQ(::symlink("there", dir.Path("to-there").c_str()), 0);
    struct Case {
        std::string name;
        std::string target;
    };
    const Case cases[] = {
        {dir.Path("new"), dir.Path("new")},
        {dir.Path("chain"), dir.Path("sub/end")},
        {dir.Path("absolute"), dir.Path("far")},
        // A name that is there is where it leads.
        {dir.Path("there"), dir.Path("there")},
        {dir.Path("to-there"), dir.Path("there")},
    };
    for (const Case& c : cases) EXPECT_EQ(MissingTarget(c.name), c.target) << c.name;

    // Two links that point at each other have no end: MissingTarget gives nullopt and leaves errno
    // at ELOOP.
    ASSERT_EQ(::symlink("loop-b", dir.Path("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", dir.Path("loop-b").c_str()), 0);
    // errno is cleared first, so the ELOOP that follows can only have come from this call.
    errno = 0;
    EXPECT_EQ(MissingTarget(dir.Path("loop-a")), std::nullopt);
    EXPECT_EQ(errno, ELOOP);
}

}  // namespace
}  // namespace outputtest
