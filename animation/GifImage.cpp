/*
 * Moves single GIF images in and out of giflib, which only reads and writes whole files.
 * AppendGifImage has giflib write a complete file into a string through an output callback, then
 * keeps only the bytes from the image descriptor to the end of the LZW data. ReadGifImage does the
 * reverse: it wraps such bytes in a made-up header with a 256-entry global table and a trailer,
 * then lets giflib decode them through an input callback that reads from memory. Colour maps and
 * giflib handles are held by unique_ptr deleters, so each early return closes what was opened.
 */
#include "animation/GifImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace animation {

namespace {

// Output callback for EGifOpen: UserData is the std::string given there, and the whole length is
// appended and reported as written.
int AppendToString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// Splits each 0x00RRGGBB entry into its top three bytes, e.g. 0x00123456 becomes red 0x12, green
// 0x34, blue 0x56; an empty Map comes back when giflib cannot allocate.
Map MakeMap(const std::vector<std::uint32_t>& colours) {
    Map map(GifMakeMapObject(static_cast<int>(colours.size()), nullptr));
    if (!map) return map;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t c = colours[i];
        map->Colors[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
    }
    return map;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct GifReaderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// What giflib reads from: a whole file in memory.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

// Input callback for DGifOpen: copies at most what remains after `at`, so a read past the end
// returns fewer bytes, 0 at the very end, instead of reading outside the view.
int ReadFromSource(GifFileType* gif, GifByteType* data, int length) {
    Source& source = *static_cast<Source*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(length), source.bytes.size() - source.at);
    std::memcpy(data, source.bytes.data() + source.at, n);
    source.at += n;
    return static_cast<int>(n);
}

// Little-endian 16-bit field, e.g. bytes 0x2C 0x01 give 300; at + 1 must lie inside the view.
int Little16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

bool AppendGifImage(int width, int height, const GifRect& rect, const std::vector<std::uint32_t>& localTable,
                    int indexBits, const GifRowIndices& rows, std::string& out, std::string& error) {
    // giflib writes a whole file: a screen whose global table has the
    // image's bits when it has no local one (giflib takes the LZW code
    // size from the table in use), the image, a trailer. The image is the
    // part between the screen's table and the trailer.
    std::string file;
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&file, AppendToString, &code));
    if (!gif) {
        error = GifErrorString(code);
        return false;
    }
    // With no local table, the screen gets a zeroed table of 2^indexBits entries so that giflib
    // codes at those bits, e.g. indexBits 4 gives 16 entries.
    const Map screenMap = localTable.empty() ? MakeMap(std::vector<std::uint32_t>(std::size_t{1} << indexBits)) : Map();
    const Map localMap = localTable.empty() ? Map() : MakeMap(localTable);
    // Only the map the image will use is checked, since the other one is empty on purpose.
    if (!(localTable.empty() ? screenMap : localMap)) {
        error = GifErrorString(E_GIF_ERR_NOT_ENOUGH_MEM);
        return false;
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(rect.width));
    // Colour resolution 8, background index 0, and the image is not interlaced, so rows are
    // written top to bottom.
    bool written =
        EGifPutScreenDesc(gif.get(), width, height, 8, 0, screenMap.get()) != GIF_ERROR &&
        EGifPutImageDesc(gif.get(), rect.left, rect.top, rect.width, rect.height, false, localMap.get()) != GIF_ERROR;
    // y counts canvas rows, so the callback sees rect.top up to rect.top + rect.height - 1, as
    // GifRowIndices expects.
    for (int y = rect.top; written && y < rect.top + rect.height; ++y) {
        rows(y, line.data());
        written = EGifPutLine(gif.get(), line.data(), rect.width) != GIF_ERROR;
    }
    if (!written) {
        error = GifErrorString(gif->Error);
        return false;
    }
    // Closing flushes the last LZW codes and the ';' trailer into `file`, and the checks below
    // rely on that having happened.
    gif.reset();
    // A 6-byte signature and a 7-byte screen descriptor make 13, plus 3 bytes per global entry;
    // e.g. indexBits 4 gives 13 + 48 = 61. The -1 below drops the trailer.
    const std::size_t header = 13 + (screenMap ? 3 * (std::size_t{1} << indexBits) : 0);
    if (file.size() <= header || file.back() != ';') {
        error = "an image was not written whole";
        return false;
    }
    out.append(file, header, file.size() - header - 1);
    return true;
}

bool ReadGifImage(std::string_view image, GifRect& rect, std::vector<std::uint8_t>& indices, std::string& error) {
    // giflib reads whole files: the image goes behind a screen of its
    // extent with a global table of 256 entries, which holds any index.
    if (image.size() < 10 || image[0] != ',') {
        error = "an image does not start with its descriptor";
        return false;
    }
    // The screen spans left + width by top + height, so the image fits on it; e.g. left 10 and
    // width 20 give 30.
    const int right = Little16(image, 1) + Little16(image, 5);
    const int bottom = Little16(image, 3) + Little16(image, 7);
    std::string file = "GIF89a";
    // Packed byte 0xF7 declares a global table of 2^(7+1) = 256 entries with 8-bit colour
    // resolution, followed by background 0 and aspect 0.
    file += {static_cast<char>(right & 0xFF),
             static_cast<char>(right >> 8),
             static_cast<char>(bottom & 0xFF),
             static_cast<char>(bottom >> 8),
             '\xF7',
             0,
             0};
    // 256 zeroed entries, so every byte value is a valid index.
    file.append(3 * 256, '\0');
    file += image;
    file.push_back(';');
    Source source{file};
    int code = 0;
    std::unique_ptr<GifFileType, GifReaderCloser> gif(DGifOpen(&source, ReadFromSource, &code));
    if (!gif) {
        error = GifErrorString(code);
        return false;
    }
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    // Only an image descriptor followed by non-interlaced data is accepted, since interlaced rows
    // would arrive out of order.
    bool read = DGifGetRecordType(gif.get(), &type) != GIF_ERROR && type == IMAGE_DESC_RECORD_TYPE &&
                DGifGetImageDesc(gif.get()) != GIF_ERROR && !gif->Image.Interlace;
    if (read) {
        const GifImageDesc& desc = gif->Image;
        rect = {desc.Left, desc.Top, desc.Width, desc.Height};
        // Rows are packed with a stride of desc.Width, e.g. row 2 of a 5-wide image starts at
        // index 10.
        indices.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
        for (int y = 0; read && y < desc.Height; ++y)
            read = DGifGetLine(gif.get(), indices.data() + static_cast<std::size_t>(y) * desc.Width, desc.Width) !=
                   GIF_ERROR;
    }
    if (!read) {
        // gif->Error stays 0 when giflib itself did not fail but the record type or interlacing
        // was refused.
        error = gif->Error ? GifErrorString(gif->Error) : "an image cannot be read back";
        return false;
    }
    return true;
}

}  // namespace animation
