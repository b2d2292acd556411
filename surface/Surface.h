#pragma once

#include "surface/Colour.h"
#include "surface/Geometry.h"
#include "surface/Pen.h"
#include "surface/SavedBlock.h"

namespace surface {

// The drawing operations that the plots rely on. Coordinates are whole
// pixels, (0, 0) at the top left, rows growing downwards. Painting that falls
// outside the surface is cut off.
class Surface {
public:
    virtual ~Surface() = default;

    // (0, 0, width, height).
    virtual Rect GetClientRect() const = 0;

    // Every pixel of the rectangle except its right column and bottom row
    // takes the colour.
    virtual void FillSolidRect(const Rect& rect, Colour colour) = 0;

    // Later lines use `pen`; yields the pen selected before. A new surface
    // has a black pen of width 1 selected. The caller keeps `pen` alive
    // while it is selected.
    virtual const Pen* SelectObject(const Pen* pen) = 0;

    // Makes (x, y) the current position and yields the previous one.
    // The current position of a new surface is (0, 0).
    virtual Point MoveTo(int x, int y) = 0;

    // Paints a line in the selected pen from the current position to (x, y);
    // the end point itself is not painted, and a line of length zero paints
    // nothing. (x, y) becomes the current position.
    virtual void LineTo(int x, int y) = 0;

    // Sets one pixel and yields the colour it now has; outside the surface,
    // or for kInvalidColour, nothing changes and kInvalidColour is yielded.
    virtual Colour SetPixel(int x, int y, Colour colour) = 0;

    // The pixel's colour; kInvalidColour outside the surface.
    virtual Colour GetPixel(int x, int y) const = 0;

    // For a marker that covers a few pixels and puts them back later: saves
    // the pixels of `rect` (those FillSolidRect would paint) into `saved` and
    // paints them `colour`. The part outside
    // the surface is cut off; saved.area is the rectangle covered, empty when
    // none. When more than SavedBlock::kMaxPixels pixels would be covered,
    // nothing is.
    virtual void SaveAndFill(const Rect& rect, Colour colour, SavedBlock& saved) = 0;

    // Puts back the pixels that `saved` holds, as SaveAndFill of this
    // surface found them.
    virtual void Restore(const SavedBlock& saved) = 0;
};

}  // namespace surface
