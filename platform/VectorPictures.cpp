#include "platform/VectorPictures.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>

namespace platform {

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kPdfDotsPerInch = 72;

QColor ToQColor(surface::Colour c) { return QColor(c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu); }

// The PDF writer stamps the time of the making into the file; the picture
// takes the same date whenever it is made, so that a picture depends only
// on what it shows. The date keeps its length, so the file's table of
// offsets stays true.
void FixCreationDate(QByteArray& pdf) {
    static const QByteArray kKey = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(kKey);
    if (at < 0) return;
    const qsizetype digits = at + kKey.size();
    static const QByteArray kEpoch = "19700101000000";
    for (qsizetype i = 0; i < kEpoch.size() && digits + i < pdf.size(); ++i) {
        if (pdf[digits + i] < '0' || pdf[digits + i] > '9') return;
        pdf[digits + i] = kEpoch[i];
    }
}

bool PaintSvg(int width, int height, const QString& title, const std::function<void(QPainter&)>& paint,
              QBuffer& buffer) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setResolution(kDotsPerInch);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    paint(painter);
    return painter.end();
}

bool PaintPdf(int width, int height, const QString& title, const std::function<void(QPainter&)>& paint,
              QBuffer& buffer) {
    QPdfWriter pdf(&buffer);
    // One page of the picture's size, a point to a pixel: a PDF's pages
    // come in whole points, so that is the size they keep exactly.
    pdf.setResolution(kPdfDotsPerInch);
    pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("quorvel01"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    paint(painter);
    return painter.end();
}

}  // namespace

bool IsVectorFormat(std::string_view format) { return format == "SVG" || format == "PDF"; }

bool EncodeVectorPicture(std::string_view format, int width, int height, std::string_view title,
                         const std::function<void(QPainter&)>& paint, std::string& bytes) {
    if (!IsVectorFormat(format) || width <= 0 || height <= 0) return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const QString name = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    const bool painted =
        format == "SVG" ? PaintSvg(width, height, name, paint, buffer) : PaintPdf(width, height, name, paint, buffer);
    if (!painted) return false;
    if (format == "PDF") FixCreationDate(data);
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

bool EncodeCanvasPicture(std::string_view format, int width, int height, std::string_view title,
                         const std::function<void(surface::Canvas&)>& draw, std::string& bytes) {
    return EncodeVectorPicture(
        format, width, height, title,
        [&](QPainter& painter) {
            const QRectF frame(0, 0, width, height);
            painter.fillRect(frame, Qt::white);
            painter.setClipRect(frame);
            painter.setRenderHint(QPainter::Antialiasing);
            PainterCanvas canvas(painter);
            draw(canvas);
        },
        bytes);
}

void PainterCanvas::Polyline(std::span<const surface::RealPoint> points, double width, surface::Colour colour,
                             surface::LineEnds ends) {
    if (points.size() < 2) return;
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const surface::RealPoint& p : points) line.append(QPointF(p.x, p.y));
    const bool round = ends == surface::LineEnds::kRound;
    m_painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap,
                          round ? Qt::RoundJoin : Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    const double shift = (width - 1.0) / 2.0;
    m_painter.save();
    if (shift != 0.0) m_painter.translate(shift, shift);
    m_painter.drawPolyline(line);
    m_painter.restore();
}

void PainterCanvas::FillRect(double left, double top, double right, double bottom, surface::Colour colour) {
    m_painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), ToQColor(colour));
}

}  // namespace platform
