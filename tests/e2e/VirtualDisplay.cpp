/*
 * Starts an Xvfb server, which picks a free display number itself, and keeps its name as ":N" for
 * clients. The name is usable only after Start returns true. Failures leave their reason in
 * m_error. Stop ends the server and is also run by the destructor.
 */
#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <algorithm>

namespace e2e {

VirtualDisplay::~VirtualDisplay() { Stop(); }

bool VirtualDisplay::Start(int width, int height, int timeoutMs) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed (scripts/setup.sh installs it)");
        return false;
    }
    // The server writes its display number to the descriptor named by
    // -displayfd once it listens; descriptor 1 is our pipe. -noreset keeps
    // it alive between the program's connections.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    QByteArray out;
    const QDeadlineTimer deadline(timeoutMs);
    // The number can arrive in pieces, so reading goes on until a newline. It fails if the
    // deadline passes or the server exits first.
    while (!out.contains('\n')) {
        if (deadline.hasExpired() || m_server.state() != QProcess::Running) {
            m_error = QStringLiteral("Xvfb gave no display number in time");
            Stop();
            return false;
        }
        // At least 1 ms, so the wait is never 0 or negative.
        m_server.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        out += m_server.readAllStandardOutput();
    }
    bool ok = false;
    // For example, output "99\n" trims to 99 and gives the name ":99".
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb wrote no display number: ") + QString::fromLocal8Bit(out);
        Stop();
        return false;
    }
    m_name = QStringLiteral(":%1").arg(number);
    return true;
}

void VirtualDisplay::Stop() {
    // Returns at once if the server never started or has already ended, so calling Stop twice does
    // nothing more.
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    // If the server ignores terminate for 3 s, it is killed.
    if (!m_server.waitForFinished(3000)) {
        m_server.kill();
        m_server.waitForFinished(3000);
    }
}

}  // namespace e2e
