#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QRectF>

#include "surface/Canvas.h"

class QPainter;

namespace platform {

// Pictures as vectors: SVG by Qt's SVG generator, PDF by its PDF writer,
// at a nominal size in pixels (an SVG's at 96 per inch, a PDF's page a
// point per pixel), lines and text kept as such.

// Whether `format` (as PictureFormat names it) is a vector format: "SVG"
// or "PDF".
bool IsVectorFormat(std::string_view format);

// Encodes the picture that `paint` paints, `width` x `height` pixels,
// titled `title`, in `format` ("SVG", "PDF") into `bytes`. The same
// picture makes the same bytes: the PDF carries no time of its making.
// False for another format or a painter that cannot start.
bool EncodeVectorPicture(std::string_view format, int width, int height, std::string_view title,
                         const std::function<void(QPainter&)>& paint, std::string& bytes);

// The same for a plot's picture drawn on a canvas: a white plot of
// `width` x `height` pixels whose frame cuts off what leaves it.
bool EncodeCanvasPicture(std::string_view format, int width, int height, std::string_view title,
                         const std::function<void(surface::Canvas&)>& draw, std::string& bytes);

// A canvas that paints with `painter` (at its transform and clip). Given
// `clip`, it cuts off itself what leaves that rectangle (in the canvas's
// coordinates): lines so that their pen stays inside, areas at its edges.
class PainterCanvas final : public surface::Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : m_painter(painter) {}
    PainterCanvas(QPainter& painter, const QRectF& clip) : m_painter(painter), m_clip(clip) {}

    void Polyline(std::span<const surface::RealPoint> points, double width, surface::Colour colour,
                  surface::LineEnds ends) override;
    void FillRect(double left, double top, double right, double bottom, surface::Colour colour) override;
    void FillPolygon(std::span<const surface::RealPoint> points, surface::Colour colour) override;
    void Disc(double x, double y, double radius, surface::Colour colour) override;
    void Text(double left, double top, double right, double bottom, std::string_view utf8,
              surface::Colour colour) override;

private:
    void Stroke(std::span<const surface::RealPoint> points);

    QPainter& m_painter;
    std::optional<QRectF> m_clip;
    std::vector<surface::RealPoint> m_scratch;
};

}  // namespace platform
