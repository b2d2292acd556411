#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/ControlFactory.h"
#include "platform/DialogUnits.h"
#include "platform/FrameworkIds.h"
#include "platform/ResourceModule.h"
#include "platform/WindowStyles.h"

namespace platform {

// The Qt window of a CDialog: Esc and the close box (reject) run the
// dialog's OnCancel, which decides whether it ends.
class CDialog::Window : public QDialog {
public:
    Window(CDialog* owner, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), m_owner(owner) {}

    void reject() override { m_owner->OnCancel(); }
    void accept() override { m_owner->OnOK(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        MessageArgs args;
        args.nType = SIZE_RESTORED;
        args.cx = width();
        args.cy = height();
        m_owner->DispatchMessage(WM_SIZE, 0, 0, args);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (OfferKey(event)) return;
        QDialog::keyPressEvent(event);
    }

    // A button or a scroll bar with the focus would take the arrow and page
    // keys itself (to move the focus, to scroll); the dialog's message map
    // sees them first, and what it handles goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched != this) return OfferKey(static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }

    // Hands a key to the dialog's message map; yields whether it was handled.
    bool OfferKey(QKeyEvent* event) {
        const UINT key = VirtualKeyOf(event->key());
        const Qt::KeyboardModifiers mods = event->modifiers();
        if (key != 0 && m_owner->OnWindowKeyDown(key, event->isAutoRepeat() ? 2 : 1, mods.testFlag(Qt::ShiftModifier),
                                                 mods.testFlag(Qt::ControlModifier))) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    static UINT VirtualKeyOf(int key) {
        switch (key) {
            case Qt::Key_Left: return VK_LEFT;
            case Qt::Key_Right: return VK_RIGHT;
            case Qt::Key_Up: return VK_UP;
            case Qt::Key_Down: return VK_DOWN;
            case Qt::Key_Home: return VK_HOME;
            case Qt::Key_End: return VK_END;
            case Qt::Key_PageUp: return VK_PRIOR;
            case Qt::Key_PageDown: return VK_NEXT;
            default: return 0;
        }
    }

private:
    CDialog* m_owner;
};

namespace {

Qt::WindowFlags FlagsOf(const DialogTemplate& t) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((t.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if ((t.style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// The registered module's application icon, which every dialog shows.
QIcon ApplicationIcon() {
    const ResourceModule& module = AfxGetResourceModule();
    QIcon icon;
    for (int size : {16, 32}) {
        const QPixmap pixmap(module.FindIcon(module.applicationIcon, size).data());
        if (!pixmap.isNull()) icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

const MessageMapEntry CDialog::kMessageEntries[] = {
    msgmap::BnClicked(IDOK, &CDialog::OnOK),
    msgmap::BnClicked(IDCANCEL, &CDialog::OnCancel),
};
const MessageMap CDialog::messageMap{&CWnd::messageMap, kMessageEntries};

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The controls' widgets go with the window; their wrappers, destroyed
    // after this by CWnd, no longer touch them.
    delete m_dialog.data();
}

QDialog* CDialog::GetDialog() const { return m_dialog.data(); }

QWidget* CDialog::OwnerWidget() const {
    if (m_pParentWnd != nullptr && m_pParentWnd->GetWidget() != nullptr) return m_pParentWnd->GetWidget()->window();
    QWidget* active = QApplication::activeWindow();
    return active != m_dialog.data() ? active : nullptr;
}

bool CDialog::CreateWindowOnce() {
    if (m_dialog != nullptr) return true;
    const DialogTemplate* t = AfxGetResourceModule().FindDialog(static_cast<int>(m_nIDTemplate));
    if (t == nullptr) return false;
    auto* window = new Window(this, OwnerWidget(), FlagsOf(*t));
    m_dialog = window;
    window->setObjectName(QStringLiteral("dialog%1").arg(m_nIDTemplate));
    window->setWindowTitle(QString::fromUtf8(TranslateResourceText(kDialogsContext, t->caption)));
    window->setWindowIcon(ApplicationIcon());
    // A template gives the client area's size; only a thick frame lets the
    // user resize it, down to a third of its size.
    const QSize size = DialogSizeInPixels(*t);
    if ((t->style & WS_THICKFRAME) != 0) {
        window->resize(size);
        window->setMinimumSize(size / 3);
    } else {
        window->setFixedSize(size);
    }
    Attach(window, 0, m_pParentWnd);
    CreateDialogControls(*t, window, this);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(control) != nullptr || qobject_cast<QScrollBar*>(control) != nullptr)
            control->installEventFilter(window);
    }
    return true;
}

int CDialog::DoModal() {
    if (!CreateWindowOnce()) return -1;
    QWidget* owner = OwnerWidget();
    if (m_dialog->parentWidget() != owner) m_dialog->setParent(owner, m_dialog->windowFlags());
    m_endRequested = false;
    m_nResult = IDCANCEL;
    OnInitDialog();
    if (m_endRequested || m_dialog == nullptr) return m_nResult;
    return m_dialog->exec();
}

bool CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_dialog != nullptr) return false;
    if (nIDTemplate != 0) m_nIDTemplate = nIDTemplate;
    if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
    m_modeless = true;
    if (!CreateWindowOnce()) return false;
    m_dialog->setModal(false);
    OnInitDialog();
    m_dialog->show();
    return true;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    m_endRequested = true;
    if (m_dialog == nullptr || !m_dialog->isVisible()) return;
    if (m_modeless) {
        m_dialog->hide();
    } else {
        m_dialog->done(nResult);
    }
}

}  // namespace platform
