/*
 * Runs each end-to-end test's desktop. SetUp starts a virtual display and an X client on it; a
 * test then starts the program (and, if it needs one, openbox) in a sandboxed environment, drives
 * it through xdotool and polls screenshots until the plots meet a condition or match a picture
 * from the program's own --render mode. Every wait polls against a QDeadlineTimer and gives false
 * or a null image on timeout rather than blocking. TearDown kills the processes, then drops the X
 * connection and then the display. Rendered pictures are cached in one static map that all tests
 * in the process share.
 */
#include "DesktopSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include "ScreenPixels.h"

namespace e2e {

namespace {

// Bounds in milliseconds: the poll interval for window waits, each xdotool run (and again for its
// kill), and each --render run.
constexpr int kPollMs = 20;
constexpr int kXdotoolTimeoutMs = 5000;
constexpr int kRenderTimeoutMs = 30000;

// The program's settings and runtime files go under `home`, never the
// user's own; it names no language, so the window is the Japanese one
// whatever the developer's locale unless a test names one.
QProcessEnvironment ProgramEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LANG"}) env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // ProfilePath looks for the settings file under this config directory.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Owner-only permissions, because XDG_RUNTIME_DIR is expected to be private to its user and Qt
    // warns about a runtime directory with wider permissions.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

}  // namespace

void DesktopSession::SetUp() {
    // m_home is created with the fixture; isValid is false when the temporary directory could not
    // be made.
    ASSERT_TRUE(m_home.isValid());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is not installed (scripts/setup.sh installs it)";
    m_display = std::make_unique<VirtualDisplay>();
    // m_screenSize is read here, so a derived fixture's constructor must set it before SetUp runs
    // (DiagramWindow asks for 1280x1100).
    ASSERT_TRUE(m_display->Start(m_screenSize.width(), m_screenSize.height())) << m_display->Error().toStdString();
    m_x = std::make_unique<XClient>(m_display->Name());
    ASSERT_TRUE(m_x->IsOpen()) << "cannot connect to " << m_display->Name().toStdString();
}

bool DesktopSession::StartWindowManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        ADD_FAILURE() << "openbox is not installed (scripts/setup.sh installs it)";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display->Name());
    m_windowManager.setProcessEnvironment(env);
    // openbox's output is discarded and never read.
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    // --sm-disable keeps openbox from looking for a session manager.
    m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(10000)) return false;
    // A window manager that runs announces itself on the root window.
    const QDeadlineTimer deadline(10000);
    // Polled every 50 ms for up to 10 s; an openbox that has exited fails at once rather than at
    // the deadline.
    while (!m_x->RootHasProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK"))) {
        if (deadline.hasExpired() || m_windowManager.state() != QProcess::Running) return false;
        QThread::msleep(50);
    }
    return true;
}

void DesktopSession::TearDown() {
    // kill gives no clean shutdown; the wait reaps the process so it does not outlive the test.
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.kill();
        m_windowManager.waitForFinished(5000);
    }
    // The connection goes before its server does.
    m_x.reset();
    m_display.reset();
}

void DesktopSession::StartProgram(const QStringList& args, const QMap<QString, QString>& extra) {
    // The pacing argument comes first, so StartProgram({"--bifurcation"}) runs the program with
    // --step-time 0 --bifurcation.
    StartPacedProgram(QStringList{QStringLiteral("--step-time"), QStringLiteral("0")} + args, extra);
}

void DesktopSession::StartPacedProgram(const QStringList& args, const QMap<QString, QString>& extra) {
    QProcessEnvironment env = ProgramEnvironment(m_home);
    // X11 through xcb, with WAYLAND_DISPLAY removed so Qt cannot pick a Wayland session. `extra`
    // is inserted last, so a test can override any of these or add variables such as
    // QT_SCALE_FACTOR.
    env.insert(QStringLiteral("DISPLAY"), m_display->Name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Only a sanitizer build reads this: leaks inside system libraries are
    // not the program's and would turn every exit status into 1.
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    // Existing options are kept: LSAN_OPTIONS=detect_leaks=1 becomes detect_leaks=1:suppressions=
    // followed by the built-in path.
    env.insert(QStringLiteral("LSAN_OPTIONS"), (lsan.isEmpty() ? QString() : lsan + ':') +
                                                   QStringLiteral("suppressions=" QUORVEL_E2E_LSAN_SUPPRESSIONS));
    for (auto it = extra.begin(); it != extra.end(); ++it) env.insert(it.key(), it.value());
    m_program.setProcessEnvironment(env);
    // Merged channels let ProgramOutput return stdout and stderr together, in the order they were
    // written.
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(QUORVEL01_BINARY), args);
    ASSERT_TRUE(m_program.waitForStarted(10000)) << m_program.errorString().toStdString();
}

bool DesktopSession::WaitForExit(int timeoutMs) { return m_program.waitForFinished(timeoutMs); }

// readAll consumes the buffer, so a second call returns only what was written since the first.
QString DesktopSession::ProgramOutput() { return QString::fromLocal8Bit(m_program.readAll()); }

std::optional<TopWindow> DesktopSession::WaitForWindow(const QString& name, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (auto w = m_x->FindViewable(name)) return w;
        if (deadline.hasExpired()) return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

bool DesktopSession::WaitForNoWindow(const QString& name, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    // Returns true at once when no such window is viewable at the first look.
    while (m_x->FindViewable(name)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void DesktopSession::WaitForMainWindow() {
    const auto main = WaitForWindow(kMainCaption);
    ASSERT_TRUE(main) << "no main window; program said: " << ProgramOutput().toStdString();
    m_main = *main;
    // The window holds the menu bar and, below it, exactly the form: the
    // status bar and toolbar are never created.
    ASSERT_EQ(m_main.geometry.width(), form::kSize.width());
    // The window is the form plus the menu bar: a window 529 px high around the 504-px form gives
    // a 25-px bar and a form origin 25 px below the window's top-left. The 10–40 bounds reject
    // windows with any other bar.
    const int menuBar = m_main.geometry.height() - form::kSize.height();
    ASSERT_GE(menuBar, 10);
    ASSERT_LE(menuBar, 40);
    m_formOrigin = m_main.geometry.topLeft() + QPoint(0, menuBar);
    // Before any Draw the three plots are blank white.
    const QImage painted = WaitForScreen([this](const QImage& s) {
        for (const QRect& r : {form::kPlotX, form::kPlotY, form::kPlotPhase})
            if (CountColour(s, OnScreen(r), kWhite) != r.width() * r.height()) return false;
        return true;
    });
    ASSERT_FALSE(painted.isNull()) << "the form was not painted";
}

QImage DesktopSession::WaitForScreen(const std::function<bool(const QImage&)>& ready, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QImage now = m_x->Grab();
        // A failed grab is never passed to `ready`; polling goes on. The check comes before the
        // deadline test, so one last grab is taken after expiry.
        if (!now.isNull() && ready(now)) return now;
        if (deadline.hasExpired()) return {};
        QThread::msleep(50);
    }
}

bool DesktopSession::Xdotool(const QStringList& args) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display->Name());
    tool.setProcessEnvironment(env);
    // xdotool's stderr goes to the test's own stderr, where its complaints show up.
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("xdotool"), args);
    // On timeout the process is killed and reaped before the failure is reported.
    if (!tool.waitForFinished(kXdotoolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(kXdotoolTimeoutMs);
        ADD_FAILURE() << "xdotool " << args.join(' ').toStdString() << " did not end in time";
        return false;
    }
    // Success needs both a normal exit and exit code 0.
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void DesktopSession::ClickForm(QPoint formPoint) const {
    // Converts a form point to a window point: the form origin minus the window's top-left is (0,
    // menu bar). With a 25-px bar, kDrawButton (420, 446) becomes (420, 471).
    const QPoint inWindow = formPoint + m_formOrigin - m_main.geometry.topLeft();
    EXPECT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_main.id),
                         QString::number(inWindow.x()), QString::number(inWindow.y()), QStringLiteral("click"),
                         QStringLiteral("1")}));
}

void DesktopSession::DragForm(QPoint from, QPoint to, int steps) const {
    const QPoint origin = m_formOrigin - m_main.geometry.topLeft();
    const QString window = QString::number(m_main.id);
    auto moveTo = [&](QPoint p) {
        const QPoint w = p + origin;
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(w.x()),
                           QString::number(w.y())};
    };
    // One xdotool invocation chains every command, so the button stays down between moves. The
    // i-th move goes to from + (to − from)·i/steps, and the last one lands exactly on `to`.
    QStringList args = moveTo(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= steps; ++i) {
        // A short pause between moves lets each arrive as its own event.
        args += moveTo(from + (to - from) * i / steps) + QStringList{QStringLiteral("sleep"), QStringLiteral("0.02")};
    }
    args += QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    EXPECT_TRUE(Xdotool(args));
}

void DesktopSession::Focus(unsigned long window) const {
    // --sync makes xdotool return only once the window has the focus.
    EXPECT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
}

void DesktopSession::Keys(const QStringList& keys) const {
    EXPECT_TRUE(Xdotool(QStringList{QStringLiteral("key")} + keys));
}

void DesktopSession::Type(const QString& text) const { EXPECT_TRUE(Xdotool({QStringLiteral("type"), text})); }

void DesktopSession::MenuCommand(const QString& menuKey, const QString& itemKey) const {
    Focus(m_main.id);
    Keys({QStringLiteral("alt+") + menuKey});
    const QDeadlineTimer deadline(5000);
    while (m_x->ViewablePopups() == 0 && !deadline.hasExpired()) QThread::msleep(kPollMs);
    ASSERT_GT(m_x->ViewablePopups(), 0) << "the menu did not open";
    Keys({itemKey});
}

QImage DesktopSession::WaitForSettledPlots(const std::function<bool(const QImage&)>& ready, int timeoutMs) const {
    // The plots' screen rectangles are computed once for every comparison.
    const QRect plots[] = {OnScreen(form::kPlotX), OnScreen(form::kPlotY), OnScreen(form::kPlotPhase)};
    const QDeadlineTimer deadline(timeoutMs);
    QImage previous;
    for (;;) {
        QImage now = m_x->Grab();
        const bool isReady = !now.isNull() && ready(now);
        if (isReady && !previous.isNull()) {
            bool same = true;
            for (const QRect& r : plots) same = same && SameArea(previous, now, r);
            if (same) return now;
        }
        if (deadline.hasExpired()) return {};
        // `previous` holds only a grab that met `ready`, so an unready grab starts the count
        // again. Success needs two ready grabs 100 ms apart with identical plot areas; changes
        // outside the plots do not matter.
        previous = isReady ? now : QImage();
        QThread::msleep(100);
    }
}

QImage DesktopSession::RenderedPicture(const QStringList& args) {
    // The static cache is keyed by the arguments joined with newlines and lives for the whole test
    // program. Failed renders are not cached, so a later call tries again.
    static QMap<QString, QImage> made;
    const QString key = args.join(QChar('\n'));
    if (const auto it = made.constFind(key); it != made.cend()) return *it;
    // Renders have a home of their own: the test's home stays as the
    // program on the display leaves it.
    const QTemporaryDir home;
    if (!home.isValid()) return {};
    const QString out = home.filePath(QStringLiteral("picture.png"));
    QProcess render;
    QProcessEnvironment env = ProgramEnvironment(home);
    // The offscreen platform lets the render run without any display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    render.setProcessEnvironment(env);
    render.setProcessChannelMode(QProcess::MergedChannels);
    render.start(QStringLiteral(QUORVEL01_BINARY), QStringList{QStringLiteral("--render"), out} + args);
    if (!render.waitForFinished(kRenderTimeoutMs)) {
        render.kill();
        render.waitForFinished(kRenderTimeoutMs);
        ADD_FAILURE() << "--render " << args.join(' ').toStdString() << " did not end in time";
        return {};
    }
    QImage picture(out);
    // Both a zero exit code and a readable picture are required; QImage is null when the file was
    // not written or cannot be read.
    if (render.exitCode() != 0 || picture.isNull()) {
        ADD_FAILURE() << "--render " << args.join(' ').toStdString() << " failed: " << render.readAll().toStdString();
        return {};
    }
    made.insert(key, picture);
    return picture;
}

QImage DesktopSession::RenderedForm(const QStringList& args) {
    const QImage form = RenderedPicture(args);
    // Checking against form::kSize (686x504) tells a whole form apart from a single plot's
    // picture.
    if (form.isNull() || form.size() != form::kSize) {
        ADD_FAILURE() << "--render " << args.join(' ').toStdString() << " gave no form";
        return {};
    }
    return form;
}

int DesktopSession::PlotDifferences(const QImage& screen, const QImage& renderedForm) const {
    int n = 0;
    for (const QRect& r : {form::kPlotX, form::kPlotY, form::kPlotPhase})
        n += DifferentPixels(screen, OnScreen(r), renderedForm, r.topLeft());
    return n;
}

bool DesktopSession::WaitForPlotsOf(const QImage& renderedForm, int timeoutMs) const {
    if (renderedForm.isNull()) return false;
    int differences = 0;
    const QImage same = WaitForScreen(
        [&](const QImage& s) {
            // The count is kept through a reference capture, so a timeout reports the figure from
            // the last grab.
            differences = PlotDifferences(s, renderedForm);
            return differences == 0;
        },
        timeoutMs);
    if (same.isNull()) ADD_FAILURE() << differences << " plot pixels still differ from the rendered form";
    return !same.isNull();
}

QString DesktopSession::ProfilePath() const {
    // The settings file the program writes under the XDG_CONFIG_HOME that ProgramEnvironment gives
    // it.
    return m_home.filePath(QStringLiteral("config/Local AppWizard-Generated Applications/quorvel01.ini"));
}

}  // namespace e2e
