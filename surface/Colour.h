#pragma once

#include <cstdint>

namespace surface {

// A colour as the drawing API passes it: 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

// What GetPixel yields for a pixel that the surface cannot paint.
inline constexpr Colour kInvalidColour = 0xFFFFFFFFu;

inline constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}

inline constexpr Colour kWhite = 0xFFFFFFu;
inline constexpr Colour kBlack = 0x000000u;
inline constexpr Colour kBlue = 0xFF0000u;
inline constexpr Colour kCyan = 0xFFFF00u;
inline constexpr Colour kGreen = 0x00FF00u;
inline constexpr Colour kRed = 0x0000FFu;

// Raster keeps its pixels as 0xFFRRGGBB, the layout Qt shows without a copy.
inline constexpr std::uint32_t ToStored(Colour c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

inline constexpr Colour FromStored(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace surface
