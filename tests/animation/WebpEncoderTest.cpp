#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationKit.h"
#include "animation/Encoder.h"

namespace {

using animation::Format;
using animation_test::DecodedAnimation;
using animation_test::TimedPicture;

// libwebp's animation encoder stores a frame equal to the one before it as
// a longer duration of that one: the decoder shows the same pictures for
// the same times, in fewer frames.
TEST(WebpEncoder, EveryFrameDecodesToItsPictureWithItsDuration) {
    const std::vector<TimedPicture> frames = animation_test::EveryKindOfFrame();
    const DecodedAnimation webp =
        animation_test::DecodeWebp(animation_test::Encode(Format::kWebp, frames, animation_test::kEveryKindEnd));
    EXPECT_EQ(webp.width, 320);
    EXPECT_EQ(webp.height, 120);
    EXPECT_EQ(webp.loopCount, 0);
    std::vector<animation_test::Picture> shown;
    std::vector<int> durations;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const auto next = k + 1 < frames.size() ? frames[k + 1].start : animation_test::kEveryKindEnd;
        const int duration = static_cast<int>((next - frames[k].start).count() / 1000);
        if (k > 0 && frames[k].picture == frames[k - 1].picture) {
            durations.back() += duration;
            continue;
        }
        shown.push_back(frames[k].picture);
        durations.push_back(duration);
    }
    ASSERT_EQ(shown.size(), frames.size() - 1) << "the sequence has one unchanged frame";
    ASSERT_EQ(webp.frames.size(), shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_TRUE(webp.frames[k] == shown[k]) << "frame " << k;
    EXPECT_EQ(webp.durations, durations);
}

}  // namespace
