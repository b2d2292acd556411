/*
 * Form view that reads the parameter fields, the speed bar and the nullcline box, and sends every
 * run through its form::PlotRuns member. The Draw button and phase clicks draw at an on-screen
 * pace; A slides, model choices and field redraws use the pace their caller passes; recordings
 * replay the runs at the recorder's pace. Each entry point returns early while a run is going on.
 * Paired edit fields (phase limits and time-plot limits, the two t max fields) are copied into
 * each other as either one changes. The speed bar's tip is rebuilt whenever the speed, the
 * nullcline box or the step time changes.
 */
#include "form/quorvel01View.h"

#include "form/FormFields.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/Model.h"
#include "core/PhasePick.h"
#include "core/PlotGeometry.h"
#include "form/BifurcationDialog.h"
#include "form/PlotMenus.h"
#include "form/RangeCheckPrompt.h"
#include "form/ResourceText.h"
#include "form/SpeedTip.h"
#include "form/quorvel01Doc.h"
#include "pacing/ScreenPace.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/PlotInput.h"
#include "platform/ProgressDialog.h"
#include "platform/RealTextForm.h"
#include "platform/WindowPictures.h"
#include "recording/AnimationLimits.h"
#include "recording/RunAnimation.h"
#include "recording/RunRecorder.h"

using namespace platform;
using form::RunStart;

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
    msgmap::EnChange(IDC_EDIT_A, &CQuorvel01View::OnChangeA),
    msgmap::HScroll(&CQuorvel01View::OnHScroll),
    msgmap::BnClicked(IDC_CHECK_NULLCLINE, &CQuorvel01View::OnNullclineCheck),
    msgmap::Command(ID_FILE_PRINT, &CView::OnFilePrint),
    msgmap::Command(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
    msgmap::Command(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
    msgmap::Command(ID_VIEW_DIRECTION_FIELD, &CQuorvel01View::OnDirectionFieldCommand),
    msgmap::Command(ID_VIEW_BIFURCATION, &CQuorvel01View::OnBifurcationCommand),
};
const MessageMap CQuorvel01View::messageMap{&CFormView::messageMap, kMessageEntries};

namespace {

// Failed range checks reach the user as the framework's message boxes.
class MessageBoxSink : public core::MessageSink {
public:
    // The check's string resource goes straight to the box, so each failed check shows one modal
    // message with an OK button.
    void ShowMessage(core::RangeCheck failed) override { AfxMessageBox(form::RangeCheckPrompt(failed), MB_OK); }
};

// Before the form's controls exist this can be null, which UpdateSpeedTip checks for.
CScrollBar* SpeedBar(const CWnd* view) { return static_cast<CScrollBar*>(view->GetDlgItem(IDC_SCROLL_SPEED)); }

}  // namespace

// The parameter set starts with its defaults.
CQuorvel01View::CQuorvel01View() : CFormView(IDD) {}

CQuorvel01View::~CQuorvel01View() = default;

CQuorvel01Doc* CQuorvel01View::GetDocument() const {
    assert(m_pDocument == nullptr || m_pDocument->IsKindOf(RUNTIME_CLASS(CQuorvel01Doc)));
    return static_cast<CQuorvel01Doc*>(m_pDocument);
}

void CQuorvel01View::AssertValid() const { CFormView::AssertValid(); }
void CQuorvel01View::Dump(CDumpContext& dc) const { CFormView::Dump(dc); }
bool CQuorvel01View::PreCreateWindow(CREATESTRUCT& cs) { return CFormView::PreCreateWindow(cs); }

void CQuorvel01View::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    // Each kFormFields entry pairs a control id with a member pointer, so a field added to that
    // table is exchanged here without changing this method.
    for (const form::FormField& f : form::kFormFields) DDX_Text(pDX, f.controlId, this->*f.value);
    DDX_Check(pDX, IDC_CHECK_NULLCLINE, m_showNullclines);
}

void CQuorvel01View::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    GetParentFrame()->RecalcLayout(true);
    ResizeParentToFit(true);
    CScrollBar* speed = SpeedBar(this);
    // The range is set before the position, so the default speed lies within the range it is
    // placed in.
    speed->SetScrollRange(core::kMinSpeed, core::kMaxSpeed, true);
    speed->SetScrollPos(core::kDefaultSpeed, true);
    UpdateSpeedTip();
    // The menus read m_runs and record an animation through RecordAnimation with the plot they
    // were opened on.
    form::AttachPlotMenus(*this, m_runs,
                          [this](int plotId, animation::Format format) { return RecordAnimation(plotId, format); });
    CWnd* phase = GetDlgItem(IDC_PLOT_PHASE);
    SetPlotClickHandler(phase, [this](CPoint pixel) { OnPhaseClick(pixel); });
    SetPlotToolTip(phase, form::ResourceText(IDS_PHASE_TIP));
    GetDlgItem(IDC_BUTTON_DRAW)->SetToolTipText(form::ResourceText(IDS_DRAW_TIP));
    m_equations.Attach(*this);
}

bool CQuorvel01View::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CQuorvel01View::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CQuorvel01View::OnPrint(CDC*, CPrintInfo*) {}
void CQuorvel01View::OnEndPrinting(CDC*, CPrintInfo*) {}

void CQuorvel01View::OnDrawButton() {
    // The pace shows the run on the screen step by step; it holds the user's
    // input until the run ends and hands it back when it goes.
    pacing::OnScreen screen(m_timing);
    // The pace lives only for this call; when it goes, the input held during the run is handed
    // back.
    DrawFromForm(RunStart::kOnClearedPlots, screen.Get());
}

void CQuorvel01View::DrawOver() {
    pacing::OnScreen screen(m_timing);
    DrawFromForm(RunStart::kOverPicture, screen.Get());
}

bool CQuorvel01View::DrawFromForm(RunStart start, pacing::Pace& pace) {
    MessageBoxSink sink;
    return m_runs.Draw(
        start,
        [this] {
            // The fields are read inside the source, once the plots are open, so the plots show
            // their picture before any message the read raises. A new record has no measured cycle
            // or end yet; Draw measures them.
            UpdateData(true);
            return core::RunRecord{Parameters(), SpeedBar(this)->GetScrollPos(), std::nullopt, std::nullopt};
        },
        sink, pace);
}

void CQuorvel01View::SlideA(double a, pacing::Pace& pace) {
    if (m_runs.Running()) return;
    // The fields are read first, so that writing all members back with the new A keeps the other
    // fields' text rather than stale member values.
    UpdateData(true);
    m_a = a;
    UpdateData(false);
    RedrawRuns(pace);
}

void CQuorvel01View::SetModel(core::ModelKind model) {
    m_model = model;
    m_equations.Show(model);
}

void CQuorvel01View::ChooseModel(core::ModelKind model, pacing::Pace& pace) {
    if (m_runs.Running()) return;
    SetModel(model);
    // As a slider step: the fields as they read now, what they refuse as
    // it was.
    UpdateData(true);
    RedrawRuns(pace);
}

bool CQuorvel01View::RedrawFromFields(pacing::Pace& pace) {
    // False both while a run goes on and when a field refuses its text, since UpdateData then
    // shows its own message.
    if (m_runs.Running() || !UpdateData(true)) return false;
    RedrawRuns(pace);
    return true;
}

void CQuorvel01View::RedrawRuns(pacing::Pace& pace) {
    MessageBoxSink sink;
    // Redraw takes only the A and the model from this record, unless the plots show no run; then
    // it draws this record itself.
    m_runs.Redraw({Parameters(), SpeedBar(this)->GetScrollPos(), std::nullopt, std::nullopt}, sink, pace);
}

std::optional<double> CQuorvel01View::TypedA() const {
    const std::optional<double> a = ParseReal(GetDlgItem(IDC_EDIT_A)->GetWindowText());
    // Text that parses to an infinity or NaN counts as no A, the same as text that does not parse.
    if (a && !std::isfinite(*a)) return std::nullopt;
    return a;
}

void CQuorvel01View::DrawOverFromFields() {
    if (m_runs.Running() || !UpdateData(true)) return;
    DrawOver();
}

// The diagram window shows the A the field shows as it is typed.
void CQuorvel01View::OnChangeA() {
    // The dialog exists only after the bifurcation command first opened it.
    if (m_bifurcation) m_bifurcation->Refresh();
}

form::Recording CQuorvel01View::RecordAnimation(int plotId, animation::Format format) {
    // The default Recording is the result when a run is going on or there is nothing to record.
    if (m_runs.Running() || m_runs.Runs().empty()) return {};
    // The frame count comes from the same planned time the recorder animates, at the default frame
    // rate, so the limit check and the progress bar agree with the recording.
    const long long frames = recording::RunRecorder::FrameCount(form::PlotRuns::PlannedTime(m_runs.Runs(), m_timing),
                                                                recording::kDefaultFps);
    // The command line's limit, judged by the same count before anything
    // is drawn.
    if (frames > recording::kMaxRunFrames) {
        form::Recording refused;
        refused.outcome = form::Recording::Outcome::kTooLong;
        refused.frames = frames;
        return refused;
    }
    CProgressDialog progress(this, form::ResourceText(IDS_RECORDING), static_cast<int>(frames));
    CWnd* plot = GetDlgItem(plotId);
    // Each frame is the plot control's picture as it stands at that moment.
    recording::RunAnimation animation(format, recording::kDefaultFps,
                                      [plot](Picture& picture) { return GrabPlotPicture(plot, picture); });
    // Each frame reports its number to the progress dialog, and SetPos's result goes back to the
    // animation.
    animation.SetFrameCheck([&progress](int frame) { return progress.SetPos(frame); });
    form::Recording result;
    const bool made = animation.RecordRuns(
        m_timing,
        [this](pacing::Pace& pace) {
            MessageBoxSink sink;
            m_runs.Replay(sink, pace);
        },
        result.bytes);
    result.Ended(made, animation);
    return result;
}

void CQuorvel01View::OnPhaseClick(CPoint pixel) {
    if (m_runs.Running()) return;
    // The limits as the fields show them now. A text the form refuses ends
    // the click with its one message: nothing is drawn, and the field keeps
    // what the user typed.
    if (!UpdateData(true)) return;
    CWnd* phase = GetDlgItem(IDC_PLOT_PHASE);
    const CRect device = PlotDeviceRect(phase);
    // The geometry is computed for the phase plot's device rectangle with the limits just read, so
    // the pixel maps to the values the fields show.
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, device.Width(), device.Height()}, Parameters());
    const auto point = core::PickPhasePoint(g, pixel.x, pixel.y);
    // A pixel that maps to no phase point ends the click without drawing.
    if (!point) return;
    PutStart(point->x, point->y);
    DrawOver();
}

// Only runs that start after this call take the switch; what the plots already show stays as it
// is.
void CQuorvel01View::OnDirectionFieldCommand() { m_runs.SetDirectionField(!m_runs.DirectionField()); }

void CQuorvel01View::OnBifurcationCommand() {
    // The dialog is created once and kept for the view's life; it shares m_runs with the view.
    if (!m_bifurcation) m_bifurcation = std::make_unique<CBifurcationDialog>(*this, m_runs, *this);
    m_bifurcation->Open();
}

void CQuorvel01View::PutStart(double x0, double y0) {
    m_x0 = x0;
    m_y0 = y0;
    // Only these two fields are loaded: the others keep their text as the
    // user typed it ("1.00" stays "1.00"), as a Draw leaves them.
    CDataExchange load(this, false);
    // A data exchange built with false writes the members into the controls.
    DDX_Text(&load, IDC_EDIT_X0, m_x0);
    DDX_Text(&load, IDC_EDIT_Y0, m_y0);
}

// Wipes the three plots; fields, parameters and speed stay as they are.
void CQuorvel01View::OnClearButton() { m_runs.Clear(); }

// Ends the process at once, without the close sequence: nothing is saved
// and the profile is not written.
void CQuorvel01View::OnExitButton() { std::exit(0); }

// The source is a reference to a member, so it must be read after UpdateData(true) has loaded the
// fields. Writing everything back then shows the copy in the partner field.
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
            // One step per arrow and 25 per page. The result is clamped below, so the bar never
            // holds a speed outside kMinSpeed to kMaxSpeed.
            case SB_LINELEFT: next = current - 1; break;
            case SB_LINERIGHT: next = current + 1; break;
            case SB_PAGELEFT: next = current - 25; break;
            case SB_PAGERIGHT: next = current + 25; break;
            // nPos carries the thumb's final place only for SB_THUMBPOSITION. Dragging
            // (SB_THUMBTRACK) leaves the position unchanged until release.
            case SB_THUMBPOSITION: next = static_cast<int>(nPos); break;
            case SB_LEFT: next = core::kMinSpeed; break;
            case SB_RIGHT: next = core::kMaxSpeed; break;
            default: break;  // SB_THUMBTRACK, SB_ENDSCROLL and others
        }
        pScrollBar->SetScrollPos(std::clamp(next, core::kMinSpeed, core::kMaxSpeed), true);
        UpdateSpeedTip();
    }
    // The base handler runs for both the speed bar and the form's own scroll bar.
    CFormView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CQuorvel01View::OnNullclineCheck() { UpdateSpeedTip(); }

void CQuorvel01View::SetStepTime(std::chrono::microseconds stepTime) {
    // A negative step time is taken as zero.
    m_timing.stepTime = std::max(stepTime, std::chrono::microseconds{0});
    UpdateSpeedTip();
}

// The tip follows the bar's position, the check box and the step time; it
// is read from the controls, as the next 描画 reads them.
void CQuorvel01View::UpdateSpeedTip() {
    CScrollBar* speed = SpeedBar(this);
    const auto* box = static_cast<const CButton*>(GetDlgItem(IDC_CHECK_NULLCLINE));
    // OnHScroll and OnNullclineCheck can reach this method before the form's controls exist.
    if (speed == nullptr || box == nullptr) return;  // before the form exists
    speed->SetToolTipText(form::SpeedTip(speed->GetScrollPos(), box->GetCheck() == 1, m_timing));
}
