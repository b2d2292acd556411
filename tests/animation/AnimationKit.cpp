/*
 * Builds test animations, encodes them, and reads encoded bytes back in three independent ways so
 * that tests can compare what each reader shows. EveryKindOfFrame edits one picture step by step
 * and snapshots it as timed frames. Encode passes those frames to an encoder from MakeEncoder
 * through a deliberately messy buffer. DecodeGif parses with giflib and composites the blocks
 * here, walking the raw bytes separately for the LZW code sizes. DecodeWebp uses libwebp's
 * animation decoder, and DecodeWithImageMagick runs convert on a temporary file. Problems are
 * reported as GoogleTest failures, and a partly filled result is still returned.
 */
#include "AnimationKit.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "animation/EncoderFactory.h"

namespace animation_test {

Picture Filled(int width, int height, std::uint32_t colour) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

std::vector<TimedPicture> EveryKindOfFrame() {
    constexpr int kWidth = 320, kHeight = 120;
    std::vector<TimedPicture> frames;
    auto next = [&](const Picture& p) {
        // The start is computed before push_back, so frame n (counting from 0) starts at n * 40
        // ms: 0, 40000, 80000 µs and so on.
        frames.push_back({p, std::chrono::microseconds(40000 * static_cast<int>(frames.size()))});
    };
    Picture p = Filled(kWidth, kHeight, 0xFFFFFFu);
    for (int x = 0; x < kWidth; ++x) p.At(x, 60) = 0x000000u;
    for (int y = 0; y < kHeight; ++y) p.At(160, y) = 0x000000u;
    // 30 x 10 pixels of 300 colours.
    for (int y = 0; y < 10; ++y) {
        // Red comes from y and equal green and blue steps come from x, so 10 x 30 pixels give 300
        // distinct colours; x = 29, y = 9 gives 0x091D1D.
        for (int x = 0; x < 30; ++x) p.At(10 + x, 10 + y) = 0x010000u * static_cast<std::uint32_t>(y) + 0x0101u * x;
    }
    next(p);
    // x % 3 puts the five pixels at rows 72, 70, 71, 72, 70 for x = 200 to 204.
    for (int x = 200; x < 205; ++x) p.At(x, 70 + x % 3) = 0x000000u;
    for (int y = 80; y < 83; ++y) {
        for (int x = 220; x < 223; ++x) p.At(x, y) = 0xFF0000u;
    }
    next(p);
    // The same picture again gives the unchanged frame.
    next(p);
    // 20 x 15 pixels of 300 colours none of the frame has, and a pixel
    // changed far from them.
    for (int y = 0; y < 15; ++y) {
        // Red is fixed at 0x80, green comes from y and blue from x, so y = 14, x = 19 gives
        // 0x800E13.
        for (int x = 0; x < 20; ++x) p.At(100 + x, 30 + y) = 0x800000u + 0x0100u * static_cast<std::uint32_t>(y) + x;
    }
    p.At(300, 110) = 0x00FF00u;
    next(p);
    // One row of 310 colours, 0x400000 to 0x400135.
    for (int x = 0; x < 310; ++x) p.At(5 + x, 100) = 0x400000u + static_cast<std::uint32_t>(x);
    next(p);
    p.At(0, 0) = 0x0000FFu;
    p.At(kWidth - 1, kHeight - 1) = 0x0000FFu;
    next(p);
    // A fresh fill replaces every pixel.
    next(Filled(kWidth, kHeight, 0x336699u));
    return frames;
}

std::string Encode(animation::Format format, const std::vector<TimedPicture>& frames, std::chrono::microseconds end) {
    const std::unique_ptr<animation::Encoder> encoder = animation::MakeEncoder(format);
    std::vector<std::uint32_t> buffer;
    std::uint32_t junk = 0x12345678u;
    for (const TimedPicture& frame : frames) {
        const Picture& p = frame.picture;
        // Rows are three words wider than the picture, so an encoder that assumed packed rows
        // would read padding.
        const std::ptrdiff_t stride = p.width + 3;
        buffer.assign(static_cast<std::size_t>(stride) * p.height, 0);
        // A linear congruential generator fills every word, padding included, with junk. Its state
        // carries on from frame to frame.
        for (std::uint32_t& v : buffer) v = junk = junk * 1664525u + 1013904223u;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                std::uint32_t& v = buffer[static_cast<std::size_t>(y * stride + x)];
                // Keeps the junk alpha byte and puts the 0x00RRGGBB pixel below it.
                v = (v & 0xFF000000u) | p.pixels[static_cast<std::size_t>(y) * p.width + x];
            }
        }
        const bool added = encoder->Add({p.width, p.height, stride, buffer.data()}, frame.start);
        EXPECT_TRUE(added) << encoder->Error();
        // Stops at the first refused frame and returns an empty string.
        if (!added) return {};
        // The encoder copied the pixels: the caller may overwrite its buffer.
        std::fill(buffer.begin(), buffer.end(), 0xFFFF00FFu);
    }
    std::string bytes;
    // Whatever Finish left in bytes is returned, even on failure.
    EXPECT_TRUE(encoder->Finish(end, bytes)) << encoder->Error();
    return bytes;
}

namespace {

struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
};

// giflib input callback. It copies up to length bytes from the reader's offset and returns fewer,
// down to 0, once the string runs out.
int ReadFromString(GifFileType* gif, GifByteType* to, int length) {
    Reader& r = *static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), r.bytes->size() - r.at);
    std::memcpy(to, r.bytes->data() + r.at, n);
    r.at += n;
    return static_cast<int>(n);
}

// The LZW minimum code size of each image, in the order of the stream;
// giflib does not keep it.
std::vector<int> CodeSizes(const std::string& bytes) {
    // Reading past the end yields 0, so a truncated stream stops the walk instead of reading out
    // of bounds.
    auto byte = [&](std::size_t at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u; };
    // A table follows only when bit 7 of the flags is set, and it holds 2^(n+1) three-byte
    // entries, where n is the low three bits; flags 0xF7 give 768 bytes.
    auto table = [](unsigned flags) { return flags & 0x80u ? 3 * (std::size_t{2} << (flags & 7u)) : 0; };
    // Each sub-block starts with its length byte, and a zero length ends the chain. The result is
    // the position just after that zero.
    auto afterSubBlocks = [&](std::size_t at) {
        while (at < bytes.size() && byte(at) != 0) at += byte(at) + 1;
        return at + 1;
    };
    std::vector<int> sizes;
    // Skips the 13 bytes of header and logical screen descriptor, then the global table, whose
    // flags are at byte 10.
    std::size_t at = 13 + table(byte(10));
    while (at < bytes.size() && byte(at) != 0x3B) {
        if (byte(at) == 0x21) {
            // Extension: skips the introducer and label, then its sub-blocks.
            at = afterSubBlocks(at + 2);
        } else if (byte(at) == 0x2C) {
            // The image descriptor is 10 bytes with its flags at offset 9. The code-size byte
            // follows it and any local table.
            at += 10 + table(byte(at + 9));
            sizes.push_back(static_cast<int>(byte(at)));
            // Skips the LZW data sub-blocks after the code-size byte.
            at = afterSubBlocks(at + 1);
        } else {
            // Any other byte here means the walk has lost step with the stream.
            ADD_FAILURE() << "no block starts at byte " << at;
            break;
        }
    }
    return sizes;
}

}  // namespace

DecodedAnimation DecodeGif(const std::string& bytes) {
    DecodedAnimation out;
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromString, &error);
    if (!gif) {
        ADD_FAILURE() << "giflib cannot open the GIF: " << GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        ADD_FAILURE() << "giflib cannot read the GIF: " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.globalTableSize = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    out.background = gif->SBackGroundColor;
    const std::vector<int> codeSizes = CodeSizes(bytes);
    // The byte walk and giflib must agree on the number of images.
    EXPECT_EQ(codeSizes.size(), static_cast<std::size_t>(gif->ImageCount));
    // Pixels that no block covers keep this colour rather than the background, so gaps show up in
    // comparisons.
    Picture canvas = Filled(out.width, out.height, 0xDEAD00u);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GifBlock block;
        block.left = image.ImageDesc.Left;
        block.top = image.ImageDesc.Top;
        block.width = image.ImageDesc.Width;
        block.height = image.ImageDesc.Height;
        // Blocks beyond those the walk found get code size 0.
        block.codeSize = static_cast<std::size_t>(i) < codeSizes.size() ? codeSizes[static_cast<std::size_t>(i)] : 0;
        GraphicsControlBlock control{};
        // A block without a graphics control extension keeps the defaults: disposal 0, delay 0 and
        // no transparent index. The check below then fails for it.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            block.disposal = control.DisposalMode;
            block.delay = control.DelayTime;
            block.transparentIndex = control.TransparentColor;
        }
        EXPECT_EQ(block.disposal, DISPOSE_DO_NOT) << "block " << i;
        // A local table takes precedence over the global one.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (!map) {
            ADD_FAILURE() << "block " << i << " has no colour table";
            break;
        }
        block.localTable = image.ImageDesc.ColorMap != nullptr;
        block.tableSize = map->ColorCount;
        for (int c = 0; c < map->ColorCount; ++c) {
            const GifColorType& rgb = map->Colors[c];
            block.table.push_back(static_cast<std::uint32_t>(rgb.Red) << 16 |
                                  static_cast<std::uint32_t>(rgb.Green) << 8 | rgb.Blue);
        }
        block.indices.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(block.width) * block.height);
        for (int y = 0; y < block.height; ++y) {
            for (int x = 0; x < block.width; ++x) {
                const int index = block.indices[static_cast<std::size_t>(y) * block.width + x];
                // A transparent index leaves the canvas as earlier blocks left it, which is
                // correct only because no block is disposed.
                if (index == block.transparentIndex) continue;
                canvas.At(block.left + x, block.top + y) = block.table[static_cast<std::size_t>(index)];
            }
        }
        // Only a block with a delay shows a frame. Zero-delay blocks draw onto the canvas that the
        // next delayed block shows, so bands of one frame merge into one picture.
        if (block.delay > 0) {
            out.frames.push_back(canvas);
            out.durations.push_back(block.delay);
        }
        out.blocks.push_back(std::move(block));
    }
    DGifCloseFile(gif, &error);
    return out;
}

DecodedAnimation DecodeWebp(const std::string& bytes) {
    DecodedAnimation out;
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    // Each frame comes back as a full canvas of width * height four-byte pixels.
    options.color_mode = MODE_BGRA;  // little-endian 0xAARRGGBB words
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) {
        ADD_FAILURE() << "libwebp cannot read the animation";
        return out;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    out.width = static_cast<int>(info.canvas_width);
    out.height = static_cast<int>(info.canvas_height);
    out.loopCount = static_cast<int>(info.loop_count);
    int previousEnd = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* rgba = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &end)) {
            ADD_FAILURE() << "libwebp cannot decode frame " << out.frames.size() + 1;
            break;
        }
        Picture frame = Filled(out.width, out.height, 0);
        // Copies one whole canvas: width * height words.
        std::memcpy(frame.pixels.data(), rgba, frame.pixels.size() * sizeof(std::uint32_t));
        for (std::uint32_t& p : frame.pixels) {
            EXPECT_EQ(p >> 24, 0xFFu) << "a frame is not opaque";
            p &= 0x00FFFFFFu;
        }
        out.frames.push_back(std::move(frame));
        // GetNext reports each frame's end timestamp in milliseconds. The durations are the
        // differences between them, and the first is measured from 0.
        out.durations.push_back(end - previousEnd);
        previousEnd = end;
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}

namespace {

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    // A nonzero exit status fails the test, but the output read so far is still returned.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

}  // namespace

DecodedAnimation DecodeWithImageMagick(const std::string& bytes) {
    DecodedAnimation out;
    const char* folder = std::getenv("TMPDIR");
    // mkstemp replaces the trailing XXXXXX in place, so the string must stay writable.
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/quorvel-anim-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        ADD_FAILURE() << "cannot make a temporary file";
        return out;
    }
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    EXPECT_TRUE(written);
    // One line per coalesced frame: its delay and the canvas size.
    std::istringstream lines(Run("convert 'gif:" + path + "' -coalesce -format '%T %w %h\\n' info:"));
    int delay = 0, width = 0, height = 0;
    while (lines >> delay >> width >> height) {
        out.durations.push_back(delay);
        out.width = width;
        out.height = height;
    }
    const std::string rgb = Run("convert 'gif:" + path + "' -coalesce -depth 8 rgb:-");
    // The file is removed only after both runs have read it.
    std::remove(path.c_str());
    const std::size_t frameBytes = static_cast<std::size_t>(out.width) * out.height * 3;
    EXPECT_EQ(rgb.size(), frameBytes * out.durations.size());
    // Only whole frames are converted, so a short output drops the partial tail. A zero frame size
    // ends the loop at once.
    for (std::size_t at = 0; frameBytes > 0 && at + frameBytes <= rgb.size(); at += frameBytes) {
        Picture frame = Filled(out.width, out.height, 0);
        for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
            const auto byte = [&](std::size_t k) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[at + 3 * i + k]));
            };
            // The raw output lists R, G, B bytes in that order for each pixel.
            frame.pixels[i] = byte(0) << 16 | byte(1) << 8 | byte(2);
        }
        out.frames.push_back(std::move(frame));
    }
    return out;
}

}  // namespace animation_test
