/*
 * Writes a lossless animated WebP through libwebp's WebPAnimEncoder, with CheckedEncoder calling
 * in. The first AddChecked opens the encoder and one reusable ARGB picture sized to that frame.
 * Each frame is copied into that picture with alpha forced opaque and added at its start, rounded
 * to milliseconds. FinishChecked adds the end time and assembles the file. m_lastStart carries the
 * previous start between calls, so that each frame lasts at least one millisecond and the end
 * comes after the last start.
 */
#include "animation/WebpEncoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include "animation/Timing.h"

namespace animation {

namespace {

constexpr int kMaxSide = WEBP_MAX_DIMENSION;

}  // namespace

// WEBP_MAX_DIMENSION is given to CheckedEncoder as the largest side it accepts.
WebpEncoder::WebpEncoder(WebpSettings settings) : CheckedEncoder("WebP", kMaxSide), m_settings(settings) {}

WebpEncoder::~WebpEncoder() {
    // WebPPictureFree releases the pixels from WebPPictureAlloc, and the unique_ptr then frees the
    // struct itself.
    if (m_picture) WebPPictureFree(m_picture.get());
    if (m_encoder) WebPAnimEncoderDelete(m_encoder);
}

bool WebpEncoder::EncoderFailed() {
    // The encoder's error text can be empty, which falls back to a fixed reason.
    const char* why = m_encoder ? WebPAnimEncoderGetError(m_encoder) : nullptr;
    return FailInLibrary(why && *why ? why : "no reason given");
}

bool WebpEncoder::Open(int width, int height) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return FailInLibrary("the library's version does not match");
    // Loop count 0 repeats forever, and the background is opaque white.
    options.anim_params.loop_count = 0;
    options.anim_params.bgcolor = 0xFFFFFFFFu;
    options.minimize_size = 0;
    // No key frames beyond the first: a key frame candidate is every frame
    // encoded a second time, whole.
    options.kmin = 0;
    options.kmax = 0;
    options.allow_mixed = 0;
    options.verbose = 0;
    m_encoder = WebPAnimEncoderNew(width, height, &options);
    if (!m_encoder) return FailInLibrary("out of memory");
    m_picture = std::make_unique<WebPPicture>();
    if (!WebPPictureInit(m_picture.get())) return FailInLibrary("the library's version does not match");
    // ARGB input lets lossless coding take the pixels without a YUV conversion.
    m_picture->use_argb = 1;
    m_picture->width = width;
    m_picture->height = height;
    if (!WebPPictureAlloc(m_picture.get())) return FailInLibrary("out of memory");
    return true;
}

bool WebpEncoder::AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) {
    if (index == 0 && !Open(frame.width, frame.height)) return false;
    const std::int64_t startMs = RoundedMilliseconds(start);
    // E.g. starts of 1000 µs and 1400 µs both round to 1 ms, so the second frame is refused.
    if (index > 0 && startMs <= m_lastStart) {
        return Fail("frame " + std::to_string(index + 1) + " starts in the same millisecond as frame " +
                    std::to_string(index) + " (" + std::to_string(startMs) +
                    " ms); a WebP frame lasts at least one millisecond");
    }
    // WebPAnimEncoderAdd takes an int timestamp, and INT32_MAX ms is about 24.8 days.
    if (startMs > INT32_MAX) return Fail("frame " + std::to_string(index + 1) + " starts after 24 days");
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* from = frame.pixels + y * frame.stride;
        std::uint32_t* to = m_picture->argb + static_cast<std::ptrdiff_t>(y) * m_picture->argb_stride;
        // The top byte is set to 0xFF, so every pixel is opaque whatever alpha the input holds.
        for (int x = 0; x < frame.width; ++x) to[x] = from[x] | 0xFF000000u;
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) return FailInLibrary("the library's version does not match");
    config.lossless = 1;
    config.exact = 1;
    config.method = m_settings.method;
    config.quality = m_settings.quality;
    config.thread_level = 0;
    if (!WebPValidateConfig(&config)) return FailInLibrary("invalid settings");
    // Only the start is given here; the frame's duration is fixed when the next frame or the end
    // is added.
    if (!WebPAnimEncoderAdd(m_encoder, m_picture.get(), static_cast<int>(startMs), &config)) return EncoderFailed();
    m_lastStart = startMs;
    return true;
}

bool WebpEncoder::FinishChecked(std::chrono::microseconds end, std::string& bytes) {
    const std::int64_t endMs = RoundedMilliseconds(end);
    if (endMs <= m_lastStart) {
        return Fail("the animation ends in the same millisecond as its last frame starts (" + std::to_string(endMs) +
                    " ms); a WebP frame lasts at least one millisecond");
    }
    if (endMs > INT32_MAX) return Fail("the animation ends after 24 days");
    // A null frame at endMs sets how long the last frame lasts.
    if (!WebPAnimEncoderAdd(m_encoder, nullptr, static_cast<int>(endMs), nullptr)) return EncoderFailed();
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(m_encoder, &data)) return EncoderFailed();
    // The bytes are copied out before WebPDataClear frees libwebp's buffer.
    bytes.assign(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return true;
}

}  // namespace animation
