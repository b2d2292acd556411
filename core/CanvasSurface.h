#pragma once

#include <concepts>

#include "surface/Canvas.h"
#include "surface/Geometry.h"

namespace core {

// A surface for the drawings written for rasters (FillSolidRect on whole
// pixels) that hands their rectangles to a vector canvas, and lets those
// drawings put text, curves and round marks on the canvas as such where
// they check for it (VectorSurface).
class CanvasSurface {
public:
    CanvasSurface(surface::Canvas& canvas, int width, int height)
        : m_canvas(canvas), m_width(width), m_height(height) {}

    surface::Rect GetClientRect() const { return {0, 0, m_width, m_height}; }
    void FillSolidRect(const surface::Rect& r, surface::Colour colour) {
        m_canvas.FillRect(r.left, r.top, r.right, r.bottom, colour);
    }
    surface::Canvas& GetCanvas() { return m_canvas; }

private:
    surface::Canvas& m_canvas;
    int m_width;
    int m_height;
};

// A surface that draws on a vector canvas.
template <class S>
concept VectorSurface = requires(S& s) {
    { s.GetCanvas() } -> std::same_as<surface::Canvas&>;
};

}  // namespace core
