#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/CanvasSurface.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"

namespace core {

// A small built-in bitmap font for the labels the program draws into its
// pictures (the diagram's scales and names). It uses no system font, so a
// label has the same pixels on every machine. Each glyph is a cell
// kGlyphHeight font pixels high and Glyph::width wide; row 0 is the top of
// the digits and capitals, lower case letters reach from row 3 to row 9. At
// K = scale device pixels per font pixel each font pixel is a K x K square.
//
// The font holds the digits, '-', '+', '.', '/', '=', ' ', 'A', 'e' and
// 'x': what numbers, axis names and the labels of the bifurcation point and
// the fold of cycles ("A=-1/4") need. A character it lacks is drawn as a
// space.
inline constexpr int kGlyphHeight = 10;
// The font pixels left empty between two glyphs of a text.
inline constexpr int kGlyphSpacing = 1;

struct Glyph {
    char character = ' ';
    int width = 0;
    // Bit c of a row is the font pixel in column c, column 0 at the left.
    std::array<std::uint16_t, kGlyphHeight> rows{};

    constexpr bool At(int column, int row) const { return ((rows[static_cast<std::size_t>(row)] >> column) & 1u) != 0; }
};

// Every glyph of the font, one per character.
std::span<const Glyph> FontGlyphs();
// The glyph that draws `c`: the space's for a character the font lacks.
const Glyph& GlyphOf(char c);

// The width of `text` in device pixels at `scale`: its glyphs' widths and
// the spacing between them, times the scale; 0 for no text. Its height is
// kGlyphHeight * scale.
int TextWidth(std::string_view text, int scale);

// Draws `text` in `colour` with its cell's top-left corner at `at` and K =
// `scale` (at least 1) device pixels per font pixel. Only the glyphs' set
// pixels are painted (FillBits); the rest stays as it was. Positions must
// keep the text's cells within the int range.
template <class S>
void DrawText(S& surface, surface::Point at, std::string_view text, int scale, surface::Colour colour);

// Paints the set bits of `rows` (bit c of a row for column c, columns below
// `width` <= 15) as K x K squares from `at` on: each maximal run of a row,
// together with the identical runs right below it, as one FillSolidRect.
template <class S>
void FillBits(S& surface, surface::Point at, std::span<const std::uint16_t> rows, int width, int scale,
              surface::Colour colour);

namespace font_detail {

// The end of the run of set bits that starts at `column`.
constexpr int RunEnd(std::uint16_t bits, int column) {
    while (((bits >> column) & 1u) != 0) ++column;
    return column;
}

// Whether `bits` holds the run [first, end) as a maximal run: those bits set
// and their neighbours clear.
constexpr bool HasRun(std::uint16_t bits, int first, int end) {
    const unsigned run = ((1u << end) - 1u) & ~((1u << first) - 1u);
    const unsigned edges = (first > 0 ? 1u << (first - 1) : 0u) | (1u << end);
    return (bits & run) == run && (bits & edges) == 0;
}

}  // namespace font_detail

template <class S>
void FillBits(S& surface, surface::Point at, std::span<const std::uint16_t> rows, int width, int scale,
              surface::Colour colour) {
    const int k = scale < 1 ? 1 : scale;
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row) {
        const std::uint16_t bits = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < width; ++column) {
            if (((bits >> column) & 1u) == 0) continue;
            const int end = font_detail::RunEnd(bits, column);
            // A run the row above has too was painted with it.
            if (row == 0 || !font_detail::HasRun(rows[static_cast<std::size_t>(row - 1)], column, end)) {
                int bottom = row + 1;
                while (bottom < height && font_detail::HasRun(rows[static_cast<std::size_t>(bottom)], column, end))
                    ++bottom;
                surface.FillSolidRect({at.x + column * k, at.y + row * k, at.x + end * k, at.y + bottom * k}, colour);
            }
            column = end;
        }
    }
}

template <class S>
void DrawText(S& surface, surface::Point at, std::string_view text, int scale, surface::Colour colour) {
    const int k = scale < 1 ? 1 : scale;
    // On a vector canvas the text is text, in the cells the glyphs take.
    if constexpr (VectorSurface<S>) {
        if (!text.empty())
            surface.GetCanvas().Text(at.x, at.y, at.x + TextWidth(text, k), at.y + kGlyphHeight * k, text, colour);
        return;
    }
    surface::Point cell = at;
    for (const char c : text) {
        const Glyph& glyph = GlyphOf(c);
        FillBits(surface, cell, glyph.rows, glyph.width, k, colour);
        cell.x += (glyph.width + kGlyphSpacing) * k;
    }
}

}  // namespace core
