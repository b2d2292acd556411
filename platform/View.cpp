#include "platform/View.h"

#include <cmath>

#include <QEvent>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/Dc.h"
#include "platform/DialogUnits.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/ResourceModule.h"

namespace platform {

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

const MessageMap CFormView::messageMap{&CWnd::messageMap, {}};

namespace {

// Puts `widget` into the frame's client area.
void SetAsClient(CWnd* frame, QWidget* widget) {
    static_cast<QMainWindow*>(frame->GetWidget())->setCentralWidget(widget);
}

// Keeps a window at the size a fit asked for through the window system's
// rounding. At a device pixel ratio that is not a whole number the window
// system may settle a pixel short of that size: it sizes the window in
// device pixels, its decoration's margins among them, and a size in pixels
// of the form need not survive the way there and back (at 1.25 a window
// asked to be 519 high comes back 518 high, one that asks for 520 gets it).
// The view would then show scroll bars for the last pixel of its content.
// A size one pixel short in either direction is answered by asking for as
// much more; any other size the window takes is the user's, and ends the
// watch, as do a few tries.
class FitKeeper : public QObject {
public:
    // Found by this name among the window's children (the class has no
    // meta-object of its own for a cast).
    static constexpr QLatin1StringView kName{"platform-fit-keeper"};

    FitKeeper(QWidget* window, QSize asked) : QObject(window), m_window(window), m_asked(asked) {
        setObjectName(kName);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::Resize) return false;
        const QSize got = m_window->size();
        if (got == m_asked) return false;
        const QSize shortBy = m_asked - got;
        const bool rounded =
            shortBy.width() >= 0 && shortBy.width() <= 1 && shortBy.height() >= 0 && shortBy.height() <= 1;
        if (!rounded || m_tries == kTries) {
            m_window->removeEventFilter(this);
            deleteLater();
            return false;
        }
        ++m_tries;
        m_asked += shortBy;
        m_window->resize(m_asked);
        return false;
    }

private:
    static constexpr int kTries = 2;
    QWidget* m_window;
    QSize m_asked;
    int m_tries = 0;
};

}  // namespace

bool CView::Create(CWnd* frame, CDocument* document) {
    m_pDocument = document;
    auto* widget = new QWidget;
    SetAsClient(frame, widget);
    Attach(widget, 0xE900, frame);  // the frame's first pane
    return true;
}

void CView::OnInitialUpdate() { Invalidate(); }

bool CView::OnCmdMsg(UINT nID, UINT nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode);
}

bool CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// There is no printer set-up on this platform: a direct print goes ahead
// with the defaults, an interactive one is cancelled.
bool CView::DoPreparePrinting(CPrintInfo* pInfo) { return pInfo->m_bDirect; }

// Runs the print hooks for one page on a blank page surface; the hooks of
// this program draw nothing, so nothing is printed.
void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = true;
    if (!OnPreparePrinting(&info)) return;
    surface::Raster page(0, 0);
    CDC dc(page);
    OnBeginPrinting(&dc, &info);
    OnPrint(&dc, &info);
    OnEndPrinting(&dc, &info);
}

void CView::OnFilePrintPreview() {}

QScrollArea* CScrollView::GetScrollArea() const { return static_cast<QScrollArea*>(m_widget); }

void CScrollView::ResizeParentToFit(bool bShrinkOnly) {
    QScrollArea* area = GetScrollArea();
    CFrameWnd* frame = GetParentFrame();
    if (area == nullptr || area->widget() == nullptr || frame == nullptr) return;
    const QSize content = area->widget()->size();
    const QSize view = area->size();
    QWidget* window = frame->GetWidget();
    int dw = content.width() - view.width();
    int dh = content.height() - view.height();
    if (bShrinkOnly) {
        dw = std::min(dw, 0);
        dh = std::min(dh, 0);
    }
    window->resize(window->width() + dw, window->height() + dh);
    frame->RecalcLayout();
    // At a whole device pixel ratio the window system keeps the size as it
    // is; at another one the size may need a second request (FitKeeper).
    const qreal ratio = window->devicePixelRatioF();
    if (ratio != std::round(ratio)) {
        delete window->findChild<QObject*>(FitKeeper::kName, Qt::FindDirectChildrenOnly);
        new FitKeeper(window, window->size());
    }
}

void CScrollView::OnHScroll(UINT, UINT, CScrollBar*) {
    // The scroll area moves its content itself when its own bar is used;
    // a scroll bar control of the form moves nothing here.
}

bool CFormView::Create(CWnd* frame, CDocument* document) {
    m_pDocument = document;
    const DialogTemplate* tmpl = AfxGetResourceModule().FindDialog(static_cast<int>(m_nIDTemplate));
    if (tmpl == nullptr) return false;
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    // The area itself takes no focus, so Tab from the last control of the
    // form wraps to the first.
    area->setFocusPolicy(Qt::NoFocus);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("form%1").arg(m_nIDTemplate));
    m_form->setFixedSize(DialogSizeInPixels(*tmpl));
    area->setWidget(m_form);
    SetAsClient(frame, area);
    Attach(area, 0xE900, frame);
    CreateDialogControls(*tmpl, m_form, this);
    // The view's own scroll bar reports to the view without a control.
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::actionTriggered, area, [this](int action) {
        const int pos = GetScrollArea()->horizontalScrollBar()->sliderPosition();
        const UINT code = action == QAbstractSlider::SliderMove ? SB_THUMBTRACK : ScrollCodeOfAction(action);
        OnChildHScroll(code, static_cast<UINT>(pos), nullptr);
    });
    return true;
}

void CFormView::OnInitialUpdate() {
    UpdateData(false);
    CView::OnInitialUpdate();
}

}  // namespace platform
