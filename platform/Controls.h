#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "platform/ResourceTypes.h"
#include "platform/Wnd.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QObject;
class QScrollBar;

namespace platform {

// The control wrappers. Each one is attached to a widget that its dialog or
// form created, reports the widget's user actions to its parent window the
// way the classic controls notify theirs, and gives the program the classic
// operations on it. Signals reach the wrapper through a private receiver
// object, so whichever of widget and wrapper goes first, no call reaches
// the other one afterwards.

// A single-line edit field (QLineEdit). Every change of its text, typed or
// set by the program, reports EN_CHANGE.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    void Attach(QLineEdit* edit, int id, CWnd* parent);

    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override;
    // Selects from character nStartChar to nEndChar, the caret at the end.
    // nEndChar -1 means the end of the text, so (0, -1) selects everything;
    // nStartChar -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar);

    QLineEdit* GetLineEdit() const;

private:
    std::unique_ptr<QObject> m_receiver;
};

// A push button (QPushButton) or an auto check box (QCheckBox). A click of
// either reports BN_CLICKED; setting the check state from code does not.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    ~CButton() override;

    void Attach(QAbstractButton* button, int id, CWnd* parent);

    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override;
    // 0 unchecked, 1 checked, 2 partially checked. A push button is always 0.
    int GetCheck() const;
    // Sets the state of a check box; other buttons ignore it. The partial
    // state is only ever set this way: a click on a partially checked box
    // checks it, and clicks then toggle between unchecked and checked.
    void SetCheck(int nCheck);
    // Clicks the button as the user does: a check box toggles, and the
    // parent hears BN_CLICKED.
    void Click();

    QAbstractButton* GetButton() const;

private:
    std::unique_ptr<QObject> m_receiver;
};

// A static control: a text label (QLabel), an icon (QLabel with a pixmap)
// or a plot surface (PlotWidget). It reports nothing.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    // `style` is the template's style word; a label without SS_NOPREFIX
    // treats '&' as the classic prefix character (see StaticTextShown).
    void Attach(QWidget* widget, int id, CWnd* parent, std::uint32_t style);

    // A label shows the text; any static keeps it for GetWindowText.
    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override { return m_text; }

private:
    std::uint32_t m_style = 0;
    std::string m_text;
};

// A horizontal scroll bar control (QScrollBar) with the classic contract:
// only SetScrollPos moves it. Each user action is reported to the parent as
// a WM_HSCROLL code through OnChildHScroll, the bar left where it was:
//   arrow               SB_LINELEFT / SB_LINERIGHT
//   trough              SB_PAGELEFT / SB_PAGERIGHT
//   left / right edge   SB_LEFT / SB_RIGHT (the bar's context menu)
//   thumb dragged       SB_THUMBTRACK with the thumb's position
//   thumb dropped       SB_THUMBPOSITION with the drop position
//   "scroll here"       SB_THUMBPOSITION with that position
// and SB_ENDSCROLL closes each action: when the mouse button is released
// after an arrow or trough press (which repeats while held), at once after
// a menu action. The position argument is 0 for every code but the thumb
// codes. The wheel is left to the window, as over a classic scroll bar.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar();
    ~CScrollBar() override;

    void Attach(QScrollBar* bar, int id, CWnd* parent);

    // The range is inclusive; the position is clamped into it. bRedraw is
    // accepted for the classic signature: the widget repaints anyway.
    void SetScrollRange(int nMinPos, int nMaxPos, bool bRedraw = true);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    // Sets the position (clamped into the range) and yields the previous
    // one. The thumb moves with it, except while the user holds it.
    int SetScrollPos(int nPos, bool bRedraw = true);
    int GetScrollPos() const;

    QScrollBar* GetScrollBarWidget() const;

private:
    class Reporter;
    void Report(UINT nSBCode, int nPos);
    std::unique_ptr<Reporter> m_reporter;
};

// The scroll code of a slider action that steps the bar: line, page or an
// end; SB_ENDSCROLL for the others (a thumb move is reported separately).
UINT ScrollCodeOfAction(int action);

// Whether a static template is a text label (not an icon or a plot).
bool IsTextStatic(const ControlTemplate& control);

// The text a label shows. Without SS_NOPREFIX, '&' is the prefix character
// of a classic static: "&&" shows one '&' and a single '&' is not shown (it
// would underline the next character, which this program never needs).
// With SS_NOPREFIX the text is shown as it is.
QString StaticTextShown(std::string_view utf8Text, std::uint32_t style);

}  // namespace platform
