#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "surface/Geometry.h"

namespace surface {

// The pixels of a rectangle that Surface::SaveAndFill covered, kept in the
// surface's own format so that Surface::Restore of the same surface can put
// them back: `area` row by row, area.Width() pixels a row. An empty area
// holds nothing.
struct SavedBlock {
    // Enough for the largest marker a run paints: 5 x 5 pixels at 8 device
    // pixels per pixel.
    static constexpr int kMaxPixels = 40 * 40;

    Rect area{};
    std::array<std::uint32_t, static_cast<std::size_t>(kMaxPixels)> pixels{};
};

}  // namespace surface
