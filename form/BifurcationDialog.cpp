#include "form/BifurcationDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/BifurcationDiagram.h"
#include "core/Linearisation.h"
#include "core/MeasuredCycle.h"
#include "core/RunPalette.h"
#include "form/DiagramTexts.h"
#include "form/ResourceText.h"
#include "platform/Dc.h"
#include "platform/PlotInput.h"
#include "platform/ResourceModule.h"
#include "platform/ScrollBar.h"

using namespace platform;

namespace form {

int SliderPosition(double a) {
    // Decided in floating point, before any conversion to int.
    if (std::isnan(a)) return 0;
    const double hundredths = std::clamp(a * 100.0, -double{kMaxSliderPosition}, double{kMaxSliderPosition});
    return static_cast<int>(std::lround(hundredths));
}

double SliderA(int position) { return position / 100.0; }

}  // namespace form

const MessageMapEntry CBifurcationDialog::kMessageEntries[] = {
    msgmap::HScroll(&CBifurcationDialog::OnHScroll),
    msgmap::KeyDown(&CBifurcationDialog::OnKeyDown),
};
const MessageMap CBifurcationDialog::messageMap{&CDialog::messageMap, kMessageEntries};

CBifurcationDialog::CBifurcationDialog(CWnd& owner, form::PlotRuns& runs, form::ParameterForm& form)
    : CDialog(IDD, &owner), m_owner(owner), m_runs(runs), m_form(form) {
    m_listening = m_runs.Listen([this] {
        if (GetWidget() != nullptr && IsWindowVisible()) Refresh();
    });
}

CBifurcationDialog::~CBifurcationDialog() { m_runs.Unlisten(m_listening); }

void CBifurcationDialog::Open() {
    if (GetWidget() == nullptr) {
        Create(IDD, &m_owner);
        return;
    }
    ShowWindow(SW_SHOW);
    Refresh();
}

bool CBifurcationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Refresh();
    return true;
}

// The window shows its new diagram and texts with the window system's next
// paint, in one pass: a drag that moves A faster than the screen paints is
// not held up painting every step, and the plots of the form, which the
// runs present as they are drawn, come first.
void CBifurcationDialog::Refresh() {
    if (!m_thumbHeld) SyncSlider();
    WriteTexts();
    DrawDiagram();
}

void CBifurcationDialog::SyncSlider() {
    auto* slider = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A));
    const double a = m_form.Parameters().m_a;
    const core::DiagramRange range = core::DiagramARange(a);
    slider->SetScrollRange(form::SliderPosition(range.lo), form::SliderPosition(range.hi), true);
    slider->SetScrollPos(form::SliderPosition(a), true);
}

void CBifurcationDialog::DrawDiagram() {
    CWnd* plot = GetDlgItem(IDC_PLOT_DIAGRAM);
    const std::vector<core::DiagramDot> dots = core::DiagramDots(m_runs.Runs());
    CClientDC dc(plot, CClientDC::Presenting::kWithNextPaint);
    core::DrawBifurcationDiagram(dc, m_form.Parameters(), std::span<const core::DiagramDot>(dots),
                                 PlotDeviceScale(plot));
}

void CBifurcationDialog::WriteTexts() {
    const double a = m_form.Parameters().m_a;
    const core::DiagramRange range = core::DiagramARange(a);
    GetDlgItem(IDC_TEXT_A)
        ->SetWindowText(
            FormatStrings(form::ResourceText(IDS_DIAGRAM_SLIDER),
                          {form::DiagramReal(a), form::DiagramReal(range.lo), form::DiagramReal(range.hi)}));
    GetDlgItem(IDC_TEXT_LINEARISATION)->SetWindowText(form::LinearisationText(a));
    const std::vector<core::RunRecord>& runs = m_runs.Runs();
    GetDlgItem(IDC_TEXT_MEASURED)->SetWindowText(m_runs.Running() ? form::MeasuringText() : form::MeasuredText(runs));

    // One row per run; when they are more than the rows, the last row
    // counts the rest.
    const std::size_t rows = kLegendRows;
    const bool more = runs.size() > rows;
    for (std::size_t row = 0; row < rows; ++row) {
        CWnd* swatch = GetDlgItem(IDC_LEGEND_SWATCH_FIRST + static_cast<int>(row));
        CWnd* label = GetDlgItem(IDC_LEGEND_TEXT_FIRST + static_cast<int>(row));
        const bool counts = more && row == rows - 1;
        const bool shown = row < runs.size();
        swatch->ShowWindow(shown && !counts ? SW_SHOW : SW_HIDE);
        label->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (!shown) continue;
        if (counts) {
            label->SetWindowText(
                FormatStrings(form::ResourceText(IDS_DIAGRAM_LEGEND_MORE), {std::to_string(runs.size() - row)}));
            continue;
        }
        // A row's colour never changes: its swatch is filled again only when
        // its raster is new (the first time, another screen scale).
        const CRect device = PlotDeviceRect(swatch);
        if (m_swatches[row] != device) {
            CClientDC dc(swatch, CClientDC::Presenting::kWithNextPaint);
            dc.FillSolidRect(dc.GetClientRect(), core::RunColour(row));
            m_swatches[row] = device;
        }
        const core::ParameterSet& p = runs[row].params;
        label->SetWindowText(
            FormatStrings(form::ResourceText(IDS_DIAGRAM_LEGEND_RUN),
                          {std::to_string(row + 1), form::DiagramReal(p.m_x0), form::DiagramReal(p.m_y0)}));
    }
}

void CBifurcationDialog::MoveTo(int position) {
    auto* slider = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A));
    int lo = 0;
    int hi = 0;
    slider->GetScrollRange(&lo, &hi);
    const int target = std::clamp(position, lo, hi);
    slider->SetScrollPos(target, true);
    const double a = form::SliderA(target);
    // Runs redrawn bring this window up to date as they change; an A that
    // stays is brought up to date here.
    if (a != m_form.Parameters().m_a || m_runs.Runs().empty()) {
        m_form.SlideA(a);
    } else {
        Refresh();
    }
}

void CBifurcationDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar == nullptr || pScrollBar->GetDlgCtrlID() != IDC_SCROLL_A) return;
    const int current = pScrollBar->GetScrollPos();
    int lo = 0;
    int hi = 0;
    pScrollBar->GetScrollRange(&lo, &hi);
    // While the thumb is held the range stays, so the thumb stays under the
    // mouse; it follows A once the thumb is dropped.
    m_thumbHeld = nSBCode == SB_THUMBTRACK;
    switch (nSBCode) {
        case SB_LINELEFT: MoveTo(current - form::kFineStep); break;
        case SB_LINERIGHT: MoveTo(current + form::kFineStep); break;
        case SB_PAGELEFT: MoveTo(current - form::kCoarseStep); break;
        case SB_PAGERIGHT: MoveTo(current + form::kCoarseStep); break;
        case SB_LEFT: MoveTo(lo); break;
        case SB_RIGHT: MoveTo(hi); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: MoveTo(static_cast<int>(nPos)); break;
        default: break;  // SB_ENDSCROLL
    }
}

void CBifurcationDialog::OnKeyDown(UINT nChar, UINT, UINT) {
    const int step = GetKeyState(static_cast<int>(VK_SHIFT)) < 0 ? form::kCoarseStep : form::kFineStep;
    const int current = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A))->GetScrollPos();
    if (nChar == VK_LEFT) MoveTo(current - step);
    if (nChar == VK_RIGHT) MoveTo(current + step);
}
