#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace headlesstest {

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// How a run differs from the plain one.
struct RunOptions {
    QMap<QString, QString> env;  // added to the environment
    QString stdoutFile;          // standard output goes to this file, appended
    // Runs in the child between fork and exec, after its standard channels
    // are set up (to change its descriptors, umask or user).
    std::function<void()> inChild;
    QStringList unset;  // taken out of the environment
};

// The user that runs a case "as an ordinary user" when the suite runs as
// root.
inline constexpr uid_t kNobody = 65534;

// For RunOptions::inChild: the child drops root and becomes nobody (no
// supplementary groups); an ordinary user stays who it is.
inline void BecomeNobodyIfRoot() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(127);
}

// Runs the built program in a temporary folder, with no display in its
// environment and its settings in a temporary configuration folder, and
// collects its exit status and output.
class ProgramRunner {
public:
    ProgramRunner() {
        EXPECT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts `program` in `process` as Run runs it, without waiting for it.
    void Start(QProcess& process, const QString& program, const QStringList& args,
               const RunOptions& options = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program must choose the offscreen platform itself.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
            env.remove(QString::fromLatin1(name));
        // No language named: the program shows its own (Japanese) texts
        // whatever the developer's locale, unless a case names one.
        for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LANG"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        for (auto it = options.env.begin(); it != options.env.end(); ++it) env.insert(it.key(), it.value());
        for (const QString& name : options.unset) env.remove(name);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        if (!options.stdoutFile.isEmpty()) process.setStandardOutputFile(options.stdoutFile, QIODevice::Append);
        if (options.inChild) process.setChildProcessModifier(options.inChild);
        process.start(program, args);
    }

    Outcome Run(const QString& program, const QStringList& args, const RunOptions& options = {}) const {
        QProcess process;
        Start(process, program, args, options);
        Outcome o;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "did not end normally: " << program.toStdString() << " " << args.join(' ').toStdString();
            process.kill();
            process.waitForFinished();
            return o;
        }
        o.status = process.exitCode();
        o.out = process.readAllStandardOutput();
        o.err = process.readAllStandardError();
        return o;
    }

    Outcome RunProgram(const QStringList& args, const RunOptions& options = {}) const {
        return Run(QStringLiteral(QUORVEL01_PROGRAM), args, options);
    }

    // Hands the folder and its own entries to nobody, for a run as nobody
    // (BecomeNobodyIfRoot); nothing to do for an ordinary user.
    void GiveToNobodyIfRoot() const {
        if (::geteuid() != 0) return;
        for (const char* name : {"", "config", "runtime"})
            EXPECT_EQ(::chown(QFile::encodeName(Path(name)).constData(), kNobody, kNobody), 0) << name;
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    bool Exists(const char* name) const { return QFile::exists(Path(name)); }

    // The plain files in the folder (the runner's own entries are folders),
    // leftovers of an interrupted save included.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir m_dir;
};

}  // namespace headlesstest
