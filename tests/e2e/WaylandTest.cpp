// The real program on a Wayland desktop with no X display: a headless
// weston of the test's own (its runtime folder and socket), the program
// started with WAYLAND_DISPLAY and no DISPLAY or QT_QPA_PLATFORM, so the
// choice of platform is Qt's. A Wayland compositor lets no client send
// input to another, so the test works the form as assistive technology
// does, through the accessibility bus (AT-SPI on a D-Bus session of its
// own), and sees the screen through weston's screenshooter.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "AccessibilityBus.h"

namespace e2e {
namespace {

constexpr QRgb kRed = 0xFF0000, kBlack = 0x000000, kWhite = 0xFFFFFF;
// The three blank plots of the form, in pixels.
constexpr int kPlotPixels = 326 * 131 * 2 + 191 * 191;
const QString kSocket = QStringLiteral("quorvel-e2e");

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFF) == colour;
    }
    return n;
}

void StopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

class WaylandDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"weston", "weston-screenshooter", "dbus-daemon"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(m_home.isValid());
        m_runtime = m_home.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir().mkpath(m_home.filePath(QStringLiteral("shots"))));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        // No language named: the texts read below are the Japanese ones.
        for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LANG"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_env = env;

        // The session bus; the accessibility bus is started on it on demand.
        ASSERT_TRUE(m_access.Start(env)) << "dbus-daemon gave no address";
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_access.Address());

        // --debug lets weston-screenshooter take pictures; pixman draws them.
        m_weston.setProcessEnvironment(env);
        m_weston.setStandardOutputFile(m_home.filePath(QStringLiteral("weston.log")));
        m_weston.setStandardErrorFile(m_home.filePath(QStringLiteral("weston.log")), QIODevice::Append);
        m_weston.start(QStringLiteral("weston"),
                       {"--backend=headless-backend.so", "--use-pixman", "--debug", "--width=1024", "--height=768",
                        "--idle-time=0", "--socket=" + kSocket});
        ASSERT_TRUE(m_weston.waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(m_runtime + '/' + kSocket); }, 10000))
            << "weston did not open its socket";
        m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    }

    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        StopProcess(m_weston);
    }

    static bool WaitFor(const std::function<bool()>& ready, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!ready()) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(50);
        }
        return true;
    }

    void StartProgram(const QList<std::pair<QString, QString>>& variables = {}) {
        QProcessEnvironment env = m_env;
        for (const auto& [variable, value] : variables) env.insert(variable, value);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        // Qt offers its widgets to assistive technology on the test's bus.
        m_access.AddTo(env);
        const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
        env.insert(QStringLiteral("LSAN_OPTIONS"), (lsan.isEmpty() ? QString() : lsan + ':') +
                                                       QStringLiteral("suppressions=" QUORVEL_E2E_LSAN_SUPPRESSIONS));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        // Unpaced: the Draw below is on the screen as soon as it is computed.
        m_program.start(QStringLiteral(QUORVEL01_BINARY), {QStringLiteral("--step-time"), QStringLiteral("0")});
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }

    // The screen as weston shows it; null when no picture came.
    QImage Screen() const {
        QDir shots(m_home.filePath(QStringLiteral("shots")));
        QProcess tool;
        tool.setProcessEnvironment(m_env);
        tool.setWorkingDirectory(shots.path());
        tool.start(QStringLiteral("weston-screenshooter"), {});
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
        }
        QImage image;
        for (const QString& name : shots.entryList(QDir::Files)) {
            image.load(shots.filePath(name));
            shots.remove(name);
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }

    std::optional<Accessible> WaitToFind(const QString& role, const QString& name) {
        return m_access.WaitToFind(role, name);
    }
    QList<Accessible> FindAll(const QString& role, const QString& name) { return m_access.FindAll(role, name); }
    bool Press(const Accessible& a) const { return m_access.Press(a); }

    QString ProgramOutput() { return QString::fromLocal8Bit(m_program.readAll()); }

    QTemporaryDir m_home;
    QString m_runtime;
    QProcessEnvironment m_env;
    AccessibilityBus m_access;
    QProcess m_weston;
    QProcess m_program;
};

// Native Wayland, no X display: the window appears and is painted, a Draw
// puts the curves and the marker on the screen, and the menu's exit
// command (the normal close) ends the program with status 0.
TEST_F(WaylandDesktop, WindowOpensDrawsAndClosesWithoutX) {
    StartProgram();
    ASSERT_TRUE(WaitToFind(QStringLiteral("frame"), QStringLiteral("Quorvel Ver. 1.0")))
        << "no main window; program said: " << ProgramOutput().toStdString();
    QImage screen;
    ASSERT_TRUE(WaitFor([&] { return Count(screen = Screen(), kWhite) >= kPlotPixels; }, 20000))
        << "the form is not on the screen";
    EXPECT_EQ(Count(screen, kRed), 0);

    const auto draw = WaitToFind(QStringLiteral("push button"), QString::fromUtf8("描画"));
    ASSERT_TRUE(draw);
    ASSERT_TRUE(Press(*draw));
    // Done when the 5 x 5 marker and the curves are there and the curves
    // no longer grow.
    int black = -1;
    const bool drawn = WaitFor(
        [&] {
            const QImage now = Screen();
            const int previous = black;
            black = Count(now, kBlack);
            return Count(now, kRed) == 25 && black > 2000 && black == previous;
        },
        30000);
    EXPECT_TRUE(drawn) << "no finished Draw on the screen; black pixels: " << black;

    const auto exit = WaitToFind(QStringLiteral("menu item"), QString::fromUtf8("ｱﾌﾟﾘｹｰｼｮﾝの終了"));
    ASSERT_TRUE(exit);
    ASSERT_TRUE(Press(*exit));
    ASSERT_TRUE(m_program.waitForFinished(10000)) << "the program did not end";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0) << ProgramOutput().toStdString();
}

// At a scale factor that is not a whole number the window system rounds
// the window to its device pixels (here the decoration's margins, whole
// device pixels, against the frame's size in pixels of the form); the
// frame fitted to the form still shows all of it: the only scroll bar is
// the speed bar's.
TEST_F(WaylandDesktop, TheFormFitsItsWindowAtFractionalScaleFactors) {
    for (const char* factor : {"1.25", "1.5", "1.75"}) {
        SCOPED_TRACE(factor);
        StartProgram({{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor)}});
        ASSERT_TRUE(WaitToFind(QStringLiteral("frame"), QStringLiteral("Quorvel Ver. 1.0")))
            << "no main window; program said: " << ProgramOutput().toStdString();
        // The size the compositor settled on is on the screen once the
        // form is: its plots, white, at the factor's device pixels.
        ASSERT_TRUE(WaitFor([&] { return Count(Screen(), kWhite) >= kPlotPixels; }, 20000))
            << "the form is not on the screen";
        QList<Accessible> bars;
        // A correction of the frame's size takes a round trip to the
        // compositor: the window must settle on no view scroll bar.
        const bool settled = WaitFor(
            [&] {
                bars = FindAll(QStringLiteral("scroll bar"), QString());
                return bars.size() == 1;
            },
            5000);
        EXPECT_TRUE(settled) << "scroll bars: " << bars.size();
        StopProcess(m_program);
    }
}

}  // namespace
}  // namespace e2e
