#include "platform/PlotExport.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include "platform/PlotWidget.h"

namespace platform {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Commit(QSaveFile& file, std::string& error) {
    if (file.commit()) return true;
    error = file.errorString().toStdString();
    return false;
}

}  // namespace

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

bool SaveTextFile(const std::string& path, const TextWriter& write, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    const bool written = write([&file](std::string_view chunk) {
        return file.write(chunk.data(), static_cast<qint64>(chunk.size())) == static_cast<qint64>(chunk.size());
    });
    if (!written) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return Commit(file, error);
}

bool SavePlotPng(CWnd* plot, const std::string& path, std::string& error) {
    const QImage image = PlotImage(plot);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return Commit(file, error);
}

}  // namespace platform
