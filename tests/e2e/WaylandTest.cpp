// The real program on a Wayland desktop with no X display: a headless
// weston of the test's own (its runtime folder and socket), the program
// started with WAYLAND_DISPLAY and no DISPLAY or QT_QPA_PLATFORM, so the
// choice of platform is Qt's. A Wayland compositor lets no client send
// input to another, so the test works the form as assistive technology
// does, through the accessibility bus (AT-SPI on a D-Bus session of its
// own), and sees the screen through weston's screenshooter.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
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

// An object on the accessibility bus: the application's bus name and the
// object's path.
struct Accessible {
    QString service;
    QString path;
};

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
        m_bus.setProcessEnvironment(env);
        m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(m_bus.waitForStarted(10000));
        QByteArray address;
        const QDeadlineTimer deadline(10000);
        while (!address.contains('\n') && !deadline.hasExpired() && m_bus.state() == QProcess::Running) {
            m_bus.waitForReadyRead(100);
            address += m_bus.readAllStandardOutput();
        }
        ASSERT_TRUE(address.contains('\n')) << "dbus-daemon gave no address";
        m_busAddress = QString::fromLocal8Bit(address.trimmed());
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);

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
        if (m_a11y) QDBusConnection::disconnectFromBus(QStringLiteral("quorvel-e2e-a11y"));
        StopProcess(m_weston);
        StopProcess(m_bus);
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
        // Qt offers its widgets to assistive technology on this bus.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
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

    // The accessibility bus, whose address the session bus gives.
    bool ConnectAccessibility() {
        if (m_a11y) return true;
        QDBusConnection session = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("quorvel-e2e-session"));
        const QDBusMessage reply =
            session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QDBusConnection::disconnectFromBus(QStringLiteral("quorvel-e2e-session"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
        m_a11y.emplace(
            QDBusConnection::connectToBus(reply.arguments().front().toString(), QStringLiteral("quorvel-e2e-a11y")));
        return m_a11y->isConnected();
    }

    QDBusMessage Call(const Accessible& a, const QString& interface, const QString& method,
                      const QVariantList& args = {}) const {
        QDBusMessage m = QDBusMessage::createMethodCall(a.service, a.path, interface, method);
        m.setArguments(args);
        return m_a11y->call(m, QDBus::Block, 10000);
    }

    QString Name(const Accessible& a) const {
        const QDBusMessage r = Call(a, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
        return r.arguments().isEmpty() ? QString() : r.arguments().front().value<QDBusVariant>().variant().toString();
    }

    QString Role(const Accessible& a) const {
        const QDBusMessage r = Call(a, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return r.arguments().isEmpty() ? QString() : r.arguments().front().toString();
    }

    QList<Accessible> Children(const Accessible& a) const {
        const QDBusMessage r = Call(a, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        QList<Accessible> children;
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return children;
        const QDBusArgument list = r.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            children.push_back({service, path.path()});
        }
        list.endArray();
        return children;
    }

    // The objects of the program (the application the registry lists by the
    // name "quorvel01") with this role whose name starts with `name`, in the
    // order of a walk through the tree level by level; at most `most`.
    QList<Accessible> FindAll(const QString& role, const QString& name, qsizetype most = -1) {
        QList<Accessible> found;
        if (!ConnectAccessibility()) return found;
        const Accessible registry{QStringLiteral("org.a11y.atspi.Registry"),
                                  QStringLiteral("/org/a11y/atspi/accessible/root")};
        for (const Accessible& app : Children(registry)) {
            if (Name(app) != QStringLiteral("quorvel01")) continue;
            QList<Accessible> queue{app};
            while (!queue.isEmpty()) {
                const Accessible a = queue.takeFirst();
                if (Role(a) == role && Name(a).startsWith(name)) {
                    found.push_back(a);
                    if (found.size() == most) return found;
                }
                queue += Children(a);
            }
        }
        return found;
    }

    // The first such object.
    std::optional<Accessible> Find(const QString& role, const QString& name) {
        const QList<Accessible> found = FindAll(role, name, 1);
        return found.isEmpty() ? std::nullopt : std::optional<Accessible>(found.front());
    }

    std::optional<Accessible> WaitToFind(const QString& role, const QString& name) {
        std::optional<Accessible> found;
        WaitFor([&] { return (found = Find(role, name)).has_value(); }, 20000);
        return found;
    }

    bool Press(const Accessible& a) const {
        const QDBusMessage r = Call(a, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() && r.arguments().front().toBool();
    }

    QString ProgramOutput() { return QString::fromLocal8Bit(m_program.readAll()); }

    QTemporaryDir m_home;
    QString m_runtime;
    QString m_busAddress;
    QProcessEnvironment m_env;
    QProcess m_bus;
    QProcess m_weston;
    QProcess m_program;
    std::optional<QDBusConnection> m_a11y;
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
