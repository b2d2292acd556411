#include "platform/ScrollBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace platform {

// Watches the bar: its signals and its mouse buttons. Changes made through
// CScrollBar's own operations run with m_programmatic set, so that they are
// neither reported nor undone.
class CScrollBar::Reporter : public QObject {
public:
    Reporter(CScrollBar* owner, QScrollBar* bar) : m_owner(owner), m_bar(bar), m_value(bar->value()) {}

    // Runs `change` on the bar as the program's own change.
    template <class F>
    void Programmatic(F change) {
        const bool previous = m_programmatic;
        m_programmatic = true;
        change();
        m_value = m_bar->value();
        m_programmatic = previous;
    }

    void OnAction(int action);
    void OnSliderMoved(int position);
    void OnSliderReleased();
    void OnValueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndAction();
    static bool IsPressButton(Qt::MouseButton button) { return button == Qt::LeftButton || button == Qt::MiddleButton; }

    CScrollBar* m_owner;
    QScrollBar* m_bar;
    int m_value;  // the position the program last set
    bool m_programmatic = false;
    bool m_buttonDown = false;  // a left or middle button is held on the bar
    bool m_endPending = false;  // an action awaits SB_ENDSCROLL
};

UINT ScrollCodeOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
        case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
        case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
        case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
        case QAbstractSlider::SliderToMinimum: return SB_LEFT;
        case QAbstractSlider::SliderToMaximum: return SB_RIGHT;
        default: return SB_ENDSCROLL;
    }
}

void CScrollBar::Reporter::OnAction(int action) {
    // SliderMove (the wheel, or the end of a drag) maps to SB_ENDSCROLL.
    const UINT code = ScrollCodeOfAction(action);
    // The slider has moved already; put it back before the handler runs, so
    // that the position only changes if the handler sets it. The value is
    // taken from the position after this slot, so that is all it needs.
    if (!m_bar->isSliderDown()) {
        Programmatic([this] { m_bar->setSliderPosition(m_bar->value()); });
    }
    if (code == SB_ENDSCROLL) return;
    m_owner->Report(code, 0);
    m_endPending = true;
    if (!m_buttonDown) EndAction();
}

void CScrollBar::Reporter::OnSliderMoved(int position) {
    // During a drag a SetScrollPos of the handler also moves the slider.
    if (m_programmatic || !m_bar->isSliderDown()) return;
    m_owner->Report(SB_THUMBTRACK, position);
    m_endPending = true;
}

void CScrollBar::Reporter::OnSliderReleased() {
    const int drop = m_bar->sliderPosition();
    // Back to the value first: the bar would otherwise take the drop
    // position as its value as soon as this signal returns.
    Programmatic([this] { m_bar->setSliderPosition(m_bar->value()); });
    m_owner->Report(SB_THUMBPOSITION, drop);
    EndAction();
}

void CScrollBar::Reporter::OnValueChanged(int value) {
    if (m_programmatic) return;
    // Only the bar's "scroll here" sets a value outside the actions above:
    // undo it and report it as the classic bar does, as a thumb position.
    Programmatic([this] { m_bar->setValue(m_value); });
    m_owner->Report(SB_THUMBPOSITION, value);
    m_endPending = true;
    if (!m_buttonDown) EndAction();
}

void CScrollBar::Reporter::EndAction() {
    if (!m_endPending) return;
    m_endPending = false;
    m_owner->Report(SB_ENDSCROLL, 0);
}

bool CScrollBar::Reporter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (IsPressButton(static_cast<QMouseEvent*>(event)->button())) m_buttonDown = true;
            break;
        case QEvent::MouseButtonRelease:
            if (IsPressButton(static_cast<QMouseEvent*>(event)->button()) && m_buttonDown) {
                m_buttonDown = false;
                // A drag ends in OnSliderReleased, which the bar signals
                // while it handles this release.
                if (!m_bar->isSliderDown()) EndAction();
            }
            break;
        default: break;
    }
    return false;
}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

void CScrollBar::Attach(QScrollBar* bar, int id, CWnd* parent) {
    CWnd::Attach(bar, id, parent);
    m_reporter = std::make_unique<Reporter>(this, bar);
    Reporter* r = m_reporter.get();
    // A drag moves the thumb only; the value stays until the handler sets it.
    bar->setTracking(false);
    r->Programmatic([bar] {
        bar->setRange(0, 100);  // the classic control's initial range
        bar->setSingleStep(1);
        // The classic thumb has a fixed size: the smallest page gives the
        // style's smallest thumb. Page actions are sized by the handler.
        bar->setPageStep(1);
        bar->setValue(0);
    });
    bar->installEventFilter(r);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, r, [r](int action) { r->OnAction(action); });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, r, [r](int position) { r->OnSliderMoved(position); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, r, [r] { r->OnSliderReleased(); });
    QObject::connect(bar, &QAbstractSlider::valueChanged, r, [r](int value) { r->OnValueChanged(value); });
}

QScrollBar* CScrollBar::GetScrollBarWidget() const { return static_cast<QScrollBar*>(m_widget); }

void CScrollBar::Report(UINT nSBCode, int nPos) {
    if (CWnd* parent = GetParent()) parent->OnChildHScroll(nSBCode, static_cast<UINT>(nPos), this);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, bool) {
    QScrollBar* bar = GetScrollBarWidget();
    if (bar == nullptr) return;
    m_reporter->Programmatic([bar, nMinPos, nMaxPos] { bar->setRange(nMinPos, nMaxPos); });
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
    const QScrollBar* bar = GetScrollBarWidget();
    if (lpMinPos != nullptr) *lpMinPos = bar ? bar->minimum() : 0;
    if (lpMaxPos != nullptr) *lpMaxPos = bar ? bar->maximum() : 0;
}

int CScrollBar::SetScrollPos(int nPos, bool) {
    QScrollBar* bar = GetScrollBarWidget();
    if (bar == nullptr) return 0;
    const int previous = bar->value();
    m_reporter->Programmatic([bar, nPos] {
        // While the user holds the thumb it stays under the mouse, as a
        // classic bar's thumb does: the position changes, the thumb does
        // not, and the drop position is reported when it is released.
        const bool held = bar->isSliderDown();
        const int thumb = bar->sliderPosition();
        bar->setValue(nPos);
        if (held) bar->setSliderPosition(thumb);
    });
    return previous;
}

int CScrollBar::GetScrollPos() const {
    const QScrollBar* bar = GetScrollBarWidget();
    return bar ? bar->value() : 0;
}

}  // namespace platform
