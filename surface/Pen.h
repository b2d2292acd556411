#pragma once

#include "surface/Colour.h"

namespace surface {

// A solid pen. Width 1 paints the one-pixel line; width 2 paints each pixel
// of that line together with its neighbours to the right, below, and
// diagonally right-below (a 2 x 2 brush anchored at the line's pixel).
// Widths other than 1 and 2 are treated as 2 when larger and 1 when smaller.
//
// Plots computed at K device pixels per pixel need pens K times as wide:
// Scaled makes a pen of width w (1 to kMaxScaledWidth) whose brush is the
// w x w square anchored at the line's pixel, so width 2K covers what width 2
// covers at K = 1, scaled by K.
class Pen {
public:
    static constexpr int kMaxScaledWidth = 16;

    constexpr Pen(int width, Colour colour) : m_width(width < 2 ? 1 : 2), m_colour(colour & 0xFFFFFFu) {}

    static constexpr Pen Scaled(int width, Colour colour) {
        Pen pen(1, colour);
        pen.m_width = width < 1 ? 1 : (width > kMaxScaledWidth ? kMaxScaledWidth : width);
        return pen;
    }

    constexpr int Width() const { return m_width; }
    constexpr Colour GetColour() const { return m_colour; }

private:
    int m_width;
    Colour m_colour;
};

}  // namespace surface
