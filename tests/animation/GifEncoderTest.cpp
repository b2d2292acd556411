#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AnimationKit.h"
#include "animation/ColourReduction.h"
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

// The colours of the pixels of `now` that differ from `before` (all of
// them for the first frame).
std::set<std::uint32_t> ChangedColours(const animation_test::Picture* before, const animation_test::Picture& now) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        if (!before || before->pixels[i] != now.pixels[i]) colours.insert(now.pixels[i]);
    }
    return colours;
}

// The frames as a GIF shows them: a frame equal to the one before is a
// longer showing of that one.
std::vector<TimedPicture> Distinct(const std::vector<TimedPicture>& frames) {
    std::vector<TimedPicture> distinct;
    for (const TimedPicture& f : frames) {
        if (distinct.empty() || !(distinct.back().picture == f.picture)) distinct.push_back(f);
    }
    return distinct;
}

// Each frame is one picture with its delay, a repeated one shown longer.
// A frame whose changed pixels fit one table shows them exactly; one with
// more (the 300-colour patches, a 310-colour row) shows each changed pixel
// as its own colour or one a few levels from it, and no more than 256
// colours there: a colour far from every other one, such as the green
// pixel beside the second patch, stays. Unchanged pixels keep what the
// frame before showed.
TEST(GifEncoder, EveryFrameDecodesToItsPictureWithItsDelay) {
    const std::vector<TimedPicture> frames = Distinct(animation_test::EveryKindOfFrame());
    ASSERT_LT(frames.size(), animation_test::EveryKindOfFrame().size());
    const DecodedAnimation gif = animation_test::DecodeGif(
        animation_test::Encode(Format::kGif, animation_test::EveryKindOfFrame(), animation_test::kEveryKindEnd));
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
                ASSERT_LE(animation::SquaredColourDistance(shown, now.pixels[i]), 12) << "pixel " << i;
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
    ASSERT_EQ(magick.frames.size(), Distinct(frames).size());
    EXPECT_EQ(magick.durations, ExpectedDelays(Distinct(frames), animation_test::kEveryKindEnd));
    ASSERT_EQ(gif.frames.size(), magick.frames.size());
    for (std::size_t k = 0; k < gif.frames.size(); ++k) EXPECT_TRUE(magick.frames[k] == gif.frames[k]) << "frame " << k;
}

// The first frame is stored whole, each later one that differs as the
// rectangle that changed, one block per frame. Blocks use the global
// table, which holds the first frame's colours; where the colours no longer
// fit it, a block's local table holds just the colours its pixels use, in
// the smallest size GIF allows. A transparent index is never a colour the
// block shows.
TEST(GifEncoder, StoresTheChangedRectangleWithTheColoursItUses) {
    const std::vector<TimedPicture> frames = Distinct(animation_test::EveryKindOfFrame());
    const DecodedAnimation gif = animation_test::DecodeGif(
        animation_test::Encode(Format::kGif, animation_test::EveryKindOfFrame(), animation_test::kEveryKindEnd));
    ASSERT_EQ(gif.blocks.size(), frames.size());
    EXPECT_GT(gif.globalTableSize, 0);
    EXPECT_FALSE(gif.blocks.front().localTable);
    bool someLocal = false;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        const GifBlock& block = gif.blocks[frame];
        std::set<int> used(block.indices.begin(), block.indices.end());
        std::set<std::uint32_t> colours;
        for (int index : used) {
            if (index != block.transparentIndex) colours.insert(block.table[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(colours.size() + (used.count(block.transparentIndex) ? 1 : 0), used.size())
            << "two indices of one colour in frame " << frame;
        if (block.localTable) {
            someLocal = true;
            EXPECT_EQ(block.tableSize, std::max<int>(2, static_cast<int>(std::bit_ceil(used.size()))))
                << "frame " << frame;
        }
        Rect expected{0, 0, 320, 120};
        if (frame > 0) expected = Changed(frames[frame - 1].picture, frames[frame].picture);
        EXPECT_EQ((Rect{block.left, block.top, block.width, block.height}), expected) << "frame " << frame;
    }
    // The first frame's 256 colours fill the global table; the new ones of
    // later frames need tables of their own.
    EXPECT_TRUE(someLocal);
}

// Frames of few colours, a frame repeated for a long time (longer than one
// GIF delay holds) and the background: one global table, the background
// an entry of it, no local table, no image for a repeated frame, and the
// long showing split into delays of at most 655.35 s that change nothing.
TEST(GifEncoder, OneGlobalTableAndNothingStoredForARepeat) {
    using std::chrono::microseconds;
    animation_test::Picture a = animation_test::Filled(16, 8, 0xFFFFFFu);
    animation_test::Picture b = a;
    b.At(3, 4) = 0x0000FFu;
    animation_test::Picture c = b;
    c.At(5, 5) = 0xFF0000u;
    const std::vector<TimedPicture> frames = {{a, microseconds(0)},         {b, microseconds(40000)},
                                              {b, microseconds(80000)},     {b, microseconds(400000000)},
                                              {c, microseconds(800000000)}, {c, microseconds(800040000)}};
    const microseconds end(1500000000);
    const DecodedAnimation gif = animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, end));
    EXPECT_EQ(gif.globalTableSize, 4);
    EXPECT_LT(gif.background, gif.globalTableSize);
    std::vector<int> shownFor;  // per distinct picture, in hundredths
    std::vector<animation_test::Picture> pictures;
    for (std::size_t k = 0; k < gif.frames.size(); ++k) {
        EXPECT_LE(gif.durations[k], 65535);
        EXPECT_GE(gif.durations[k], 2);
        if (!pictures.empty() && pictures.back() == gif.frames[k]) {
            shownFor.back() += gif.durations[k];
            continue;
        }
        pictures.push_back(gif.frames[k]);
        shownFor.push_back(gif.durations[k]);
    }
    int changing = 0;  // blocks other than a transparent pixel that holds the picture
    for (const GifBlock& block : gif.blocks) {
        EXPECT_FALSE(block.localTable);
        changing += block.indices != std::vector<std::uint8_t>{static_cast<std::uint8_t>(block.transparentIndex)};
    }
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(pictures, (std::vector<animation_test::Picture>{a, b, c}));
    EXPECT_EQ(shownFor, (std::vector<int>{4, 80000 - 4, 150000 - 80000}));
}

// A run draws, over a first picture of 100 colours, in colours of its own
// and in one the first picture has last (a curve's black). The colours
// the later blocks show come first in the global table, however late
// they came, so each later block (its colours and its transparent index)
// takes codes of the fewest bits; the pictures stay exact.
TEST(GifEncoder, TheColoursOfLaterFramesComeFirst) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> drawn;  // the later frames' colours, one per frame in turn
        int codeSize;
    };
    const Case cases[] = {
        {"the first picture's black", {0x000000u}, 2},
        {"black and a new blue", {0x000000u, 0x0000FFu}, 2},
        {"three colours", {0x000000u, 0x0000FFu, 0xFF0000u}, 2},
        {"four colours", {0x000000u, 0x0000FFu, 0xFF0000u, 0x00FF00u}, 3},
    };
    using std::chrono::microseconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animation_test::Picture p = animation_test::Filled(100, 20, 0u);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) p.At(x, y) = x < 99 ? 0x808080u + static_cast<std::uint32_t>(x) : 0u;
        }
        std::vector<TimedPicture> frames{{p, microseconds(0)}};
        for (int k = 0; k < 12; ++k) {
            // Each frame draws two pixels in all the colours, in turn.
            for (std::size_t i = 0; i < c.drawn.size(); ++i) {
                p.At(2 * k, static_cast<int>(i)) = c.drawn[(i + static_cast<std::size_t>(k)) % c.drawn.size()];
                p.At(2 * k + 1, static_cast<int>(i) + 10) = c.drawn[i];
            }
            frames.push_back({p, microseconds(40000 * (k + 1))});
        }
        const DecodedAnimation gif =
            animation_test::DecodeGif(animation_test::Encode(Format::kGif, frames, microseconds(40000 * 14)));
        ASSERT_EQ(gif.blocks.size(), frames.size());
        for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(gif.frames[k], frames[k].picture) << "frame " << k;
        EXPECT_EQ(gif.blocks.front().codeSize, 7);
        for (std::size_t k = 1; k < gif.blocks.size(); ++k) {
            const GifBlock& block = gif.blocks[k];
            EXPECT_FALSE(block.localTable);
            EXPECT_EQ(block.codeSize, c.codeSize) << "block " << k;
            EXPECT_LT(block.transparentIndex, 1 << c.codeSize) << "block " << k;
        }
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
