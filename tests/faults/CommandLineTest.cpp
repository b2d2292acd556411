// The program as a process: the informational options, wrong command lines,
// the ranges of the numeric options, and a start without any display. None
// of these may crash.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include "core/Model.h"
#include "core/RunLook.h"
#include "pacing/RunTiming.h"
#include "platform/CommandLine.h"
#include "recording/RunAnimation.h"
#include "shell/HeadlessOptions.h"

namespace {

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program with `args` in an environment without any display or
// language unless `env` names one, with a runtime folder of its own as
// every desktop session has. Standard output goes to `stdoutFile` when given;
// `inChild` runs in the child just before the program starts.
Outcome RunProgram(const QStringList& args, const QMap<QString, QString>& env = {}, const QString& stdoutFile = {},
                   const std::function<void()>& inChild = {}) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES", "LANG"})
        e.remove(QString::fromLatin1(name));
    QTemporaryDir runtime;
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
    QTemporaryDir work;  // a core file would land here
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(work.path());
    if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
    if (inChild) p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(QUORVEL01_BINARY), args);
    Outcome o;
    o.finished = p.waitForFinished(10000);
    if (!o.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    o.status = p.exitStatus();
    o.code = p.exitCode();
    o.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    o.err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << "left files behind";
    return o;
}

TEST(CommandLine, VersionPrintsNameAndVersion) {
    const Outcome o = RunProgram({"--version"});
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, QProcess::NormalExit);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "quorvel01 1.0.0.1\n");
    EXPECT_EQ(o.err, "");
}

TEST(CommandLine, HelpPrintsUsage) {
    const Outcome o = RunProgram({"--help"});
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, QProcess::NormalExit);
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(o.out.startsWith("Usage: quorvel01 ")) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains("--version"));
    EXPECT_EQ(o.err, "");
}

// A standard output that cannot take the text is an error, as for any
// command whose output matters.
TEST(CommandLine, HelpAndVersionReportAFailedWrite) {
    for (const char* option : {"--help", "--version"}) {
        const Outcome o = RunProgram({option}, {}, QStringLiteral("/dev/full"));
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit);
        EXPECT_EQ(o.code, 1) << option;
        EXPECT_EQ(o.err, "quorvel01: cannot write standard output: No space left on device\n") << option;
    }
}

// A program started with standard output closed (`>&-`) reports the
// closed stream as the shell's own commands do, whatever it was to write:
// the toolkit's descriptors never take its place.
TEST(CommandLine, AClosedStandardOutputIsABadFileDescriptor) {
    const QStringList commands[] = {{"--csv", "-"}, {"-unregister"}, {"--version"}, {"--analyse"}};
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome o = RunProgram(args, {}, {}, [] { close(1); });
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.err, "quorvel01: cannot write standard output: Bad file descriptor\n");
    }
}

// A reader that has gone before the text is written (`--help | head -1`,
// `--version | true`): the failed write is reported and the status is 1,
// instead of a death by SIGPIPE. The child's standard output is a pipe
// whose reading end is closed, and SIGPIPE has its default action, as a
// shell leaves it.
TEST(CommandLine, HelpAndVersionReportAReaderThatWentAway) {
    const auto closedPipe = [] {
        int ends[2];
        if (::pipe(ends) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) ::_exit(127);
        ::close(ends[0]);
        ::close(ends[1]);
        ::signal(SIGPIPE, SIG_DFL);
    };
    for (const char* option : {"--help", "--version"}) {
        const Outcome o = RunProgram({option}, {}, {}, closedPipe);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit) << option << " was killed";
        EXPECT_EQ(o.code, 1) << option;
        EXPECT_EQ(o.err, "quorvel01: cannot write standard output: Broken pipe\n") << option;
    }
}

// Wrong command lines are found before any display is needed: one line
// naming what is wrong, the hint, status 2, nothing on standard output.
TEST(CommandLine, WrongCommandLinesEndWithOneLineAndStatusTwo) {
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"unknown switch", {"-zz"}, 2, "unknown option '-zz'"},
        {"-p without FILE", {"-p"}, 2, "option '-p' needs FILE"},
        {"-pt without FILE", {"-pt"}, 2, "option '-pt' needs FILE PRINTER DRIVER PORT"},
        {"-pt with FILE only", {"-pt", "nosuch"}, 2, "option '-pt' needs FILE PRINTER DRIVER PORT"},
        {"-pt without PORT", {"-pt", "file", "printer", "driver"}, 2, "option '-pt' needs FILE PRINTER DRIVER PORT"},
        {"unknown long option", {"--bogus"}, 2, "unknown option '--bogus'"},
        {"unknown long option before --render", {"--bogus", "--render", "x.png"}, 2, "unknown option '--bogus'"},
        {"unknown long option after --csv", {"--csv", "x.csv", "--bogus"}, 2, "unknown option '--bogus'"},
        {"unknown long option with a value", {"--bogus=1", "--step-time", "0"}, 2, "unknown option '--bogus=1'"},
        {"misspelt option", {"--render", "x.png", "--nullcline"}, 2, "unknown option '--nullcline'"},
        {"the first refusal counts",
         {"--speed", "0", "--bogus", "--render", "x.png"},
         2,
         "option '--speed' takes a whole number from 1 to 200, not '0'"},
        {"--step-time without a value",
         {"--step-time"},
         2,
         "option '--step-time' needs a whole number of microseconds from 0 to 1000000"},
        {"--step-time before another option",
         {"--step-time", "--render", "x.png"},
         2,
         "option '--step-time' needs a whole number of microseconds from 0 to 1000000"},
        {"--step-time negative",
         {"--step-time", "-1"},
         2,
         "option '--step-time' takes a whole number of microseconds from 0 to 1000000, not '-1'"},
        {"--step-time too large",
         {"--step-time=1000001"},
         2,
         "option '--step-time' takes a whole number of microseconds from 0 to 1000000, not '1000001'"},
        {"--step-time not whole",
         {"--step-time", "2.5"},
         2,
         "option '--step-time' takes a whole number of microseconds from 0 to 1000000, not '2.5'"},
        {"--step-time empty",
         {"--step-time="},
         2,
         "option '--step-time' takes a whole number of microseconds from 0 to 1000000, not ''"},
        {"--step-time not a number",
         {"--step-time", "abc"},
         2,
         "option '--step-time' takes a whole number of microseconds from 0 to 1000000, not 'abc'"},
        {"--scale too large",
         {"--scale", "9", "--render", "x.png"},
         2,
         "option '--scale' takes a whole number from 1 to 8, not '9'"},
        {"--render without a name", {"--render", "--", "x.png"}, 2, "option '--render' needs a file name"},
        {"--animate without a name", {"--animate"}, 2, "option '--animate' needs a file name"},
        {"--animate of no animation format",
         {"--animate", "x.apng"},
         2,
         "cannot tell the animation's format from 'x.apng' (the name ends in .gif or .webp)"},
        {"--fps zero",
         {"--fps", "0", "--animate", "x.gif"},
         2,
         "option '--fps' takes a whole number from 1 to 60, not '0'"},
        {"--fps too large",
         {"--fps=61", "--animate", "x.gif"},
         2,
         "option '--fps' takes a whole number from 1 to 60, not '61'"},
        {"--fps without --animate", {"--fps", "5", "--render", "x.png"}, 2, "--fps and --sweep need --animate"},
        {"--sweep without --animate",
         {"--sweep", "a=0:1:0.5", "--csv", "x.csv"},
         2,
         "--fps and --sweep need --animate"},
        {"--sweep of another field",
         {"--sweep", "x0=0:1:0.5", "--animate", "x.gif"},
         2,
         "option '--sweep' varies A only ('a' or 'm_a'), not 'x0'"},
        {"--sweep with a zero step",
         {"--sweep", "a=0:1:0", "--animate", "x.gif"},
         2,
         "option '--sweep' needs a STEP other than 0, not 'a=0:1:0'"},
        // Counted in full, however many values a sweep would give.
        {"--sweep of 1.6e26 values",
         {"--sweep", "a=0:810210403827377:0.000000000005", "--animate", "x.gif"},
         2,
         "option '--sweep' gives 162042080765475400000000001 values of A, at most 1000: "
         "'a=0:810210403827377:0.000000000005'"},
        {"--sweep of 1e27 values",
         {"--sweep", "a=0:999999999999999:0.000000000001", "--animate", "x.gif"},
         2,
         "option '--sweep' gives 999999999999999000000000001 values of A, at most 1000: "
         "'a=0:999999999999999:0.000000000001'"},
        {"--sweep of a number with 16 digits",
         {"--sweep", "a=0:1:0.0000000000001", "--animate", "x.gif"},
         2,
         "option '--sweep' takes a=FROM:TO:STEP with decimal numbers such as a=-0.5:1:0.25 (at most 15 significant "
         "digits and 12 decimals each), not 'a=0:1:0.0000000000001'"},
        // Control characters are quoted visibly, never sent to the terminal.
        {"--sweep with an escape sequence",
         {"--sweep", "a=\x1b[31mRED:1:1", "--animate", "x.gif"},
         2,
         "option '--sweep' takes a=FROM:TO:STEP with decimal numbers such as a=-0.5:1:0.25 (at most 15 significant "
         "digits and 12 decimals each), not 'a=\\e[31mRED:1:1'"},
        {"--plot with a newline and a bell",
         {"--plot", "x\ny\a", "--render", "x.png"},
         2,
         "option '--plot' takes x, y, phase or bifurcation, not 'x\\ny\\x07'"},
        // Arguments that would do nothing.
        {"a name after -unregister", {"-unregister", "foo"}, 2, "unexpected argument 'foo' after -unregister"},
        {"--bifurcation with --analyse alone",
         {"--analyse", "--bifurcation"},
         2,
         "--bifurcation with --csv or --analyse needs --render or --animate, which write the window"},
        {"--model that is none",
         {"--model", "hopf", "--render", "x.png"},
         2,
         "option '--model' takes supercritical or subcritical, not 'hopf'"},
        {"--model given twice",
         {"--model", "subcritical", "--model", "subcritical"},
         2,
         "option '--model' is given twice"},
        {"two --sweep of more than 1000 values together",
         {"--sweep", "a=0:5:0.01", "--sweep", "a=5:0:0.01", "--animate", "x.gif"},
         2,
         "options '--sweep' give 1002 values of A, at most 1000 together: 'a=5:0:0.01'"},
        {"--sweep of more than 1000 values",
         {"--sweep", "a=0:1000:0.5", "--animate", "x.gif"},
         2,
         "option '--sweep' gives 2001 values of A, at most 1000: 'a=0:1000:0.5'"},
        {"--sweep with a STEP that is no number",
         {"--sweep", "a=0:1:abc", "--animate", "x.gif"},
         2,
         "option '--sweep' takes a=FROM:TO:STEP with decimal numbers such as a=-0.5:1:0.25 (at most 15 significant "
         "digits and 12 decimals each), not 'a=0:1:abc'"},
        {"--sweep without its parts",
         {"--sweep=a=0:1", "--animate", "x.gif"},
         2,
         "option '--sweep' takes a=FROM:TO:STEP with decimal numbers such as a=-0.5:1:0.25 (at most 15 significant "
         "digits and 12 decimals each), not 'a=0:1'"},
        {"--help with a value", {"--help=all"}, 2, "option '--help' takes no value"},
        {"--direction-field with a value", {"--direction-field=yes"}, 2, "option '--direction-field' takes no value"},
        // An option with a value is given once, unless it repeats (--set, --from).
        {"--plot twice", {"--plot", "x", "--plot", "y", "--render", "x.png"}, 2, "option '--plot' is given twice"},
        {"--speed twice", {"--speed=5", "--csv", "x.csv", "--speed", "5"}, 2, "option '--speed' is given twice"},
        {"--scale twice", {"--scale", "2", "--scale", "3", "--render", "x.png"}, 2, "option '--scale' is given twice"},
        {"--step-time twice", {"--step-time", "0", "--step-time=10"}, 2, "option '--step-time' is given twice"},
        {"--csv twice", {"--csv", "a.csv", "--csv=b.csv"}, 2, "option '--csv' is given twice"},
        {"--animate twice", {"--animate", "a.gif", "--animate=b.webp"}, 2, "option '--animate' is given twice"},
        {"--fps twice", {"--fps", "5", "--fps", "6", "--animate", "a.gif"}, 2, "option '--fps' is given twice"},
        // An unknown option is refused before --help or --version answers.
        {"unknown long option before --help", {"--bogus", "--help"}, 2, "unknown option '--bogus'"},
        {"unknown long option after --help", {"--help", "--bogus=1"}, 2, "unknown option '--bogus=1'"},
        {"unknown switch with --version",
         {"--speed", "0", "-zz", "--version"},
         2,
         "option '--speed' takes a whole number from 1 to 200, not '0'"},
        {"unknown switch after --version", {"--version", "-zz"}, 2, "unknown option '-zz'"},
        // FILE is one name; -pt takes three more.
        {"a second FILE", {"a.txt", "b.txt"}, 2, "unexpected argument 'b.txt' after FILE 'a.txt'"},
        {"a second FILE with --csv",
         {"--csv", "x.csv", "a.txt", "b.txt"},
         2,
         "unexpected argument 'b.txt' after FILE 'a.txt'"},
        {"a second FILE after --", {"--", "a.txt", "-b"}, 2, "unexpected argument '-b' after FILE 'a.txt'"},
        {"a name after -pt's port",
         {"-pt", "file", "printer", "driver", "port", "more"},
         2,
         "unexpected argument 'more' after -pt FILE PRINTER DRIVER PORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunProgram(c.args);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit);
        EXPECT_EQ(o.code, c.status);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err,
                  "quorvel01: " + QString::fromLatin1(c.line) + "\nTry 'quorvel01 --help' for more information.\n")
            << o.err.toStdString();
    }
}

// --help and --version answer wherever they stand before "--", whatever
// else the command line holds, as long as it holds no unknown option.
TEST(CommandLine, HelpAndVersionAnswerBeforeAnyRefusalButAnUnknownOption) {
    for (const QStringList& args :
         {QStringList{"--step-time", "--help"}, QStringList{"--speed", "0", "--version"},
          QStringList{"--plot", "x", "--plot", "y", "--help"}, QStringList{"a.txt", "b.txt", "--version"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome o = RunProgram(args);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.code, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_TRUE(o.out.startsWith(args.last() == "--help" ? "Usage: quorvel01 " : "quorvel01 1.0"));
    }
}

// A huge argument is quoted by its first 60 characters and "…", never cut
// inside a character: a field name or a text in --set, a value, an unknown
// option, a name after FILE.
TEST(CommandLine, HugeArgumentsAreQuotedShort) {
    const QString latin(100000, QLatin1Char('x'));
    const QString kana = QString::fromUtf8("あ").repeated(30000);  // 90000 bytes, within one argument's limit
    const QString x60 = latin.left(60) + QString::fromUtf8("…"), kana60 = kana.left(60) + QString::fromUtf8("…");
    const struct {
        QStringList args;
        QString line;
    } cases[] = {
        {{"--set", latin + "=1", "--csv", "/dev/null"},
         "unknown field '" + x60 + "' in --set (the field names are listed by --help)"},
        {{"--set", kana, "--csv", "/dev/null"}, "--set needs FIELD=TEXT, not '" + kana60 + "'"},
        {{"--set", "a=" + latin, "--csv", "/dev/null"},
         "field m_a (A =) refuses \"" + x60 + "\": " + QString::fromUtf8("数字を入力してください。")},
        {{"--set", "phase_xmax=" + kana, "--csv", "/dev/null"},
         "field m_phaseXMax (x_max of the phase plot) refuses \"" + kana60 +
             "\": " + QString::fromUtf8("数字を入力してください。")},
        {{"--plot", kana, "--render", "x.png"},
         "option '--plot' takes x, y, phase or bifurcation, not '" + kana60 + "'"},
        {{"--" + latin}, "unknown option '--" + latin.left(58) + QString::fromUtf8("…") + "'"},
        {{"-" + kana}, "unknown option '-" + kana.left(59) + QString::fromUtf8("…") + "'"},
        {{"a.txt", latin}, "unexpected argument '" + x60 + "' after FILE 'a.txt'"},
        // Exactly 60 characters are quoted whole.
        {{"--plot", latin.left(60), "--render", "x.png"},
         "option '--plot' takes x, y, phase or bifurcation, not '" + latin.left(60) + "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.left(40).toStdString());
        const Outcome o = RunProgram(c.args);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.err.split('\n').front(), "quorvel01: " + c.line);
    }
}

// FILE through the entry point, in a run without a window, where the
// framework's box goes to standard error: "not found" only for a name that
// is not there; a folder, a socket or a name under a plain file is named
// with the system's reason. Each fails the start, status 1, nothing written.
TEST(CommandLine, FileThatDoesNotOpenIsNamedWithTheSystemsReason) {
    QTemporaryDir files;
    const QString dir = files.path();
    ASSERT_TRUE(QDir().mkdir(dir + "/folder"));
    QFile plain(dir + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A bound Unix-domain socket: open() refuses it for root too.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(dir + "/socket");
    ASSERT_LT(socketName.size(), static_cast<int>(sizeof address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        const char* name;
        QString ending;
    } cases[] = {
        {"missing", QString::fromUtf8(" が見つかりませんでした。")},
        {"folder", QString::fromUtf8(" を開けませんでした。(Is a directory)")},
        {"socket", QString::fromUtf8(" を開けませんでした。(No such device or address)")},
        {"plain/inside", QString::fromUtf8(" を開けませんでした。(Not a directory)")},
    };
    for (const auto& c : cases) {
        const QString path = dir + '/' + c.name;
        const Outcome o = RunProgram({"--csv", dir + "/run.csv", path});
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.code, 1) << c.name;
        EXPECT_EQ(o.err, "quorvel01: " + path + c.ending + "\n");
        EXPECT_FALSE(QFile::exists(dir + "/run.csv")) << c.name;
    }
    ::close(socket);

    // A file its user may not read. Root reads any file, so as root the
    // program runs as nobody, with a runtime folder of its own.
    const QString locked = dir + "/locked";
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther));
    const auto becomeNobody = [] {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(127);
    };
    const Outcome o = RunProgram({"--csv", "/dev/null", locked}, {{"XDG_RUNTIME_DIR", ""}}, {}, becomeNobody);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "quorvel01: " + locked + QString::fromUtf8(" を開けませんでした。(Permission denied)\n"));
}

// A name that is not UTF-8 is opened as the bytes it is: the run goes on.
// The shell hands the program the raw bytes, which a QString cannot hold.
TEST(CommandLine, FileWhoseNameIsNotUtf8Opens) {
    QTemporaryDir files;
    const QByteArray name = QFile::encodeName(files.path()) + "/bad\xff\xfe.txt";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES", "LANG"})
        e.remove(variable);
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(files.path());
    p.start(QStringLiteral("/bin/sh"),
            {"-c", "exec \"$0\" --csv run.csv \"$(printf 'bad\\377\\376.txt')\"", QStringLiteral(QUORVEL01_BINARY)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(files.filePath("run.csv")).size() > 0);
    ::unlink(name.constData());  // QTemporaryDir cannot name it
}

// Switches without a value may be given again, and --set and --from
// repeat by design: none of these is refused.
TEST(CommandLine, RepeatableOptionsAndSwitchesAreTaken) {
    const Outcome o = RunProgram({"--nullclines", "--set", "a=0.5", "--direction-field", "--from", "0.1,0", "--set",
                                  "x0=1", "--from=1,0", "--nullclines", "--direction-field", "--csv", "/dev/null"});
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_EQ(o.err, "");
}

// Blanks around --from's numbers are skipped, as the fields skip them: the
// run is the one from the same start written without them.
TEST(CommandLine, FromTakesBlanksAroundItsNumbers) {
    const Outcome blanks = RunProgram({"--from", " 1.5,\t 0.25 ", "--analyse"});
    const Outcome plain = RunProgram({"--from", "1.5,0.25", "--analyse"});
    ASSERT_EQ(blanks.code, 0) << blanks.err.toStdString();
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    EXPECT_FALSE(plain.out.isEmpty());
    EXPECT_EQ(blanks.out, plain.out);
}

// The entry of option `name` in --help: its line and the indented ones
// after it.
QString HelpEntry(const QString& help, const QString& name) {
    const qsizetype at = help.indexOf("\n  " + name + " ");
    if (at < 0) return {};
    const qsizetype next = help.indexOf(QRegularExpression("\n(  -|\n|[^ ])"), at + 1);
    return help.mid(at, next - at);
}

// Every numeric option's range, as its table has it, is the one --help
// states, the one its messages state and the one it enforces: just past
// either end is refused naming the range, the upper end is taken.
TEST(CommandLine, RangesInHelpAndMessagesAreTheTables) {
    // The tables' ranges are the program's own limits.
    const auto find = [](std::span<const platform::LongOption> table, std::string_view name) {
        return std::find_if(table.begin(), table.end(), [name](const auto& o) { return o.name == name; });
    };
    EXPECT_EQ(find(shell::ProgramOptions(), "--speed")->min, core::kMinSpeed);
    EXPECT_EQ(find(shell::ProgramOptions(), "--speed")->max, core::kMaxSpeed);
    EXPECT_EQ(find(shell::ProgramOptions(), "--scale")->max, core::kMaxRunScale);
    EXPECT_EQ(find(shell::WindowOptions(), "--step-time")->max, pacing::kMaxStepTime.count());
    EXPECT_EQ(find(shell::ProgramOptions(), "--fps")->max, recording::kMaxFps);
    // What an option needs beside it to be taken: --fps is for --animate,
    // whose file goes outside the run's folder (which must stay empty);
    // without a step time the animation is one frame.
    QTemporaryDir out;
    const auto companions = [&out](const QString& name) {
        return name == "--fps" ? QStringList{"--step-time", "0", "--plot", "x", "--animate", out.filePath("a.gif")}
                               : QStringList{"--csv", "/dev/null"};
    };

    const Outcome help = RunProgram({"--help"});
    ASSERT_EQ(help.code, 0);
    int checked = 0;
    for (std::span<const platform::LongOption> table : {shell::WindowOptions(), shell::ProgramOptions()}) {
        for (const platform::LongOption& option : table) {
            if (option.value != platform::LongOption::Value::kWholeNumber) continue;
            ++checked;
            const QString name = QString::fromLatin1(option.name.data(), static_cast<int>(option.name.size()));
            SCOPED_TRACE(name.toStdString());
            const QString min = QString::number(option.min), max = QString::number(option.max);
            const QString entry = HelpEntry(help.out, name);
            ASSERT_FALSE(entry.isEmpty());
            EXPECT_TRUE(entry.contains(min + " to " + max) || entry.contains("at most " + max)) << entry.toStdString();
            for (const QString& refused : {QString::number(option.min - 1), QString::number(option.max + 1)}) {
                const Outcome o = RunProgram(QStringList{name, refused} + companions(name));
                EXPECT_EQ(o.code, 2);
                EXPECT_TRUE(o.err.contains(" from " + min + " to " + max + ", not '" + refused + "'"))
                    << o.err.toStdString();
            }
            const Outcome taken = RunProgram(QStringList{name, max} + companions(name));
            EXPECT_EQ(taken.code, 0) << taken.err.toStdString();
        }
    }
    EXPECT_GE(checked, 4);  // --step-time, --speed, --scale and --fps at least
}

// Each default --help states is the one the program takes without the
// option: a Draw without --speed runs at the speed bar's start (the CSV has
// that position's steps), and an animation takes the frame rate and the
// step time the options start from. No placeholder is left unfilled.
TEST(CommandLine, DefaultsInHelpAreTheOnesTakenWithoutTheOption) {
    const auto find = [](std::span<const platform::LongOption> table, std::string_view name) {
        return *std::find_if(table.begin(), table.end(), [name](const auto& o) { return o.name == name; });
    };
    const platform::LongOption speed = find(shell::ProgramOptions(), "--speed");
    const platform::LongOption fps = find(shell::ProgramOptions(), "--fps");
    const platform::LongOption stepTime = find(shell::WindowOptions(), "--step-time");
    EXPECT_EQ(fps.byDefault, shell::AnimationOptions{}.fps);
    EXPECT_EQ(stepTime.byDefault, shell::Options{}.stepTime.count());

    const Outcome help = RunProgram({"--help"});
    ASSERT_EQ(help.code, 0);
    for (const platform::LongOption* option : {&speed, &fps, &stepTime}) {
        const QString name = QString::fromLatin1(option->name.data(), static_cast<int>(option->name.size()));
        const QString entry = HelpEntry(help.out, name);
        EXPECT_TRUE(entry.contains("(default " + QString::number(option->byDefault))) << entry.toStdString();
    }

    // Every placeholder of the help's texts was filled in.
    const QRegularExpressionMatch left = QRegularExpression("\\{[a-z_]+\\}").match(help.out);
    EXPECT_FALSE(left.hasMatch()) << left.captured().toStdString();

    const Outcome csv = RunProgram({"--csv", "-"});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    // The header, then steps 0 to n.
    EXPECT_EQ(csv.out.count('\n'), core::StepCount(static_cast<int>(speed.byDefault)) + 2);
}

// -unregister shows nothing, so it needs no display. It answers on
// standard output with status 0 when the settings are gone or were never
// there; settings that stay (here a folder in the file's place, which
// stays for root too) are reported with the system's reason and status 1,
// and so is an answer that cannot be written.
TEST(CommandLine, UnregisterSaysWhatBecameOfTheSettings) {
    enum class Settings { File, None, Folder };
    const struct {
        const char* name;
        Settings settings;
        const char* stdoutFile;
        int status;
        const char* out;  // after "quorvel01: ", before the path
        const char* err;  // the same on standard error, before the path
        const char* reason;
    } cases[] = {
        {"removed", Settings::File, "", 0, "removed the settings ", "", ""},
        {"none", Settings::None, "", 0, "no settings at ", "", ""},
        {"a folder in its place", Settings::Folder, "", 1, "", "cannot remove the settings ", ": Is a directory"},
        {"answer to a full device", Settings::File, "/dev/full", 1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        const QString folder = config.filePath(QStringLiteral("Local AppWizard-Generated Applications"));
        const QString profile = folder + "/quorvel01.ini";
        ASSERT_TRUE(QDir().mkpath(c.settings == Settings::Folder ? profile : folder));
        if (c.settings == Settings::File) {
            QFile file(profile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Settings]\nPreviewPages=0\n");
        }
        const Outcome o =
            RunProgram({"-unregister"}, {{"XDG_CONFIG_HOME", config.path()}}, QString::fromLatin1(c.stdoutFile));
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit);
        EXPECT_EQ(o.code, c.status) << o.err.toStdString();
        EXPECT_EQ(o.out, *c.out != 0 ? "quorvel01: " + QString::fromLatin1(c.out) + profile + "\n" : QString());
        if (*c.stdoutFile != 0) {
            EXPECT_EQ(o.err, "quorvel01: cannot write standard output: No space left on device\n");
        } else {
            EXPECT_EQ(o.err,
                      *c.err != 0 ? "quorvel01: " + QString::fromLatin1(c.err) + profile + c.reason + "\n" : QString());
        }
        EXPECT_EQ(QFileInfo(profile).isDir(), c.settings == Settings::Folder);
        EXPECT_FALSE(QFileInfo(profile).isFile());
    }
}

// A profile in a folder its user may not write stays, and the command says
// why. Root writes into any folder, so as root the program runs as nobody.
TEST(CommandLine, UnregisterReportsAProfileItsUserMayNotRemove) {
    QTemporaryDir config;
    const QString folder = config.filePath(QStringLiteral("Local AppWizard-Generated Applications"));
    const QString profile = folder + "/quorvel01.ini";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) {
        for (const QString& path : {config.path(), folder, profile})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    const Outcome o =
        RunProgram({"-unregister"}, {{"XDG_CONFIG_HOME", config.path()}, {"XDG_RUNTIME_DIR", ""}}, {}, [] {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(127);
        });
    QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "quorvel01: cannot remove the settings " + profile + ": Permission denied\n");
    EXPECT_TRUE(QFileInfo(profile).isFile());
}

// Without a display the program says so in one line (Qt's reason) and
// ends with status 1 instead of Qt's abort.
TEST(CommandLine, NoDisplayGivesOneLineAndStatusOne) {
    // A local display number nobody serves.
    int unused = 1000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused))) ++unused;
    struct Case {
        const char* name;
        QMap<QString, QString> env;
    };
    const Case cases[] = {
        {"nothing set", {}},
        {"unserved local display", {{"DISPLAY", QStringLiteral(":%1").arg(unused)}}},
        {"xcb without a display", {{"QT_QPA_PLATFORM", "xcb"}}},
        {"wayland without a compositor", {{"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunProgram({}, c.env);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit) << "crashed: " << o.err.toStdString();
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(o.err.startsWith("quorvel01: ")) << o.err.toStdString();
        EXPECT_EQ(o.err.count('\n'), 1) << o.err.toStdString();
        EXPECT_TRUE(o.err.endsWith('\n'));
    }
}

// Displays that cannot be reached (a remote name, a malformed one, a
// compositor socket nobody serves, a platform plugin that is not there)
// end the program with one line, not with the window system's abort.
TEST(CommandLine, UnreachableDisplayGivesOneLineAndStatusOne) {
    struct Case {
        const char* name;
        QMap<QString, QString> env;
    };
    const Case cases[] = {
        {"remote display", {{"DISPLAY", "localhost:77"}}},
        {"malformed display", {{"DISPLAY", "garbage"}}},
        {"compositor that is not there", {{"WAYLAND_DISPLAY", "wayland-77"}}},
        {"a list of platforms none of which opens", {{"QT_QPA_PLATFORM", "wayland;xcb"}}},
        {"missing platform plugin", {{"QT_QPA_PLATFORM", "no-such-platform"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunProgram({}, c.env);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit) << "crashed: " << o.err.toStdString();
        EXPECT_EQ(o.code, 1);
        EXPECT_TRUE(o.err.startsWith("quorvel01: cannot start the display: ")) << o.err.toStdString();
        EXPECT_EQ(o.err.count('\n'), 1) << o.err.toStdString();
    }
}

}  // namespace
