#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace headlesstest {

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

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

    // `extraEnv` adds variables ("NAME=value") to the environment.
    Outcome Run(const QString& program, const QStringList& args, const QStringList& extraEnv = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program must choose the offscreen platform itself.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
            env.remove(QString::fromLatin1(name));
        for (const QString& e : extraEnv) env.insert(e.section('=', 0, 0), e.section('=', 1));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(program, args);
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

    Outcome RunProgram(const QStringList& args, const QStringList& extraEnv = {}) const {
        return Run(QStringLiteral(QUORVEL01_PROGRAM), args, extraEnv);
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
