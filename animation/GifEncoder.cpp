#include "animation/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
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

int AppendToString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

GifEncoder::GifEncoder(GifSettings settings) : CheckedEncoder("GIF", kMaxSide), m_settings(settings) {}

GifEncoder::~GifEncoder() {
    if (m_gif) {
        int error = 0;
        EGifCloseFile(m_gif, &error);
    }
}

bool GifEncoder::LibraryFailed() {
    return FailInLibrary(GifErrorString(m_gif ? m_gif->Error : E_GIF_ERR_NOT_WRITEABLE));
}

bool GifEncoder::Open(int width, int height) {
    int error = 0;
    m_gif = EGifOpen(&m_bytes, AppendToString, &error);
    if (!m_gif) return FailInLibrary(GifErrorString(error));
    EGifSetGifVersion(m_gif, true);
    // No global colour table: every block brings its own.
    if (EGifPutScreenDesc(m_gif, width, height, 8, 0, nullptr) == GIF_ERROR) return LibraryFailed();
    // The NETSCAPE2.0 application extension: loop count 0, forever.
    static constexpr GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, sizeof kApplication, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(m_gif) == GIF_ERROR) {
        return LibraryFailed();
    }
    m_previous = {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    m_pending = m_previous;
    m_line.resize(static_cast<std::size_t>(width));
    return true;
}

bool GifEncoder::AddChecked(const FrameView& frame, std::chrono::microseconds start, int index) {
    const std::int64_t at = RoundedCentiseconds(start);
    if (index == 0) {
        if (!Open(frame.width, frame.height)) return false;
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
    int error = 0;
    GifFileType* gif = std::exchange(m_gif, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) return FailInLibrary(GifErrorString(error));
    bytes = std::move(m_bytes);
    m_bytes.clear();
    return true;
}

GifEncoder::Block GifEncoder::ChangedRectangle() const {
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
    if (delay > kMaxDelay) {
        return Fail("a frame lasts " + std::to_string(delay) +
                    " hundredths of a second; a GIF frame lasts at most 65535 (655.35 s)");
    }
    Block rect{0, 0, m_pending.width, m_pending.height};
    bool transparent = false;
    if (m_hasPrevious) {
        rect = ChangedRectangle();
        transparent = m_settings.transparentUnchanged;
        if (rect.width == 0) {
            rect = {0, 0, 1, 1};
            transparent = false;
        }
    }
    return WriteBlock(rect, transparent, static_cast<int>(delay));
}

bool GifEncoder::WriteBlock(const Block& block, bool transparent, int delay) {
    // How many stored pixels have each colour; runs of one colour are the
    // rule in our pictures.
    std::unordered_map<std::uint32_t, std::int64_t> counts;
    bool hasUnchanged = false;
    for (int y = block.top; y < block.top + block.height; ++y) {
        for (int x = block.left; x < block.left + block.width;) {
            const std::uint32_t p = StoredPixel(x, y, transparent);
            int run = 1;
            while (x + run < block.left + block.width && StoredPixel(x + run, y, transparent) == p) ++run;
            if (p == kUnchanged) {
                hasUnchanged = true;
            } else {
                counts[p] += run;
            }
            x += run;
        }
    }
    // Sorted, so that the same block always gets the same table.
    std::vector<ColourUse> uses;
    for (const auto& [colour, pixels] : counts) uses.push_back({colour, pixels});
    std::sort(uses.begin(), uses.end(), [](const ColourUse& a, const ColourUse& b) { return a.colour < b.colour; });
    // The transparent index takes one entry of the table.
    const std::vector<std::uint32_t> shownAs = ReducedColours(uses, kTableSize - (hasUnchanged ? 1 : 0));
    std::vector<std::uint32_t> colours = shownAs;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    std::unordered_map<std::uint32_t, GifPixelType> indexOf;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        indexOf[uses[i].colour] =
            static_cast<GifPixelType>(std::lower_bound(colours.begin(), colours.end(), shownAs[i]) - colours.begin());
    }
    const int entries = static_cast<int>(colours.size()) + (hasUnchanged ? 1 : 0);
    int tableSize = 2;
    while (tableSize < entries) tableSize *= 2;
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(tableSize, nullptr));
    if (!map) return FailInLibrary(GifErrorString(E_GIF_ERR_NOT_ENOUGH_MEM));
    for (int i = 0; i < tableSize; ++i) {
        const std::uint32_t c = i < static_cast<int>(colours.size()) ? colours[i] : 0u;
        map->Colors[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
    }
    const int transparentIndex = static_cast<int>(colours.size());

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = hasUnchanged ? transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(m_gif, block.left, block.top, block.width, block.height, false, map.get()) == GIF_ERROR) {
        return LibraryFailed();
    }
    for (int y = block.top; y < block.top + block.height; ++y) {
        std::uint32_t last = kUnchanged;
        GifPixelType lastIndex = static_cast<GifPixelType>(transparentIndex);
        for (int i = 0; i < block.width; ++i) {
            const std::uint32_t p = StoredPixel(block.left + i, y, transparent);
            if (p != last) {
                last = p;
                lastIndex = p == kUnchanged ? static_cast<GifPixelType>(transparentIndex) : indexOf.at(p);
            }
            m_line[static_cast<std::size_t>(i)] = lastIndex;
        }
        if (EGifPutLine(m_gif, m_line.data(), block.width) == GIF_ERROR) return LibraryFailed();
    }
    return true;
}

}  // namespace animation
