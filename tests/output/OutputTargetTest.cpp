// One output: a file replaced whole at Commit or left as it was, the
// outputs written in place, and the refusals with their messages.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OutputTestKit.h"
#include "output/OutputTarget.h"

namespace outputtest {
namespace {

using output::OutputFailure;
using output::OutputRefusal;
using output::OutputTarget;
using output::OutputWait;

std::unique_ptr<OutputTarget> OpenOrFail(const std::string& name, OutputWait wait = OutputWait::kForReader) {
    OutputFailure failure;
    auto target = OutputTarget::Open(name, failure, wait);
    EXPECT_TRUE(target) << failure.message;
    return target;
}

// Until Commit the file keeps its old bytes and nothing else appears
// beside it; Commit puts a new file with the old mode in its place, so
// that a hard link to the old one keeps the old bytes.
TEST(OutputTarget, AFileIsReplacedWholeAtCommit) {
    TempFolder dir;
    WriteFile(dir.Path("data.csv"), "old");
    ASSERT_EQ(::chmod(dir.Path("data.csv").c_str(), 0604), 0);
    ASSERT_EQ(::link(dir.Path("data.csv").c_str(), dir.Path("before.csv").c_str()), 0);
    auto target = OpenOrFail(dir.Path("data.csv"));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->Replaces());
    ASSERT_TRUE(target->Write("new "));
    ASSERT_TRUE(target->Write("bytes"));
    EXPECT_EQ(ReadFile(dir.Path("data.csv")), "old");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"before.csv", "data.csv"}));
    ASSERT_TRUE(target->Commit()) << target->Error();
    EXPECT_EQ(ReadFile(dir.Path("data.csv")), "new bytes");
    EXPECT_EQ(Lstat(dir.Path("data.csv")).st_mode & 07777, 0604u);
    EXPECT_EQ(ReadFile(dir.Path("before.csv")), "old");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"before.csv", "data.csv"}));
}

// Outputs committed together are all replaced before an ending signal
// takes effect: a SIGTERM that comes after the first replacement ends the
// process only once the last is in place.
TEST(OutputTarget, OutputsCommittedTogetherAreAllNewWhenASignalComes) {
    TempFolder dir;
    for (const char* name : {"a.png", "b.gif", "c.csv"}) WriteFile(dir.Path(name), "old");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::vector<std::unique_ptr<output::OutputTarget>> owned;
        std::vector<output::OutputTarget*> targets;
        for (const char* name : {"a.png", "b.gif", "c.csv"}) {
            output::OutputFailure failure;
            owned.push_back(output::OutputTarget::Open(dir.Path(name), failure));
            if (!owned.back() || !owned.back()->Write("new")) ::_exit(3);
            targets.push_back(owned.back().get());
        }
        output::CommitAll(targets, [] { ::raise(SIGTERM); });
        ::_exit(4);  // the signal that waited ends the process before this
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    for (const char* name : {"a.png", "b.gif", "c.csv"}) EXPECT_EQ(ReadFile(dir.Path(name)), "new") << name;
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.png", "b.gif", "c.csv"}));
}

// An output dropped before Commit changes nothing: an existing file keeps
// its bytes, a new one is not made, no temporary file stays.
TEST(OutputTarget, AnOutputNotCommittedLeavesTheFolderAsItWas) {
    TempFolder dir;
    WriteFile(dir.Path("kept.png"), "old");
    for (const char* name : {"kept.png", "new.png"}) {
        auto target = OpenOrFail(dir.Path(name));
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->Write("half a picture"));
    }
    EXPECT_EQ(ReadFile(dir.Path("kept.png")), "old");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"kept.png"});
}

// A FIFO, a device and standard output are written in place and stay
// what they are.
TEST(OutputTarget, DevicesFifosAndStandardOutputAreWrittenInPlace) {
    TempFolder dir;
    const std::string fifo = dir.Path("states.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(fifo); });
    auto target = OpenOrFail(fifo);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->Replaces());
    EXPECT_TRUE(target->Write("through the pipe"));
    EXPECT_TRUE(target->Commit()) << target->Error();
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));

    for (const char* name : {"/dev/null", "-", "/dev/stdout"}) {
        auto inPlace = OpenOrFail(name);
        ASSERT_TRUE(inPlace) << name;
        EXPECT_FALSE(inPlace->Replaces()) << name;
    }
}

TEST(OutputTarget, RefusalsNameTheOutputTheRuleAndTheReason) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path("adir"));
    ASSERT_EQ(::mkfifo(dir.Path("unread.fifo").c_str(), 0600), 0);
    WriteFile(dir.Path("mine.png"), "old");
    ASSERT_EQ(::chmod(dir.Path("mine.png").c_str(), 0444), 0);
    struct Case {
        std::string name;
        OutputWait wait;
        std::string says;  // after "cannot write NAME: "
        int error;
        OutputRefusal refusal;
        bool needsUser;  // root may write any file
    };
    const Case cases[] = {
        {dir.Path("adir"), OutputWait::kForReader, "Is a directory", EISDIR, OutputRefusal::kNone, false},
        {dir.Path("nodir/x.png"), OutputWait::kForReader, "No such file or directory", ENOENT, OutputRefusal::kNone,
         false},
        {dir.Path("unread.fifo"), OutputWait::kNever, "no reader (No such device or address)", ENXIO,
         OutputRefusal::kNoReader, false},
        {dir.Path("mine.png"), OutputWait::kForReader, "the file is write-protected (Permission denied)", EACCES,
         OutputRefusal::kWriteProtected, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && ::geteuid() == 0) continue;
        OutputFailure failure;
        EXPECT_FALSE(OutputTarget::Open(c.name, failure, c.wait));
        EXPECT_EQ(failure.message, "cannot write " + c.name + ": " + c.says);
        EXPECT_EQ(failure.reason, std::strerror(c.error));
        EXPECT_EQ(failure.refusal, c.refusal);
    }
    EXPECT_EQ(ReadFile(dir.Path("mine.png")), "old");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"adir", "mine.png", "unread.fifo"}));
}

// A check before a run refuses what Open would refuse, with Open's
// message, and leaves the folder as it was: no temporary file, no new
// file, an existing one untouched. A name written in place is not opened:
// a FIFO that nobody reads passes without waiting, and one with a reader
// never sees a writer come (its reader gets no hang-up).
TEST(OutputTarget, ACheckRefusesWhatOpenRefusesAndLeavesNothing) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path("adir"));
    WriteFile(dir.Path("plain"), "a file");
    WriteFile(dir.Path("kept.png"), "old");
    ASSERT_EQ(::chmod(dir.Path("kept.png").c_str(), 0640), 0);
    WriteFile(dir.Path("mine.png"), "old");
    ASSERT_EQ(::chmod(dir.Path("mine.png").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(dir.Path("unread.fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.Path("read.fifo").c_str(), 0600), 0);
    const int reader = ::open(dir.Path("read.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::set<std::string> before = dir.Names();
    const ino_t keptInode = Lstat(dir.Path("kept.png")).st_ino;
    struct Case {
        std::string name;
        std::string says;  // after "cannot write NAME: "; empty when it passes
        bool needsUser;    // root may write any file
    };
    const Case cases[] = {
        {dir.Path("adir"), "Is a directory", false},
        {dir.Path("nodir/x.png"), "No such file or directory", false},
        {dir.Path("plain/x.png"), "Not a directory", false},
        {dir.Path("mine.png"), "the file is write-protected (Permission denied)", true},
        {dir.Path("new.png"), "", false},
        {dir.Path("kept.png"), "", false},
        {dir.Path("unread.fifo"), "", false},
        {dir.Path("read.fifo"), "", false},
        {"/dev/null", "", false},
        {"-", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && ::geteuid() == 0) continue;
        OutputFailure checked;
        EXPECT_EQ(OutputTarget::Check(c.name, checked), c.says.empty()) << checked.message;
        if (c.says.empty()) continue;
        EXPECT_EQ(checked.message, "cannot write " + c.name + ": " + c.says);
        OutputFailure opened;
        EXPECT_FALSE(OutputTarget::Open(c.name, opened));
        EXPECT_EQ(checked.message, opened.message);
        EXPECT_EQ(checked.reason, opened.reason);
        EXPECT_EQ(checked.refusal, opened.refusal);
    }
    pollfd hangUp{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&hangUp, 1, 0), 0) << "a writer opened read.fifo";
    ::close(reader);
    EXPECT_EQ(dir.Names(), before);
    EXPECT_EQ(ReadFile(dir.Path("kept.png")), "old");
    EXPECT_EQ(Lstat(dir.Path("kept.png")).st_ino, keptInode);
    EXPECT_EQ(Lstat(dir.Path("kept.png")).st_mode & 07777, 0640u);
}

// A write that fails says which output and why.
TEST(OutputTarget, AFailedWriteIsDescribed) {
    auto target = OpenOrFail("/dev/full");
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->Write("x"));
    EXPECT_EQ(target->Error(), std::string("cannot write /dev/full: ") + std::strerror(ENOSPC));
    EXPECT_EQ(target->Reason(), std::strerror(ENOSPC));
}

}  // namespace
}  // namespace outputtest
