// Named temporary files and the signals that end the process. Each case
// runs in a child process (a gtest death test) that lists a file as
// OutputTarget does and raises a signal; the test looks at how the child
// ended and at what it left.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "OutputTestKit.h"
#include "output/TemporaryCleanup.h"

namespace outputtest {
namespace {

// What the child does with the signal before it lists its file.
enum class Before {
    Nothing,            // the default action, which ends the process
    OwnHandler,         // a handler of the program's own
    Ignore,             // the program ignores the signal
    OwnHandlerRelease,  // its own handler, and the file is taken off the list
};

// The file the child's own handler looks at.
char g_watched[512];

// The child's own handler: exits 3 when the file is gone, 4 when it is
// still there.
void ExitByWhatIsLeft(int) { ::_exit(::access(g_watched, F_OK) == 0 ? 4 : 3); }

// In the child: makes `path` and lists it (the signals held meanwhile),
// then raises `signal`. Exits 5 when the signal did not end the process.
[[noreturn]] void RaiseWithListedFile(Before before, int signal, const std::string& path) {
    std::snprintf(g_watched, sizeof g_watched, "%s", path.c_str());
    if (before == Before::OwnHandler || before == Before::OwnHandlerRelease) std::signal(signal, ExitByWhatIsLeft);
    if (before == Before::Ignore) std::signal(signal, SIG_IGN);
    int slot = -1;
    {
        const output::EndingSignalsHeld held;
        slot = output::ClaimPendingFile();
        WriteFile(path, "half");
        output::NamePendingFile(slot, path);
    }
    if (before == Before::OwnHandlerRelease) output::ReleasePendingFile(slot);
    ::raise(signal);
    std::_Exit(5);
}

// An ending signal removes the file and then does what the program had it
// do: end the process by the signal, or run the program's own handler. An
// ignored signal stays ignored, and a file taken off the list stays.
TEST(TemporaryCleanup, AnEndingSignalRemovesTheListedFileThenActsAsBefore) {
    struct Case {
        Before before;
        int signal;
        std::function<bool(int)> ended;
        bool fileStays;
    };
    const Case cases[] = {
        {Before::Nothing, SIGINT, testing::KilledBySignal(SIGINT), false},
        {Before::Nothing, SIGTERM, testing::KilledBySignal(SIGTERM), false},
        {Before::Nothing, SIGHUP, testing::KilledBySignal(SIGHUP), false},
        {Before::OwnHandler, SIGTERM, testing::ExitedWithCode(3), false},
        {Before::Ignore, SIGHUP, testing::ExitedWithCode(5), true},
        {Before::OwnHandlerRelease, SIGINT, testing::ExitedWithCode(4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << ", case " << static_cast<int>(c.before));
        TempFolder dir;
        const std::string path = dir.Path(".f.png.0123.tmp");
        EXPECT_EXIT(RaiseWithListedFile(c.before, c.signal, path), c.ended, "");
        EXPECT_EQ(dir.Names(), c.fileStays ? std::set<std::string>{".f.png.0123.tmp"} : std::set<std::string>{});
    }
}

}  // namespace
}  // namespace outputtest
