#pragma once

#include <optional>
#include <string>

#include "core/BitmapFont.h"
#include "surface/Raster.h"

namespace core::testing {

// Whether the glyph's cells at (x, y), K device pixels a font pixel, are
// exactly the raster's: `ink` where a cell is set, another colour where not.
inline bool GlyphAt(const surface::Raster& r, const Glyph& glyph, int x, int y, int k, surface::Colour ink) {
    for (int row = 0; row < kGlyphHeight * k; ++row)
        for (int column = 0; column < glyph.width * k; ++column)
            if ((r.GetPixel(x + column, y + row) == ink) != glyph.At(column / k, row / k)) return false;
    return true;
}

// The text drawn in `ink` at scale `k` whose cell starts at `at` and is
// `width` pixels wide, read glyph by glyph against the font's own cells
// (the spacing between glyphs free of ink); none when no sequence of glyphs
// covers the cell exactly. The space is tried last.
inline std::optional<std::string> ReadText(const surface::Raster& r, surface::Point at, int width, int k,
                                           surface::Colour ink) {
    if (width == 0) return std::string();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Glyph& glyph : FontGlyphs()) {
            if ((glyph.character == ' ') != (pass == 1)) continue;
            const int w = glyph.width * k;
            if (w > width || !GlyphAt(r, glyph, at.x, at.y, k, ink)) continue;
            if (w == width) return std::string(1, glyph.character);
            // The spacing after a glyph that is not the last.
            if (w + kGlyphSpacing * k > width) continue;
            bool clear = true;
            for (int row = 0; row < kGlyphHeight * k && clear; ++row)
                for (int column = w; column < w + kGlyphSpacing * k && clear; ++column)
                    clear = r.GetPixel(at.x + column, at.y + row) != ink;
            if (!clear) continue;
            const int next = w + kGlyphSpacing * k;
            if (auto rest = ReadText(r, {at.x + next, at.y}, width - next, k, ink))
                return std::string(1, glyph.character) + *rest;
        }
    }
    return std::nullopt;
}

}  // namespace core::testing
