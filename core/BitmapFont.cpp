/*
 * The font's glyphs are built at compile time from text pictures by Draw, which packs each row
 * into a bit mask with bit c for column c. A ragged picture throws during constant evaluation, so
 * it stops the build instead of producing a bad glyph. FontGlyphs exposes the table. GlyphOf
 * searches it linearly by character and falls back to its first entry, the space. TextWidth sums
 * the looked-up glyph widths with one spacing between neighbours.
 */
#include "core/BitmapFont.h"

#include <algorithm>

namespace core {

namespace {

// A glyph from its picture: one string per row, '#' for a set pixel; the
// rows' length is the glyph's width.
consteval Glyph Draw(char character, std::array<std::string_view, kGlyphHeight> picture) {
    // The width comes from row 0, and the loop below requires every other row to match it.
    Glyph glyph{character, static_cast<int>(picture[0].size()), {}};
    for (std::size_t row = 0; row < picture.size(); ++row) {
        // Throwing inside a consteval function makes the call a compile error, so a mistyped
        // picture cannot reach run time.
        if (picture[row].size() != picture[0].size()) throw "rows of one glyph differ in length";
        for (std::size_t column = 0; column < picture[row].size(); ++column) {
            // Column c sets bit c, so a row fits the uint16_t only while glyphs stay at most 16
            // columns wide; the widest here is 6.
            if (picture[row][column] == '#') glyph.rows[row] |= static_cast<std::uint16_t>(1u << column);
        }
    }
    return glyph;
}

// Digits are all 6 wide, so that numbers in a column line up; strokes are
// one font pixel, K device pixels at scale K.
constexpr Glyph kGlyphs[] = {
    Draw(' ', {"...", "...", "...", "...", "...", "...", "...", "...", "...", "..."}),
    Draw('0', {".####.", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#", "#....#", ".####."}),
    Draw('1', {"...#..", "..##..", ".#.#..", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..", ".#####"}),
    Draw('2', {".####.", "#....#", ".....#", ".....#", "....#.", "...#..", "..#...", ".#....", "#.....", "######"}),
    Draw('3', {".####.", "#....#", ".....#", ".....#", "..###.", ".....#", ".....#", ".....#", "#....#", ".####."}),
    Draw('4', {"....#.", "...##.", "..#.#.", ".#..#.", "#...#.", "#...#.", "######", "....#.", "....#.", "....#."}),
    Draw('5', {"######", "#.....", "#.....", "#####.", ".....#", ".....#", ".....#", ".....#", "#....#", ".####."}),
    Draw('6', {"..###.", ".#....", "#.....", "#.....", "#####.", "#....#", "#....#", "#....#", "#....#", ".####."}),
    Draw('7', {"######", ".....#", ".....#", "....#.", "....#.", "...#..", "...#..", "..#...", "..#...", "..#..."}),
    Draw('8', {".####.", "#....#", "#....#", "#....#", ".####.", "#....#", "#....#", "#....#", "#....#", ".####."}),
    Draw('9', {".####.", "#....#", "#....#", "#....#", "#....#", ".#####", ".....#", ".....#", "....#.", ".###.."}),
    Draw('-', {"....", "....", "....", "....", "....", "####", "....", "....", "....", "...."}),
    Draw('+', {".....", ".....", ".....", "..#..", "..#..", "#####", "..#..", "..#..", ".....", "....."}),
    Draw('.', {"..", "..", "..", "..", "..", "..", "..", "..", "##", "##"}),
    Draw('/', {"....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", "#....", "#...."}),
    Draw('=', {".....", ".....", ".....", "#####", ".....", ".....", "#####", ".....", ".....", "....."}),
    Draw('A', {"..##..", ".#..#.", "#....#", "#....#", "#....#", "######", "#....#", "#....#", "#....#", "#....#"}),
    Draw('e', {".....", ".....", ".....", ".###.", "#...#", "#...#", "#####", "#....", "#...#", ".###."}),
    Draw('x', {".....", ".....", ".....", "#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}),
};

}  // namespace

std::span<const Glyph> FontGlyphs() { return kGlyphs; }

const Glyph& GlyphOf(char c) {
    const auto found = std::ranges::find(kGlyphs, c, &Glyph::character);
    // kGlyphs[0] is the space, so an unknown character draws nothing but still advances by the
    // space's 3 columns plus spacing.
    return found == std::end(kGlyphs) ? kGlyphs[0] : *found;
}

int TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    int width = 0;
    // Each glyph adds its width plus one spacing; the spacing after the last glyph is taken off
    // below. For example, "-1" at scale 2 gives (4+1)+(6+1) = 12, then (12-1)*2 = 22.
    for (const char c : text) width += GlyphOf(c).width + kGlyphSpacing;
    // A scale below 1 counts as 1, as in DrawText, so measured and drawn widths agree.
    return (width - kGlyphSpacing) * (scale < 1 ? 1 : scale);
}

}  // namespace core
