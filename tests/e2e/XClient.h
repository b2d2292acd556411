#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// Xlib's own header stays in XClient.cpp: its macros (None, Bool, Status)
// clash with Qt's and GoogleTest's names.
struct _XDisplay;

namespace e2e {

// A top-level window as the X server knows it.
struct TopWindow {
    unsigned long id = 0;
    QString name;    // _NET_WM_NAME (UTF-8), else WM_NAME
    QRect geometry;  // on the root window
    QRect frame;     // with the window manager's frame around it (geometry without one)
    bool viewable = false;
    bool overrideRedirect = false;  // popups: menus, tool tips
};

// A plain Xlib connection to the test's display: what a window manager and
// a screenshot tool would see. Input goes through xdotool instead, as a
// user's keyboard and mouse (XTEST).
class XClient {
public:
    explicit XClient(const QString& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The children of the root window, bottom to top.
    std::vector<TopWindow> TopWindows() const;
    // The viewable top-level window with exactly this name, if any.
    std::optional<TopWindow> FindViewable(const QString& name) const;
    // Whether any top-level window, mapped or not, has this name.
    bool AnyNamed(const QString& name) const;
    // Viewable override-redirect windows (open menus).
    int ViewablePopups() const;

    // The whole screen as the user sees it. With an area, only that part
    // is read (quicker) and the rest of the image stays black.
    QImage Grab(const QRect& area = {}) const;

    // What a window manager's close box does: a WM_DELETE_WINDOW client
    // message, sent only to a window that asked for it in WM_PROTOCOLS.
    bool AcceptsDeleteWindow(unsigned long window) const;
    bool SendDeleteWindow(unsigned long window) const;

    // Whether the root window has the property `name`.
    bool RootHasProperty(const QString& name) const;

private:
    QString WindowName(unsigned long window) const;
    // The first window with a name within `depth` levels under `window`.
    std::optional<unsigned long> NamedInside(unsigned long window, int depth) const;

    _XDisplay* m_display = nullptr;
};

}  // namespace e2e
