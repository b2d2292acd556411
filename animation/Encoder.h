#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "animation/Frame.h"

namespace animation {

enum class Format { kGif, kWebp };

// The animation format a file name asks for by its extension (".gif",
// ".webp", in any case); nullopt for any other extension or none.
std::optional<Format> FormatOfName(std::string_view name);

// Turns a sequence of equal-sized opaque pictures, each with the time it
// starts, into the bytes of an animation that loops forever. An encoder
// streams: it keeps at most the previous picture and the pending one, never
// the whole sequence. After a failure every further call fails with the
// same Error().
class Encoder {
public:
    virtual ~Encoder() = default;
    // Adds the next frame, shown from `start` (time since the animation
    // began) until the next frame's start, or the end given to Finish.
    // Starts increase strictly; every frame has the first one's size. The
    // pixels are copied (the caller reuses its buffer). false on failure,
    // Error() says why.
    virtual bool Add(const FrameView& frame, std::chrono::microseconds start) = 0;
    // Ends the animation at `end` (after the last start); the animation
    // loops forever. Yields the file's bytes in `bytes`; false on failure.
    virtual bool Finish(std::chrono::microseconds end, std::string& bytes) = 0;
    virtual const std::string& Error() const = 0;
};

}  // namespace animation
