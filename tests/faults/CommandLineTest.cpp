// The program as a process: the informational options, a wrong option, and
// a start without any display. None of these may crash.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program with `args` in an environment without any display
// unless `env` names one, with a runtime folder of its own as every
// desktop session has. Standard output goes to `stdoutFile` when given.
Outcome RunProgram(const QStringList& args, const QMap<QString, QString>& env = {}, const QString& stdoutFile = {}) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) e.remove(QString::fromLatin1(name));
    QTemporaryDir runtime;
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
    QTemporaryDir work;  // a core file would land here
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(work.path());
    if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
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

// Wrong command lines are found before any display is needed: one line
// naming the switch, the hint, status 2.
TEST(CommandLine, WrongSwitchesEndWithStatusTwo) {
    struct Case {
        QStringList args;
        const char* first;
    };
    const Case cases[] = {
        {{"-zz"}, "quorvel01: unknown option '-zz'\n"},
        {{"-p"}, "quorvel01: option '-p' needs FILE\n"},
        {{"-pt"}, "quorvel01: option '-pt' needs FILE PRINTER DRIVER PORT\n"},
        {{"-pt", "nosuch"}, "quorvel01: option '-pt' needs FILE PRINTER DRIVER PORT\n"},
        {{"-pt", "file", "printer", "driver"}, "quorvel01: option '-pt' needs FILE PRINTER DRIVER PORT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = RunProgram(c.args);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.status, QProcess::NormalExit);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, QString::fromLatin1(c.first) + "Try 'quorvel01 --help' for more information.\n");
    }
}

// -unregister shows nothing, so it needs no display.
TEST(CommandLine, UnregisterNeedsNoDisplay) {
    QTemporaryDir config;
    const QString folder = config.filePath(QStringLiteral("Local AppWizard-Generated Applications"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile profile(folder + "/quorvel01.ini");
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[Settings]\nPreviewPages=0\n");
    profile.close();
    const Outcome o = RunProgram({"-unregister"}, {{"XDG_CONFIG_HOME", config.path()}});
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.status, QProcess::NormalExit);
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, "quorvel01: removed the settings " + profile.fileName() + "\n");
    EXPECT_FALSE(profile.exists());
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

namespace {

// --step-time takes a whole number of microseconds from 0 to 1000000; any
// other value is refused before a window is needed.
TEST(CommandLine, BadStepTimeEndsWithStatusTwo) {
    for (const QStringList& args :
         {QStringList{"--step-time"}, QStringList{"--step-time", "-1"}, QStringList{"--step-time=1000001"},
          QStringList{"--step-time", "2.5"}, QStringList{"--step-time="}, QStringList{"--step-time", "abc"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome o = RunProgram(args);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.code, 2);
        EXPECT_TRUE(o.err.startsWith("quorvel01: --step-time ")) << o.err.toStdString();
    }
    // A good value is taken: without a display the program then ends for
    // want of one, not for its command line.
    for (const char* good : {"0", "200", "1000000"}) {
        const Outcome o = RunProgram({"--step-time", good});
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.code, 1) << good;
        EXPECT_FALSE(o.err.contains("--step-time")) << o.err.toStdString();
    }
}

}  // namespace
