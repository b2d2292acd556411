#include "animation/ColourReduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using animation::ColourUse;
using animation::ReducedColours;

// `count` greys from `first` up, `pixels` each: the shades of smoothed text.
std::vector<ColourUse> Greys(int first, int count, std::int64_t pixels) {
    std::vector<ColourUse> uses;
    for (int g = first; g < first + count; ++g) uses.push_back({static_cast<std::uint32_t>(g) * 0x010101u, pixels});
    return uses;
}

// Whatever the colours, the result keeps at most `limit` of them, a kept
// colour is shown as itself and a dropped one as the nearest kept one.
void ExpectAReduction(const std::vector<ColourUse>& uses, const std::vector<std::uint32_t>& shown, std::size_t limit) {
    ASSERT_EQ(shown.size(), uses.size());
    const std::set<std::uint32_t> kept(shown.begin(), shown.end());
    EXPECT_EQ(kept.size(), std::min(limit, uses.size()));
    for (std::size_t i = 0; i < uses.size(); ++i) {
        EXPECT_TRUE(std::any_of(uses.begin(), uses.end(), [&](const ColourUse& u) { return u.colour == shown[i]; }));
        if (kept.count(uses[i].colour)) {
            EXPECT_EQ(shown[i], uses[i].colour);
            continue;
        }
        for (std::uint32_t k : kept)
            EXPECT_LE(animation::SquaredColourDistance(uses[i].colour, shown[i]),
                      animation::SquaredColourDistance(uses[i].colour, k));
    }
}

TEST(ReducedColours, FewEnoughColoursStayThemselves) {
    const std::vector<ColourUse> uses = Greys(0, 256, 1);
    const std::vector<std::uint32_t> shown = ReducedColours(uses, 256);
    for (std::size_t i = 0; i < uses.size(); ++i) EXPECT_EQ(shown[i], uses[i].colour);
}

// Each case: colours a picture has, the limit, and colours that must stay.
TEST(ReducedColours, DropsTheColoursClosestToAnother) {
    struct Case {
        const char* what;
        std::vector<ColourUse> uses;
        std::size_t limit;
        std::vector<std::uint32_t> stays;
        std::vector<std::uint32_t> goes;
    };
    std::vector<ColourUse> text = Greys(1, 300, 40);
    text.push_back({0xFF0000u, 3});     // a marker of three pixels
    text.push_back({0x0000FFu, 1});     // one pixel of a line
    text.push_back({0xFFFFFFu, 9000});  // the background
    std::vector<ColourUse> rareShade = {{0x000000u, 100}, {0x808080u, 100}, {0x818181u, 5}, {0x7F7F7Fu, 500}};
    const Case cases[] = {
        {"a marker and a line among 300 shades", text, 256, {0xFF0000u, 0x0000FFu, 0xFFFFFFu}, {}},
        {"of two shades one level apart, the rarer goes", rareShade, 3, {0x000000u, 0x7F7F7Fu, 0x808080u}, {0x818181u}},
        {"a far colour outweighs many near ones",
         {{0xFF0000u, 1}, {0x101010u, 1000}, {0x111111u, 1000}},
         2,
         {0xFF0000u},
         {}},
        {"one colour left", Greys(10, 5, 1), 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> shown = ReducedColours(c.uses, c.limit);
        ExpectAReduction(c.uses, shown, c.limit);
        for (std::uint32_t colour : c.stays) EXPECT_NE(std::find(shown.begin(), shown.end(), colour), shown.end());
        for (std::uint32_t colour : c.goes) EXPECT_EQ(std::find(shown.begin(), shown.end(), colour), shown.end());
    }
}

// The same colours in another order give the same result for each colour.
TEST(ReducedColours, DoesNotDependOnTheOrder) {
    std::vector<ColourUse> uses = Greys(0, 200, 7);
    const std::vector<ColourUse> more = Greys(50, 150, 3);
    for (const ColourUse& u : more) uses.push_back({u.colour | 0x400000u, u.pixels});
    std::vector<ColourUse> reversed(uses.rbegin(), uses.rend());
    const std::vector<std::uint32_t> shown = ReducedColours(uses, 100);
    const std::vector<std::uint32_t> shownReversed = ReducedColours(reversed, 100);
    ExpectAReduction(uses, shown, 100);
    for (std::size_t i = 0; i < uses.size(); ++i) EXPECT_EQ(shown[i], shownReversed[uses.size() - 1 - i]) << i;
}

}  // namespace
