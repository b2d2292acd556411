#pragma once

#include <QProcess>
#include <QString>

namespace e2e {

// An Xvfb server of its own for one test. The server picks a free display
// number itself (-displayfd), so tests running side by side never collide.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server and waits (at most timeoutMs) until it accepts
    // clients. Yields false with a reason in Error() when it does not.
    bool Start(int timeoutMs = 10000) { return Start(kWidth, kHeight, timeoutMs); }
    // The same with a screen of width x height pixels.
    bool Start(int width, int height, int timeoutMs = 10000);
    void Stop();

    // ":N" once started.
    const QString& Name() const { return m_name; }
    const QString& Error() const { return m_error; }

    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

}  // namespace e2e
