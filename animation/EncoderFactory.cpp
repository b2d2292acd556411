/*
 * Creates a new default-configured encoder for each Format value, and yields nullptr for a value
 * outside the enum.
 */
#include "animation/EncoderFactory.h"

#include "animation/GifEncoder.h"
#include "animation/WebpEncoder.h"

namespace animation {

std::unique_ptr<Encoder> MakeEncoder(Format format) {
    switch (format) {
        case Format::kGif: return std::make_unique<GifEncoder>();
        case Format::kWebp: return std::make_unique<WebpEncoder>();
    }
    return nullptr;
}

}  // namespace animation
