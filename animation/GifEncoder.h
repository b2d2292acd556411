#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/CheckedEncoder.h"
#include "animation/GifImage.h"

namespace animation {

struct GifSettings {
    // Pixels inside a frame's changed rectangle that did not change are
    // stored as the block's transparent index, which the decoder leaves as
    // they were: long runs of one index compress better than the picture.
    bool transparentUnchanged = true;
};

// An animated GIF of the frames' own colours, its images written by
// giflib into memory as the frames come, the file put together at the end.
//
// The first frame is stored whole; every later frame stores the bounding
// rectangle of the pixels that differ from the frame before it (disposal
// "do not dispose"). A frame equal to the one before it stores nothing:
// the one before is shown longer (a delay holds at most 655.35 s, so a
// longer showing adds 1 x 1 transparent images).
//
// The file has one global colour table, which gathers the colours of the
// stored images as they come, while they fit 256 entries; an image with
// colours beyond it carries a local table of exactly its colours, sorted.
// The table's order is decided at the end, when every image is known: the
// colours shown by the most images after the first come first, so that
// the small changes of a run (its curve, its marker) get small indices
// and short codes, and the images that use the table are coded again in
// that order. The transparent index of an image is the lowest entry whose
// colour it does not use, and its codes start at the bits of its highest
// index. The background index is 0, an entry of the global table.
//
// An image with more colours than one table holds (the whole form from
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

private:
    // A frame's pixels as 0x00RRGGBB, rows packed.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };

    bool AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) override;
    bool FinishChecked(std::chrono::microseconds end, std::string& bytes) override;

    // Writes the pending frame, shown for `delay` hundredths of a second.
    bool WritePending(std::int64_t delay);
    GifRect ChangedRectangle() const;
    // The pixel of the pending frame to store at (x, y), or kUnchanged.
    std::uint32_t StoredPixel(int x, int y, bool transparent) const;
    bool WriteImage(const GifRect& rect, bool transparent);
    // Appends a graphic control extension whose delay ShowFor sets.
    void AppendControl(int transparentIndex);
    // The image written last is shown `delay` hundredths longer.
    bool ShowFor(std::int64_t delay);
    // Orders the global table by use and writes the images that use it
    // again in that order; `entries` is how many entries they refer to.
    bool RenumberGlobalTable(int& entries);
    bool Append(const GifRect& rect, const std::vector<std::uint32_t>& localTable, int indexBits,
                const GifRowIndices& rows);

    GifSettings m_settings;
    Picture m_previous;
    Picture m_pending;
    bool m_hasPrevious = false;
    std::int64_t m_pendingStart = 0;  // in hundredths of a second
    std::string m_images;             // every image with its control extension
    // An image stored with the global table, to be renumbered at the end.
    struct GlobalImage {
        std::size_t at = 0;             // its image descriptor in m_images
        std::size_t end = 0;            // the end of its LZW data
        std::size_t transparentAt = 0;  // its control extension's transparent index
        int transparentIndex = -1;      // -1 without one
        std::bitset<256> colours;       // the entries it shows
    };
    std::array<std::uint32_t, 256> m_global{};  // the global table as the colours came; free entries are black
    std::unordered_map<std::uint32_t, std::uint8_t> m_globalIndex;
    std::array<std::int64_t, 256> m_globalUse{};  // how many images after the first show each entry
    std::vector<GlobalImage> m_globalImages;
    std::size_t m_delayAt = 0;  // where the last control extension's delay is
    std::int64_t m_delay = 0;   // and its value
};

}  // namespace animation
