#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace animation {

// A rectangle of a GIF's canvas.
struct GifRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Fills `line` (rect.width entries) with the colour indices of row y of
// the rectangle, y counted from the canvas's top.
using GifRowIndices = std::function<void(int y, std::uint8_t* line)>;

// Appends to `out` one image of a GIF as giflib writes it: the image
// descriptor, the local colour table when `localTable` is not empty (a
// power of two of 0x00RRGGBB entries, at least 2), and the LZW data.
// Without a local table the image uses the global one, and its LZW codes
// start at the bits of `indexBits` (1 to 8: every index the rows hold is
// below 2^indexBits). The canvas is `width` x `height`. false and `error`
// when giflib fails.
bool AppendGifImage(int width, int height, const GifRect& rect, const std::vector<std::uint32_t>& localTable,
                    int indexBits, const GifRowIndices& rows, std::string& out, std::string& error);

// Reads back one image that AppendGifImage wrote without a local table:
// `image` is its bytes from the image descriptor to the end of its LZW
// data. Sets `rect` and `indices` (rect.width x rect.height, rows packed).
// false and `error` when giflib cannot read it.
bool ReadGifImage(std::string_view image, GifRect& rect, std::vector<std::uint8_t>& indices, std::string& error);

}  // namespace animation
