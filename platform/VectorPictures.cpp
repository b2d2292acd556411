/*
 * Renders a picture into SVG or PDF bytes in memory. EncodeVectorPicture picks the Qt paint device
 * for the format, sizes it to the picture in pixels, lets the caller's paint function draw through
 * a QPainter, and copies the buffer out. EncodeCanvasPicture wraps that in a white, clipped,
 * antialiased frame and hands the drawing code a PainterCanvas, which turns surface canvas calls
 * into QPainter calls and clips lines against an optional rectangle. The PDF creation date is
 * pinned, so the same drawing gives the same bytes.
 */
#include "platform/VectorPictures.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>

#include "platform/DialogFontFamily.h"
#include "surface/CanvasClip.h"

namespace platform {

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kPdfDotsPerInch = 72;

// Colours keep red in the lowest byte, green in the next and blue in the third; anything above is
// ignored, so 0x0000FF is pure red.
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
    // Only digits are replaced. The loop stops at the first non-digit or at the buffer's end, so
    // an unexpected date layout is left partly or wholly as written.
    for (qsizetype i = 0; i < kEpoch.size() && digits + i < pdf.size(); ++i) {
        if (pdf[digits + i] < '0' || pdf[digits + i] > '9') return;
        pdf[digits + i] = kEpoch[i];
    }
}

// SVG size and view box are equal, so a painter unit is one pixel of the picture.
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
    // At 72 dots per inch a painter unit is one point, so a 640 by 480 picture fills a 640 by 480
    // point page with no margin.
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
    // Rejects an unknown format or an empty size without touching `bytes`; `bytes` also stays as
    // it was whenever painting fails.
    if (!IsVectorFormat(format) || width <= 0 || height <= 0) return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const QString name = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    const bool painted =
        format == "SVG" ? PaintSvg(width, height, name, paint, buffer) : PaintPdf(width, height, name, paint, buffer);
    if (!painted) return false;
    // The writer in PaintPdf has been destroyed by now, so `data` holds the finished file when its
    // date is pinned.
    if (format == "PDF") FixCreationDate(data);
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

bool EncodeCanvasPicture(std::string_view format, int width, int height, std::string_view title,
                         const std::function<void(surface::Canvas&)>& draw, std::string& bytes) {
    return EncodeVectorPicture(
        format, width, height, title,
        [&](QPainter& painter) {
            // Everything outside the picture's frame is clipped away, and the white fill leaves no
            // transparent background.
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
    const bool round = ends == surface::LineEnds::kRound;
    m_painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap,
                          round ? Qt::RoundJoin : Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    // Shifting by half the extra width keeps a thick line on the same side as a 1-pixel one: a
    // width of 3 moves the stroke down and right by 1.
    const double shift = (width - 1.0) / 2.0;
    m_painter.save();
    if (shift != 0.0) m_painter.translate(shift, shift);
    if (!m_clip) {
        Stroke(points);
    } else {
        // The pen reaches from half a pixel before a point to width - 1/2
        // after it (the shift above), and as far along a line's end.
        const surface::RealRect box{m_clip->left() + 0.5, m_clip->top() + 0.5, m_clip->right() - width + 0.5,
                                    m_clip->bottom() - width + 0.5};
        // For a clip whose right edge is 100 and a width of 3, points are clipped at 97.5. Each
        // visible piece is stroked separately, so lines leaving the clip are cut, not joined
        // across the gap.
        surface::ClipPolyline(points, box, m_scratch,
                              [this](std::span<const surface::RealPoint> piece) { Stroke(piece); });
    }
    m_painter.restore();
}

void PainterCanvas::Stroke(std::span<const surface::RealPoint> points) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const surface::RealPoint& p : points) line.append(QPointF(p.x, p.y));
    m_painter.drawPolyline(line);
}

// The corners may come in any order; the area is cut to the clip, if any, and nothing is drawn
// when it is empty.
void PainterCanvas::FillRect(double left, double top, double right, double bottom, surface::Colour colour) {
    QRectF area(QPointF(left, top), QPointF(right, bottom));
    if (m_clip) area = area.intersected(*m_clip);
    if (area.isEmpty()) return;
    m_painter.fillRect(area, ToQColor(colour));
}

void PainterCanvas::FillPolygon(std::span<const surface::RealPoint> points, surface::Colour colour) {
    if (points.size() < 3) return;
    QPolygonF area;
    for (const surface::RealPoint& p : points) area.append(QPointF(p.x, p.y));
    m_painter.save();
    // Polygons and discs are filled without an outline, so their edges are not widened by a pen.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQColor(colour));
    m_painter.drawPolygon(area);
    m_painter.restore();
}

void PainterCanvas::Disc(double x, double y, double radius, surface::Colour colour) {
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQColor(colour));
    m_painter.drawEllipse(QPointF(x, y), radius, radius);
    m_painter.restore();
}

void PainterCanvas::Text(double left, double top, double right, double bottom, std::string_view utf8,
                         surface::Colour colour) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    if (text.isEmpty() || box.isEmpty()) return;
    QFont font(QString::fromLatin1(kDialogFontFamily));
    font.setStyleHint(QFont::SansSerif);
    // Capitals and digits stand on the box's bottom and reach its top; the
    // size is found at a large size so that it is exact to a fraction of
    // a pixel.
    font.setPixelSize(1000);
    // If the box is 20 pixels high and the font's cap height at 1000 pixels is 700, the size is
    // 1000 × 20 / 700 ≈ 28.6, rounded to 29; it is never below 1.
    const double size = 1000.0 * box.height() / QFontMetricsF(font).capHeight();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(colour));
    m_painter.translate(box.center().x(), box.bottom());
    // A text wider than its box is squeezed horizontally to fit. It is drawn centred on the box's
    // middle, with its baseline on the box's bottom edge.
    if (width > box.width()) m_painter.scale(box.width() / width, 1.0);
    m_painter.drawText(QPointF(-width / 2.0, 0.0), text);
    m_painter.restore();
}

}  // namespace platform
