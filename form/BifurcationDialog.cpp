#include "form/BifurcationDialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/BifurcationDiagram.h"
#include "core/CanvasSurface.h"
#include "core/DiagramCsv.h"
#include "core/RunPalette.h"
#include "form/DiagramTexts.h"
#include "form/PlotMenus.h"
#include "form/ResourceText.h"
#include "form/WindowPlacement.h"
#include "pacing/ScreenPace.h"
#include "platform/Controls.h"
#include "platform/Dc.h"
#include "platform/FrameWnd.h"
#include "platform/PlotInput.h"
#include "platform/ProgressDialog.h"
#include "platform/ResourceModule.h"
#include "platform/ScrollBar.h"
#include "platform/WindowPictures.h"
#include "recording/AnimationLimits.h"
#include "recording/RunAnimation.h"

using namespace platform;

namespace form {

int SliderPosition(double a) {
    // Decided in floating point, before any conversion to int.
    if (std::isnan(a)) return 0;
    const double hundredths = std::clamp(a * 100.0, -double{kMaxSliderPosition}, double{kMaxSliderPosition});
    return static_cast<int>(std::lround(hundredths));
}

double SliderA(int position) { return position / 100.0; }

bool BetweenPositions(double a) {
    // An A typed with more digits than the slider's (0.333) lies between two
    // positions; one that only prints a hundredth inexactly (0.29) lies on
    // one.
    if (!std::isfinite(a)) return false;
    const double hundredths = a * 100.0;
    return std::abs(hundredths - SliderPosition(a)) > 1e-9 * std::max(1.0, std::abs(hundredths));
}

int SliderStepFrom(double a, int steps) {
    if (steps != 0 && BetweenPositions(a)) {
        const double hundredths = a * 100.0;
        const double toward = steps > 0 ? std::ceil(hundredths) : std::floor(hundredths);
        const double target = toward + (steps > 0 ? steps - 1 : steps + 1);
        return static_cast<int>(std::clamp(target, -double{kMaxSliderPosition}, double{kMaxSliderPosition}));
    }
    return std::clamp(SliderPosition(a) + steps, -kMaxSliderPosition, kMaxSliderPosition);
}

}  // namespace form

namespace {

// The window's own message: the redraw for the A its slider waits with.
constexpr UINT WM_APPLY_A = WM_APP + 1;

// Frames a second of an animation of the diagram as A sweeps its range.
constexpr int kSweepFps = 4;

// Pixels of the layout.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kIndent = 8;
constexpr int kSliderHeight = 17;
constexpr int kSampleWidth = 30;
constexpr int kSampleHeight = 12;
constexpr int kSwatchWidth = 20;
constexpr int kLeastPlotHeight = 110;
constexpr int kLeastWidth = 260;
// From this width on the texts stand in a column right of the diagram.
constexpr int kTwoColumns = 560;

// The key's rows: a sample of a line of the diagram (row r shows
// core::DiagramKeyItem r) and what it means.
constexpr int kKeyTexts[kKeyRows] = {IDS_KEY_STABLE,    IDS_KEY_UNSTABLE,    IDS_KEY_CYCLE,
                                     IDS_KEY_CURRENT_A, IDS_KEY_RUN_DOT,     IDS_KEY_UNSTABLE_CYCLE,
                                     IDS_KEY_FOLD,      IDS_KEY_COEXISTENCE, IDS_KEY_TRAIL};
constexpr int kTrailRow = static_cast<int>(core::DiagramKeyItem::kTrailDot);
constexpr int kCycleRow = static_cast<int>(core::DiagramKeyItem::kCycle);

// The rows each model's diagram needs, in the order they stand; the
// trail's row comes last when there is a trail to see.
constexpr int kNormalFormKey[] = {0, 1, 2, 3, 4};
constexpr int kSubcriticalKey[] = {0, 1, 2, 5, 6, 7, 3, 4};

constexpr int kChoices[] = {IDC_DIAGRAM_SUPERCRITICAL, IDC_DIAGRAM_SUBCRITICAL, IDC_DIAGRAM_FOLLOW};
constexpr int kButtons[] = {IDC_DIAGRAM_DRAW, IDC_DIAGRAM_DRAW_OVER, IDC_DIAGRAM_CLEAR, IDC_DIAGRAM_COPY,
                            IDC_DIAGRAM_SAVE};

}  // namespace

const MessageMapEntry CBifurcationDialog::kMessageEntries[] = {
    msgmap::HScroll(&CBifurcationDialog::OnHScroll),
    msgmap::KeyDown(&CBifurcationDialog::OnKeyDown),
    msgmap::Size(&CBifurcationDialog::OnSize),
    msgmap::Message(WM_APPLY_A, &CBifurcationDialog::OnApplyA),
    msgmap::BnClicked(IDC_DIAGRAM_DRAW, &CBifurcationDialog::OnDrawButton),
    msgmap::BnClicked(IDC_DIAGRAM_DRAW_OVER, &CBifurcationDialog::OnDrawOverButton),
    msgmap::BnClicked(IDC_DIAGRAM_CLEAR, &CBifurcationDialog::OnClearButton),
    msgmap::BnClicked(IDC_DIAGRAM_COPY, &CBifurcationDialog::OnCopyButton),
    msgmap::BnClicked(IDC_DIAGRAM_SAVE, &CBifurcationDialog::OnSaveButton),
    msgmap::BnClicked(IDC_DIAGRAM_SUPERCRITICAL, &CBifurcationDialog::OnModelButton),
    msgmap::BnClicked(IDC_DIAGRAM_SUBCRITICAL, &CBifurcationDialog::OnModelButton),
    msgmap::BnClicked(IDC_DIAGRAM_FOLLOW, &CBifurcationDialog::OnFollowBox),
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
    if (m_leftAt) MoveWindow(*m_leftAt);
    ShowWindow(SW_SHOW);
    Refresh();
}

bool CBifurcationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_saves = std::make_unique<form::DiagramSaves>(
        *this, GetDlgItem(IDC_PLOT_DIAGRAM), [this] { return core::DiagramCsv(m_form.Parameters(), m_runs.Runs()); },
        [this](int, animation::Format format) { return RecordSweep(format); });
    m_saves->AttachMenu();
    // Painted into a vector picture, the diagram and the key's samples are
    // drawn as vectors.
    SetPlotVectorDrawing(GetDlgItem(IDC_PLOT_DIAGRAM), [this](surface::Canvas& canvas) { DrawDiagram(canvas); });
    for (int row = 0; row < kKeyRows; ++row) {
        CWnd* sample = GetDlgItem(IDC_KEY_SWATCH_FIRST + row);
        SetPlotVectorDrawing(sample, [sample, row](surface::Canvas& canvas) {
            const CRect device = PlotDeviceRect(sample);
            core::CanvasSurface surface(canvas, device.Width(), device.Height());
            core::DrawDiagramKeySwatch(surface, static_cast<core::DiagramKeyItem>(row), PlotDeviceScale(sample));
        });
    }
    for (int row = 0; row < kLegendRows; ++row) {
        CWnd* swatch = GetDlgItem(IDC_LEGEND_SWATCH_FIRST + row);
        SetPlotVectorDrawing(swatch, [swatch, row](surface::Canvas& canvas) {
            const CRect device = PlotDeviceRect(swatch);
            canvas.FillRect(0, 0, device.Width(), device.Height(), core::RunColour(static_cast<std::size_t>(row)));
        });
    }
    GetDlgItem(IDC_TEXT_KEYS)->SetWindowText(form::ResourceText(IDS_DIAGRAM_KEYS));
    for (int row = 0; row < kKeyRows; ++row)
        GetDlgItem(IDC_KEY_TEXT_FIRST + row)->SetWindowText(form::ResourceText(kKeyTexts[row]));
    ShowKeyRows();
    Refresh();
    // The window's own size: its template's, taller where its controls need
    // more with every legend row; then its place beside the owner.
    CRect client;
    GetClientRect(&client);
    SetClientSize(client.Width(), std::max(client.Height(), Arrange(client.Width(), 0, true).height));
    PlaceBesideOwner();
    return true;
}

// Esc and the close box: the window goes, and remembers where it was; a
// move that waits is dropped with it.
void CBifurcationDialog::OnCancel() {
    CRect frame;
    GetWindowRect(&frame);
    m_leftAt = frame;
    m_waiting.reset();
    CDialog::OnCancel();
}

void CBifurcationDialog::PlaceBesideOwner() {
    CWnd* frame = m_owner.GetParentFrame();
    if (frame == nullptr || IsScreenless()) return;
    WaitUntilFramed(frame);
    CRect owner;
    frame->GetWindowRect(&owner);
    CRect ownerClient;
    frame->GetClientRect(&ownerClient);
    // This window's frame is taken to be as thick as the owner's.
    const int frameWidth = std::max(0, owner.Width() - ownerClient.Width());
    const int frameHeight = std::max(0, owner.Height() - ownerClient.Height());
    CRect client;
    GetClientRect(&client);
    const form::WindowWish wish{
        .width = client.Width() + frameWidth,
        .heightFor = [this, frameWidth,
                      frameHeight](int width) { return Arrange(width - frameWidth, 0, true).height + frameHeight; },
        .leastWidth = kLeastWidth + frameWidth,
        .leastHeight = 0,
    };
    MoveWindow(form::PlaceBeside(owner, wish, GetWorkArea(frame)));
}

// The controls laid out for a client area `width` wide: with `height` 0 at
// the diagram's preferred height (a 5:3 diagram), otherwise with the
// diagram as tall as `height` leaves it. Every text gets the height its
// wrapped lines take at the width it is given. The legend has the rows of
// the runs shown, or all its rows for `everyRow`.
CBifurcationDialog::Arrangement CBifurcationDialog::Arrange(int width, int height, bool everyRow) const {
    Arrangement a;
    const bool two = width >= kTwoColumns;
    const int leftWidth = two ? (width - 3 * kMargin) * 55 / 100 : width - 2 * kMargin;
    const int rightLeft = two ? 2 * kMargin + leftWidth : kMargin;
    const int rightWidth = two ? width - rightLeft - kMargin : leftWidth;
    const auto put = [&a](int id, int x, int y, int w, int h) { a.boxes.push_back({id, CRect{x, y, x + w, y + h}}); };
    const auto textHeight = [this](int id, int w) { return TextHeight(id, std::max(1, w)); };

    // Under the diagram: the slider, the A text, the keys, the buttons.
    const auto belowDiagram = [&](int top, bool place) {
        int y = top;
        if (place) put(IDC_SCROLL_A, kMargin, y, leftWidth, kSliderHeight);
        y += kSliderHeight + 2;
        const int aHeight = textHeight(IDC_TEXT_A, leftWidth);
        if (place) put(IDC_TEXT_A, kMargin, y, leftWidth, aHeight);
        y += aHeight + 2;
        const int keysHeight = textHeight(IDC_TEXT_KEYS, leftWidth);
        if (place) put(IDC_TEXT_KEYS, kMargin, y, leftWidth, keysHeight);
        y += keysHeight + kGap;
        // The model and the follow box on their rows, then the buttons on
        // theirs, each as wide as its text and its mark need.
        const auto flow = [&](std::span<const int> ids) {
            int x = kMargin;
            int rowHeight = 0;
            for (const int id : ids) {
                const CWnd* button = GetDlgItem(id);
                const int w = std::min(leftWidth, button->GetTextWidth());
                const int h = button->GetTextHeight(w);
                if (x > kMargin && x + w > kMargin + leftWidth) {
                    x = kMargin;
                    y += rowHeight + 4;
                    rowHeight = 0;
                }
                if (place) put(id, x, y, w, h);
                x += w + 4;
                rowHeight = std::max(rowHeight, h);
            }
            y += rowHeight;
        };
        flow(kChoices);
        y += 4;
        flow(kButtons);
        return y - top;
    };

    // The texts: the linearisation, the measured cycle, the key, the legend.
    const auto texts = [&](int top) {
        int y = top;
        const auto line = [&](int id, int indent) {
            const int h = textHeight(id, rightWidth - indent);
            put(id, rightLeft + indent, y, rightWidth - indent, h);
            y += h;
        };
        line(IDC_TITLE_LINEARISATION, 0);
        y += 2;
        line(IDC_TEXT_LINEARISATION, kIndent);
        y += kGap;
        line(IDC_TEXT_MEASURED, 0);
        y += kGap;
        line(IDC_TITLE_KEY, 0);
        y += 2;
        const auto row = [&](int swatchId, int swatchWidth, int textId) {
            const int textLeft = kIndent + swatchWidth + 6;
            const int h = std::max(kSampleHeight, textHeight(textId, rightWidth - textLeft));
            put(swatchId, rightLeft + kIndent, y + (h - kSampleHeight) / 2, swatchWidth, kSampleHeight);
            put(textId, rightLeft + textLeft, y, rightWidth - textLeft, h);
            y += h + 2;
        };
        for (const int r : KeyRows()) row(IDC_KEY_SWATCH_FIRST + r, kSampleWidth, IDC_KEY_TEXT_FIRST + r);
        y += kGap - 2;
        line(IDC_TITLE_LEGEND, 0);
        y += 2;
        for (int r = 0; r < kLegendRows; ++r) {
            if (!everyRow && r >= m_legendRows) continue;
            row(IDC_LEGEND_SWATCH_FIRST + r, kSwatchWidth, IDC_LEGEND_TEXT_FIRST + r);
        }
        return y - top;
    };

    const int preferredPlot = std::max(kLeastPlotHeight, leftWidth * 3 / 5);
    const int under = belowDiagram(0, false);
    const int textsTop = two ? kMargin : 0;
    // In one column the texts follow the buttons; their height is measured
    // where they will stand.
    const std::size_t textsFrom = a.boxes.size();
    const int textsHeight = texts(textsTop);
    int plotHeight = preferredPlot;
    if (height > 0) {
        const int fixed = two ? kMargin + under + kMargin : kMargin + under + kGap + textsHeight + kMargin;
        plotHeight = std::max(kLeastPlotHeight, height - kGap - fixed);
        if (two) plotHeight = std::max(plotHeight, 0);
    }
    put(IDC_PLOT_DIAGRAM, kMargin, kMargin, leftWidth, plotHeight);
    const int leftBottom = kMargin + plotHeight + kGap + belowDiagram(kMargin + plotHeight + kGap, true);
    if (!two) {
        // The texts, measured at the top, move under the buttons.
        const int shift = leftBottom + kGap;
        for (std::size_t i = textsFrom; i < textsFrom + (a.boxes.size() - textsFrom); ++i) {
            if (a.boxes[i].first == IDC_PLOT_DIAGRAM) break;
            a.boxes[i].second.top += shift;
            a.boxes[i].second.bottom += shift;
        }
        a.height = shift + textsHeight + kMargin;
    } else {
        a.height = std::max(leftBottom, kMargin + textsHeight) + kMargin;
    }
    return a;
}

// Measuring a wrapped text is most of a layout's cost, and a step of A
// changes three texts of twenty: a text measured at a width is measured
// again only when it or the width changes.
int CBifurcationDialog::TextHeight(int id, int width) const {
    const CWnd* label = GetDlgItem(id);
    std::string text = label->GetWindowText();
    MeasuredText& known = m_measured[id];
    if (known.width != width || known.text != text) {
        known = {width, std::move(text), label->GetTextHeight(width)};
    }
    return known.height;
}

void CBifurcationDialog::Layout() {
    if (GetWidget() == nullptr) return;
    CRect client;
    GetClientRect(&client);
    for (const auto& [id, box] : Arrange(client.Width(), client.Height()).boxes) GetDlgItem(id)->MoveWindow(box);
}

void CBifurcationDialog::OnSize(UINT, int, int) {
    Layout();
    DrawKey();
    DrawSwatches();
    DrawDiagram();
}

// The window shows its new diagram and texts with the window system's next
// paint, in one pass: a drag that moves A faster than the screen paints is
// not held up painting every step, and the plots of the form, which the
// runs present as they are drawn, come first.
void CBifurcationDialog::Refresh() {
    if (!m_thumbHeld) SyncSlider();
    SyncChoices();
    ShowKeyRows();
    WriteTexts();
    Layout();
    DrawKey();
    DrawSwatches();
    DrawDiagram();
}

double CBifurcationDialog::ShownA() const {
    if (m_waiting) return form::SliderA(*m_waiting);
    if (const std::optional<double> typed = m_form.TypedA()) return *typed;
    return m_form.Parameters().m_a;
}

void CBifurcationDialog::SyncSlider() {
    auto* slider = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A));
    const double a = ShownA();
    const core::DiagramRange range = core::DiagramARange(a);
    slider->SetScrollRange(form::SliderPosition(range.lo), form::SliderPosition(range.hi), true);
    slider->SetScrollPos(form::SliderPosition(a), true);
}

void CBifurcationDialog::DrawDiagram() {
    CWnd* plot = GetDlgItem(IDC_PLOT_DIAGRAM);
    const std::vector<core::DiagramDot> dots = core::DiagramDots(m_runs.Runs());
    core::ParameterSet p = m_form.Parameters();
    p.m_a = ShownA();
    CClientDC dc(plot, CClientDC::Presenting::kWithNextPaint);
    core::DrawBifurcationDiagram(dc, p, std::span<const core::DiagramDot>(dots), PlotDeviceScale(plot),
                                 std::span<const core::DiagramDot>(m_runs.Trail()));
}

void CBifurcationDialog::DrawDiagram(surface::Canvas& canvas) const {
    CWnd* plot = GetDlgItem(IDC_PLOT_DIAGRAM);
    const std::vector<core::DiagramDot> dots = core::DiagramDots(m_runs.Runs());
    core::ParameterSet p = m_form.Parameters();
    p.m_a = ShownA();
    const CRect device = PlotDeviceRect(plot);
    core::DrawDiagramVectors(canvas, device.Width(), device.Height(), p, std::span<const core::DiagramDot>(dots),
                             PlotDeviceScale(plot), std::span<const core::DiagramDot>(m_runs.Trail()));
}

// A legend row's colour never changes: its swatch is filled again only when
// its raster is new (the first time, another size or scale).
void CBifurcationDialog::DrawSwatches() {
    for (int row = 0; row < m_legendRows; ++row) {
        CWnd* swatch = GetDlgItem(IDC_LEGEND_SWATCH_FIRST + row);
        const CRect device = PlotDeviceRect(swatch);
        if (m_swatches[row] == device) continue;
        CClientDC dc(swatch, CClientDC::Presenting::kWithNextPaint);
        dc.FillSolidRect(dc.GetClientRect(), core::RunColour(static_cast<std::size_t>(row)));
        m_swatches[row] = device;
    }
}

std::vector<int> CBifurcationDialog::KeyRows() const {
    const bool subcritical = m_form.Parameters().m_model == core::ModelKind::kSubcritical;
    std::vector<int> rows(subcritical ? std::begin(kSubcriticalKey) : std::begin(kNormalFormKey),
                          subcritical ? std::end(kSubcriticalKey) : std::end(kNormalFormKey));
    if (m_runs.Following() || !m_runs.Trail().empty()) rows.push_back(kTrailRow);
    return rows;
}

// Only the rows of the diagram shown are; the cycle's row names the
// model's stable cycle.
void CBifurcationDialog::ShowKeyRows() {
    const std::vector<int> rows = KeyRows();
    for (int row = 0; row < kKeyRows; ++row) {
        const bool shown = std::find(rows.begin(), rows.end(), row) != rows.end();
        GetDlgItem(IDC_KEY_SWATCH_FIRST + row)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_KEY_TEXT_FIRST + row)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
    const bool subcritical = m_form.Parameters().m_model == core::ModelKind::kSubcritical;
    GetDlgItem(IDC_KEY_TEXT_FIRST + kCycleRow)
        ->SetWindowText(form::ResourceText(subcritical ? IDS_KEY_OUTER_CYCLE : IDS_KEY_CYCLE));
}

void CBifurcationDialog::DrawKey() {
    for (const int row : KeyRows()) {
        CWnd* sample = GetDlgItem(IDC_KEY_SWATCH_FIRST + row);
        const CRect device = PlotDeviceRect(sample);
        if (m_keySamples[row] == device) continue;
        CClientDC dc(sample, CClientDC::Presenting::kWithNextPaint);
        core::DrawDiagramKeySwatch(dc, static_cast<core::DiagramKeyItem>(row), PlotDeviceScale(sample));
        m_keySamples[row] = device;
    }
}

// A and its range, and the typed A that the last step left, if it did.
void CBifurcationDialog::WriteAText(double a) {
    const core::DiagramRange range = core::DiagramARange(a);
    std::string text = FormatStrings(form::ResourceText(IDS_DIAGRAM_SLIDER),
                                     {form::DiagramReal(a), form::DiagramReal(range.lo), form::DiagramReal(range.hi)});
    if (m_snappedFrom)
        text += FormatStrings(form::ResourceText(IDS_DIAGRAM_SNAPPED), {form::DiagramReal(*m_snappedFrom)});
    GetDlgItem(IDC_TEXT_A)->SetWindowText(text);
}

void CBifurcationDialog::WriteTexts() {
    const double a = ShownA();
    WriteAText(a);
    GetDlgItem(IDC_TEXT_LINEARISATION)->SetWindowText(form::LinearisationText(a, m_form.Parameters().m_model));

    // The runs shown, and the one a Draw is drawing, which has no figures
    // before it ends.
    std::vector<core::RunRecord> runs = m_runs.Runs();
    const std::optional<core::RunRecord>& drawing = m_runs.Drawing();
    if (drawing) runs.push_back(*drawing);
    GetDlgItem(IDC_TEXT_MEASURED)->SetWindowText(drawing ? form::MeasuringText() : form::MeasuredText(runs));

    // One row per run; when they are more than the rows, the last row
    // counts the rest.
    const std::size_t rows = kLegendRows;
    const bool more = runs.size() > rows;
    m_legendRows = static_cast<int>(std::min(runs.size(), rows));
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
        label->SetWindowText(form::LegendText(row + 1, runs[row]));
    }
}

int CBifurcationDialog::StepFrom(int steps) const {
    if (m_waiting) return std::clamp(*m_waiting + steps, -form::kMaxSliderPosition, form::kMaxSliderPosition);
    return form::SliderStepFrom(ShownA(), steps);
}

void CBifurcationDialog::MoveTo(int position) {
    auto* slider = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A));
    const int target = std::clamp(position, -form::kMaxSliderPosition, form::kMaxSliderPosition);
    // A typed between two hundredths is named once, with the step that
    // leaves it.
    const double from = ShownA();
    m_snappedFrom.reset();
    if (!m_waiting && form::BetweenPositions(from)) m_snappedFrom = from;
    m_waiting = target;
    const double a = form::SliderA(target);
    const core::DiagramRange range = core::DiagramARange(a);
    // The range follows A as the diagram's will, except under a held thumb.
    if (!m_thumbHeld) slider->SetScrollRange(form::SliderPosition(range.lo), form::SliderPosition(range.hi), true);
    slider->SetScrollPos(target, true);
    WriteAText(a);
    PostMessage(WM_APPLY_A);
}

// The redraw for the newest A waited for. The redraw answers Esc as it
// goes: the window closes at once, and the runs are drawn to the end.
void CBifurcationDialog::OnApplyA() {
    if (!m_waiting) return;
    if (m_runs.Running()) {
        PostMessage(WM_APPLY_A);
        return;
    }
    const double a = form::SliderA(*m_waiting);
    const std::optional<double> typed = m_form.TypedA();
    if (a != m_form.Parameters().m_a || (typed && *typed != a) || m_runs.Runs().empty()) {
        pacing::OnScreen slide([this] {
            if (IsWindowVisible()) OnCancel();
        });
        m_waiting.reset();
        m_form.SlideA(a, slide.Get());
    } else {
        m_waiting.reset();
        Refresh();
    }
}

// A model button redraws what the plots show with its model, as a step of
// A does (Esc closes the window meanwhile). A click on the model in use, or
// while a run is going on, changes nothing; the buttons show the model in
// use again at the next refresh.
void CBifurcationDialog::OnModelButton() {
    const auto* subcritical = static_cast<const CButton*>(GetDlgItem(IDC_DIAGRAM_SUBCRITICAL));
    const core::ModelKind model =
        subcritical->GetCheck() == 1 ? core::ModelKind::kSubcritical : core::ModelKind::kSupercritical;
    if (model == m_form.Parameters().m_model || m_runs.Running()) {
        SyncChoices();
        return;
    }
    pacing::OnScreen redraw([this] {
        if (IsWindowVisible()) OnCancel();
    });
    m_form.ChooseModel(model, redraw.Get());
    Refresh();
}

void CBifurcationDialog::OnFollowBox() {
    m_form.SetFollowing(static_cast<const CButton*>(GetDlgItem(IDC_DIAGRAM_FOLLOW))->GetCheck() == 1);
    Refresh();
}

void CBifurcationDialog::SyncChoices() {
    const bool subcritical = m_form.Parameters().m_model == core::ModelKind::kSubcritical;
    static_cast<CButton*>(GetDlgItem(IDC_DIAGRAM_SUPERCRITICAL))->SetCheck(subcritical ? 0 : 1);
    static_cast<CButton*>(GetDlgItem(IDC_DIAGRAM_SUBCRITICAL))->SetCheck(subcritical ? 1 : 0);
    static_cast<CButton*>(GetDlgItem(IDC_DIAGRAM_FOLLOW))->SetCheck(m_form.Following() ? 1 : 0);
}

void CBifurcationDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar == nullptr || pScrollBar->GetDlgCtrlID() != IDC_SCROLL_A) return;
    int lo = 0;
    int hi = 0;
    pScrollBar->GetScrollRange(&lo, &hi);
    // While the thumb is held the range stays, so the thumb stays under the
    // mouse; it follows A once the thumb is dropped.
    m_thumbHeld = nSBCode == SB_THUMBTRACK;
    const int line = GetKeyState(static_cast<int>(VK_SHIFT)) < 0 ? form::kCoarseStep : form::kFineStep;
    switch (nSBCode) {
        case SB_LINELEFT: MoveTo(StepFrom(-line)); break;
        case SB_LINERIGHT: MoveTo(StepFrom(line)); break;
        case SB_PAGELEFT: MoveTo(StepFrom(-form::kCoarseStep)); break;
        case SB_PAGERIGHT: MoveTo(StepFrom(form::kCoarseStep)); break;
        case SB_LEFT: MoveTo(lo); break;
        case SB_RIGHT: MoveTo(hi); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: MoveTo(static_cast<int>(nPos)); break;
        default: break;  // SB_ENDSCROLL
    }
}

// ← → and ↓ ↑ step by 0.01 (with Shift by 0.1), Page Up and Page Down by
// 0.1 (a presenter's remote sends them: "next" goes up), Home and End go
// to the ends of the range.
void CBifurcationDialog::OnKeyDown(UINT nChar, UINT, UINT) {
    const int step = GetKeyState(static_cast<int>(VK_SHIFT)) < 0 ? form::kCoarseStep : form::kFineStep;
    int lo = 0;
    int hi = 0;
    static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL_A))->GetScrollRange(&lo, &hi);
    switch (nChar) {
        case VK_LEFT:
        case VK_DOWN: MoveTo(StepFrom(-step)); break;
        case VK_RIGHT:
        case VK_UP: MoveTo(StepFrom(step)); break;
        case VK_PRIOR: MoveTo(StepFrom(-form::kCoarseStep)); break;
        case VK_NEXT: MoveTo(StepFrom(form::kCoarseStep)); break;
        case VK_HOME: MoveTo(lo); break;
        case VK_END: MoveTo(hi); break;
        default: break;
    }
}

// The diagram as A sweeps its range in tenths, the runs drawn again at each
// A, one frame per A (kSweepFps a second); then A is put back.
form::Recording CBifurcationDialog::RecordSweep(animation::Format format) {
    form::Recording result;
    if (m_runs.Running()) return result;
    const double start = ShownA();
    const core::DiagramRange range = core::DiagramARange(start);
    const int from = form::SliderPosition(range.lo);
    const int count = (form::SliderPosition(range.hi) - from) / form::kCoarseStep + 1;
    if (count > recording::kMaxSweepFrames) {
        result.outcome = form::Recording::Outcome::kTooLong;
        result.frames = count;
        return result;
    }
    CProgressDialog progress(this,
                             FormatStrings(form::ResourceText(IDS_DIAGRAM_SWEEPING),
                                           {form::DiagramReal(range.lo), form::DiagramReal(range.hi)}),
                             count);
    CWnd* diagram = GetDlgItem(IDC_PLOT_DIAGRAM);
    recording::RunAnimation animation(format, kSweepFps,
                                      [diagram](Picture& picture) { return GrabPlotPicture(diagram, picture); });
    animation.SetFrameCheck([&progress](int frame) { return progress.SetPos(frame); });
    const bool made = animation.RecordSweep(
        count,
        [&](int k) {
            pacing::OnScreen instant({.stepTime = std::chrono::microseconds{0}});
            m_form.SlideA(form::SliderA(from + k * form::kCoarseStep), instant.Get());
            return true;
        },
        result.bytes);
    pacing::OnScreen instant({.stepTime = std::chrono::microseconds{0}});
    m_form.SlideA(start, instant.Get());
    result.Ended(made, animation);
    return result;
}

void CBifurcationDialog::OnDrawButton() { m_form.DrawFromFields(); }
void CBifurcationDialog::OnDrawOverButton() { m_form.DrawOverFromFields(); }
void CBifurcationDialog::OnClearButton() { m_form.ClearPlots(); }
void CBifurcationDialog::OnCopyButton() { m_saves->Copy(); }
void CBifurcationDialog::OnSaveButton() { m_saves->SavePicture(); }
