/*
 * Turns a dialog template into Qt widgets, each paired with a wrapper that the owner window keeps.
 * CreateDialogControls walks the controls in template order. For each one, CreateControl converts
 * the box to pixels and picks a builder by control class; the builder creates the widget, attaches
 * its wrapper with the control's id and sets its text. The loop then applies font, enabled state,
 * focus policy, tab order and visibility from the style bits, and AlignRaisedDigits runs once over
 * the finished parent.
 */
#include "platform/ControlFactory.h"

#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/Controls.h"
#include "platform/DialogFont.h"
#include "platform/DialogUnits.h"
#include "platform/PlotWidget.h"
#include "platform/RaisedDigits.h"
#include "platform/ResourceModule.h"
#include "platform/WindowStyles.h"

namespace platform {

namespace {

// The size of the icon an SS_ICON static shows.
constexpr int kIconSize = 32;

// Moves ownership of the wrapper to the owner and returns the pointer, which is taken before the
// move empties the unique_ptr.
template <class Wrapper>
Wrapper* AddWrapper(CWnd* owner, std::unique_ptr<Wrapper> wrapper) {
    Wrapper* raw = wrapper.get();
    owner->AddChild(std::move(wrapper));
    return raw;
}

QWidget* CreateStatic(const ControlTemplate& c, QWidget* parentWidget, CWnd* owner, const QRect& box) {
    const std::uint32_t type = c.style & SS_TYPEMASK;
    QWidget* widget = nullptr;
    // A white-rectangle static becomes a plot surface; its CStatic wrapper keeps the text but
    // shows none on it.
    if (type == SS_WHITERECT) {
        widget = new PlotWidget(parentWidget);
        widget->setGeometry(box);
    } else if (type == SS_ICON) {
        auto* label = new QLabel(parentWidget);
        const QPixmap icon(AfxGetResourceModule().FindIcon(c.imageId, kIconSize).data());
        label->setPixmap(icon);
        // An icon static takes the size of its icon, whatever its box says.
        label->setGeometry(QRect(box.topLeft(), icon.isNull() ? box.size() : icon.size()));
        widget = label;
    } else {
        auto* label = new QLabel(parentWidget);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A left-aligned static breaks its lines between words (or, in
        // Japanese, between characters) to stay inside its box.
        label->setWordWrap(type == SS_LEFT);
        // Transparent, so the raised exponents may overlap their equation.
        label->setAutoFillBackground(false);
        label->setGeometry(box);
        widget = label;
    }
    auto wrapper = std::make_unique<CStatic>();
    // The style word goes to the wrapper so that it can tell a text label from an icon or a plot,
    // and whether '&' is a prefix.
    wrapper->Attach(widget, c.id, owner, c.style);
    // Static text is translated first; the wrapper then drops single '&' prefixes unless
    // SS_NOPREFIX is set.
    wrapper->SetWindowText(TranslateResourceText(kDialogsContext, c.text));
    AddWrapper(owner, std::move(wrapper));
    return widget;
}

QWidget* CreateButton(const ControlTemplate& c, QWidget* parentWidget, CWnd* owner, const QRect& box) {
    const std::uint32_t type = c.style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    // Any button type other than an auto check box or auto radio button, BS_PUSHBUTTON for one,
    // becomes a push button.
    if (type == BS_AUTOCHECKBOX) {
        button = new QCheckBox(parentWidget);
    } else if (type == BS_AUTORADIOBUTTON) {
        button = new QRadioButton(parentWidget);
    } else {
        auto* push = new QPushButton(parentWidget);
        // Only a BS_DEFPUSHBUTTON answers Enter. No push button becomes the
        // default by taking the focus, which QDialog would otherwise do.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    button->setGeometry(box);
    auto wrapper = std::make_unique<CButton>();
    wrapper->Attach(button, c.id, owner);
    wrapper->SetWindowText(TranslateResourceText(kDialogsContext, c.text));
    AddWrapper(owner, std::move(wrapper));
    return button;
}

QWidget* CreateEdit(const ControlTemplate& c, QWidget* parentWidget, CWnd* owner, const QRect& box) {
    // An edit's template text is used as given, not translated as static and button texts are;
    // WS_BORDER alone decides its frame.
    auto* edit = new QLineEdit(parentWidget);
    edit->setFrame((c.style & WS_BORDER) != 0);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setGeometry(box);
    auto wrapper = std::make_unique<CEdit>();
    // The text is set before the wrapper is attached: the template's text is
    // the field's starting state, not a change.
    edit->setText(QString::fromUtf8(c.text));
    wrapper->Attach(edit, c.id, owner);
    AddWrapper(owner, std::move(wrapper));
    return edit;
}

QWidget* CreateScrollBar(const ControlTemplate& c, QWidget* parentWidget, CWnd* owner, const QRect& box) {
    // Every scroll bar is horizontal, whatever the template's style says.
    auto* bar = new QScrollBar(Qt::Horizontal, parentWidget);
    bar->setGeometry(box);
    auto wrapper = std::make_unique<CScrollBar>();
    wrapper->Attach(bar, c.id, owner);
    AddWrapper(owner, std::move(wrapper));
    return bar;
}

QWidget* CreateControl(const ControlTemplate& c, QWidget* parentWidget, CWnd* owner) {
    // Dialog units are converted to pixels here once, so every builder receives its box in pixels.
    const QRect box = MapDialogRect(c.x, c.y, c.cx, c.cy);
    switch (c.controlClass) {
        case ControlClass::Static: return CreateStatic(c, parentWidget, owner, box);
        case ControlClass::Button: return CreateButton(c, parentWidget, owner, box);
        case ControlClass::Edit: return CreateEdit(c, parentWidget, owner, box);
        case ControlClass::ScrollBar: return CreateScrollBar(c, parentWidget, owner, box);
    }
    // A control class outside the four yields null, and CreateDialogControls skips that control.
    return nullptr;
}

}  // namespace

void CreateDialogControls(const DialogTemplate& dialog, QWidget* parentWidget, CWnd* owner) {
    // The parent paints the window colour itself; text labels leave their own background unfilled
    // so that it shows through.
    parentWidget->setBackgroundRole(QPalette::Window);
    parentWidget->setAutoFillBackground(true);
    const bool setFont = (dialog.style & DS_SETFONT) != 0;
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& c : dialog.controls) {
        QWidget* widget = CreateControl(c, parentWidget, owner);
        if (widget == nullptr) continue;
        // Only a template with DS_SETFONT gives every control the dialog font.
        if (setFont) widget->setFont(DialogFont());
        widget->setEnabled((c.style & WS_DISABLED) == 0);
        const bool tabStop = (c.style & WS_TABSTOP) != 0;
        // Without WS_TABSTOP a control takes no focus at all, neither by Tab nor by a click.
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
        if (tabStop) {
            // Each tab stop is chained after the previous one, so Tab follows template order and
            // passes over the other controls; the first tab stop has nothing to follow.
            if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
        // A control without WS_VISIBLE is still created and wrapped, only hidden, so GetDlgItem
        // still finds it.
        widget->setVisible((c.style & WS_VISIBLE) != 0);
    }
    // Runs after the loop, when the parent holds every created control.
    AlignRaisedDigits(parentWidget);
}

}  // namespace platform
