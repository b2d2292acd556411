#include "form/PlotMenus.h"

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/PlotExport.h"
#include "platform/PlotInput.h"
#include "res/resource.h"

using namespace platform;

namespace form {

namespace {

// The window's texts are Japanese, as the rest of the form.
constexpr const char* kCopyPicture = "画像をクリップボードにコピー";
constexpr const char* kSavePicture = "画像を PNG ファイルに保存...";
constexpr const char* kSaveData = "データを CSV ファイルに保存...";
constexpr const char* kDirectionField = "方向場を表示";
constexpr const char* kBifurcation = "分岐図を表示…";
constexpr const char* kPictureCaption = "画像を保存";
constexpr const char* kPictureFilter = "PNG 画像 (*.png)";
constexpr const char* kDataCaption = "データを保存";
constexpr const char* kDataFilter = "CSV ファイル (*.csv)";
constexpr const char* kCannotSave = "ファイルに保存できませんでした。";

void ReportSaveFailure(const std::string& path, const std::string& reason) {
    AfxMessageBox(std::string(kCannotSave) + "\n" + path + "\n" + reason, MB_OK | MB_ICONEXCLAMATION);
}

void SavePicture(CWnd& view, CWnd* plot) {
    const auto path = AskSaveFileName(&view, kPictureCaption, kPictureFilter, "png");
    if (!path) return;
    std::string error;
    if (!SavePlotPng(plot, *path, error)) ReportSaveFailure(*path, error);
}

void SaveData(CWnd& view, const PlotState& plots) {
    const auto path = AskSaveFileName(&view, kDataCaption, kDataFilter, "csv");
    if (!path) return;
    std::string error;
    const bool ok = SaveToFile(
        *path, [&plots](const ChunkSink& sink) { return core::WriteRunsCsv(plots.Runs(), sink); }, error);
    if (!ok) ReportSaveFailure(*path, error);
}

}  // namespace

void AttachPlotMenus(CWnd& view, const PlotState& plots) {
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        CWnd* plot = view.GetDlgItem(id);
        SetPlotMenu(plot, [&view, &plots, id, plot] {
            std::vector<PlotMenuItem> items;
            items.push_back({.text = kCopyPicture, .action = [plot] { CopyPlotToClipboard(plot); }});
            items.push_back({.text = kSavePicture, .action = [&view, plot] { SavePicture(view, plot); }});
            items.push_back({.text = kSaveData,
                             .action = [&view, &plots] { SaveData(view, plots); },
                             .enabled = !plots.Runs().empty()});
            if (id == IDC_PLOT_PHASE) {
                items.push_back({.text = kDirectionField,
                                 .action = [&view] { view.OnCmdMsg(ID_VIEW_DIRECTION_FIELD, 0); },
                                 .checkable = true,
                                 .checked = plots.DirectionField(),
                                 .separatorBefore = true});
                items.push_back({.text = kBifurcation, .action = [&view] { view.OnCmdMsg(ID_VIEW_BIFURCATION, 0); }});
            }
            return items;
        });
    }
}

}  // namespace form
