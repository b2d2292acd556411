/*
 * Builds the context menus of the form's plots and of the diagram window, and carries out the
 * saves they offer: raster or vector pictures, animations and CSV data. AttachPlotMenus gives the
 * x, y and phase plots one shared SaveFolder, so each dialog opens where the last file from any of
 * them went; DiagramSaves keeps a SaveFolder of its own. Each save asks for a name first and takes
 * the format from its extension. Any refusal or failure is reported in a box through
 * ReportSaveFailure, and nothing is written when the dialog is cancelled.
 */
#include "form/PlotMenus.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RunsCsv.h"
#include "form/PlotPictureFile.h"
#include "form/PlotVectors.h"
#include "form/ResourceText.h"
#include "output/SaveToFile.h"
#include "platform/MessageBox.h"
#include "platform/PlotInput.h"
#include "platform/ResourceModule.h"
#include "platform/SaveFileDialog.h"
#include "platform/VectorPictures.h"
#include "platform/WindowPictures.h"
#include "recording/AnimationLimits.h"
#include "res/resource.h"

using namespace platform;

namespace form {

namespace {

constexpr const char* kDataName = "runs.csv";

// The name each plot's picture is offered under, without its extension.
std::string PictureStem(int plotId) {
    // Any id other than the x, y and diagram plots, the phase plot included, falls to "phase".
    switch (plotId) {
        case IDC_PLOT_X: return "x";
        case IDC_PLOT_Y: return "y";
        case IDC_PLOT_DIAGRAM: return "diagram";
        default: return "phase";
    }
}

// The offered animation name; as in PictureStem, any other id gets phase.gif.
const char* AnimationName(int plotId) {
    switch (plotId) {
        case IDC_PLOT_DIAGRAM: return "diagram.gif";
        case IDC_PLOT_X: return "x.gif";
        case IDC_PLOT_Y: return "y.gif";
        default: return "phase.gif";
    }
}

// What the save dialogs remember while the program runs: the folder of the
// file last named in one of them, where the next one opens (at first the
// working folder).
struct SaveFolder {
    // Stays empty until the first name is chosen; cancelling a dialog leaves it unchanged.
    std::string path;

    std::optional<std::string> Ask(CWnd& view, const std::string& caption, const std::string& filter,
                                   const char* suffix, const char* suggestedName) {
        std::error_code ec;
        // If the working folder cannot be read, current_path reports through ec and yields an
        // empty path, so the dialog is given an empty folder.
        const std::string folder = path.empty() ? std::filesystem::current_path(ec).string() : path;
        auto chosen = AskSaveFileName(&view, caption, filter, suffix, folder, suggestedName);
        // Choosing /out/x.png stores /out for the next dialog.
        if (chosen) path = std::filesystem::path(*chosen).parent_path().string();
        return chosen;
    }
};

void ReportSaveFailure(const std::string& path, const std::string& why) {
    AfxMessageBox(ResourceText(IDS_SAVE_FAILED) + "\n" + path + "\n" + why, MB_OK | MB_ICONEXCLAMATION);
}

// The rule that refused the file, in the window's language, then the
// system's reason.
void ReportSaveFailure(const std::string& path, const output::OutputFailure& failure) {
    std::string rule;
    switch (failure.refusal) {
        // kNone adds no rule, so the box shows only the system's reason; any other refusal puts
        // its text on the line above the reason.
        case output::OutputRefusal::kNone: break;
        case output::OutputRefusal::kFolderClosed: rule = ResourceText(IDS_FOLDER_CLOSED); break;
        case output::OutputRefusal::kWriteProtected: rule = ResourceText(IDS_WRITE_PROTECTED); break;
        case output::OutputRefusal::kOwnerNotKept: rule = ResourceText(IDS_OWNER_NOT_KEPT); break;
        case output::OutputRefusal::kNoReader: rule = ResourceText(IDS_NO_READER); break;
    }
    ReportSaveFailure(path, !rule.empty() ? rule + "\n" + failure.reason : failure.reason);
}

// The picture's format follows the name's extension, as --render's does,
// in either dialog.
void SavePicture(CWnd& view, const PictureEncoder& encode, int plotId, PictureKind kind, SaveFolder& folder) {
    const bool vector = kind == PictureKind::kVector;
    const char* suffix = vector ? "svg" : "png";
    // The kind only picks the caption, the filter and the offered name, for example y.png or y.svg
    // for IDC_PLOT_Y; the written format comes from the chosen name.
    const auto path = folder.Ask(view, ResourceText(vector ? IDS_VECTOR_CAPTION : IDS_PICTURE_CAPTION),
                                 ResourceText(vector ? IDS_VECTOR_FILTER : IDS_PICTURE_FILTER), suffix,
                                 (PictureStem(plotId) + "." + suffix).c_str());
    if (!path) return;
    const char* format = PictureFormat(*path);
    // A name that PictureFormat does not recognize is refused before anything is encoded.
    if (format == nullptr) {
        ReportSaveFailure(*path, ResourceText(IDS_UNKNOWN_PICTURE));
        return;
    }
    output::OutputFailure failure;
    if (!SavePictureFile(encode, *path, format, failure)) ReportSaveFailure(*path, failure);
}

// The runs the plot shows, drawn again as the screen paces them; the format
// follows the name's extension. Nothing is written when the user cancels.
void SaveAnimation(CWnd& view, int plotId, const PlotAnimator& animate, SaveFolder& folder) {
    const auto path = folder.Ask(view, ResourceText(IDS_ANIMATION_CAPTION), ResourceText(IDS_ANIMATION_FILTER), "gif",
                                 AnimationName(plotId));
    if (!path) return;
    // The format is settled from the name before animate runs, so an unknown extension costs no
    // recording.
    const std::optional<animation::Format> format = animation::FormatOfName(*path);
    if (!format) {
        ReportSaveFailure(*path, ResourceText(IDS_UNKNOWN_ANIMATION));
        return;
    }
    const Recording recording = animate(plotId, *format);
    switch (recording.outcome) {
        // A cancelled recording returns quietly, with no file and no box.
        case Recording::Outcome::kCancelled: return;
        case Recording::Outcome::kFailed: ReportSaveFailure(*path, recording.error); return;
        // The refusal reports the frames the recording would have needed against
        // recording::kMaxRunFrames.
        case Recording::Outcome::kTooLong:
            ReportSaveFailure(
                *path, FormatStrings(ResourceText(IDS_ANIMATION_TOO_LONG),
                                     {std::to_string(recording.frames), std::to_string(recording::kMaxRunFrames)}));
            return;
        case Recording::Outcome::kDone: break;
    }
    output::OutputFailure failure;
    // The finished file is handed to SaveToFile as a single chunk.
    if (!output::SaveToFile(
            *path, [&recording](const output::ChunkSink& sink) { return sink(recording.bytes); }, failure))
        ReportSaveFailure(*path, failure);
}

void SaveData(CWnd& view, const PlotRuns& plots, SaveFolder& folder) {
    const auto path = folder.Ask(view, ResourceText(IDS_DATA_CAPTION), ResourceText(IDS_DATA_FILTER), "csv", kDataName);
    if (!path) return;
    output::OutputFailure failure;
    // The CSV comes from the runs as they stand when the save happens, streamed into SaveToFile's
    // sink.
    const bool ok = output::SaveToFile(
        *path, [&plots](const output::ChunkSink& sink) { return core::WriteRunsCsv(plots.Runs(), sink); }, failure);
    if (!ok) ReportSaveFailure(*path, failure);
}

}  // namespace

void AttachPlotMenus(CWnd& view, const PlotRuns& plots, PlotAnimator animate) {
    // The folder and the animator sit behind shared pointers so that the builders and actions,
    // copied for each plot, all share one folder and one animator.
    auto folder = std::make_shared<SaveFolder>();
    auto animator = std::make_shared<PlotAnimator>(std::move(animate));
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        CWnd* plot = view.GetDlgItem(id);
        // Pixels are the plot's raster; vectors are drawn from the runs.
        const PictureEncoder encode = [&view, &plots, plot, id](std::string_view format, std::string& bytes) {
            if (IsVectorFormat(format)) return EncodePlotVectors(view, plots, id, format, bytes);
            return EncodePlotPicture(plot, format, bytes);
        };
        // Painted into a vector picture (the whole form's), the plot draws
        // its runs as vectors too.
        SetPlotVectorDrawing(
            plot, [&view, &plots, id](surface::Canvas& canvas) { DrawPlotVectors(view, plots, id, canvas); });
        // Enabled and checked states are read each time this builder runs, so they follow plots as
        // it is at that moment.
        SetPlotMenu(plot, [&view, &plots, id, plot, folder, animator, encode] {
            std::vector<PlotMenuItem> items;
            items.push_back(
                {.text = ResourceText(IDS_PLOT_COPY_PICTURE), .action = [plot] { CopyPlotToClipboard(plot); }});
            items.push_back({.text = ResourceText(IDS_PLOT_SAVE_PICTURE), .action = [&view, id, folder, encode] {
                                 SavePicture(view, encode, id, PictureKind::kRaster, *folder);
                             }});
            items.push_back({.text = ResourceText(IDS_PLOT_SAVE_VECTOR), .action = [&view, id, folder, encode] {
                                 SavePicture(view, encode, id, PictureKind::kVector, *folder);
                             }});
            // Animation is enabled only when there are runs to replay and no run is going on.
            items.push_back({.text = ResourceText(IDS_PLOT_SAVE_ANIMATION),
                             .action = [&view, id, folder, animator] { SaveAnimation(view, id, *animator, *folder); },
                             .enabled = !plots.Runs().empty() && !plots.Running()});
            items.push_back({.text = ResourceText(IDS_PLOT_SAVE_DATA),
                             .action = [&view, &plots, folder] { SaveData(view, plots, *folder); },
                             .enabled = !plots.Runs().empty()});
            if (id == IDC_PLOT_PHASE) {
                // Sends the view its own commands, so the menu acts just as those commands do; the
                // check mark reads plots.DirectionField.
                items.push_back({.text = ResourceText(IDS_PLOT_DIRECTION_FIELD),
                                 .action = [&view] { view.OnCmdMsg(ID_VIEW_DIRECTION_FIELD, 0); },
                                 .checkable = true,
                                 .checked = plots.DirectionField(),
                                 .separatorBefore = true});
                items.push_back({.text = ResourceText(IDS_PLOT_BIFURCATION),
                                 .action = [&view] { view.OnCmdMsg(ID_VIEW_BIFURCATION, 0); }});
            }
            return items;
        });
    }
}

struct DiagramSaves::Folder {
    SaveFolder folder;
};

DiagramSaves::DiagramSaves(CWnd& window, CWnd* diagram, Data data, PlotAnimator animate)
    : m_window(window),
      m_diagram(diagram),
      m_data(std::move(data)),
      m_animate(std::move(animate)),
      m_folder(std::make_unique<Folder>()) {}

// Defined here, where Folder is complete, because unique_ptr's deleter needs the full type.
DiagramSaves::~DiagramSaves() = default;

void DiagramSaves::Copy() const { CopyPlotToClipboard(m_diagram); }

void DiagramSaves::SavePicture() { SaveDiagramPicture(PictureKind::kRaster); }

void DiagramSaves::SaveVectors() { SaveDiagramPicture(PictureKind::kVector); }

void DiagramSaves::SaveDiagramPicture(PictureKind kind) {
    CWnd* diagram = m_diagram;
    // Vector formats use the window-based EncodePlotVectors with the diagram's title; other
    // formats encode the window's pixels.
    const PictureEncoder encode = [diagram](std::string_view format, std::string& bytes) {
        if (IsVectorFormat(format)) return EncodePlotVectors(diagram, format, "bifurcation diagram", bytes);
        return EncodePlotPicture(diagram, format, bytes);
    };
    // Qualified with form:: because inside a member, the member SavePicture would hide the free
    // function.
    form::SavePicture(m_window, encode, IDC_PLOT_DIAGRAM, kind, m_folder->folder);
}

void DiagramSaves::SaveData() {
    const auto path = m_folder->folder.Ask(m_window, ResourceText(IDS_DATA_CAPTION), ResourceText(IDS_DATA_FILTER),
                                           "csv", "diagram.csv");
    if (!path) return;
    // The data is produced only after a name is chosen, so a cancelled dialog costs nothing; the
    // whole CSV is held in memory and written as one chunk.
    const std::string csv = m_data();
    output::OutputFailure failure;
    const bool ok = output::SaveToFile(
        *path, [&csv](const output::ChunkSink& sink) { return sink(csv); }, failure);
    if (!ok) ReportSaveFailure(*path, failure);
}

// Qualified for the same reason as in SaveDiagramPicture: the member SaveAnimation would hide the
// free function.
void DiagramSaves::SaveAnimation() { form::SaveAnimation(m_window, IDC_PLOT_DIAGRAM, m_animate, m_folder->folder); }

void DiagramSaves::AttachMenu() {
    // The actions capture this, so the DiagramSaves must outlive the diagram's menu.
    SetPlotMenu(m_diagram, [this] {
        std::vector<PlotMenuItem> items;
        items.push_back({.text = ResourceText(IDS_PLOT_COPY_PICTURE), .action = [this] { Copy(); }});
        items.push_back({.text = ResourceText(IDS_PLOT_SAVE_PICTURE), .action = [this] { SavePicture(); }});
        items.push_back({.text = ResourceText(IDS_PLOT_SAVE_VECTOR), .action = [this] { SaveVectors(); }});
        items.push_back({.text = ResourceText(IDS_DIAGRAM_SAVE_DATA), .action = [this] { SaveData(); }});
        items.push_back({.text = ResourceText(IDS_DIAGRAM_SAVE_SWEEP), .action = [this] { SaveAnimation(); }});
        return items;
    });
}

}  // namespace form
