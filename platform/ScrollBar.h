#pragma once

#include <memory>

#include "platform/Wnd.h"

class QScrollBar;

namespace platform {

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

}  // namespace platform
