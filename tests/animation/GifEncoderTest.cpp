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

std::int64_t SquaredDistance(std::uint32_t a, std::uint32_t b) {
    std::int64_t sum = 0;
    for (int shift : {16, 8, 0}) {
        const std::int64_t d = static_cast<std::int64_t>((a >> shift) & 0xFFu) - ((b >> shift) & 0xFFu);
        sum += d * d;
    }
    return sum;
}

// The colours of the pixels of `now` that differ from `before` (all of
// them for the first frame).
std::set<std::uint32_t> ChangedColours(const animation_test::Picture* before, const animation_test::Picture& now) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        if (!before || before->pixels[i] != now.pixels[i]) colours.insert(now.pixels[i]);
    }
    return colours;
}

// Each frame is one picture with its delay. A frame whose changed pixels
// fit one table shows them exactly; one with more (the 300-colour patches,
// a 310-colour row) shows each changed pixel as its own colour or one a
// few levels from it, and no more than 256 colours there: a colour far from
// every other one, such as the green pixel beside the second patch, stays.
// Unchanged pixels keep what the frame before showed.
TEST(GifEncoder, EveryFrameDecodesToItsPictureWithItsDelay) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const DecodedAnimation gif =
        animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd));
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 120);
    ASSERT_EQ(gif.frames.size(), frames.size());
    EXPECT_EQ(gif.durations, ExpectedDelays(frames, animation_test::kEveryKindEnd));
    int reduced = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const animation_test::Picture* before = k > 0 ? &frames[k - 1].picture : nullptr;
        const animation_test::Picture& now = frames[k].picture;
        const bool fits = ChangedColours(before, now).size() <= 255;
        reduced += fits ? 0 : 1;
        std::set<std::uint32_t> shownChanged;
        for (std::size_t i = 0; i < now.pixels.size(); ++i) {
            const std::uint32_t shown = gif.frames[k].pixels[i];
            if (before && before->pixels[i] == now.pixels[i]) {
                ASSERT_EQ(shown, gif.frames[k - 1].pixels[i]) << "unchanged pixel " << i;
                continue;
            }
            shownChanged.insert(shown);
            if (fits) {
                ASSERT_EQ(shown, now.pixels[i]) << "pixel " << i;
            } else {
                ASSERT_LE(SquaredDistance(shown, now.pixels[i]), 12) << "pixel " << i;
            }
        }
        EXPECT_LE(shownChanged.size(), 256u);
    }
    EXPECT_EQ(reduced, 3);
}

// An independent reader: ImageMagick shows the same frames for the same
// delays, with no frame of delay 0 on the way.
TEST(GifEncoder, ImageMagickShowsEveryFrame) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const std::string bytes = animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd);
    const DecodedAnimation gif = animation_test::DecodeGif(bytes);
    const DecodedAnimation magick = animation_test::DecodeWithImageMagick(bytes);
    ASSERT_EQ(magick.frames.size(), frames.size());
    EXPECT_EQ(magick.durations, ExpectedDelays(frames, animation_test::kEveryKindEnd));
    ASSERT_EQ(gif.frames.size(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_TRUE(magick.frames[k] == gif.frames[k]) << "frame " << k;
}

// The first frame is stored whole, each later one as the rectangle that
// changed (a 1 x 1 block when nothing did), one block per frame, and each
// block's table holds just the colours its pixels use, in the smallest
// size GIF allows.
TEST(GifEncoder, StoresTheChangedRectangleWithTheColoursItUses) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const DecodedAnimation gif =
        animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, animation_test::kEveryKindEnd));
    ASSERT_EQ(gif.blocks.size(), frames.size());
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        const GifBlock& block = gif.blocks[frame];
        std::set<int> used(block.indices.begin(), block.indices.end());
        std::set<std::uint32_t> colours;
        for (int index : used) {
            if (index != block.transparentIndex) colours.insert(block.table[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(colours.size() + (used.count(block.transparentIndex) ? 1 : 0), used.size())
            << "two indices of one colour in frame " << frame;
        EXPECT_EQ(block.tableSize, std::max<int>(2, static_cast<int>(std::bit_ceil(used.size())))) << "frame " << frame;
        Rect expected{0, 0, 320, 120};
        if (frame > 0) {
            expected = Changed(frames[frame - 1].picture, frames[frame].picture);
            if (expected.width == 0) expected = {0, 0, 1, 1};
        }
        EXPECT_EQ((Rect{block.left, block.top, block.width, block.height}), expected) << "frame " << frame;
    }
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
