#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "animation/Encoder.h"
#include "animation/Frame.h"

namespace animation_test {

// A picture with its own storage, 0x00RRGGBB per pixel, rows packed.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Picture&) const = default;
};

Picture Filled(int width, int height, std::uint32_t colour);

// A picture shown from `start`.
struct TimedPicture {
    Picture picture;
    std::chrono::microseconds start{0};
};

// Seven frames of 320 x 120 at 25 frames a second, then a hold of 2 s, made
// to reach every kind of block: a first frame of more than 256 colours, a
// small change, an unchanged frame, a change of more than 256 colours, a
// row of more than 256 colours on its own, two corners (a rectangle that is
// nearly all unchanged) and a frame changed all over.
std::vector<TimedPicture> EveryKindOfFrame();
inline constexpr std::chrono::microseconds kEveryKindEnd{7 * 40000 + 2000000};

// Encodes `frames` ending at `end` through one reused caller buffer whose
// rows are wider than the picture (junk after each row) and whose alpha
// bytes are junk, as a caller's buffer may be. Fails the test on any error.
std::string Encode(animation::Format format, const std::vector<TimedPicture>& frames, std::chrono::microseconds end);

// One stored block of a GIF, as giflib reads it.
struct GifBlock {
    int left = 0, top = 0, width = 0, height = 0;
    bool localTable = false;  // else the global one
    int tableSize = 0;
    int transparentIndex = -1;
    int disposal = 0;
    int delay = 0;     // hundredths of a second
    int codeSize = 0;  // the LZW minimum code size: the bits of an index, at least 2
    std::vector<std::uint32_t> table;
    std::vector<std::uint8_t> indices;
};

// What a GIF shows: the canvas after each block with a non-zero delay.
struct DecodedAnimation {
    int width = 0;
    int height = 0;
    std::vector<Picture> frames;
    std::vector<int> durations;    // GIF: hundredths of a second; WebP: milliseconds
    int loopCount = -1;            // WebP only
    std::vector<GifBlock> blocks;  // GIF only
    int globalTableSize = 0;       // GIF only, 0 without a global table
    int background = 0;            // GIF only
};

// Reads a GIF with giflib and composites its blocks here; fails the test when
// giflib refuses it or a block is disposed other than "do not dispose".
DecodedAnimation DecodeGif(const std::string& bytes);
// Reads a WebP animation with libwebp's animation decoder.
DecodedAnimation DecodeWebp(const std::string& bytes);
// Reads a GIF with ImageMagick (`convert -coalesce`, `identify`): every
// coalesced frame and its delay, bands included.
DecodedAnimation DecodeWithImageMagick(const std::string& bytes);

}  // namespace animation_test
