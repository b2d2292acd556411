#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "surface/Surface.h"

namespace surface {

// The pixels of a W x H block that Raster::SaveAndFill covered, kept in the
// raster's own format so that Raster::Restore can put them back.
template <int W, int H>
struct SavedBlock {
    static_assert(W > 0 && H > 0);
    Point at;            // the block's top-left pixel
    bool holds = false;  // whether a block is saved
    std::array<std::uint32_t, static_cast<std::size_t>(W) * H> pixels{};
};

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

    // For markers that cover a few pixels and put them back later. When the
    // W x H block at (left, top) lies wholly inside the raster, saves its
    // pixels into `saved`, fills it with `colour` and yields true; otherwise
    // changes nothing and yields false (the caller then works pixel by
    // pixel). The size is fixed at compile time, so the copies unroll.
    template <int W, int H>
    bool SaveAndFill(int left, int top, Colour colour, SavedBlock<W, H>& saved) {
        if (!ContainsBlock(left, top, W, H)) return false;
        const std::uint32_t stored = ToStored(colour);
        std::uint32_t* row = m_pixels.data() + IndexOf(left, top);
        for (int y = 0; y < H; ++y, row += m_width) {
            for (int x = 0; x < W; ++x) {
                saved.pixels[static_cast<std::size_t>(y * W + x)] = row[x];
                row[x] = stored;
            }
        }
        saved.at = {left, top};
        saved.holds = true;
        return true;
    }
    // Puts back the pixels that `saved` holds; nothing when it holds none.
    template <int W, int H>
    void Restore(const SavedBlock<W, H>& saved) {
        if (!saved.holds || !ContainsBlock(saved.at.x, saved.at.y, W, H)) return;
        std::uint32_t* row = m_pixels.data() + IndexOf(saved.at.x, saved.at.y);
        for (int y = 0; y < H; ++y, row += m_width) {
            for (int x = 0; x < W; ++x) row[x] = saved.pixels[static_cast<std::size_t>(y * W + x)];
        }
    }

    // The stored pixels, row by row (0xFFRRGGBB).
    std::span<const std::uint32_t> Pixels() const { return m_pixels; }
    std::span<std::uint32_t> Pixels() { return m_pixels; }

    // The pen a new raster starts with: solid, width 1, black.
    static const Pen kDefaultPen;

private:
    // Storage layer. Contains is the only bounds test; the other helpers
    // here assume their pixel or rectangle already lies inside the buffer.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Whether the w x h block at (left, top) lies wholly inside; 64-bit sums
    // so that blocks at the edge of the int range cannot overflow.
    bool ContainsBlock(int left, int top, int w, int h) const {
        return left >= 0 && top >= 0 && std::int64_t{left} + w <= m_width && std::int64_t{top} + h <= m_height;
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
