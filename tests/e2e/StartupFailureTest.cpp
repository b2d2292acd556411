// A file named on the command line that does not exist: the message, no
// main window, and status 1 once the message is acknowledged.
#include <QDeadlineTimer>
#include <QThread>

#include "DesktopSession.h"

namespace e2e {
namespace {

using StartupFailure = DesktopSession;

TEST_F(StartupFailure, MissingFileShowsTheMessageAndEndsWithStatusOne) {
    StartProgram({TempPath(QStringLiteral("no-such-file.txt"))});
    const auto box = WaitForWindow(kBoxCaption);
    ASSERT_TRUE(box) << "no message box; program said: " << ProgramOutput().toStdString();
    EXPECT_FALSE(m_x->AnyNamed(kMainCaption)) << "a main window exists behind the message";
    Focus(box->id);
    Keys({QStringLiteral("Return")});

    // Until the process is gone, no main window shows up.
    const QDeadlineTimer deadline(10000);
    bool mainSeen = false;
    while (m_program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        mainSeen = mainSeen || m_x->AnyNamed(kMainCaption);
        m_program.waitForFinished(20);
    }
    ASSERT_EQ(m_program.state(), QProcess::NotRunning) << "the program did not end";
    EXPECT_FALSE(mainSeen);
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 1) << ProgramOutput().toStdString();
}

}  // namespace
}  // namespace e2e
