// Every output of the command line is checked before the run: one that
// cannot be written ends the program at once with the message its writing
// would have given, status 1, nothing written and no temporary file left;
// a FIFO among the outputs is opened only after the run, as before.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

struct BadTarget {
    const char* kind;
    QString (*name)(const QString& extension);  // the name given to the option
    const char* reason;                         // the system's reason
    bool asUser;                                // root may write anywhere: run as nobody
};

const BadTarget kBadTargets[] = {
    {"a folder as the name", [](const QString& ext) { return "folder" + ext; }, "Is a directory", false},
    {"a missing folder", [](const QString& ext) { return "nodir/x" + ext; }, "No such file or directory", false},
    {"a regular file as the folder", [](const QString& ext) { return "plain/x" + ext; }, "Not a directory", false},
    {"a read-only folder", [](const QString& ext) { return "readonly/x" + ext; }, "Permission denied", true},
};

struct OutputOption {
    const char* option;
    const char* extension;
};

const OutputOption kOutputOptions[] = {{"--render", ".png"}, {"--csv", ".csv"}, {"--animate", ".gif"}};

// A bad output with a text the form refuses as it is typed (t_max 0,
// which its limits forbid): the output's message alone shows that the
// check came before the form was filled in and the run, whose refusal
// (status 2) would otherwise be the only message. The analysis, written
// last on standard output, is not written either.
TEST(OutputsCheckedFirst, ABadTargetEndsTheProgramBeforeTheRun) {
    for (const OutputOption& out : kOutputOptions) {
        for (const BadTarget& bad : kBadTargets) {
            const QString name = bad.name(QString::fromLatin1(out.extension));
            SCOPED_TRACE(std::string(out.option) + " " + name.toStdString() + ": " + bad.kind);
            ProgramRunner runner;
            ASSERT_TRUE(QDir(runner.Path("")).mkdir("folder" + QString::fromLatin1(out.extension)));
            ASSERT_TRUE(QDir(runner.Path("")).mkdir("readonly"));
            ASSERT_TRUE(QFile::setPermissions(runner.Path("readonly"),
                                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
            QFile plain(runner.Path("plain"));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            plain.close();
            RunOptions options;
            if (bad.asUser) {
                runner.GiveToNobodyIfRoot();
                options.inChild = BecomeNobodyIfRoot;
            }
            const Outcome o = runner.RunProgram({"--set", "tmax=0", "--analyse", out.option, name}, options);
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.err, "quorvel01: cannot write " + name.toUtf8() + ": " + bad.reason + "\n");
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(runner.Files(), QStringList{"plain"});
            for (const char* folder : {"readonly", "folder.png", "folder.csv", "folder.gif"}) {
                if (runner.Exists(folder)) {
                    EXPECT_TRUE(QDir(runner.Path(folder)).isEmpty()) << folder;
                }
            }
        }
    }
}

// A FIFO given as --render, which is opened before --csv's and
// --animate's file after the run, with a reader waiting: a bad second
// output ends the program before the FIFO is ever opened (its reader sees
// no writer come and go), even after a recording of several seconds
// (--speed 1); a good one lets the run write the picture into it.
TEST(OutputsCheckedFirst, AFifoAmongTheOutputsIsNotOpenedWhenAnotherIsBad) {
    struct Case {
        QStringList other;
        int status;
        bool fifoWritten;
    };
    const Case cases[] = {
        {{"--csv", "good.csv"}, 0, true},
        {{"--csv", "nodir/x.csv"}, 1, false},
        {{"--speed", "1", "--animate", "nodir/x.gif"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.join(' ').toStdString());
        ProgramRunner runner;
        const QByteArray fifo = QFile::encodeName(runner.Path("picture.png"));
        ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        // Room for the whole picture, so that the program never waits for
        // this test to read.
        ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 1 << 20), 1 << 20);
        const Outcome o = runner.RunProgram(QStringList{"--render", "picture.png"} + c.other);
        EXPECT_EQ(o.status, c.status) << o.err.toStdString();
        pollfd hangUp{reader, POLLIN, 0};
        ASSERT_GE(::poll(&hangUp, 1, 0), 0);
        EXPECT_EQ((hangUp.revents & POLLHUP) != 0, c.fifoWritten);
        QByteArray received;
        char buffer[65536];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
        ::close(reader);
        EXPECT_EQ(received.startsWith("\x89PNG\r\n\x1a\n"), c.fifoWritten);
        EXPECT_EQ(runner.Files(), c.fifoWritten ? QStringList{"good.csv"} : QStringList{});
    }
}

}  // namespace
}  // namespace headlesstest
