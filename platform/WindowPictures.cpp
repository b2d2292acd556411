/*
 * Turns a plot's raster, a form or a window into pictures: QImage pixels, bytes encoded in a
 * chosen format, the clipboard, or raw Picture pixels for animation frames. Every path starts from
 * the CWnd's Qt widget. Plots are read from their raster, forms and windows are grabbed as the
 * screen shows them, and vector formats are handed to the SVG and vector painters instead.
 * PictureFormat maps a file name to the format string that the encoders take.
 */
#include "platform/WindowPictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/PlotWidget.h"
#include "platform/VectorPictures.h"
#include "platform/View.h"
#include "platform/WidgetSvg.h"

namespace platform {

// Wraps the raster's memory as 4-byte RGB32 pixels, each row width*4 bytes long, then copies it. A
// window that is not a PlotWidget, or a null window, yields a null image.
QImage PlotImage(CWnd* plot) {
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    if (widget == nullptr) return {};
    const surface::Raster& raster = widget->Raster();
    // A copy: the raster changes with the next run.
    return QImage(reinterpret_cast<const uchar*>(raster.Pixels().data()), raster.Width(), raster.Height(),
                  static_cast<qsizetype>(raster.Width()) * 4, QImage::Format_RGB32)
        .copy();
}

// A non-plot window puts a null image on the clipboard.
void CopyPlotToClipboard(CWnd* plot) { QGuiApplication::clipboard()->setImage(PlotImage(plot)); }

const char* PictureFormat(std::string_view name) {
    // Only the extension counts. For example "out/Frame.JPG" gives ".JPG", which is lowercased to
    // ".jpg" and matched to "JPEG".
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Format {
        const char* extension;
        const char* qtFormat;
    };
    // The empty extension comes first, so a name with none, such as "-", maps to PNG. Any unlisted
    // extension, such as ".gif", falls through to nullptr.
    static constexpr Format kFormats[] = {
        {"", "PNG"},     {".png", "PNG"}, {".jpg", "JPEG"}, {".jpeg", "JPEG"},
        {".bmp", "BMP"}, {".ppm", "PPM"}, {".svg", "SVG"},  {".pdf", "PDF"},
    };
    for (const Format& f : kFormats) {
        if (extension == f.extension) return f.qtFormat;
    }
    return nullptr;
}

// Writes into an in-memory QBuffer. `bytes` is replaced only on success; a null image or a failed
// save leaves it as it was and returns false.
bool EncodePicture(const QImage& image, std::string_view format, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const std::string name(format);
    if (image.isNull() || !image.save(&buffer, name.c_str())) return false;
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

namespace {

// A widget and its children as the screen shows them, at device pixels: as
// pixels, or for a vector format as the vectors they paint (plots with a
// vector drawing draw it, text stays text).
bool EncodeWidget(QWidget* widget, std::string_view format, std::string& bytes) {
    // Raster formats take the widget's grab. The vector size is in device pixels: for example, a
    // 400x300 widget at ratio 2 gives an 800x600 picture.
    if (widget == nullptr) return false;
    if (!IsVectorFormat(format)) return EncodePicture(widget->grab().toImage(), format, bytes);
    const qreal ratio = widget->devicePixelRatioF();
    const QSize size = widget->size() * ratio;
    QWidget* window = widget->window();
    const QString title = window != nullptr ? window->windowTitle() : QString();
    // Qt's SVG generator keeps no clip: each widget is cut off by its own
    // nested picture instead.
    if (format == "SVG") return EncodeWidgetSvg(*widget, ratio, title.toStdString(), bytes);
    return EncodeVectorPicture(
        format, size.width(), size.height(), title.toStdString(),
        [&](QPainter& painter) {
            // Scales so that the widget's logical coordinates fill the device-pixel canvas.
            painter.scale(ratio, ratio);
            widget->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        },
        bytes);
}

}  // namespace

// Fails when PlotImage returns a null image, that is, for a non-plot window.
bool EncodePlotPicture(CWnd* plot, std::string_view format, std::string& bytes) {
    return EncodePicture(PlotImage(plot), format, bytes);
}

bool EncodePlotVectors(CWnd* plot, std::string_view format, std::string_view title, std::string& bytes) {
    // Needs both a PlotWidget and a vector drawing; a plot with only a raster yields false.
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    if (widget == nullptr || !widget->VectorDrawing()) return false;
    const QSize size = widget->DeviceSize();
    return EncodeCanvasPicture(format, size.width(), size.height(), title, widget->VectorDrawing(), bytes);
}

bool EncodeFormPicture(const CFormView& view, std::string_view format, std::string& bytes) {
    return EncodeWidget(view.GetFormWidget(), format, bytes);
}

bool EncodeWindowPicture(const CWnd& window, std::string_view format, std::string& bytes) {
    return EncodeWidget(window.GetWidget(), format, bytes);
}

namespace {

// Converts to RGB32 so each scanline holds one 32-bit word per pixel. It then copies `width` words
// per row, which drops any scanline padding so the pixels lie row after row. `resize` reuses the
// picture's storage across frames.
bool CopyPixels(const QImage& image, Picture& picture) {
    if (image.isNull()) return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    picture.width = rgb.width();
    picture.height = rgb.height();
    const auto width = static_cast<std::size_t>(rgb.width());
    picture.pixels.resize(width * static_cast<std::size_t>(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(row));
        std::copy(line, line + width, picture.pixels.begin() + static_cast<std::ptrdiff_t>(width * row));
    }
    return true;
}

}  // namespace

bool GrabPlotPicture(CWnd* plot, Picture& picture) {
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    if (widget == nullptr) return false;
    // The raster's own pixels, without the copy PlotImage makes.
    const surface::Raster& raster = widget->Raster();
    picture.width = raster.Width();
    picture.height = raster.Height();
    // `assign` reuses the vector's capacity when frames of the same size are grabbed again.
    picture.pixels.assign(raster.Pixels().begin(), raster.Pixels().end());
    return true;
}

bool GrabFormPicture(const CFormView& view, Picture& picture) {
    QWidget* form = view.GetFormWidget();
    return form != nullptr && CopyPixels(form->grab().toImage(), picture);
}

bool GrabWindowPicture(const CWnd& window, Picture& picture) {
    QWidget* widget = window.GetWidget();
    return widget != nullptr && CopyPixels(widget->grab().toImage(), picture);
}

}  // namespace platform
