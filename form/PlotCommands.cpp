/*
 * Wires the form's three plots to their context menus, the phase plot's click and its tooltip, and
 * carries out the saves those menus start. Attach installs builders and handlers that capture
 * `this`, so this object must outlive the plots. Each builder reads m_runs and m_directionField
 * when it runs, not when it is attached. A phase click saves the fields, maps the raster pixel to
 * a phase point and draws over the picture through the view, unless a RunningScope marks a run as
 * going on.
 */
#include "form/PlotCommands.h"

#include <algorithm>
#include <string>

#include "core/PhasePick.h"
#include "core/PlotGeometry.h"
#include "form/quorvel01View.h"
#include "platform/MessageBox.h"
#include "platform/PlotExport.h"
#include "platform/PlotInput.h"
#include "res/resource.h"

using namespace platform;

namespace {

// The window's texts are Japanese, as the rest of the form.
constexpr const char* kCopyPicture = "画像をクリップボードにコピー";
constexpr const char* kSavePicture = "画像を PNG ファイルに保存...";
constexpr const char* kSaveData = "データを CSV ファイルに保存...";
constexpr const char* kDirectionField = "方向場を表示";
constexpr const char* kPictureCaption = "画像を保存";
constexpr const char* kPictureFilter = "PNG 画像 (*.png)";
constexpr const char* kDataCaption = "データを保存";
constexpr const char* kDataFilter = "CSV ファイル (*.csv)";
constexpr const char* kCannotSave = "ファイルに保存できませんでした。";
constexpr const char* kPhaseToolTip =
    "クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。\n"
    "描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。";

// The box shows the fixed text, the path and the reason on three lines.
void ReportSaveFailure(const std::string& path, const std::string& reason) {
    AfxMessageBox(std::string(kCannotSave) + "\n" + path + "\n" + reason, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void PlotCommands::Attach() {
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        CWnd* plot = m_view.GetDlgItem(id);
        // id and plot are captured by value, so each pass of the loop gives its own plot a builder
        // for its own menu.
        SetPlotMenu(plot, [this, id, plot] {
            std::vector<PlotMenuItem> items;
            items.push_back({kCopyPicture, [plot] { CopyPlotToClipboard(plot); }});
            items.push_back({kSavePicture, [this, id] { SavePicture(id); }});
            items.push_back({kSaveData, [this] { SaveData(); }, !m_runs.empty()});
            if (id == IDC_PLOT_PHASE) {
                items.push_back({kDirectionField, [this] { m_directionField = !m_directionField; }, true, true,
                                 m_directionField, true});
            }
            return items;
        });
    }
    CWnd* phase = m_view.GetDlgItem(IDC_PLOT_PHASE);
    SetPlotClickHandler(phase, [this](CPoint pixel) { OnPhaseClick(pixel); });
    SetPlotToolTip(phase, kPhaseToolTip);
}

core::RunLook PlotCommands::Look(bool cleared) const {
    core::RunLook look;
    // Pens follow the phase plot's device scale, but never go beyond core::kMaxRunScale.
    look.scale = std::min(PlotDeviceScale(m_view.GetDlgItem(IDC_PLOT_PHASE)), core::kMaxRunScale);
    look.backdrop = cleared || m_runs.empty();
    look.directionField = m_directionField;
    return look;
}

void PlotCommands::OnPhaseClick(CPoint pixel) {
    if (m_running) return;
    // The limits as the fields show them now.
    m_view.UpdateData(true);
    CWnd* phase = m_view.GetDlgItem(IDC_PLOT_PHASE);
    CRect client;
    phase->GetClientRect(&client);
    const int k = PlotDeviceScale(phase);
    // The geometry is built at raster size to match the pixel's coordinates: a 300 by 200 client
    // at scale 2 gives 600 by 400.
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, client.Width() * k, client.Height() * k}, m_view);
    const auto point = core::PickPhasePoint(g, pixel.x, pixel.y);
    // A click that the geometry maps to no point starts nothing.
    if (!point) return;
    m_view.PutStart(point->x, point->y);
    m_view.DrawOver();
}

void PlotCommands::SavePicture(int plotId) {
    const auto path = AskSaveFileName(&m_view, kPictureCaption, kPictureFilter, "png");
    if (!path) return;
    std::string error;
    if (!SavePlotPng(m_view.GetDlgItem(plotId), *path, error)) ReportSaveFailure(*path, error);
}

void PlotCommands::SaveData() {
    const auto path = AskSaveFileName(&m_view, kDataCaption, kDataFilter, "csv");
    if (!path) return;
    std::string error;
    const bool ok = SaveTextFile(
        *path, [this](const std::function<bool(std::string_view)>& sink) { return core::WriteRunsCsv(m_runs, sink); },
        error);
    if (!ok) ReportSaveFailure(*path, error);
}
