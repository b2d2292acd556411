#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace e2e {

// An object on the accessibility bus: the application's bus name and the
// object's path.
struct Accessible {
    QString service;
    QString path;
};

// A D-Bus session of the test's own and, on it, the accessibility bus
// (AT-SPI) on which Qt offers the program's widgets: the test reads the
// window's texts and presses its buttons as assistive technology does.
class AccessibilityBus {
public:
    AccessibilityBus() = default;
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Starts the session bus in `env`; false when it gave no address.
    bool Start(const QProcessEnvironment& env);
    // What the program needs to offer its widgets on this bus.
    void AddTo(QProcessEnvironment& env) const;
    QString Address() const { return m_address; }

    QString Name(const Accessible& a) const;
    QString Role(const Accessible& a) const;
    QList<Accessible> Children(const Accessible& a) const;
    // The objects of the program (the application the registry lists by the
    // name "quorvel01") with this role whose name starts with `name`, in the
    // order of a walk through the tree level by level; at most `most`.
    QList<Accessible> FindAll(const QString& role, const QString& name, qsizetype most = -1);
    std::optional<Accessible> Find(const QString& role, const QString& name);
    // The role and name of every object of the program, in the same order.
    QList<std::pair<QString, QString>> RolesAndNames();
    // Find, polled until it finds one or `timeoutMs` has passed.
    std::optional<Accessible> WaitToFind(const QString& role, const QString& name, int timeoutMs = 20000);
    // The object's first action (a button's press, a menu item's choice).
    bool Press(const Accessible& a) const;

private:
    bool Connect();
    // Walks the program's objects level by level while `visit` yields true.
    void Walk(const std::function<bool(const Accessible&)>& visit);

    QProcess m_bus;
    QString m_address;
    std::optional<QDBusConnection> m_a11y;
};

}  // namespace e2e
