#include "platform/DisplayCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>

#include <X11/Xlib.h>

namespace platform {

namespace {

// Whether Qt has a platform plugin of this name, in its own plugin folder or
// in one that QT_PLUGIN_PATH adds.
bool HasPlatformPlugin(const QString& name) {
    QStringList roots{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    const QString extra = qEnvironmentVariable("QT_PLUGIN_PATH");
    if (!extra.isEmpty()) roots += extra.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& root : roots) {
        if (QFileInfo::exists(root + "/platforms/libq" + name + ".so")) return true;
    }
    return false;
}

bool CanOpenX11Display(std::string& why) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        why = "no display (DISPLAY is not set)";
        return false;
    }
    Display* connection = XOpenDisplay(display.constData());
    if (connection == nullptr) {
        why = "cannot open display '" + display.toStdString() + "'";
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

// A compositor's socket lies in the runtime folder (or is an absolute path).
bool WaylandSocketExists() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) return false;
    if (QDir::isAbsolutePath(name)) return QFileInfo::exists(name);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + '/' + name);
}

}  // namespace

bool DisplayAvailable(std::string& why) {
    // The first entry of a fallback list, without its options.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").split(';').front().section(':', 0, 0);
    if (platform.isEmpty()) {
        if (HasPlatformPlugin("wayland") && WaylandSocketExists()) return true;
        return CanOpenX11Display(why);
    }
    if (!HasPlatformPlugin(platform)) {
        why = "the display platform '" + platform.toStdString() + "' is not available";
        return false;
    }
    if (platform == "xcb") return CanOpenX11Display(why);
    if (platform.startsWith("wayland") && !WaylandSocketExists()) {
        why = "no Wayland compositor (WAYLAND_DISPLAY)";
        return false;
    }
    return true;
}

}  // namespace platform
