// The output-file rules as the program applies them to --render and --csv,
// run as a command: files replaced whole or not at all (their mode, owner
// and group kept, nothing left behind when the run is ended),
// write-protected files refused, symbolic links followed, devices, FIFOs,
// sockets and standard output written in place, failures named with their
// reason, and names that are one file refused.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <QCryptographicHash>
#include <QImage>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

constexpr int kDefaultCsvLines = 10002;  // the header and steps 0 to 10000

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct stat Lstat(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

bool IsDefaultCsv(const QByteArray& text) {
    return text.startsWith("step,t,x,y\n0,0,0.1,0\n") && text.count('\n') == kDefaultCsvLines;
}
bool IsPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

// Reads everything from `fd` until its end, then closes it.
QByteArray ReadToEnd(int fd) {
    QByteArray all;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        all.append(buffer, n);
    }
    ::close(fd);
    return all;
}

// Standard output as a pipe (QProcess's), under the names that lead to it.
TEST(Output, StandardOutputUnderEachOfItsNames) {
    struct Case {
        QStringList args;
        bool png;
    };
    const Case cases[] = {
        {{"--csv", "-"}, false},
        {{"--csv", "/dev/stdout"}, false},
        {{"--csv=/proc/self/fd/1"}, false},
        {{"--render", "-"}, true},
        {{"--render", "-", "--csv", "states.csv"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ProgramRunner runner;
        const Outcome o = runner.RunProgram(c.args);
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_TRUE(c.png ? IsPng(o.out) : IsDefaultCsv(o.out)) << o.out.left(40).toStdString();
        if (c.png) {
            EXPECT_FALSE(QImage::fromData(o.out).isNull());
        }
        EXPECT_EQ(runner.Files(), c.args.contains("states.csv") ? QStringList{"states.csv"} : QStringList{});
    }
}

// Standard output that is a file, opened for appending by the caller: the
// data goes after what is there, into the same file, which is not replaced.
TEST(Output, StandardOutputThatIsAFileIsAppendedToNotReplaced) {
    ProgramRunner runner;
    const QString log = runner.Path("log.txt");
    ASSERT_TRUE(WriteBytes(log, "earlier line\n"));
    const ino_t inode = Lstat(log).st_ino;
    RunOptions options;
    options.stdoutFile = log;
    const Outcome o = runner.RunProgram({"--csv", "/dev/stdout"}, options);
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const QByteArray text = Bytes(log);
    EXPECT_TRUE(text.startsWith("earlier line\nstep,t,x,y\n"));
    EXPECT_EQ(text.count('\n'), kDefaultCsvLines + 1);
    EXPECT_EQ(Lstat(log).st_ino, inode);
    EXPECT_EQ(runner.Files(), QStringList{"log.txt"});
}

// A device node stays a device node: as root one made in the test's folder
// (the null device), and /dev/null itself as an ordinary user, who cannot
// make files in /dev.
TEST(Output, DeviceNodesAreWrittenInPlace) {
    ProgramRunner runner;
    if (::geteuid() == 0) {
        const QString node = runner.Path("null-device");
        ASSERT_EQ(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        for (const char* option : {"--csv", "--render"}) {
            const Outcome o = runner.RunProgram({option, node});
            EXPECT_EQ(o.status, 0) << option << ": " << o.err.toStdString();
            const struct stat st = Lstat(node);
            EXPECT_TRUE(S_ISCHR(st.st_mode)) << option;
            EXPECT_EQ(st.st_rdev, ::makedev(1, 3)) << option;
        }
        EXPECT_EQ(runner.Files(), QStringList{});
    }
    runner.GiveToNobodyIfRoot();
    RunOptions asUser;
    asUser.inChild = BecomeNobodyIfRoot;
    for (const char* option : {"--csv", "--render"}) {
        const Outcome o = runner.RunProgram({option, "/dev/null"}, asUser);
        EXPECT_EQ(o.status, 0) << option << ": " << o.err.toStdString();
        EXPECT_TRUE(S_ISCHR(Lstat("/dev/null").st_mode));
    }
}

// A FIFO with a reader gets the whole run; a named socket with a listener
// gets it as a stream. Neither is replaced.
TEST(Output, FifoAndSocketDeliverTheDataAndStay) {
    ProgramRunner runner;
    const QString fifo = runner.Path("states.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray fromFifo;
    std::thread reader([&] { fromFifo = ReadToEnd(::open(QFile::encodeName(fifo).constData(), O_RDONLY)); });
    const Outcome o = runner.RunProgram({"--csv", "states.fifo"});
    reader.join();
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(IsDefaultCsv(fromFifo)) << fromFifo.left(40).toStdString();
    EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));

    const QString socketPath = runner.Path("states.socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    ASSERT_LT(name.size(), static_cast<int>(sizeof address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    QByteArray fromSocket;
    std::thread acceptor([&] { fromSocket = ReadToEnd(::accept(listener, nullptr, nullptr)); });
    const Outcome s = runner.RunProgram({"--render", "form.png", "--csv", "states.socket"});
    acceptor.join();
    ::close(listener);
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(IsDefaultCsv(fromSocket)) << fromSocket.left(40).toStdString();
    EXPECT_TRUE(S_ISSOCK(Lstat(socketPath).st_mode));
    EXPECT_TRUE(IsPng(Bytes(runner.Path("form.png"))));
}

// A write that fails names the output and the system's reason, in English
// under an English locale (not Qt's Japanese texts), ends with status 1,
// and leaves no file: a picture already prepared is not put in place.
TEST(Output, WriteFailuresNameTheOutputAndTheReason) {
    struct Case {
        QStringList args;
        const char* message;
        bool closedPipe;
        bool asUser;
    };
    const Case cases[] = {
        {{"--csv", "/dev/full"}, "quorvel01: cannot write /dev/full: No space left on device\n", false, false},
        {{"--render", "form.png", "--csv", "/dev/full"},
         "quorvel01: cannot write /dev/full: No space left on device\n",
         false,
         false},
        {{"--render", "/dev/full", "--csv", "states.csv"},
         "quorvel01: cannot write /dev/full: No space left on device\n",
         false,
         false},
        {{"--csv", "adir"}, "quorvel01: cannot write adir: Is a directory\n", false, false},
        {{"--render", "nodir/form.png"},
         "quorvel01: cannot write nodir/form.png: No such file or directory\n",
         false,
         false},
        {{"--csv", "-"}, "quorvel01: cannot write standard output: Broken pipe\n", true, false},
        {{"--render", "readonly/form.png"},
         "quorvel01: cannot write readonly/form.png: Permission denied\n",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ProgramRunner runner;
        ASSERT_TRUE(QDir(runner.Path("")).mkdir("adir"));
        ASSERT_TRUE(QDir(runner.Path("")).mkdir("readonly"));
        ASSERT_TRUE(QFile::setPermissions(runner.Path("readonly"),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        RunOptions options;
        options.env = {{"LC_ALL", "C.UTF-8"}};
        int pipeEnds[2] = {-1, -1};
        if (c.closedPipe) {
            ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
            ::close(pipeEnds[0]);
            const int writeEnd = pipeEnds[1];
            options.inChild = [writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); };
        }
        if (c.asUser) {
            runner.GiveToNobodyIfRoot();
            options.inChild = BecomeNobodyIfRoot;
        }
        const Outcome o = runner.RunProgram(c.args, options);
        if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, c.message);
        EXPECT_EQ(runner.Files(), QStringList{});
        EXPECT_TRUE(QDir(runner.Path("adir")).isEmpty());
        EXPECT_TRUE(QDir(runner.Path("readonly")).isEmpty());
    }
}

// A file that is replaced keeps its mode (the umask does not take bits
// away) less the set-ID bits, which a picture or a table never carries,
// and a symbolic link to it stays a link; a new file gets the mode the
// umask allows. Hard links to the old file keep the old contents: the new
// file is a new inode put in place at once.
TEST(Output, ReplacedFilesKeepTheirModeAndLinks) {
    ProgramRunner runner;
    ASSERT_TRUE(WriteBytes(runner.Path("kept.csv"), "old"));
    ASSERT_TRUE(QFile::setPermissions(runner.Path("kept.csv"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                                   QFile::WriteGroup | QFile::ReadOther));
    ASSERT_TRUE(WriteBytes(runner.Path("target.png"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(runner.Path("target.png")).constData(), 06754), 0);
    ASSERT_TRUE(QFile::link("target.png", runner.Path("link.png")));
    ASSERT_EQ(::link(QFile::encodeName(runner.Path("kept.csv")).constData(),
                     QFile::encodeName(runner.Path("old.csv")).constData()),
              0);
    RunOptions options;
    options.inChild = [] { ::umask(027); };
    const Outcome o = runner.RunProgram({"--csv", "kept.csv", "--render", "link.png"}, options);
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_EQ(Lstat(runner.Path("kept.csv")).st_mode & 07777, 0664u);
    EXPECT_TRUE(IsDefaultCsv(Bytes(runner.Path("kept.csv"))));
    EXPECT_EQ(Bytes(runner.Path("old.csv")), "old");
    EXPECT_TRUE(S_ISLNK(Lstat(runner.Path("link.png")).st_mode));
    EXPECT_TRUE(IsPng(Bytes(runner.Path("target.png"))));
    EXPECT_EQ(Lstat(runner.Path("target.png")).st_mode & 07777, 0754u) << "set-ID bits dropped";

    const Outcome fresh = runner.RunProgram({"--csv", "new.csv"}, options);
    ASSERT_EQ(fresh.status, 0) << fresh.err.toStdString();
    EXPECT_EQ(Lstat(runner.Path("new.csv")).st_mode & 07777, 0640u);
    EXPECT_EQ(runner.Files(), (QStringList{"kept.csv", "link.png", "new.csv", "old.csv", "target.png"}));
}

// A file the user may write, in a folder that allows no new file: the
// whole-or-nothing write has nowhere to put its temporary file, and the
// message says so and names the folder. The file stays as it was.
TEST(Output, AFolderWithoutRoomForTheTemporaryFileIsNamed) {
    ProgramRunner runner;
    ASSERT_TRUE(QDir(runner.Path("")).mkdir("closed"));
    for (const char* name : {"closed/f.png", "closed/f.csv"}) {
        ASSERT_TRUE(WriteBytes(runner.Path(name), "old"));
        ASSERT_TRUE(QFile::setPermissions(runner.Path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                                 QFile::WriteGroup | QFile::ReadOther |
                                                                 QFile::WriteOther));
    }
    ASSERT_TRUE(QFile::setPermissions(runner.Path("closed"),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    runner.GiveToNobodyIfRoot();
    RunOptions asUser;
    asUser.env = {{"LC_ALL", "C.UTF-8"}};
    asUser.inChild = BecomeNobodyIfRoot;
    for (const char* option : {"--render", "--csv"}) {
        const QString name = option == std::string("--render") ? "closed/f.png" : "closed/f.csv";
        const Outcome o = runner.RunProgram({option, name}, asUser);
        EXPECT_EQ(o.status, 1) << option;
        EXPECT_EQ(o.err, "quorvel01: cannot write " + name.toUtf8() +
                             ": the folder 'closed' does not allow the temporary file a whole-or-nothing write "
                             "needs (Permission denied)\n");
    }
    EXPECT_EQ(Bytes(runner.Path("closed/f.png")), "old");
    EXPECT_EQ(Bytes(runner.Path("closed/f.csv")), "old");
    EXPECT_EQ(QDir(runner.Path("closed")).entryList(QDir::Files | QDir::Hidden), (QStringList{"f.csv", "f.png"}));
}

// A file the user may not write is refused as write-protected and stays as
// it was: one's own read-only file, another user's file in one's own
// folder, and another user's writable file, whose owner a replacement made
// by a user could not keep. Root may replace a read-only file, which keeps
// its mode, owner and group.
TEST(Output, WriteProtectedFilesAreRefusedAndReplacementsKeepTheOwner) {
    struct Case {
        const char* name;
        mode_t mode;
        bool anotherUsers;  // root's file in nobody's folder, run as nobody
        const char* says;
    };
    const Case cases[] = {
        {"mine.png", 0444, false, "the file is write-protected (Permission denied)"},
        {"theirs.png", 0644, true, "the file is write-protected (Permission denied)"},
        {"shared.png", 0666, true, "a replacement could not keep the file's owner and group (Operation not permitted)"},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another user's file needs root to be made.
        if (c.anotherUsers && !root) continue;
        ProgramRunner runner;
        ASSERT_TRUE(WriteBytes(runner.Path(c.name), "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(runner.Path(c.name)).constData(), c.mode), 0);
        runner.GiveToNobodyIfRoot();
        if (root && !c.anotherUsers) {
            ASSERT_EQ(::chown(QFile::encodeName(runner.Path(c.name)).constData(), kNobody, kNobody), 0);
        }
        RunOptions asUser;
        asUser.env = {{"LC_ALL", "C.UTF-8"}};
        asUser.inChild = BecomeNobodyIfRoot;
        const Outcome o = runner.RunProgram({"--render", c.name}, asUser);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, QByteArray("quorvel01: cannot write ") + c.name + ": " + c.says + "\n");
        EXPECT_EQ(Bytes(runner.Path(c.name)), "old");
        EXPECT_EQ(Lstat(runner.Path(c.name)).st_mode & 07777, c.mode);
        EXPECT_EQ(runner.Files(), QStringList{c.name});
    }
    if (!root) GTEST_SKIP() << "another user's file and root's replacement of a read-only file need root";
    ProgramRunner runner;
    for (const char* name : {"kept.png", "kept.csv"}) {
        ASSERT_TRUE(WriteBytes(runner.Path(name), "old"));
        ASSERT_TRUE(QFile::setPermissions(runner.Path(name), QFile::ReadOwner | QFile::ReadGroup));
        ASSERT_EQ(::chown(QFile::encodeName(runner.Path(name)).constData(), kNobody, kNobody), 0);
    }
    const Outcome o = runner.RunProgram({"--render", "kept.png", "--csv", "kept.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(IsPng(Bytes(runner.Path("kept.png"))));
    EXPECT_TRUE(IsDefaultCsv(Bytes(runner.Path("kept.csv"))));
    for (const char* name : {"kept.png", "kept.csv"}) {
        const struct stat st = Lstat(runner.Path(name));
        EXPECT_EQ(st.st_mode & 07777, 0440u) << name;
        EXPECT_EQ(st.st_uid, kNobody) << name;
        EXPECT_EQ(st.st_gid, kNobody) << name;
    }
    EXPECT_EQ(runner.Files(), (QStringList{"kept.csv", "kept.png"}));
}

// The name of a file that process `pid` has open directly in `folder`, as
// its descriptor shows it ("#N (deleted)" for a file that has no name).
std::optional<std::string> FileOpenIn(qint64 pid, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const fs::path target = fs::read_symlink(fd.path(), ec);
        if (!ec && target.parent_path() == folder && !fs::is_directory(target, ec)) return target.filename();
    }
    return std::nullopt;
}

// A long run's data ended by SIGTERM or SIGINT while it is written leaves
// the folder as it was: no temporary file, an existing file unchanged. Where
// the file system makes no unnamed file (shown here, as root, by hiding
// /proc, through which such a file is given its name), the named temporary
// file is removed on the signal.
TEST(Output, ARunEndedWhileWritingLeavesNothingBehind) {
    struct Case {
        int signal;
        bool existing;
        bool namedTemporary;
    };
    const Case cases[] = {
        {SIGTERM, false, false},
        {SIGINT, true, false},
        {SIGTERM, true, true},
        {SIGINT, false, true},
    };
    bool canHideProc = false;
    if (::geteuid() == 0) {
        ProgramRunner probe;
        canHideProc = probe.Run("unshare", {"--mount", "sh", "-c", "mount -t tmpfs none /proc"}).status == 0;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.existing ? ", existing" : ", new")
                                        << (c.namedTemporary ? ", named temporary file" : ""));
        if (c.namedTemporary && !canHideProc) {
            std::printf("skipped: hiding /proc needs root and a mount namespace\n");
            continue;
        }
        ProgramRunner runner;
        if (c.existing) {
            ASSERT_TRUE(WriteBytes(runner.Path("big.csv"), "old"));
        }
        const QStringList before = runner.Files();
        const QStringList run = {"--speed", "1", "--csv", "big.csv"};
        QString program = QStringLiteral(QUORVEL01_PROGRAM);
        QStringList args = run;
        if (c.namedTemporary) {
            program = "unshare";
            args = QStringList{"--mount", "sh", "-c", "mount -t tmpfs none /proc && exec \"$0\" \"$@\"",
                               QStringLiteral(QUORVEL01_PROGRAM)} +
                   run;
        }
        RunOptions options;
        // A signal a background shell ignores is ended by default for a user.
        options.inChild = [] { std::signal(SIGINT, SIG_DFL); };
        QProcess process;
        runner.Start(process, program, args, options);
        ASSERT_TRUE(process.waitForStarted());
        const std::filesystem::path folder = QDir(runner.Path("")).canonicalPath().toStdString();
        std::optional<std::string> writing;
        for (int i = 0; i < 60000 && process.state() == QProcess::Running && !writing; ++i) {
            writing = FileOpenIn(process.processId(), folder);
            if (!writing) QThread::msleep(1);
        }
        ASSERT_TRUE(writing) << "the run ended before its output was open";
        // The temporary file has no name, or (without /proc) a hidden one.
        EXPECT_TRUE(c.namedTemporary ? writing->starts_with(".big.csv.") : writing->ends_with(" (deleted)"))
            << *writing;
        ::kill(static_cast<pid_t>(process.processId()), c.signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(runner.Files(), before);
        if (c.existing) {
            EXPECT_EQ(Bytes(runner.Path("big.csv")), "old");
        }
    }
}

// A symbolic link leads to the file it names: a dangling one (directly or
// through another link) to a file the run creates, a link to an existing
// file to that file, replaced. The links stay links. A link whose target
// cannot be made is named in the message, and a dangling link and the
// name it leads to are one file.
TEST(Output, SymbolicLinksLeadToTheFilesTheyName) {
    ProgramRunner runner;
    ASSERT_TRUE(QDir(runner.Path("")).mkdir("pictures"));
    ASSERT_TRUE(WriteBytes(runner.Path("kept.csv"), "old"));
    const std::pair<const char*, const char*> links[] = {
        {"fresh.png", "pictures/made.png"}, {"chain.csv", "hop.csv"},
        {"hop.csv", "pictures/made.csv"},   {"old.csv", "kept.csv"},
        {"lost.csv", "nowhere/x.csv"},      {"again.png", "pictures/again.png"},
    };
    for (const auto& [link, target] : links) ASSERT_TRUE(QFile::link(target, runner.Path(link))) << link;

    const Outcome o = runner.RunProgram({"--render", "fresh.png", "--csv", "chain.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(IsPng(Bytes(runner.Path("pictures/made.png"))));
    EXPECT_TRUE(IsDefaultCsv(Bytes(runner.Path("pictures/made.csv"))));
    const Outcome replaced = runner.RunProgram({"--csv", "old.csv"});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_TRUE(IsDefaultCsv(Bytes(runner.Path("kept.csv"))));

    RunOptions english;
    english.env = {{"LC_ALL", "C.UTF-8"}};
    const Outcome lost = runner.RunProgram({"--csv", "lost.csv"}, english);
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.err, "quorvel01: cannot write lost.csv: No such file or directory\n");
    const Outcome same = runner.RunProgram({"--render", "again.png", "--csv", "pictures/again.png"});
    EXPECT_EQ(same.status, 2);
    EXPECT_TRUE(same.err.contains("same file")) << same.err.toStdString();
    EXPECT_FALSE(runner.Exists("pictures/again.png"));

    for (const auto& [link, target] : links) EXPECT_TRUE(S_ISLNK(Lstat(runner.Path(link)).st_mode)) << link;
    EXPECT_EQ(QDir(runner.Path("pictures")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"made.csv", "made.png"}));
}

// Names that lead to one file, however spelt, are refused before anything
// runs: nothing is written, created or changed.
TEST(Output, NamesOfOneFileAreRefusedBeforeTheRun) {
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--render", "o.png", "--csv", "./o.png"}, "same file"},
        {{"--render", "o.png", "--csv", "sub/../o.png"}, "same file"},
        {{"--render", "link.png", "--csv", "o.png"}, "same file"},
        {{"--render", "hard.png", "--csv", "o.png"}, "same file"},
        {{"--render", "new.png", "--csv", "./sub/../new.png"}, "same file"},
        {{"--render", "-", "--csv", "/dev/stdout"}, "same file"},
        {{"--csv", "in.bin", "in.bin"}, "names FILE 'in.bin'"},
        {{"--csv", "./in.bin", "--", "in.bin"}, "names FILE 'in.bin'"},
        {{"--render", "o.png", "link.png"}, "names FILE 'link.png'"},
        {{"--render", "new.png", "./new.png"}, "names FILE './new.png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ProgramRunner runner;
        ASSERT_TRUE(QDir(runner.Path("")).mkdir("sub"));
        ASSERT_TRUE(WriteBytes(runner.Path("o.png"), "picture"));
        ASSERT_TRUE(WriteBytes(runner.Path("in.bin"), "document"));
        ASSERT_TRUE(QFile::link("o.png", runner.Path("link.png")));
        ASSERT_EQ(::link(QFile::encodeName(runner.Path("o.png")).constData(),
                         QFile::encodeName(runner.Path("hard.png")).constData()),
                  0);
        const QStringList before = runner.Files();
        const Outcome o = runner.RunProgram(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.err.contains(c.says)) << o.err.toStdString();
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(runner.Files(), before);
        EXPECT_EQ(Bytes(runner.Path("o.png")), "picture");
        EXPECT_EQ(Bytes(runner.Path("in.bin")), "document");
    }
}

}  // namespace
}  // namespace headlesstest
