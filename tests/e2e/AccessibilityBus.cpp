/*
 * Starts a private dbus-daemon session bus, puts its address and Qt's always-on accessibility
 * switch into the environment of the program under test, then asks that session bus for the
 * accessibility bus and connects to it. The program's accessible objects are found by walking the
 * registry's applications breadth first, asking each object for its role, name and children over
 * blocking D-Bus calls. Start has to come before AddTo, and the program has to be started with
 * that environment. Name, Role, Children and Press use the connection made by Connect, which Walk
 * makes on its first use. The destructor closes that connection and stops the daemon.
 */
#include "AccessibilityBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

namespace e2e {

namespace {

// The same name is given to connectToBus in Connect and to disconnectFromBus in the destructor.
const QString kConnection = QStringLiteral("quorvel-e2e-a11y");

QDBusMessage Call(const QDBusConnection& bus, const Accessible& a, const QString& interface, const QString& method,
                  const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(a.service, a.path, interface, method);
    m.setArguments(args);
    // Blocks for up to 10 s. Each caller checks the reply's arguments before reading them.
    return bus.call(m, QDBus::Block, 10000);
}

}  // namespace

AccessibilityBus::~AccessibilityBus() {
    // The connection is closed only if Connect made one. The daemon then gets 3 s to exit after
    // terminate and 3 s more after kill.
    if (m_a11y) QDBusConnection::disconnectFromBus(kConnection);
    if (m_bus.state() == QProcess::NotRunning) return;
    m_bus.terminate();
    if (!m_bus.waitForFinished(3000)) {
        m_bus.kill();
        m_bus.waitForFinished(3000);
    }
}

bool AccessibilityBus::Start(const QProcessEnvironment& env) {
    m_bus.setProcessEnvironment(env);
    // --print-address=1 makes the daemon write its address to descriptor 1, which is read below
    // from standard output.
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted(10000)) return false;
    QByteArray address;
    const QDeadlineTimer deadline(10000);
    // Reads in 100 ms waits until a whole line has come, 10 s have passed or the daemon has
    // exited. Without a line end no address is kept and Start fails.
    while (!address.contains('\n') && !deadline.hasExpired() && m_bus.state() == QProcess::Running) {
        m_bus.waitForReadyRead(100);
        address += m_bus.readAllStandardOutput();
    }
    if (!address.contains('\n')) return false;
    m_address = QString::fromLocal8Bit(address.trimmed());
    return true;
}

void AccessibilityBus::AddTo(QProcessEnvironment& env) const {
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

// The accessibility bus, whose address the session bus gives.
bool AccessibilityBus::Connect() {
    if (m_a11y) return true;
    // A short-lived connection used only for the GetAddress call. It has its own name so that
    // closing it leaves the accessibility connection alone.
    QDBusConnection session = QDBusConnection::connectToBus(m_address, QStringLiteral("quorvel-e2e-session"));
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QDBusConnection::disconnectFromBus(QStringLiteral("quorvel-e2e-session"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // The address in the reply is the accessibility bus, a different bus from the session bus.
    m_a11y.emplace(QDBusConnection::connectToBus(reply.arguments().front().toString(), kConnection));
    return m_a11y->isConnected();
}

QString AccessibilityBus::Name(const Accessible& a) const {
    const QDBusMessage r = Call(*m_a11y, a, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    // Properties.Get returns the name wrapped in a variant, which is unwrapped twice here. With no
    // argument in the reply the name is empty.
    return r.arguments().isEmpty() ? QString() : r.arguments().front().value<QDBusVariant>().variant().toString();
}

QString AccessibilityBus::Role(const Accessible& a) const {
    const QDBusMessage r = Call(*m_a11y, a, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
    return r.arguments().isEmpty() ? QString() : r.arguments().front().toString();
}

QList<Accessible> AccessibilityBus::Children(const Accessible& a) const {
    const QDBusMessage r = Call(*m_a11y, a, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    QList<Accessible> children;
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return children;
    // GetChildren answers with an array of (service, object path) structures, one for each child.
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

void AccessibilityBus::Walk(const std::function<bool(const Accessible&)>& visit) {
    if (!Connect()) return;
    const Accessible registry{QStringLiteral("org.a11y.atspi.Registry"),
                              QStringLiteral("/org/a11y/atspi/accessible/root")};
    // The registry root's children are the applications. Only those named quorvel01 are searched.
    for (const Accessible& app : Children(registry)) {
        if (Name(app) != QStringLiteral("quorvel01")) continue;
        QList<Accessible> queue{app};
        while (!queue.isEmpty()) {
            const Accessible a = queue.takeFirst();
            // A visit returning false ends the whole walk, not just the current application. Every
            // visited object costs one GetChildren call.
            if (!visit(a)) return;
            queue += Children(a);
        }
    }
}

QList<Accessible> AccessibilityBus::FindAll(const QString& role, const QString& name, qsizetype most) {
    QList<Accessible> found;
    Walk([&](const Accessible& a) {
        if (Role(a) == role && Name(a).startsWith(name)) found.push_back(a);
        // name is matched as a prefix. Collecting stops once most objects are found; a negative
        // most is never reached, so every match is collected.
        return found.size() != most;
    });
    return found;
}

// Lists every object in breadth-first order, with two calls per object.
QList<std::pair<QString, QString>> AccessibilityBus::RolesAndNames() {
    QList<std::pair<QString, QString>> objects;
    Walk([&](const Accessible& a) {
        objects.push_back({Role(a), Name(a)});
        return true;
    });
    return objects;
}

std::optional<Accessible> AccessibilityBus::Find(const QString& role, const QString& name) {
    const QList<Accessible> found = FindAll(role, name, 1);
    return found.isEmpty() ? std::nullopt : std::optional<Accessible>(found.front());
}

// Each attempt is a full walk, with 50 ms between attempts. The search runs before the deadline is
// checked, so a timeout of 0 still gives one attempt.
std::optional<Accessible> AccessibilityBus::WaitToFind(const QString& role, const QString& name, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (auto found = Find(role, name)) return found;
        if (deadline.hasExpired()) return std::nullopt;
        QThread::msleep(50);
    }
}

bool AccessibilityBus::Press(const Accessible& a) const {
    // Calls the object's action number 0. The press counts only if the reply is a boolean true.
    const QDBusMessage r = Call(*m_a11y, a, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() && r.arguments().front().toBool();
}

}  // namespace e2e
