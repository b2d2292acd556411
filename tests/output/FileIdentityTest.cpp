// When two names are one file: however they are spelt, through links, for
// names not made yet, and for standard output.
#include <unistd.h>
#include <optional>
#include <string>

#include "OutputTestKit.h"
#include "output/FileIdentity.h"

namespace outputtest {
namespace {

using output::IdentityOf;
using output::NameRole;

TEST(IdentityOf, NamesOfOneFileAreOneAndOthersAreNot) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path("sub"));
    WriteFile(dir.Path("a"), "a");
    WriteFile(dir.Path("b"), "b");
    ASSERT_EQ(::symlink("a", dir.Path("link").c_str()), 0);
    ASSERT_EQ(::link(dir.Path("a").c_str(), dir.Path("hard").c_str()), 0);
    ASSERT_EQ(::symlink("sub/made", dir.Path("dangling").c_str()), 0);
    struct Case {
        std::string a;
        NameRole aRole;
        std::string b;
        NameRole bRole;
        bool same;
    };
    const NameRole out = NameRole::kOutput, in = NameRole::kInput;
    const Case cases[] = {
        {dir.Path("a"), out, dir.Path("./a"), out, true},
        {dir.Path("a"), out, dir.Path("sub/../a"), in, true},
        {dir.Path("a"), out, dir.Path("link"), out, true},
        {dir.Path("a"), out, dir.Path("hard"), in, true},
        {dir.Path("a"), out, dir.Path("b"), out, false},
        // Names not made yet are their canonical paths.
        {dir.Path("new"), out, dir.Path("sub/../new"), out, true},
        {dir.Path("new"), out, dir.Path("sub/new"), out, false},
        // A dangling link is the name it leads to, which writing it makes.
        {dir.Path("dangling"), out, dir.Path("sub/made"), out, true},
        {dir.Path("dangling"), out, dir.Path("made"), out, false},
        // "-" is standard output as an output, a file of that name as an input.
        {"-", out, "/dev/stdout", out, true},
        {"-", out, "/proc/self/fd/1", in, true},
        {"-", out, "-", in, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        const std::optional<output::FileIdentity> a = IdentityOf(c.a, c.aRole), b = IdentityOf(c.b, c.bRole);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a == *b, c.same);
    }
}

// With standard output closed there is nothing to compare: "-" is the same
// as no other name.
TEST(IdentityOf, ClosedStandardOutputHasNone) {
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ::close(STDOUT_FILENO);
    const std::optional<output::FileIdentity> identity = IdentityOf("-", NameRole::kOutput);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_FALSE(identity);
}

}  // namespace
}  // namespace outputtest
