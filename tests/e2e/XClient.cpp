/*
 * Reads an X display through one Xlib connection the way a window manager or screenshot tool
 * would: the root's top-level windows with names, rectangles and map state, the root's pixels and
 * properties, and the WM_DELETE_WINDOW close protocol. TopWindows is the base that FindViewable,
 * AnyNamed and ViewablePopups filter; for each unnamed top window it uses NamedInside and
 * WindowName to reach the named client inside a frame. Every public method returns an empty or
 * false answer when the display did not open, which IsOpen reports. The error handler set in the
 * constructor turns failed requests on vanished windows into failure codes that the callers check.
 */
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace e2e {

namespace {

// Windows come and go while we look at them (a message box closing): a
// request on a window that vanished is not an error of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XClient::XClient(const QString& display) {
    // Xlib keeps one error handler for the whole process, so this covers every XClient and any
    // other Xlib use in the test; m_display stays null if the display cannot be opened.
    XSetErrorHandler(IgnoreXErrors);
    m_display = XOpenDisplay(display.toLocal8Bit().constData());
}

XClient::~XClient() {
    if (m_display != nullptr) XCloseDisplay(m_display);
}

QString XClient::WindowName(unsigned long window) const {
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes of _NET_WM_NAME are read and a
    // longer name is cut.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        const QString name = type == utf8 && format == 8
                                 ? QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(count))
                                 : QString();
        XFree(data);
        // An empty _NET_WM_NAME, or one that is not UTF-8 of format 8, falls back to WM_NAME, read
        // as Latin-1.
        if (!name.isEmpty()) return name;
    }
    char* plain = nullptr;
    if (XFetchName(m_display, window, &plain) != 0 && plain != nullptr) {
        const QString name = QString::fromLatin1(plain);
        XFree(plain);
        return name;
    }
    return {};
}

bool XClient::RootHasProperty(const QString& name) const {
    if (m_display == nullptr) return false;
    // With only_if_exists set, a name the server has never interned yields None, so the query
    // creates no atom and the answer is false.
    const Atom atom = XInternAtom(m_display, name.toLatin1().constData(), True);
    if (atom == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // One unit is enough: only the returned type matters, which is None when the root lacks the
    // property.
    const int status = XGetWindowProperty(m_display, DefaultRootWindow(m_display), atom, 0, 1, False, AnyPropertyType,
                                          &type, &format, &items, &after, &data);
    if (data != nullptr) XFree(data);
    return status == Success && type != None;
}

std::optional<unsigned long> XClient::NamedInside(unsigned long window, int depth) const {
    // The depth bounds the descent: with 3, as TopWindows passes, windows one, two and three
    // levels below are searched and the fourth level never is.
    if (depth == 0) return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<unsigned long> found;
    // The search is depth-first in the server's child order and stops at the first named window; a
    // named child is returned without looking inside it.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (!WindowName(children[i]).isEmpty()) {
            found = children[i];
        } else {
            found = NamedInside(children[i], depth - 1);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::vector<TopWindow> XClient::TopWindows() const {
    std::vector<TopWindow> result;
    if (m_display == nullptr) return result;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0) return result;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0) continue;  // gone meanwhile
        TopWindow w;
        w.id = children[i];
        w.name = WindowName(children[i]);
        w.geometry = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        // frame keeps the outer window's rectangle, while geometry is replaced below by the named
        // client's when there is one; with no window manager both stay equal.
        w.frame = w.geometry;
        // Under a window manager the top windows are its frames: the
        // program's window, with the name, is inside one.
        if (w.name.isEmpty()) {
            if (const std::optional<Window> client = NamedInside(children[i], 3)) {
                XWindowAttributes inner;
                int x = 0, y = 0;
                Window child = 0;
                if (XGetWindowAttributes(m_display, *client, &inner) != 0 &&
                    XTranslateCoordinates(m_display, *client, DefaultRootWindow(m_display), 0, 0, &x, &y, &child)) {
                    w.id = *client;
                    w.name = WindowName(*client);
                    w.geometry = QRect(x, y, inner.width, inner.height);
                }
            }
        }
        // Viewable and override-redirect come from the outer window's attributes even when id and
        // name are the client's.
        w.viewable = attributes.map_state == IsViewable;
        w.overrideRedirect = attributes.override_redirect != 0;
        result.push_back(w);
    }
    if (children != nullptr) XFree(children);
    return result;
}

std::optional<TopWindow> XClient::FindViewable(const QString& name) const {
    for (const TopWindow& w : TopWindows())
        if (w.viewable && w.name == name) return w;
    return std::nullopt;
}

bool XClient::AnyNamed(const QString& name) const {
    for (const TopWindow& w : TopWindows())
        if (w.name == name) return true;
    return false;
}

int XClient::ViewablePopups() const {
    int n = 0;
    for (const TopWindow& w : TopWindows()) n += w.viewable && w.overrideRedirect;
    return n;
}

QImage XClient::Grab(const QRect& area) const {
    if (m_display == nullptr) return {};
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, root, &attributes) == 0) return {};
    const QRect screen(0, 0, attributes.width, attributes.height);
    // A null area means the whole screen; any other is clipped to it, so (1000,700,100,100) on a
    // 1024x768 root reads 24x68 pixels at (1000,700).
    const QRect part = area.isNull() ? screen : area & screen;
    if (part.isEmpty()) return {};
    XImage* image = XGetImage(m_display, root, part.x(), part.y(), static_cast<unsigned>(part.width()),
                              static_cast<unsigned>(part.height()), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    // The result is always screen-sized, so callers index it in screen coordinates whatever part
    // was read.
    QImage result(screen.size(), QImage::Format_RGB32);
    if (part != screen) result.fill(Qt::black);
    // Rows are copied as they are only when the server's pixel layout is QRgb's in memory: 32
    // bits, masks 0xFF0000, 0xFF00, 0xFF, least significant byte first; the copied alpha byte is
    // then set opaque.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(part.y() + y)) + part.x();
        if (direct) {
            std::memcpy(line, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(part.width()) * 4);
            for (int x = 0; x < part.width(); ++x) line[x] |= 0xFF000000u;
        } else {
            for (int x = 0; x < part.width(); ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // Each channel is masked and shifted down by 16, 8 or 0 bits: pixel 0x12AB34 gives
                // qRgb(0x12, 0xAB, 0x34).
                line[x] = qRgb(static_cast<int>((p & image->red_mask) >> 16),
                               static_cast<int>((p & image->green_mask) >> 8), static_cast<int>(p & image->blue_mask));
            }
        }
    }
    XDestroyImage(image);
    return result;
}

bool XClient::AcceptsDeleteWindow(unsigned long window) const {
    if (m_display == nullptr) return false;
    const Atom deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(m_display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) found = found || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return found;
}

bool XClient::SendDeleteWindow(unsigned long window) const {
    // The message goes only to a window that lists WM_DELETE_WINDOW in WM_PROTOCOLS; otherwise
    // nothing is sent and the answer is false.
    if (!AcceptsDeleteWindow(window)) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    // As the ICCCM lays out a WM_PROTOCOLS message, l[0] names the protocol and l[1] carries the
    // timestamp.
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(m_display, window, False, NoEventMask, &event) != 0;
    // XSendEvent only queues the request; XSync flushes it and waits until the server has
    // processed it before the answer is returned.
    XSync(m_display, False);
    return sent;
}

}  // namespace e2e
