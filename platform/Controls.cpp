#include "platform/Controls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/WindowStyles.h"

namespace platform {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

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
    if (auto* radio = qobject_cast<QRadioButton*>(GetButton())) {
        // Checking one radio button unchecks the others of its window.
        if (nCheck == 0) {
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        } else {
            radio->setChecked(true);
        }
        return;
    }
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

}  // namespace platform
