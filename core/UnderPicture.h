#pragma once

#include <cstddef>
#include <vector>

#include "surface/Colour.h"

namespace core {

// A plot's picture as it was before a layer goes under it: the layer may
// show only on the pixels that showed the white background, so that all
// drawn before stays on top.
//
// A layer painted pixel by pixel (the nullclines) goes through Background(),
// a surface that paints only where the picture was white. A layer drawn
// with lines (the direction field) goes straight onto the plot, and PutBack()
// then puts every pixel that was not white back as it was.
template <class S>
class UnderPicture {
public:
    UnderPicture(S& plot, int width, int height)
        : m_plot(plot), m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height) {
        m_pixels.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) m_pixels.push_back(plot.GetPixel(x, y));
    }

    // The plot as a surface for SetPixel that leaves what the picture
    // showed: it paints only pixels that were white.
    class Background {
    public:
        explicit Background(UnderPicture& under) : m_under(under) {}
        void SetPixel(int x, int y, surface::Colour colour) {
            if (m_under.WasWhite(x, y)) m_under.m_plot.SetPixel(x, y, colour);
        }

    private:
        UnderPicture& m_under;
    };
    Background OnBackground() { return Background(*this); }

    // Puts back every pixel of the picture that was not white.
    void PutBack() {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const surface::Colour was = At(x, y);
                if (was != surface::kWhite && m_plot.GetPixel(x, y) != was) m_plot.SetPixel(x, y, was);
            }
        }
    }

private:
    surface::Colour At(int x, int y) const {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
    }
    bool WasWhite(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && At(x, y) == surface::kWhite;
    }

    S& m_plot;
    int m_width;
    int m_height;
    std::vector<surface::Colour> m_pixels;
};

}  // namespace core
