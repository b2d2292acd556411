#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "AnimationKit.h"
#include "animation/Encoder.h"
#include "animation/EncoderFactory.h"

namespace {

using animation::Format;
using animation_test::TimedPicture;
using std::chrono::microseconds;

TEST(FormatOfName, FollowsTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        std::optional<Format> format;
    };
    const Case cases[] = {
        {"run.gif", Format::kGif},   {"slides/RUN.GIF", Format::kGif},
        {"run.WebP", Format::kWebp}, {"a.b/run.webp", Format::kWebp},
        {"run.png", std::nullopt},   {"run.gif.png", std::nullopt},
        {"run", std::nullopt},       {"gif", std::nullopt},
        {".gif", std::nullopt},      {"run.gif/", std::nullopt},
        {"", std::nullopt},          {"run.apng", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(animation::FormatOfName(c.name), c.format) << c.name;
}

class EachFormat : public testing::TestWithParam<Format> {};
INSTANTIATE_TEST_SUITE_P(Formats, EachFormat, testing::Values(Format::kGif, Format::kWebp),
                         [](const testing::TestParamInfo<Format>& param) {
                             return param.param == Format::kGif ? "Gif" : "Webp";
                         });

TEST_P(EachFormat, SameFramesGiveTheSameBytes) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const std::string first = animation_test::Encode(GetParam(), frames, animation_test::kEveryKindEnd);
    const std::string second = animation_test::Encode(GetParam(), frames, animation_test::kEveryKindEnd);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
}

// Frames at k / fps seconds (whole microseconds), each a picture of its
// own, and a hold of 2 s. Both formats time a frame from its start rounded
// to their unit (hundredths of a second, milliseconds) to the next so
// rounded, and the whole animation lasts its end so rounded. A WebP shows
// every frame. A GIF frame lasts at least 2 hundredths (browsers show a
// shorter one for a tenth): where starts fall closer, the span from the
// first of them shows the last one's picture, so every frame shown starts
// at a frame's rounded start and shows the last frame due before the next.
TEST_P(EachFormat, DurationsFollowTheRoundedStarts) {
    const bool gif = GetParam() == Format::kGif;
    const double unit = gif ? 1e4 : 1e3;  // in microseconds
    for (int fps : {25, 60, 51, 7}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        std::vector<TimedPicture> frames;
        const int count = 2 * fps + 1;
        for (int k = 0; k < count; ++k) {
            animation_test::Picture p = animation_test::Filled(8, 4, 0xFFFFFFu);
            p.At(k % 8, (k / 8) % 4) = 0x000000u;
            p.At(7, 3) = static_cast<std::uint32_t>(k);
            frames.push_back({p, microseconds(std::int64_t{k} * 1000000 / fps)});
        }
        const microseconds end(std::int64_t{count} * 1000000 / fps + 2000000);
        const std::string bytes = animation_test::Encode(GetParam(), frames, end);
        const animation_test::DecodedAnimation decoded =
            gif ? animation_test::DecodeGif(bytes) : animation_test::DecodeWebp(bytes);
        auto rounded = [&](microseconds t) {
            return static_cast<int>(std::lround(static_cast<double>(t.count()) / unit));
        };
        ASSERT_EQ(decoded.frames.size(), decoded.durations.size());
        EXPECT_EQ(std::accumulate(decoded.durations.begin(), decoded.durations.end(), 0), rounded(end));
        int shownStart = 0;
        for (std::size_t j = 0; j < decoded.frames.size(); ++j) {
            SCOPED_TRACE("shown frame " + std::to_string(j));
            const int shownEnd = shownStart + decoded.durations[j];
            EXPECT_GE(decoded.durations[j], gif ? 2 : 1);
            const auto startsThere = std::find_if(
                frames.begin(), frames.end(), [&](const TimedPicture& f) { return rounded(f.start) == shownStart; });
            EXPECT_NE(startsThere, frames.end()) << "starts at no frame's start";
            std::size_t last = 0;
            while (last + 1 < frames.size() && rounded(frames[last + 1].start) < shownEnd) ++last;
            EXPECT_TRUE(decoded.frames[j] == frames[last].picture) << "not frame " << last;
            shownStart = shownEnd;
        }
        if (!gif || fps <= 50) {
            EXPECT_EQ(decoded.frames.size(), frames.size());
        } else {
            EXPECT_LT(decoded.frames.size(), frames.size());
        }
        // At 60 a second the frames last 2 and 3 hundredths in turn: 40 a
        // second for 2 s, then the last.
        if (gif && fps == 60) {
            EXPECT_EQ(decoded.frames.size(), 81u);
        }
    }
}

// Each wrong use gives false and a message in the program's style (lower
// case start, no period at the end); the encoder then stays failed.
TEST_P(EachFormat, RefusesWrongUseWithAMessage) {
    const std::uint32_t pixels[4 * 3] = {};
    const animation::FrameView frame{4, 3, 4, pixels};
    const animation::FrameView taller{4, 2, 4, pixels};
    std::string bytes;
    using E = animation::Encoder;
    struct Case {
        const char* what;
        std::optional<Format> only;  // the format the case is about, or both
        std::function<bool(E&)> use;
        const char* message;
    };
    const int tooWide = GetParam() == Format::kGif ? 65536 : 16384;
    const Case cases[] = {
        {"no width",
         {},
         [&](E& e) {
             return e.Add({0, 3, 4, pixels}, microseconds(0));
         },
         "frame 1 is 0 x 3 pixels; a frame needs at least one"},
        {"negative height",
         {},
         [&](E& e) {
             return e.Add({4, -1, 4, pixels}, microseconds(0));
         },
         "frame 1 is 4 x -1 pixels; a frame needs at least one"},
        {"too wide",
         {},
         [&](E& e) {
             return e.Add({tooWide, 1, tooWide, pixels}, microseconds(0));
         },
         GetParam() == Format::kGif ? "frame 1 is 65536 x 1 pixels; a GIF holds at most 65535 x 65535"
                                    : "frame 1 is 16384 x 1 pixels; a WebP holds at most 16383 x 16383"},
        {"another size",
         {},
         [&](E& e) { return e.Add(frame, microseconds(0)) && e.Add(taller, microseconds(40000)); },
         "frame 2 is 4 x 2 pixels, unlike the first frame's 4 x 3"},
        {"negative start",
         {},
         [&](E& e) { return e.Add(frame, microseconds(-1)); },
         "frame 1 starts at -1 µs, before the animation begins"},
        {"same start",
         {},
         [&](E& e) { return e.Add(frame, microseconds(40000)) && e.Add(frame, microseconds(40000)); },
         "frame 2 starts at 40000 µs, not after frame 1 at 40000 µs"},
        {"earlier start",
         {},
         [&](E& e) {
             return e.Add(frame, microseconds(0)) && e.Add(frame, microseconds(40000)) &&
                    e.Add(frame, microseconds(39999));
         },
         "frame 3 starts at 39999 µs, not after frame 2 at 40000 µs"},
        {"no frames", {}, [&](E& e) { return e.Finish(microseconds(40000), bytes); }, "the animation has no frames"},
        {"end at the last start",
         {},
         [&](E& e) { return e.Add(frame, microseconds(80000)) && e.Finish(microseconds(80000), bytes); },
         "the animation ends at 80000 µs, not after its last frame's start at 80000 µs"},
        {"frame after the end",
         {},
         [&](E& e) {
             return e.Add(frame, microseconds(0)) && e.Finish(microseconds(40000), bytes) &&
                    e.Add(frame, microseconds(80000));
         },
         "a frame was added after the animation was finished"},
        {"two ends",
         {},
         [&](E& e) {
             return e.Add(frame, microseconds(0)) && e.Finish(microseconds(40000), bytes) &&
                    e.Finish(microseconds(80000), bytes);
         },
         "the animation was finished twice"},
        {"last frame shorter than 2 hundredths", Format::kGif,
         [&](E& e) {
             return e.Add(frame, microseconds(0)) && e.Add(frame, microseconds(100000)) &&
                    e.Finish(microseconds(114999), bytes);
         },
         "the animation's last frame lasts 1/100 s from its start to the end; a GIF frame lasts at least 2/100 s"},
        {"within a millisecond", Format::kWebp,
         [&](E& e) { return e.Add(frame, microseconds(1000)) && e.Add(frame, microseconds(1499)); },
         "frame 2 starts in the same millisecond as frame 1 (1 ms); a WebP frame lasts at least one millisecond"},
        {"ends within a millisecond", Format::kWebp,
         [&](E& e) { return e.Add(frame, microseconds(1000)) && e.Finish(microseconds(1499), bytes); },
         "the animation ends in the same millisecond as its last frame starts (1 ms); a WebP frame lasts at "
         "least one millisecond"},
    };
    for (const Case& c : cases) {
        if (c.only && *c.only != GetParam()) continue;
        SCOPED_TRACE(c.what);
        const std::unique_ptr<E> encoder = animation::MakeEncoder(GetParam());
        EXPECT_FALSE(c.use(*encoder));
        EXPECT_EQ(encoder->Error(), c.message);
        // Failed for good: a correct call fails with the same message.
        EXPECT_FALSE(encoder->Add(frame, microseconds(1000000000)));
        EXPECT_EQ(encoder->Error(), c.message);
    }
}

}  // namespace
