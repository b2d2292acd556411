#pragma once

#include <cstddef>
#include <cstdint>

namespace animation {

// A picture: `height` rows of `width` pixels 0xAARRGGBB (the alpha byte is
// ignored: pictures are opaque), row r starting at pixels + r * stride.
struct FrameView {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // in pixels
    const std::uint32_t* pixels = nullptr;
};

}  // namespace animation
