#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "surface/Surface.h"

namespace surface {

// The software surface: owns a width x height pixel buffer, stored as
// 0xFFRRGGBB rows without padding (Qt's RGB32 layout). A new raster is white.
//
// Raster is final, so code that holds a Raster& (the trajectory run is a
// template over the surface type) calls its operations directly.
class Raster final : public Surface {
public:
    Raster(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Rect GetClientRect() const override { return {0, 0, m_width, m_height}; }
    void FillSolidRect(const Rect& rect, Colour colour) override;
    const Pen* SelectObject(const Pen* pen) override;
    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    Colour SetPixel(int x, int y, Colour colour) override;
    Colour GetPixel(int x, int y) const override;

    Point CurrentPosition() const { return m_position; }
    const Pen* SelectedPen() const { return m_pen; }

    // The stored pixels, row by row (0xFFRRGGBB).
    std::span<const std::uint32_t> Pixels() const { return m_pixels; }
    std::span<std::uint32_t> Pixels() { return m_pixels; }

    // The pen a new raster starts with: solid, width 1, black.
    static const Pen kDefaultPen;

private:
    bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    const Pen* m_pen = &kDefaultPen;
    Point m_position{};
};

}  // namespace surface
