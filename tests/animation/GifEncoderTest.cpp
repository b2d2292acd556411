#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AnimationKit.h"
#include "animation/Encoder.h"

namespace {

using animation::Format;
using animation_test::DecodedAnimation;
using animation_test::GifBlock;
using animation_test::TimedPicture;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The bounding rectangle of the pixels in which `a` and `b` differ.
Rect Changed(const animation_test::Picture& a, const animation_test::Picture& b) {
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<int> ExpectedDelays(const std::vector<TimedPicture>& frames, std::chrono::microseconds end) {
    std::vector<int> delays;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const auto next = k + 1 < frames.size() ? frames[k + 1].start : end;
        delays.push_back(static_cast<int>(std::lround(static_cast<double>(next.count()) / 1e4) -
                                          std::lround(static_cast<double>(frames[k].start.count()) / 1e4)));
    }
    return delays;
}

TEST(GifEncoder, EveryFrameDecodesToItsPictureWithItsDelay) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const DecodedAnimation gif =
        animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd));
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 120);
    ASSERT_EQ(gif.frames.size(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_TRUE(gif.frames[k] == frames[k].picture) << "frame " << k;
    EXPECT_EQ(gif.durations, ExpectedDelays(frames, animation_test::kEveryKindEnd));
}

// An independent reader: ImageMagick lists every block as a frame, so the
// bands of a frame come as frames of delay 0 before it.
TEST(GifEncoder, ImageMagickShowsEveryFrame) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const std::string bytes = animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd);
    const DecodedAnimation gif = animation_test::DecodeGif(bytes);
    const DecodedAnimation magick = animation_test::DecodeWithImageMagick(bytes);
    ASSERT_EQ(magick.frames.size(), gif.blocks.size());
    std::vector<animation_test::Picture> shown;
    std::vector<int> delays;
    for (std::size_t i = 0; i < magick.frames.size(); ++i) {
        EXPECT_EQ(magick.durations[i], gif.blocks[i].delay) << "block " << i;
        if (magick.durations[i] == 0) continue;
        shown.push_back(magick.frames[i]);
        delays.push_back(magick.durations[i]);
    }
    ASSERT_EQ(shown.size(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_TRUE(shown[k] == frames[k].picture) << "frame " << k;
    EXPECT_EQ(delays, ExpectedDelays(frames, animation_test::kEveryKindEnd));
}

// The first frame is stored whole, each later one as the rectangle that
// changed (a 1 x 1 block when nothing did), and each block's table holds
// just the colours its pixels use, in the smallest size GIF allows.
TEST(GifEncoder, StoresTheChangedRectangleWithTheColoursItUses) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const DecodedAnimation gif =
        animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd));
    std::size_t frame = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int bandsAbove256Colours = 0;
    for (const GifBlock& block : gif.blocks) {
        left = std::min(left, block.left);
        top = std::min(top, block.top);
        right = std::max(right, block.left + block.width);
        bottom = std::max(bottom, block.top + block.height);

        std::set<int> used(block.indices.begin(), block.indices.end());
        std::set<std::uint32_t> colours;
        for (int index : used) {
            if (index != block.transparentIndex) colours.insert(block.table[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(colours.size() + (used.count(block.transparentIndex) ? 1 : 0), used.size())
            << "two indices of one colour in frame " << frame;
        EXPECT_EQ(block.tableSize, std::max<int>(2, static_cast<int>(std::bit_ceil(used.size())))) << "frame " << frame;
        if (block.delay == 0) {
            ++bandsAbove256Colours;
            continue;
        }
        ASSERT_LT(frame, frames.size());
        Rect expected{0, 0, 320, 120};
        if (frame > 0) {
            expected = Changed(frames[frame - 1].picture, frames[frame].picture);
            if (expected.width == 0) expected = {0, 0, 1, 1};
        }
        EXPECT_EQ((Rect{left, top, right - left, bottom - top}), expected) << "frame " << frame;
        ++frame;
        left = top = 1 << 30;
        right = bottom = -1;
    }
    EXPECT_EQ(frame, frames.size());
    // The first frame, the 300 new colours and the row of 310 colours need
    // more than one block each.
    EXPECT_GE(bandsAbove256Colours, 3);
}

TEST(GifEncoder, LoopsForever) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const std::string bytes = animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    // The NETSCAPE2.0 application extension with its sub-block {1, count}.
    const std::string loop = std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16) + std::string(2, '\0') + '\0';
    EXPECT_NE(bytes.find(loop), std::string::npos);
}

}  // namespace
