#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animation/CheckedEncoder.h"

struct GifFileType;

namespace animation {

struct GifSettings {
    // Pixels inside a frame's changed rectangle that did not change are
    // stored as the block's transparent index, which the decoder leaves as
    // they were: long runs of one index compress better than the picture.
    bool transparentUnchanged = true;
};

// An animated GIF of the frames' own colours, written by giflib into memory as the
// frames come.
//
// Each stored block carries its own colour table (no global table), which
// holds exactly the colours the block uses, sorted, padded with black to the
// power of two the format needs, plus the transparent index when the block
// has unchanged pixels. The first frame is stored whole; every later frame
// stores the bounding rectangle of the pixels that differ from the frame
// before it (disposal "do not dispose"), and a frame equal to the one before
// it a 1 x 1 block of the same pixel, so that it keeps its place and delay.
//
// A block with more colours than one table holds (the whole form from
// --scale 2 on, whose smoothed text has a few more) is reduced to 256
// colours by ReducedColours: the colours closest to a frequent one are
// shown as their nearest kept colour, every other pixel keeps its own. A
// frame is always one picture: never several blocks that a reader could
// show one after another.
//
// Delays are whole hundredths of a second: a frame lasts from its start
// rounded to the nearest hundredth (half up) to the next start so rounded,
// so the total stays right at frame rates such as 60 or 7. Browsers show a
// delay under 2 hundredths as a tenth of a second, so every frame lasts at
// least 2: a frame that would last less is replaced by the next one from
// its start (the span shows its last picture; at 60 frames a second the
// frames last 2 and 3 hundredths in turn, 40 a second), and an end less
// than 2 hundredths after the last frame's start is refused. The same
// frames give the same bytes.
class GifEncoder final : public CheckedEncoder {
public:
    explicit GifEncoder(GifSettings settings = {});
    ~GifEncoder() override;
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

private:
    // A frame's pixels as 0x00RRGGBB, rows packed.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    struct Block {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    bool AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) override;
    bool FinishChecked(std::chrono::microseconds end, std::string& bytes) override;

    bool Open(int width, int height);
    // Writes the pending frame, shown for `delay` hundredths of a second.
    bool WritePending(std::int64_t delay);
    Block ChangedRectangle() const;
    // The pixel of the pending frame to store at (x, y), or kUnchanged.
    std::uint32_t StoredPixel(int x, int y, bool transparent) const;
    bool WriteBlock(const Block& block, bool transparent, int delay);
    bool LibraryFailed();

    GifSettings m_settings;
    GifFileType* m_gif = nullptr;
    std::string m_bytes;
    Picture m_previous;
    Picture m_pending;
    bool m_hasPrevious = false;
    std::int64_t m_pendingStart = 0;  // in hundredths of a second
    std::vector<std::uint8_t> m_line;
};

}  // namespace animation
