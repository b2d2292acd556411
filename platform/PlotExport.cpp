/*
 * Takes pictures out of the window as encoded bytes or onto the clipboard, asks Qt's save dialog
 * for a file name, and writes bytes through OutputTarget. PlotImage feeds both the clipboard and
 * EncodePlotPicture; every Encode function ends in EncodePicture, and SavePlotPng hands its PNG
 * bytes to SaveToFile.
 */
#include "platform/PlotExport.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/OutputTarget.h"
#include "platform/PlotWidget.h"
#include "platform/View.h"

namespace platform {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The raster's rows are 0xFFRRGGBB with no padding, so a stride of width * 4 bytes makes them
// RGB32; a CWnd that is null or not a plot gives a null image.
QImage PlotImage(CWnd* plot) {
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    if (widget == nullptr) return {};
    const surface::Raster& raster = widget->Raster();
    // A copy: the raster changes with the next run.
    return QImage(reinterpret_cast<const uchar*>(raster.Pixels().data()), raster.Width(), raster.Height(),
                  static_cast<qsizetype>(raster.Width()) * 4, QImage::Format_RGB32)
        .copy();
}

void CopyPlotToClipboard(CWnd* plot) { QGuiApplication::clipboard()->setImage(PlotImage(plot)); }

std::optional<std::string> AskSaveFileName(CWnd* parent, std::string_view caption, std::string_view filter,
                                           std::string_view suffix) {
    QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
    QFileDialog dialog(owner, FromUtf8(caption), QString(), FromUtf8(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FromUtf8(suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

bool SaveToFile(const std::string& path, const ContentWriter& write, std::string& error) {
    std::string message;
    // `error` is passed as the reason, so on failure it holds only the system's text as strerror
    // gives it, and the full message left in `message` is dropped.
    const std::unique_ptr<OutputTarget> target = OutputTarget::Open(path, message, &error);
    if (!target) return false;
    // On any failure the target is dropped uncommitted, and its destructor removes the temporary
    // file, so an existing file stays as it was.
    if (!write([&target](std::string_view chunk) { return target->Write(chunk); }) || !target->Commit()) {
        error = target->Reason();
        return false;
    }
    return true;
}

bool EncodePicture(const QImage& image, std::string_view format, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const std::string name(format);
    // Qt's save fails for a format it has no writer for, so an unknown format gives false with
    // `bytes` untouched.
    if (image.isNull() || !image.save(&buffer, name.c_str())) return false;
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

bool EncodePlotPicture(CWnd* plot, std::string_view format, std::string& bytes) {
    return EncodePicture(PlotImage(plot), format, bytes);
}

bool EncodeFormPicture(const CFormView& view, std::string_view format, std::string& bytes) {
    QWidget* form = view.GetFormWidget();
    return form != nullptr && EncodePicture(form->grab().toImage(), format, bytes);
}

bool EncodeWindowPicture(const CWnd& window, std::string_view format, std::string& bytes) {
    QWidget* widget = window.GetWidget();
    return widget != nullptr && EncodePicture(widget->grab().toImage(), format, bytes);
}

bool SavePlotPng(CWnd* plot, const std::string& path, std::string& error) {
    std::string png;
    // With no plot picture the reason is EINVAL's text, in the same form SaveToFile reports.
    if (!EncodePlotPicture(plot, "PNG", png)) {
        error = std::strerror(EINVAL);
        return false;
    }
    return SaveToFile(
        path, [&png](const ChunkSink& sink) { return sink(png); }, error);
}

}  // namespace platform
