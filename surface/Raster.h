#pragma once

#include <cstddef>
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
    // A null pen changes nothing and yields the pen still selected.
    const Pen* SelectObject(const Pen* pen) override;
    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    Colour SetPixel(int x, int y, Colour colour) override;
    Colour GetPixel(int x, int y) const override;

    Point CurrentPosition() const { return m_position; }
    const Pen* SelectedPen() const { return m_pen; }

    void SaveAndFill(const Rect& rect, Colour colour, SavedBlock& saved) override;
    void Restore(const SavedBlock& saved) override;

    // The stored pixels, row by row (0xFFRRGGBB).
    std::span<const std::uint32_t> Pixels() const { return m_pixels; }
    std::span<std::uint32_t> Pixels() { return m_pixels; }

    // The pen a new raster starts with: solid, width 1, black.
    static const Pen kDefaultPen;

private:
    // Storage layer. Contains is the only bounds test; the other helpers
    // here assume their pixel or rectangle already lies inside the buffer.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool ContainsRect(const Rect& r) const {
        return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= m_width &&
               r.bottom <= m_height;
    }
    std::size_t IndexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }
    void StoreInside(int x, int y, std::uint32_t stored) { m_pixels[IndexOf(x, y)] = stored; }
    void FillInside(int left, int top, int right, int bottom, std::uint32_t stored);

    // Drawing layer: each entry clips once against the buffer, then hands
    // only in-buffer work to the storage layer. 64-bit coordinates so that
    // edges one past the int range (x + 1 at INT_MAX) stay exact.
    void FillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     std::uint32_t stored);
    void DrawLine(Point from, Point to, const Pen& pen);
    // Paints the 2 x 2 brush anchored at (x, y), an anchor at most one pixel
    // left of or above the buffer; cuts off the parts outside.
    void StoreBrush(int x, int y, std::uint32_t stored);
    // The same for a w x w brush (a scaled pen).
    void StoreWideBrush(int x, int y, int w, std::uint32_t stored);

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    const Pen* m_pen = &kDefaultPen;
    Point m_position{};
};

}  // namespace surface
