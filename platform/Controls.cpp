#include "platform/Controls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/WindowStyles.h"

namespace platform {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

void NotifyParent(CWnd* control, UINT code) {
    if (CWnd* parent = control->GetParent()) {
        parent->OnChildNotify(code, static_cast<UINT>(control->GetDlgCtrlID()));
    }
}

}  // namespace

// ---- CEdit ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

void CEdit::Attach(QLineEdit* edit, int id, CWnd* parent) {
    CWnd::Attach(edit, id, parent);
    m_receiver = std::make_unique<QObject>();
    // textChanged fires for typing and for setText alike, as EN_CHANGE does.
    QObject::connect(edit, &QLineEdit::textChanged, m_receiver.get(), [this] { NotifyParent(this, EN_CHANGE); });
}

QLineEdit* CEdit::GetLineEdit() const { return static_cast<QLineEdit*>(m_widget); }

void CEdit::SetWindowText(std::string_view utf8Text) {
    QLineEdit* edit = GetLineEdit();
    if (edit == nullptr) return;
    const QString text = FromUtf8(utf8Text);
    // The same text again leaves the field as it is, caret and selection
    // included, so rewriting the field being typed in does not move its caret.
    if (text == edit->text()) return;
    edit->setText(text);
    // A field rewritten behind the user's back shows its text from the
    // start (a long number, not its last digits); the focused field keeps
    // the caret at the end, where typing goes on.
    if (!edit->hasFocus()) edit->setCursorPosition(0);
}

std::string CEdit::GetWindowText() const {
    const QLineEdit* edit = GetLineEdit();
    return edit ? ToUtf8(edit->text()) : std::string();
}

void CEdit::SetSel(int nStartChar, int nEndChar) {
    QLineEdit* edit = GetLineEdit();
    if (edit == nullptr) return;
    if (nStartChar < 0) {
        edit->deselect();
        return;
    }
    const int length = static_cast<int>(edit->text().size());
    const int start = std::min(nStartChar, length);
    const int end = (nEndChar < 0 || nEndChar > length) ? length : nEndChar;
    if (start == end) {
        edit->deselect();
        edit->setCursorPosition(end);
        return;
    }
    // A negative length selects backwards, leaving the caret at `end`.
    edit->setSelection(start, end - start);
}

// ---- CButton ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

CButton::CButton() = default;
CButton::~CButton() = default;

void CButton::Attach(QAbstractButton* button, int id, CWnd* parent) {
    CWnd::Attach(button, id, parent);
    m_receiver = std::make_unique<QObject>();
    // clicked fires for a click (mouse, space key) but not for setChecked.
    QObject::connect(button, &QAbstractButton::clicked, m_receiver.get(), [this] { NotifyParent(this, BN_CLICKED); });
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        // An auto check box only toggles: once a click has moved it out of
        // the partial state that SetCheck(2) set, it stops cycling through it.
        QObject::connect(box, &QCheckBox::stateChanged, m_receiver.get(), [box](int state) {
            if (state != Qt::PartiallyChecked) box->setTristate(false);
        });
    }
}

QAbstractButton* CButton::GetButton() const { return static_cast<QAbstractButton*>(m_widget); }

void CButton::SetWindowText(std::string_view utf8Text) {
    if (QAbstractButton* button = GetButton()) button->setText(FromUtf8(utf8Text));
}

std::string CButton::GetWindowText() const {
    const QAbstractButton* button = GetButton();
    return button ? ToUtf8(button->text()) : std::string();
}

int CButton::GetCheck() const {
    const QAbstractButton* button = GetButton();
    if (button == nullptr) return 0;
    if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
        switch (box->checkState()) {
            case Qt::Checked: return 1;
            case Qt::PartiallyChecked: return 2;
            case Qt::Unchecked: return 0;
        }
    }
    return button->isCheckable() && button->isChecked() ? 1 : 0;
}

void CButton::Click() {
    if (QAbstractButton* button = GetButton()) button->click();
}

void CButton::SetCheck(int nCheck) {
    auto* box = qobject_cast<QCheckBox*>(GetButton());
    if (box == nullptr) return;
    if (nCheck == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setCheckState(nCheck == 1 ? Qt::Checked : Qt::Unchecked);
}

// ---- CStatic ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

void CStatic::Attach(QWidget* widget, int id, CWnd* parent, std::uint32_t style) {
    CWnd::Attach(widget, id, parent);
    m_style = style;
}

void CStatic::SetWindowText(std::string_view utf8Text) {
    m_text = std::string(utf8Text);
    // An icon's text names its resource and a plot shows no text.
    const std::uint32_t type = m_style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_WHITERECT) return;
    if (auto* label = qobject_cast<QLabel*>(m_widget)) label->setText(StaticTextShown(utf8Text, m_style));
}

bool IsTextStatic(const ControlTemplate& control) {
    if (control.controlClass != ControlClass::Static) return false;
    const std::uint32_t type = control.style & SS_TYPEMASK;
    return type != SS_ICON && type != SS_WHITERECT;
}

QString StaticTextShown(std::string_view utf8Text, std::uint32_t style) {
    const QString text = FromUtf8(utf8Text);
    if ((style & SS_NOPREFIX) != 0) return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown.append(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            shown.append(u'&');
            ++i;
        }
        // A single '&' marks the next character and is not shown itself.
    }
    return shown;
}

// ---- CScrollBar -------------------------------------------------------------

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
    static bool IsPressButton(Qt::MouseButton button) {
        return button == Qt::LeftButton || button == Qt::MiddleButton;
    }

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
