#pragma once

#include <span>
#include <string_view>

#include "surface/Colour.h"

namespace surface {

// A point of a vector picture: real coordinates in the pixels of the
// picture's nominal size, (0, 0) at the top left, rows growing downwards.
struct RealPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const RealPoint&, const RealPoint&) = default;
};

// How a line ends: flat at its end points (a line of the raster's that
// stops where its pixels stop), or round (a curve, whose pen is a brush).
enum class LineEnds { kFlat, kRound };

// The drawing operations of a vector picture (SVG, PDF): lines, areas and
// text at real coordinates, kept as such in the file. Painting that falls
// outside the picture is cut off.
class Canvas {
public:
    virtual ~Canvas() = default;

    // One connected line through `points` in a solid pen `width` pixels
    // wide. Fewer than two points draw nothing. The line lies as the
    // raster's w x w brush anchored at the points' pixels lies on average:
    // (width - 1) / 2 pixels right of and below the points themselves,
    // which the picture keeps as they are given.
    virtual void Polyline(std::span<const RealPoint> points, double width, Colour colour, LineEnds ends) = 0;

    // Fills the rectangle from (left, top) to (right, bottom).
    virtual void FillRect(double left, double top, double right, double bottom, Colour colour) = 0;

    // Fills the polygon through `points` (closed from the last to the
    // first).
    virtual void FillPolygon(std::span<const RealPoint> points, Colour colour) = 0;

    // Fills the disc of `radius` around (x, y).
    virtual void Disc(double x, double y, double radius, Colour colour) = 0;

    // Writes `utf8` as text, centred in the box from (left, top) to
    // (right, bottom) in the form's sans-serif face: capitals and digits
    // stand on the box's bottom and reach its top; a text wider than the
    // box is narrowed to it.
    virtual void Text(double left, double top, double right, double bottom, std::string_view utf8, Colour colour) = 0;
};

}  // namespace surface
