/*
 * Implements CWnd, a wrapper over one Qt widget that turns the framework's window calls into Qt
 * calls. A window owns the wrappers of its controls and may own its widget. The destructor frees
 * the wrappers before the widget. Notifications from controls are dropped while UpdateData runs.
 * Key handlers see the modifiers of their own key press through a pointer to stack state that
 * OnWindowKeyDown sets, and GetKeyState reads. Free functions report the screen's work area and
 * wait for a window manager to frame a new window.
 */
#include "platform/Wnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/DataExchange.h"
#include "platform/FrameWnd.h"

namespace platform {

namespace {

// The modifiers of the key message being handled, while its handler runs.
struct KeyMessageState {
    bool shift = false;
    bool control = false;
};
// Points to stack state in OnWindowKeyDown, only while that call runs; otherwise it is null.
const KeyMessageState* g_keyMessage = nullptr;

// What the window manager adds around a window's client area; none before
// it has framed the window.
QMargins FrameMargins(const QWidget* window) {
    // For example, a frame whose left is 100 and top is 50, around a client area at 104 and 80,
    // gives left and top margins of 4 and 30. Before framing, the two rectangles coincide and
    // every margin is 0.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
    // Wrappers go first: they refer to widgets that the owned widget holds.
    m_children.clear();
    // Attach clears ownership, so widgets owned by a Qt parent are not deleted here.
    if (m_ownsWidget) delete m_widget;
}

void CWnd::Attach(QWidget* widget, int id, CWnd* parent) {
    m_widget = widget;
    m_id = id;
    m_parent = parent;
    m_ownsWidget = false;
}

void CWnd::SetOwnedWidget(QWidget* widget) {
    m_widget = widget;
    m_ownsWidget = true;
}

CWnd* CWnd::GetDlgItem(int id) const {
    for (const auto& child : m_children) {
        if (child->m_id == id) return child.get();
    }
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame window never finds itself.
    for (CWnd* w = m_parent; w != nullptr; w = w->m_parent) {
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

void CWnd::SetWindowText(std::string_view utf8Text) {
    if (m_widget) m_widget->setWindowTitle(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

std::string CWnd::GetWindowText() const { return m_widget ? m_widget->windowTitle().toStdString() : std::string(); }

void CWnd::SetToolTipText(std::string_view utf8Text) {
    if (m_widget) m_widget->setToolTip(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

void CWnd::GetClientRect(CRect* rect) const {
    // The client area leaves out the window's border (a plot's sunken frame).
    *rect = m_widget ? CRect{0, 0, m_widget->contentsRect().width(), m_widget->contentsRect().height()} : CRect{};
}

void CWnd::MoveWindow(const CRect& rect) {
    if (!m_widget) return;
    const QRect wanted(rect.left, rect.top, rect.Width(), rect.Height());
    // A control is placed by its geometry directly, in its parent's coordinates.
    if (!m_widget->isWindow()) {
        m_widget->setGeometry(wanted);
        return;
    }
    // Qt places a window by its frame and sizes it by its client area. A
    // window not yet framed by the window manager is given the frame of the
    // window it belongs to, which the same manager drew.
    QMargins frame = FrameMargins(m_widget);
    // Falls back to the owning window's margins only when this window has none yet.
    if (frame.isNull() && m_widget->parentWidget() != nullptr) frame = FrameMargins(m_widget->parentWidget()->window());
    m_widget->move(wanted.topLeft());
    // For example, an 800x600 frame with margins of 4, 30, 4 and 4 gives a 792x566 client area.
    // `expandedTo` keeps the size at 1x1 or more when the margins exceed the box.
    m_widget->resize(wanted.marginsRemoved(frame).size().expandedTo(QSize(1, 1)));
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!m_widget) {
        *rect = {};
        return;
    }
    QRect r = m_widget->isWindow() ? m_widget->frameGeometry() : m_widget->geometry();
    // A control's geometry is relative to its parent, so its origin is mapped to screen
    // coordinates.
    if (!m_widget->isWindow()) r.moveTopLeft(m_widget->mapToGlobal(QPoint(0, 0)));
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::ScreenToClient(CRect* rect) const {
    const QWidget* client = ClientWidget();
    if (client == nullptr) return;
    // Only the top-left corner is mapped; the width and height are kept.
    const QPoint topLeft = client->mapFromGlobal(QPoint(rect->left, rect->top));
    *rect = {topLeft.x(), topLeft.y(), topLeft.x() + rect->Width(), topLeft.y() + rect->Height()};
}

void CWnd::SetClientSize(int cx, int cy) {
    // Sizes below 1, including zero or negative ones, become 1.
    if (m_widget) m_widget->resize(std::max(1, cx), std::max(1, cy));
}

int CWnd::GetTextHeight(int width) const {
    const auto* label = qobject_cast<const QLabel*>(m_widget);
    // A widget that is not a label reports its size hint; a window with no widget reports 0.
    if (label == nullptr) return m_widget ? m_widget->sizeHint().height() : 0;
    const QMargins margins = label->contentsMargins();
    // A wrapping label's height depends on `width`. Otherwise the text is measured in a 2^20-pixel
    // box, so only explicit line breaks split it, and the vertical margins are added.
    if (label->wordWrap()) return label->heightForWidth(width);
    return label->fontMetrics()
               .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, label->text())
               .height() +
           margins.top() + margins.bottom();
}

int CWnd::GetTextWidth() const {
    const auto* label = qobject_cast<const QLabel*>(m_widget);
    if (label == nullptr) return m_widget ? m_widget->sizeHint().width() : 0;
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics()
               .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, label->text())
               .width() +
           margins.left() + margins.right();
}

void CWnd::PostMessage(UINT message) {
    // A message already waiting is not queued again, so repeated posts before delivery give one
    // dispatch.
    if (!m_widget || std::ranges::find(m_posted, message) != m_posted.end()) return;
    m_posted.push_back(message);
    QMetaObject::invokeMethod(
        m_widget,
        [this, message] {
            // Removed before dispatch, so the handler may post the same message again.
            std::erase(m_posted, message);
            DispatchMessage(message, 0, 0);
        },
        Qt::QueuedConnection);
}

void CWnd::SetFocus() {
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}

// Compares with the top-level window's focus widget, which persists while that window is inactive.
bool CWnd::HasFocus() const { return m_widget != nullptr && m_widget->window()->focusWidget() == m_widget; }

bool CWnd::ShowWindow(int nCmdShow) {
    if (!m_widget) return false;
    const bool wasVisible = m_widget->isVisible();
    // Any command other than SW_HIDE shows the window. The result is the visibility before the
    // call.
    m_widget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

void CWnd::UpdateWindow() {
    // Paints at once, unlike Invalidate, which schedules a paint; a hidden window is not painted.
    if (m_widget && m_widget->isVisible()) m_widget->repaint();
}

void CWnd::Invalidate() {
    if (m_widget) m_widget->update();
}

bool CWnd::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }

bool CWnd::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

bool CWnd::UpdateData(bool bSaveAndValidate) {
    // Restores the previous flag afterwards, so a nested exchange does not end the suppression of
    // an outer one.
    const bool previous = m_exchanging;
    m_exchanging = true;
    // Only a save clears the last refusal; a load keeps it.
    if (bSaveAndValidate) m_refusal.reset();
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    m_exchanging = previous;
    return !dx.Failed();
}

void CWnd::DoDataExchange(CDataExchange*) {}

bool CWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

void CWnd::OnChildNotify(UINT nCode, UINT nID) {
    if (m_exchanging) return;
    // Passes the control's ID and the notification code to the command routing.
    OnCmdMsg(nID, nCode);
}

void CWnd::OnChildHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (m_exchanging) return;
    MessageArgs args;
    args.nSBCode = nSBCode;
    args.nPos = nPos;
    args.pScrollBar = pScrollBar;
    // Falls back to OnHScroll only when the message map has no WM_HSCROLL entry.
    if (!DispatchMessage(WM_HSCROLL, 0, 0, args)) OnHScroll(nSBCode, nPos, pScrollBar);
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}

bool CWnd::OnWindowKeyDown(UINT nChar, UINT nRepCnt, bool shift, bool control) {
    const KeyMessageState state{shift, control};
    const KeyMessageState* previous = g_keyMessage;
    // The previous pointer is saved and restored, so a key press handled inside another handler
    // sees its own modifiers and then hands back the outer ones.
    g_keyMessage = &state;
    MessageArgs args;
    args.nChar = nChar;
    args.nRepCnt = nRepCnt;
    const bool handled = DispatchMessage(WM_KEYDOWN, 0, 0, args);
    g_keyMessage = previous;
    return handled;
}

short GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers now = QGuiApplication::keyboardModifiers();
    bool down = false;
    if (nVirtKey == static_cast<int>(VK_SHIFT)) {
        down = g_keyMessage != nullptr ? g_keyMessage->shift : now.testFlag(Qt::ShiftModifier);
    } else if (nVirtKey == static_cast<int>(VK_CONTROL)) {
        down = g_keyMessage != nullptr ? g_keyMessage->control : now.testFlag(Qt::ControlModifier);
    }
    // A key that is down yields -128, a negative value. A key other than shift or control always
    // reads 0.
    return down ? static_cast<short>(-128) : static_cast<short>(0);
}

CWnd* CWnd::AddChild(std::unique_ptr<CWnd> child) {
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

}  // namespace platform

namespace platform {

CRect GetWorkArea(const CWnd* wnd) {
    QScreen* screen = wnd != nullptr && wnd->GetWidget() != nullptr ? wnd->GetWidget()->screen() : nullptr;
    // Without a widget or its screen, the primary screen is used; with no screen at all, an empty
    // rectangle is returned.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    const QRect area = screen->availableGeometry();
    // Converts width and height to an exclusive right and bottom edge.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

bool IsScreenless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

void WaitUntilFramed(const CWnd* wnd) {
    QWidget* window = wnd != nullptr && wnd->GetWidget() != nullptr ? wnd->GetWidget()->window() : nullptr;
    // A hidden window, or one without a screen, would never be framed, so the wait is skipped.
    if (window == nullptr || !window->isVisible() || IsScreenless()) return;
    // Framed and on the screen: a window manager maps the window after it
    // has framed and placed it, so an exposed window with a frame is where
    // the manager put it.
    const auto placed = [window] {
        return !FrameMargins(window).isNull() && window->windowHandle() != nullptr &&
               window->windowHandle()->isExposed();
    };
    QElapsedTimer waited;
    waited.start();
    constexpr qint64 kLongest = 1500;  // ms
    // Polls for at most 1.5 s, handling up to 10 ms of events and then sleeping 5 ms each round. A
    // window that is already placed returns without waiting.
    while (!placed() && waited.elapsed() < kLongest) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

}  // namespace platform
