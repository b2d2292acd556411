#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "animation/CheckedEncoder.h"

struct WebPAnimEncoder;
struct WebPPicture;

namespace animation {

struct WebpSettings {
    // libwebp's effort for lossless coding: method 0 (fastest) to 6 and the
    // quality 0 to 100, which for lossless is effort as well, not loss.
    int method = 1;
    float quality = 50.0f;
};

// A lossless animated WebP written by libwebp's animation encoder, which
// stores each frame as the part that changed: lossless and "exact" (pixels
// are kept as they are), so every decoded frame equals its input. Times are
// whole milliseconds: each start rounded to the nearest one (half up); the
// animation loops forever. No threads, so the same frames give the same
// bytes. libwebp stores a frame equal to the one before it as a longer
// duration of that one, so a decoder shows the same pictures for the same
// times, but may count fewer frames than were added.
class WebpEncoder final : public CheckedEncoder {
public:
    explicit WebpEncoder(WebpSettings settings = {});
    ~WebpEncoder() override;
    WebpEncoder(const WebpEncoder&) = delete;
    WebpEncoder& operator=(const WebpEncoder&) = delete;

private:
    bool AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) override;
    bool FinishChecked(std::chrono::microseconds end, std::string& bytes) override;
    bool Open(int width, int height);
    bool EncoderFailed();

    WebpSettings m_settings;
    WebPAnimEncoder* m_encoder = nullptr;
    std::unique_ptr<WebPPicture> m_picture;
    std::int64_t m_lastStart = 0;  // in milliseconds
};

}  // namespace animation
