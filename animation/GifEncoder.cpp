#include "animation/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <utility>

#include "animation/ColourReduction.h"
#include "animation/Timing.h"

namespace animation {

namespace {

constexpr int kMaxSide = 65535;
constexpr std::int64_t kMaxDelay = 65535;  // hundredths of a second
// Browsers show a frame of a shorter delay for a tenth of a second, so no
// frame is stored shorter than this.
constexpr std::int64_t kMinDelay = 2;
constexpr std::size_t kTableSize = 256;
// Marks a pixel that keeps the previous frame's colour: stored pixels are
// 0x00RRGGBB, so no colour has this value.
constexpr std::uint32_t kUnchanged = 0xFF000000u;

// The bits an index below `entries` needs, at least 1.
int IndexBits(int entries) { return std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(entries - 1)))); }

void AppendLittleEndian16(std::string& bytes, int value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

GifEncoder::GifEncoder(GifSettings settings) : CheckedEncoder("GIF", kMaxSide), m_settings(settings) {}

bool GifEncoder::AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) {
    const std::int64_t at = RoundedCentiseconds(start);
    if (index == 0) {
        m_pending = {frame.width, frame.height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(frame.width) * frame.height)};
        m_previous = m_pending;
        m_pendingStart = at;
    } else if (at - m_pendingStart >= kMinDelay) {
        if (!WritePending(at - m_pendingStart)) return false;
        std::swap(m_previous, m_pending);
        m_hasPrevious = true;
        m_pendingStart = at;
    }
    // Otherwise the pending frame would last less than kMinDelay: this one
    // takes its place from its start, so the span shows its last picture.
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* from = frame.pixels + y * frame.stride;
        std::uint32_t* to = m_pending.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        for (int x = 0; x < frame.width; ++x) to[x] = from[x] & 0x00FFFFFFu;
    }
    return true;
}

bool GifEncoder::FinishChecked(std::chrono::microseconds end, std::string& bytes) {
    const std::int64_t delay = RoundedCentiseconds(end) - m_pendingStart;
    if (delay < kMinDelay) {
        return Fail("the animation's last frame lasts " + std::to_string(delay) +
                    "/100 s from its start to the end; a GIF frame lasts at least 2/100 s");
    }
    if (!WritePending(delay)) return false;
    int entries = 0;
    if (!RenumberGlobalTable(entries)) return false;
    // The header, the logical screen with its global table and the
    // NETSCAPE2.0 extension that loops forever (loop count 0).
    const int bits = IndexBits(entries);
    bytes = "GIF89a";
    AppendLittleEndian16(bytes, m_pending.width);
    AppendLittleEndian16(bytes, m_pending.height);
    // A global table of 2^bits entries, 8 bits a primary; background 0.
    bytes += {static_cast<char>(0x80 | 0x70 | (bits - 1)), 0, 0};
    for (int i = 0; i < (1 << bits); ++i) {
        const std::uint32_t c = m_global[static_cast<std::size_t>(i)];
        bytes += {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
    }
    bytes += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    bytes += m_images;
    bytes.push_back(';');
    m_images.clear();
    return true;
}

bool GifEncoder::RenumberGlobalTable(int& entries) {
    // The colours the most images after the first show come first: a run
    // draws its curve and marker over and over in a few colours, and with
    // small indices those images take codes of 2 or 3 bits. Ties keep the
    // order the colours came in.
    const std::size_t count = m_globalIndex.size();
    std::vector<std::size_t> byUse(count);
    for (std::size_t i = 0; i < count; ++i) byUse[i] = i;
    std::stable_sort(byUse.begin(), byUse.end(),
                     [&](std::size_t a, std::size_t b) { return m_globalUse[a] > m_globalUse[b]; });
    std::array<std::uint8_t, kTableSize> renumbered{};
    std::array<std::uint32_t, kTableSize> table{};
    for (std::size_t i = 0; i < count; ++i) {
        renumbered[byUse[i]] = static_cast<std::uint8_t>(i);
        table[i] = m_global[byUse[i]];
    }
    m_global = table;

    // The 1 x 1 images that only lengthen a showing use index 0 as their
    // transparent index, which stays an entry.
    entries = 2;
    std::string images;
    images.reserve(m_images.size());
    std::size_t copied = 0;
    std::vector<std::uint8_t> indices;
    std::string error;
    for (const GlobalImage& image : m_globalImages) {
        std::bitset<kTableSize> used;
        int highest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!image.colours[i]) continue;
            used.set(renumbered[i]);
            highest = std::max(highest, static_cast<int>(renumbered[i]));
        }
        int transparentIndex = NO_TRANSPARENT_COLOR;
        if (image.transparentIndex != NO_TRANSPARENT_COLOR) {
            transparentIndex = 0;
            while (used[static_cast<std::size_t>(transparentIndex)]) ++transparentIndex;
            highest = std::max(highest, transparentIndex);
            m_images[image.transparentAt] = static_cast<char>(transparentIndex);
        }
        entries = std::max(entries, highest + 1);
        images.append(m_images, copied, image.at - copied);
        copied = image.end;
        GifRect rect;
        if (!ReadGifImage(std::string_view(m_images).substr(image.at, image.end - image.at), rect, indices, error))
            return FailInLibrary(error);
        const GifRowIndices rows = [&](int y, std::uint8_t* line) {
            const std::uint8_t* from = indices.data() + static_cast<std::size_t>(y - rect.top) * rect.width;
            for (int x = 0; x < rect.width; ++x) {
                line[x] = from[x] == image.transparentIndex ? static_cast<std::uint8_t>(transparentIndex)
                                                            : renumbered[from[x]];
            }
        };
        if (!AppendGifImage(m_pending.width, m_pending.height, rect, {}, IndexBits(highest + 1), rows, images, error))
            return FailInLibrary(error);
    }
    images.append(m_images, copied, std::string::npos);
    m_images = std::move(images);
    return true;
}

GifRect GifEncoder::ChangedRectangle() const {
    const int width = m_pending.width;
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < m_pending.height; ++y) {
        const std::uint32_t* now = m_pending.pixels.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* before = m_previous.pixels.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(now, before, sizeof(std::uint32_t) * width) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0;
        while (now[first] == before[first]) ++first;
        int last = width - 1;
        while (now[last] == before[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::uint32_t GifEncoder::StoredPixel(int x, int y, bool transparent) const {
    const std::size_t at = static_cast<std::size_t>(y) * m_pending.width + x;
    const std::uint32_t p = m_pending.pixels[at];
    return transparent && p == m_previous.pixels[at] ? kUnchanged : p;
}

bool GifEncoder::WritePending(std::int64_t delay) {
    GifRect rect{0, 0, m_pending.width, m_pending.height};
    if (m_hasPrevious) {
        rect = ChangedRectangle();
        // Equal to the frame before: that one is shown longer.
        if (rect.width == 0) return ShowFor(delay);
    }
    if (!WriteImage(rect, m_hasPrevious && m_settings.transparentUnchanged)) return false;
    return ShowFor(delay);
}

void GifEncoder::AppendControl(int transparentIndex) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    m_images += {'\x21', '\xF9', '\x04'};
    m_delayAt = m_images.size() + 1;
    m_delay = 0;
    m_images.append(reinterpret_cast<const char*>(extension), sizeof extension);
    m_images.push_back('\0');
}

bool GifEncoder::ShowFor(std::int64_t delay) {
    // The showing is split into delays of at most kMaxDelay, none shorter
    // than kMinDelay: the last image's delay, then transparent 1 x 1
    // images at the corner, which change no pixel.
    std::int64_t rest = m_delay + delay;
    auto part = [&] { return rest <= kMaxDelay ? rest : std::min(kMaxDelay, rest - kMinDelay); };
    for (bool first = true; rest > 0; first = false) {
        if (!first) {
            AppendControl(0);
            const GifRowIndices transparent = [](int, std::uint8_t* line) { line[0] = 0; };
            if (!Append({0, 0, 1, 1}, {}, 1, transparent)) return false;
        }
        m_delay = part();
        m_images[m_delayAt] = static_cast<char>(m_delay & 0xFF);
        m_images[m_delayAt + 1] = static_cast<char>(m_delay >> 8);
        rest -= m_delay;
    }
    return true;
}

bool GifEncoder::Append(const GifRect& rect, const std::vector<std::uint32_t>& localTable, int indexBits,
                        const GifRowIndices& rows) {
    std::string error;
    if (!AppendGifImage(m_pending.width, m_pending.height, rect, localTable, indexBits, rows, m_images, error))
        return FailInLibrary(error);
    return true;
}

bool GifEncoder::WriteImage(const GifRect& rect, bool transparent) {
    // How many stored pixels have each colour; runs of one colour are the
    // rule in our pictures.
    std::unordered_map<std::uint32_t, std::int64_t> counts;
    bool hasUnchanged = false;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        for (int x = rect.left; x < rect.left + rect.width;) {
            const std::uint32_t p = StoredPixel(x, y, transparent);
            int run = 1;
            while (x + run < rect.left + rect.width && StoredPixel(x + run, y, transparent) == p) ++run;
            if (p == kUnchanged) {
                hasUnchanged = true;
            } else {
                counts[p] += run;
            }
            x += run;
        }
    }
    // Sorted, so that the same frames always give the same tables.
    std::vector<ColourUse> uses;
    for (const auto& [colour, pixels] : counts) uses.push_back({colour, pixels});
    std::sort(uses.begin(), uses.end(), [](const ColourUse& a, const ColourUse& b) { return a.colour < b.colour; });
    // The transparent index takes one entry of the table.
    const std::vector<std::uint32_t> shownAs = ReducedColours(uses, kTableSize - (hasUnchanged ? 1 : 0));
    std::vector<std::uint32_t> colours = shownAs;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());

    // The global table takes the image's new colours when they fit, with
    // an entry the image leaves free for its transparent index. Entries
    // are numbered here in the order the colours come, and renumbered by
    // use at the end.
    std::vector<std::uint32_t> added;
    std::bitset<kTableSize> used;
    for (std::uint32_t c : colours) {
        const auto known = m_globalIndex.find(c);
        if (known != m_globalIndex.end()) {
            used.set(known->second);
        } else {
            added.push_back(c);
        }
    }
    const std::size_t taken = used.count() + added.size();
    const bool global = m_globalIndex.size() + added.size() <= kTableSize && (!hasUnchanged || taken < kTableSize);
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint32_t> localTable;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    int indexBits = 0;
    if (global) {
        for (std::uint32_t c : added) {
            const std::size_t slot = m_globalIndex.size();
            used.set(slot);
            m_global[slot] = c;
            m_globalIndex.emplace(c, static_cast<std::uint8_t>(slot));
        }
        int highest = 0;
        for (std::size_t i = 0; i < kTableSize; ++i) highest = used[i] ? static_cast<int>(i) : highest;
        if (hasUnchanged) {
            transparentIndex = 0;
            while (used[static_cast<std::size_t>(transparentIndex)]) ++transparentIndex;
            highest = std::max(highest, transparentIndex);
        }
        indexBits = IndexBits(highest + 1);
        for (std::size_t i = 0; i < uses.size(); ++i) indexOf[uses[i].colour] = m_globalIndex.at(shownAs[i]);
        // Only the images after the first count for the order: the first,
        // the whole picture, uses most of the table whatever its order.
        if (m_hasPrevious) {
            for (std::size_t i = 0; i < kTableSize; ++i) m_globalUse[i] += used[i] ? 1 : 0;
        }
    } else {
        localTable = colours;
        if (hasUnchanged) {
            transparentIndex = static_cast<int>(colours.size());
            localTable.push_back(0);
        }
        localTable.resize(std::size_t{1} << IndexBits(static_cast<int>(localTable.size())), 0);
        for (std::size_t i = 0; i < uses.size(); ++i) {
            indexOf[uses[i].colour] = static_cast<std::uint8_t>(
                std::lower_bound(colours.begin(), colours.end(), shownAs[i]) - colours.begin());
        }
    }

    AppendControl(transparentIndex);
    if (global) m_globalImages.push_back({m_images.size(), 0, m_delayAt + 2, transparentIndex, used});
    const GifRowIndices rows = [&](int y, std::uint8_t* line) {
        std::uint32_t last = kUnchanged;
        std::uint8_t lastIndex = static_cast<std::uint8_t>(transparentIndex);
        for (int i = 0; i < rect.width; ++i) {
            const std::uint32_t p = StoredPixel(rect.left + i, y, transparent);
            if (p != last) {
                last = p;
                lastIndex = p == kUnchanged ? static_cast<std::uint8_t>(transparentIndex) : indexOf.at(p);
            }
            line[i] = lastIndex;
        }
    };
    if (!Append(rect, localTable, indexBits, rows)) return false;
    if (global) m_globalImages.back().end = m_images.size();
    return true;
}

}  // namespace animation
