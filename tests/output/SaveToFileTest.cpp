// A file saved from the window: its bytes in the pieces the writer gives,
// whole or not at all, and never a wait for a reader.
#include <sys/stat.h>
#include <cstring>
#include <string>

#include "OutputTestKit.h"
#include "output/SaveToFile.h"

namespace outputtest {
namespace {

using output::ChunkSink;
using output::OutputFailure;
using output::OutputRefusal;
using output::SaveToFile;

TEST(SaveToFile, WritesThePiecesInTheirOrder) {
    TempFolder dir;
    OutputFailure failure;
    ASSERT_TRUE(SaveToFile(
        dir.Path("runs.csv"), [](const ChunkSink& sink) { return sink("run,step\n") && sink("1,0\n"); }, failure))
        << failure.message;
    EXPECT_EQ(ReadFile(dir.Path("runs.csv")), "run,step\n1,0\n");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"runs.csv"});
}

// A writer that gives up half way leaves the file as it was.
TEST(SaveToFile, AWriterThatGivesUpChangesNothing) {
    TempFolder dir;
    WriteFile(dir.Path("x.png"), "old");
    OutputFailure failure;
    EXPECT_FALSE(SaveToFile(
        dir.Path("x.png"),
        [](const ChunkSink& sink) {
            sink("half");
            return false;
        },
        failure));
    EXPECT_EQ(ReadFile(dir.Path("x.png")), "old");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"x.png"});
}

TEST(SaveToFile, FailuresSayWhy) {
    OutputFailure failure;
    EXPECT_FALSE(SaveToFile(
        "/dev/full", [](const ChunkSink& sink) { return sink("x"); }, failure));
    EXPECT_EQ(failure.message, std::string("cannot write /dev/full: ") + std::strerror(ENOSPC));
    EXPECT_EQ(failure.reason, std::strerror(ENOSPC));
    EXPECT_EQ(failure.refusal, OutputRefusal::kNone);
}

// The window never waits: a FIFO that nobody reads is refused at once and
// the writer is not asked for its bytes.
TEST(SaveToFile, AFifoWithoutAReaderIsRefusedAtOnce) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.Path("unread").c_str(), 0600), 0);
    bool asked = false;
    OutputFailure failure;
    EXPECT_FALSE(SaveToFile(
        dir.Path("unread"),
        [&asked](const ChunkSink&) {
            asked = true;
            return true;
        },
        failure));
    EXPECT_FALSE(asked);
    EXPECT_EQ(failure.refusal, OutputRefusal::kNoReader);
}

}  // namespace
}  // namespace outputtest
