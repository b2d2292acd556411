#include "form/PlotMenus.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RunsCsv.h"
#include "form/PlotPictureFile.h"
#include "output/SaveToFile.h"
#include "platform/MessageBox.h"
#include "platform/PlotInput.h"
#include "platform/SaveFileDialog.h"
#include "platform/WindowPictures.h"
#include "res/resource.h"

using namespace platform;

namespace form {

namespace {

// The window's texts are Japanese, as the rest of the form.
constexpr const char* kCopyPicture = "画像をクリップボードにコピー";
constexpr const char* kSavePicture = "画像を PNG ファイルに保存...";
constexpr const char* kSaveAnimation = "アニメーションとして保存…";
constexpr const char* kSaveData = "データを CSV ファイルに保存...";
constexpr const char* kDirectionField = "方向場を表示";
constexpr const char* kBifurcation = "分岐図を表示…";
constexpr const char* kPictureCaption = "画像を保存";
constexpr const char* kPictureFilter = "PNG 画像 (*.png)";
constexpr const char* kAnimationCaption = "アニメーションを保存";
constexpr const char* kAnimationFilter = "アニメーション (*.gif *.webp)";
constexpr const char* kUnknownAnimation = "名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。";
constexpr const char* kDataCaption = "データを保存";
constexpr const char* kDataFilter = "CSV ファイル (*.csv)";
constexpr const char* kDataName = "runs.csv";
constexpr const char* kCannotSave = "ファイルに保存できませんでした。";
constexpr const char* kUnknownFormat = "名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm）。";
constexpr const char* kFolderClosed = "このフォルダーには、ファイルを丸ごと置き換えるための一時ファイルを作れません。";
constexpr const char* kWriteProtected = "書き込み禁止のファイルです。";
constexpr const char* kOwnerNotKept = "ファイルの所有者とグループを保てません。";
constexpr const char* kNoReader = "読み出す側のいない FIFO です。";

// The name each plot's picture is offered under.
const char* PictureName(int plotId) {
    switch (plotId) {
        case IDC_PLOT_X: return "x.png";
        case IDC_PLOT_Y: return "y.png";
        default: return "phase.png";
    }
}

const char* AnimationName(int plotId) {
    switch (plotId) {
        case IDC_PLOT_X: return "x.gif";
        case IDC_PLOT_Y: return "y.gif";
        default: return "phase.gif";
    }
}

// What the save dialogs remember while the program runs: the folder of the
// file last named in one of them, where the next one opens (at first the
// working folder).
struct SaveFolder {
    std::string path;

    std::optional<std::string> Ask(CWnd& view, const char* caption, const char* filter, const char* suffix,
                                   const char* suggestedName) {
        std::error_code ec;
        const std::string folder = path.empty() ? std::filesystem::current_path(ec).string() : path;
        auto chosen = AskSaveFileName(&view, caption, filter, suffix, folder, suggestedName);
        if (chosen) path = std::filesystem::path(*chosen).parent_path().string();
        return chosen;
    }
};

void ReportSaveFailure(const std::string& path, const std::string& why) {
    AfxMessageBox(std::string(kCannotSave) + "\n" + path + "\n" + why, MB_OK | MB_ICONEXCLAMATION);
}

// The rule that refused the file, in the window's language, then the
// system's reason.
void ReportSaveFailure(const std::string& path, const output::OutputFailure& failure) {
    const char* rule = nullptr;
    switch (failure.refusal) {
        case output::OutputRefusal::None: break;
        case output::OutputRefusal::FolderClosed: rule = kFolderClosed; break;
        case output::OutputRefusal::WriteProtected: rule = kWriteProtected; break;
        case output::OutputRefusal::OwnerNotKept: rule = kOwnerNotKept; break;
        case output::OutputRefusal::NoReader: rule = kNoReader; break;
    }
    ReportSaveFailure(path, rule != nullptr ? std::string(rule) + "\n" + failure.reason : failure.reason);
}

// The picture's format follows the name's extension, as --render's does.
void SavePicture(CWnd& view, CWnd* plot, int plotId, SaveFolder& folder) {
    const auto path = folder.Ask(view, kPictureCaption, kPictureFilter, "png", PictureName(plotId));
    if (!path) return;
    const char* format = PictureFormat(*path);
    if (format == nullptr) {
        ReportSaveFailure(*path, kUnknownFormat);
        return;
    }
    output::OutputFailure failure;
    if (!SavePlotPicture(plot, *path, format, failure)) ReportSaveFailure(*path, failure);
}

// The runs the plot shows, drawn again as the screen paces them; the format
// follows the name's extension. Nothing is written when the user cancels.
void SaveAnimation(CWnd& view, int plotId, const PlotAnimator& animate, SaveFolder& folder) {
    const auto path = folder.Ask(view, kAnimationCaption, kAnimationFilter, "gif", AnimationName(plotId));
    if (!path) return;
    const std::optional<animation::Format> format = animation::FormatOfName(*path);
    if (!format) {
        ReportSaveFailure(*path, kUnknownAnimation);
        return;
    }
    const Recording recording = animate(plotId, *format);
    switch (recording.outcome) {
        case Recording::Outcome::kCancelled: return;
        case Recording::Outcome::kFailed: ReportSaveFailure(*path, recording.error); return;
        case Recording::Outcome::kDone: break;
    }
    output::OutputFailure failure;
    if (!output::SaveToFile(
            *path, [&recording](const output::ChunkSink& sink) { return sink(recording.bytes); }, failure))
        ReportSaveFailure(*path, failure);
}

void SaveData(CWnd& view, const PlotRuns& plots, SaveFolder& folder) {
    const auto path = folder.Ask(view, kDataCaption, kDataFilter, "csv", kDataName);
    if (!path) return;
    output::OutputFailure failure;
    const bool ok = output::SaveToFile(
        *path, [&plots](const output::ChunkSink& sink) { return core::WriteRunsCsv(plots.Runs(), sink); }, failure);
    if (!ok) ReportSaveFailure(*path, failure);
}

}  // namespace

void AttachPlotMenus(CWnd& view, const PlotRuns& plots, PlotAnimator animate) {
    auto folder = std::make_shared<SaveFolder>();
    auto animator = std::make_shared<PlotAnimator>(std::move(animate));
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        CWnd* plot = view.GetDlgItem(id);
        SetPlotMenu(plot, [&view, &plots, id, plot, folder, animator] {
            std::vector<PlotMenuItem> items;
            items.push_back({.text = kCopyPicture, .action = [plot] { CopyPlotToClipboard(plot); }});
            items.push_back(
                {.text = kSavePicture, .action = [&view, plot, id, folder] { SavePicture(view, plot, id, *folder); }});
            items.push_back({.text = kSaveAnimation,
                             .action = [&view, id, folder, animator] { SaveAnimation(view, id, *animator, *folder); },
                             .enabled = !plots.Runs().empty() && !plots.Running()});
            items.push_back({.text = kSaveData,
                             .action = [&view, &plots, folder] { SaveData(view, plots, *folder); },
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
