// The built-in bitmap font: every glyph drawn at K = 1 to 3 is its cells
// scaled, through few fills, and a drawn text reads back glyph by glyph.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TextProbe.h"
#include "core/BitmapFont.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Raster;

// A surface that only records the rectangles filled.
struct FillRecorder {
    std::vector<surface::Rect> fills;
    void FillSolidRect(const surface::Rect& rect, surface::Colour) { fills.push_back(rect); }
};

TEST(BitmapFont, GlyphsAreTheirCellsScaledAndNothingElse) {
    for (const Glyph& glyph : FontGlyphs()) {
        for (const int k : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "'" << glyph.character << "' K=" << k);
            const int left = 3, top = 2;
            Raster r(glyph.width * k + 6, kGlyphHeight * k + 4);
            DrawText(r, {left, top}, std::string(1, glyph.character), k, surface::kBlue);
            for (int y = 0; y < r.Height(); ++y) {
                for (int x = 0; x < r.Width(); ++x) {
                    const bool inside =
                        x >= left && y >= top && x < left + glyph.width * k && y < top + kGlyphHeight * k;
                    const bool set = inside && glyph.At((x - left) / k, (y - top) / k);
                    ASSERT_EQ(r.GetPixel(x, y), set ? surface::kBlue : surface::kWhite) << x << "," << y;
                }
            }
        }
    }
}

// Each maximal run of a row, with the identical runs below it, is one fill:
// the zero's top, its two sides and its bottom; the minus one run; the
// eight's three bars and four sides.
TEST(BitmapFont, DrawsRunsOfRowsAsSingleFills) {
    struct Case {
        std::string_view text;
        std::size_t fills;
    };
    for (const Case c :
         {Case{"0", 4}, Case{"-", 1}, Case{"8", 7}, Case{".", 1}, Case{" ", 0}, Case{"-0.5", 4 + 1 + 1 + 6}}) {
        for (const int k : {1, 3}) {
            FillRecorder recorder;
            DrawText(recorder, {0, 0}, c.text, k, surface::kBlack);
            EXPECT_EQ(recorder.fills.size(), c.fills) << c.text << " K=" << k;
        }
    }
}

TEST(BitmapFont, TextWidthAndReadingBack) {
    struct Case {
        std::string_view text;
        int width;  // at K = 1
    };
    for (const Case c :
         {Case{"", 0}, Case{"0", 6}, Case{"-1.5", 4 + 1 + 6 + 1 + 2 + 1 + 6}, Case{"A=0", 6 + 1 + 5 + 1 + 6},
          Case{"A=-1/4", 6 + 1 + 5 + 1 + 4 + 1 + 6 + 1 + 5 + 1 + 6},
          Case{"2.5e-9", 6 + 1 + 2 + 1 + 6 + 1 + 5 + 1 + 4 + 1 + 6}, Case{"x", 5}, Case{"1 2", 6 + 1 + 3 + 1 + 6}}) {
        for (const int k : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << c.text << " K=" << k);
            EXPECT_EQ(TextWidth(c.text, k), c.width * k);
            Raster r(c.width * k + 4, kGlyphHeight * k + 2);
            DrawText(r, {2, 1}, c.text, k, surface::kBlack);
            EXPECT_EQ(testing::ReadText(r, {2, 1}, c.width * k, k, surface::kBlack), std::string(c.text));
        }
    }
    // A character the font lacks is a space.
    EXPECT_EQ(&GlyphOf('?'), &GlyphOf(' '));
    EXPECT_EQ(TextWidth("1?2", 1), TextWidth("1 2", 1));
}

// Digits fill the whole cell from the top row to the bottom row (their
// height is what the dialog font's digits are measured against), and each
// glyph sits within its cell.
TEST(BitmapFont, DigitsSpanTheCellsHeight) {
    for (const Glyph& glyph : FontGlyphs()) {
        EXPECT_GE(glyph.width, 1) << glyph.character;
        EXPECT_LE(glyph.width, 15) << glyph.character;
        for (const std::uint16_t row : glyph.rows) EXPECT_EQ(row >> glyph.width, 0) << glyph.character;
        if (glyph.character < '0' || glyph.character > '9') continue;
        EXPECT_NE(glyph.rows.front(), 0) << glyph.character;
        EXPECT_NE(glyph.rows.back(), 0) << glyph.character;
    }
    for (const char c : std::string_view("0123456789-+./=Aex ")) EXPECT_EQ(GlyphOf(c).character, c);
}

}  // namespace
}  // namespace core
