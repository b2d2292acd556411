#pragma once

#include <cstddef>

#include "surface/Raster.h"

namespace core::testing {

// Counts the pixels of one colour (0x00BBGGRR) in a raster.
inline std::size_t CountColour(const surface::Raster& r, surface::Colour c) {
    std::size_t n = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) n += r.GetPixel(x, y) == c;
    return n;
}

}  // namespace core::testing
