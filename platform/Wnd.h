#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CmdTarget.h"
#include "surface/Geometry.h"

class QWidget;

namespace platform {

using CRect = surface::Rect;
using CPoint = surface::Point;

class CDataExchange;
class CFrameWnd;
class CScrollBar;

// A text that a save of the data exchange refused: the control and the text
// it held then.
struct DataRefusal {
    int controlId = 0;
    std::string text;

    bool operator==(const DataRefusal&) const = default;
};

// A window: one Qt widget, reached by the program through the framework's
// operations. A window that holds controls created from a dialog template
// owns their wrappers and finds them by identifier.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The Qt widget behind this window (nullptr before it is created).
    QWidget* GetWidget() const { return m_widget; }
    // Makes this object the wrapper of `widget`, a control with identifier
    // `id` inside `parent`. The Qt parent owns the widget.
    void Attach(QWidget* widget, int id, CWnd* parent);

    int GetDlgCtrlID() const { return m_id; }
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const { return m_parent; }
    // The nearest frame window among this window's ancestors.
    CFrameWnd* GetParentFrame() const;

    // The window's text: a top-level window's caption, a control's text.
    virtual void SetWindowText(std::string_view utf8Text);
    virtual std::string GetWindowText() const;
    // The tip shown while the mouse rests on the window; empty shows none.
    void SetToolTipText(std::string_view utf8Text);
    // (0, 0, width, height) of the client area in pixels.
    void GetClientRect(CRect* rect) const;
    void SetFocus();
    // Whether this window holds its top-level window's keyboard focus, be
    // that window active or not.
    bool HasFocus() const;
    bool ShowWindow(int nCmdShow);
    // MoveWindow: a control's box in its parent's client coordinates, or a
    // top-level window's frame (title bar and borders included) on the
    // screen. GetWindowRect: the box or frame on the screen, for a control
    // too; ScreenToClient takes a box on the screen into this window's
    // client coordinates, where its controls are moved.
    void MoveWindow(const CRect& rect);
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    // The widget whose coordinates are this window's client coordinates,
    // in which its controls are placed: the window's own widget, or the
    // widget a view scrolls.
    virtual QWidget* ClientWidget() const { return m_widget; }
    // A top-level window: its client area becomes cx x cy pixels, where it is.
    void SetClientSize(int cx, int cy);
    // The height the window's text takes at `width` pixels, wrapped where
    // the window wraps it (a left-aligned static); its one line's height
    // otherwise.
    int GetTextHeight(int width) const;
    // The width its text takes on one line.
    int GetTextWidth() const;
    // Dispatches `message` (WM_APP or above) to this window's message map
    // once the input and messages already queued have been handled. A
    // message posted again before it arrives is sent once.
    void PostMessage(UINT message);
    void UpdateWindow();
    void Invalidate();
    bool IsWindowEnabled() const;
    // Whether the window is shown (and so are its ancestors).
    bool IsWindowVisible() const;

    // Runs the data exchange: save (true) takes the controls into the
    // members, load (false) shows the members in the controls. While it
    // runs, every notification of this window's controls is discarded.
    // Yields false when a save stopped at a refused field.
    bool UpdateData(bool bSaveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* pDX);
    bool IsExchanging() const { return m_exchanging; }
    // What the last save refused, or nothing: recorded when a binding
    // refuses, before its message box opens, and cleared when the next save
    // starts. A load leaves it, so it still tells what was refused when a
    // load has since rewritten the field.
    const std::optional<DataRefusal>& LastRefusal() const { return m_refusal; }

    virtual bool PreCreateWindow(CREATESTRUCT& cs);

    // Entry points of the router: a control of this window reports a
    // command notification or a horizontal scroll. Discarded while the
    // window exchanges data; otherwise looked up in the message map.
    void OnChildNotify(UINT nCode, UINT nID);
    void OnChildHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Entry point of the router for a key pressed in this window: looks
    // WM_KEYDOWN up in the message map and calls its handler, while
    // GetKeyState reports the shift and control keys as they were when the
    // key was pressed. Yields whether a handler ran.
    bool OnWindowKeyDown(UINT nChar, UINT nRepCnt, bool shift, bool control);

    // Default handler of WM_HSCROLL: nothing.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Adds a control wrapper that this window owns.
    CWnd* AddChild(std::unique_ptr<CWnd> child);
    const std::vector<std::unique_ptr<CWnd>>& Children() const { return m_children; }

protected:
    // Takes ownership of a top-level or child widget that this window
    // created itself; it is deleted with the window.
    void SetOwnedWidget(QWidget* widget);

    QWidget* m_widget = nullptr;

private:
    CWnd* m_parent = nullptr;
    int m_id = 0;
    bool m_ownsWidget = false;
    bool m_exchanging = false;
    std::optional<DataRefusal> m_refusal;
    std::vector<std::unique_ptr<CWnd>> m_children;
    std::vector<UINT> m_posted;  // messages posted and not yet sent

    friend class CDataExchange;  // records the refusal
};

// The state of VK_SHIFT or VK_CONTROL as of the key message being handled
// (as of now outside one): negative while the key is down, 0 otherwise.
short GetKeyState(int nVirtKey);

// The part of the screen that `wnd` is on (the primary screen for none)
// that windows may take: the screen less the desktop's panels.
CRect GetWorkArea(const CWnd* wnd);

// Whether the program runs without a screen (the offscreen platform of
// pictures and tests): its windows are drawn but never seen, so there is
// no room on a screen to share.
bool IsScreenless();

// Lets the window system frame a top-level window just shown: answers it,
// without taking the user's input, until the window manager has put its
// frame around `wnd` or a short while has passed (no window manager, or
// one that draws no frames). Returns at once when `wnd` has its frame.
void WaitUntilFramed(const CWnd* wnd);

}  // namespace platform
