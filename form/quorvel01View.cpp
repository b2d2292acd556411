#include "form/quorvel01View.h"

#include "form/FormFields.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/DrawRun.h"
#include "core/Model.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dc.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/RunPace.h"
#include "shell/quorvel01Doc.h"

using namespace platform;

IMPLEMENT_DYNCREATE(CQuorvel01View, CFormView)

const MessageMapEntry CQuorvel01View::kMessageEntries[] = {
    msgmap::BnClicked(IDC_BUTTON_CLEAR, &CQuorvel01View::OnClearButton),
    msgmap::BnClicked(IDC_BUTTON_DRAW, &CQuorvel01View::OnDrawButton),
    msgmap::EnChange(IDC_EDIT_PHASE_YMAX, &CQuorvel01View::OnChangePhaseYMax),
    msgmap::EnChange(IDC_EDIT_PHASE_YMIN, &CQuorvel01View::OnChangePhaseYMin),
    msgmap::EnChange(IDC_EDIT_PHASE_XMIN, &CQuorvel01View::OnChangePhaseXMin),
    msgmap::EnChange(IDC_EDIT_PHASE_XMAX, &CQuorvel01View::OnChangePhaseXMax),
    msgmap::EnChange(IDC_EDIT_XMAX, &CQuorvel01View::OnChangeXMax),
    msgmap::EnChange(IDC_EDIT_XMIN, &CQuorvel01View::OnChangeXMin),
    msgmap::EnChange(IDC_EDIT_YMAX, &CQuorvel01View::OnChangeYMax),
    msgmap::EnChange(IDC_EDIT_YMIN, &CQuorvel01View::OnChangeYMin),
    msgmap::EnChange(IDC_EDIT_TMAX_XPLOT, &CQuorvel01View::OnChangeTMaxXPlot),
    msgmap::EnChange(IDC_EDIT_TMAX, &CQuorvel01View::OnChangeTMax),
    msgmap::BnClicked(IDC_BUTTON_EXIT, &CQuorvel01View::OnExitButton),
    msgmap::HScroll(&CQuorvel01View::OnHScroll),
    msgmap::Command(ID_FILE_PRINT, &CView::OnFilePrint),
    msgmap::Command(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
    msgmap::Command(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
};
const MessageMap CQuorvel01View::messageMap{&CFormView::messageMap, kMessageEntries};

namespace {

// Failed range checks reach the user as the framework's message boxes.
class MessageBoxSink : public core::MessageSink {
public:
    void ShowMessage(std::string_view text) override { AfxMessageBox(text, MB_OK); }
};

CScrollBar* SpeedBar(const CWnd* view) { return static_cast<CScrollBar*>(view->GetDlgItem(IDC_SCROLL_SPEED)); }

// A drawing context on a plot whose client area is filled with white as it
// opens (unless `clear` is false: a run drawn over the picture). The client
// rectangle is the context's: at device pixels on a scaled screen.
class ClearedDC : public CClientDC {
public:
    explicit ClearedDC(CWnd* plot, bool clear = true) : CClientDC(plot) {
        if (clear) FillSolidRect(GetClientRect(), 0xFFFFFF);
    }
};

// The three plots' contexts, opened and cleared in the order x(t), y(t),
// phase, and released in reverse order.
struct ClearedPlots {
    explicit ClearedPlots(const CWnd* view, bool clear = true)
        : x(view->GetDlgItem(IDC_PLOT_X), clear),
          y(view->GetDlgItem(IDC_PLOT_Y), clear),
          phase(view->GetDlgItem(IDC_PLOT_PHASE), clear) {}
    ClearedDC x;
    ClearedDC y;
    ClearedDC phase;
};

}  // namespace

// The parameter set starts with its defaults.
CQuorvel01View::CQuorvel01View() : CFormView(IDD) {}

CQuorvel01Doc* CQuorvel01View::GetDocument() const {
    assert(m_pDocument == nullptr || m_pDocument->IsKindOf(RUNTIME_CLASS(CQuorvel01Doc)));
    return static_cast<CQuorvel01Doc*>(m_pDocument);
}

void CQuorvel01View::AssertValid() const { CFormView::AssertValid(); }
void CQuorvel01View::Dump(CDumpContext& dc) const { CFormView::Dump(dc); }
bool CQuorvel01View::PreCreateWindow(CREATESTRUCT& cs) { return CFormView::PreCreateWindow(cs); }

void CQuorvel01View::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    for (const FormField& f : kFormFields) DDX_Text(pDX, f.controlId, this->*f.value);
    DDX_Check(pDX, IDC_CHECK_NULLCLINE, m_showNullclines);
}

void CQuorvel01View::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    GetParentFrame()->RecalcLayout(true);
    ResizeParentToFit(true);
    CScrollBar* speed = SpeedBar(this);
    speed->SetScrollRange(core::kMinSpeed, core::kMaxSpeed, true);
    speed->SetScrollPos(100, true);
    m_plotCommands.Attach();
}

bool CQuorvel01View::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CQuorvel01View::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CQuorvel01View::OnPrint(CDC*, CPrintInfo*) {}
void CQuorvel01View::OnEndPrinting(CDC*, CPrintInfo*) {}

void CQuorvel01View::OnDrawButton() {
    m_plotCommands.ForgetRuns();
    RunOnPlots(true);
}

void CQuorvel01View::DrawOver() { RunOnPlots(false); }

void CQuorvel01View::RunOnPlots(bool clearFirst) {
    const PlotCommands::RunningScope running(m_plotCommands);
    ClearedPlots plots(this, clearFirst);
    // The run's pens live as long as `run`; its end selects the previous
    // pens back before the contexts are released (phase, y, x).
    core::DrawRun<CDC> run(plots.x, plots.y, plots.phase, m_plotCommands.Look(clearFirst));
    UpdateData(true);
    const int speed = SpeedBar(this)->GetScrollPos();
    MessageBoxSink sink;
    // The pace shows the run on the screen step by step; it holds the user's
    // input until the run ends and hands it back when it goes.
    RunPace pace;
    if (run.Execute(*this, speed, sink, pace)) m_plotCommands.RememberRun(*this, speed);
}

void CQuorvel01View::PutStart(double x0, double y0) {
    UpdateData(true);
    m_x0 = x0;
    m_y0 = y0;
    UpdateData(false);
}

// Wipes the three plots; fields, parameters and speed stay as they are.
void CQuorvel01View::OnClearButton() {
    ClearedPlots plots(this);
    m_plotCommands.ForgetRuns();
}

// Ends the process at once, without the close sequence: nothing is saved
// and the profile is not written.
void CQuorvel01View::OnExitButton() { std::exit(0); }

void CQuorvel01View::CopyLinkedField(double& partner, const double& source) {
    UpdateData(true);
    partner = source;
    UpdateData(false);
}

void CQuorvel01View::OnChangePhaseYMax() { CopyLinkedField(m_yMax, m_phaseYMax); }
void CQuorvel01View::OnChangePhaseYMin() { CopyLinkedField(m_yMin, m_phaseYMin); }
void CQuorvel01View::OnChangePhaseXMin() { CopyLinkedField(m_xMin, m_phaseXMin); }
void CQuorvel01View::OnChangePhaseXMax() { CopyLinkedField(m_xMax, m_phaseXMax); }
void CQuorvel01View::OnChangeXMax() { CopyLinkedField(m_phaseXMax, m_xMax); }
void CQuorvel01View::OnChangeXMin() { CopyLinkedField(m_phaseXMin, m_xMin); }
void CQuorvel01View::OnChangeYMax() { CopyLinkedField(m_phaseYMax, m_yMax); }
void CQuorvel01View::OnChangeYMin() { CopyLinkedField(m_phaseYMin, m_yMin); }
void CQuorvel01View::OnChangeTMaxXPlot() { CopyLinkedField(m_tMax, m_tMaxXPlot); }
void CQuorvel01View::OnChangeTMax() { CopyLinkedField(m_tMaxXPlot, m_tMax); }

void CQuorvel01View::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The view's own scroll bar carries no control: it scrolls the form
    // and leaves the speed alone.
    if (pScrollBar != nullptr) {
        const int current = pScrollBar->GetScrollPos();
        int next = current;
        switch (nSBCode) {
            case SB_LINELEFT: next = current - 1; break;
            case SB_LINERIGHT: next = current + 1; break;
            case SB_PAGELEFT: next = current - 25; break;
            case SB_PAGERIGHT: next = current + 25; break;
            case SB_THUMBPOSITION: next = static_cast<int>(nPos); break;
            case SB_LEFT: next = core::kMinSpeed; break;
            case SB_RIGHT: next = core::kMaxSpeed; break;
            default: break;  // SB_THUMBTRACK, SB_ENDSCROLL and others
        }
        pScrollBar->SetScrollPos(std::clamp(next, core::kMinSpeed, core::kMaxSpeed), true);
    }
    CFormView::OnHScroll(nSBCode, nPos, pScrollBar);
}
