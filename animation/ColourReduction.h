#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace animation {

// A colour of a picture (0x00RRGGBB) and how many of its pixels have it.
struct ColourUse {
    std::uint32_t colour = 0;
    std::int64_t pixels = 0;
};

// The squared distance of two colours (0x00RRGGBB) in RGB, channel by
// channel.
std::int64_t SquaredColourDistance(std::uint32_t a, std::uint32_t b);

// The colour each of `uses` (distinct colours) is shown as when a picture
// holds at most `limit` colours (limit >= 1): the result's i-th entry
// belongs to uses[i]. With `limit` colours or fewer each is itself.
// Otherwise colours are dropped one at a time, each time the one whose
// pixels would change least: its pixels times the squared RGB distance to
// the nearest colour still kept, to which its pixels then count. Every
// dropped colour is shown as the nearest kept one. So a colour far from
// all others (a plot's line or marker) stays, and the colours that go are
// those closest to a frequent one (the in-between shades of smoothed text).
// Ties go to the smaller colour value, so the result does not depend on
// the order of `uses`. The work grows with the square of the colours.
std::vector<std::uint32_t> ReducedColours(const std::vector<ColourUse>& uses, std::size_t limit);

}  // namespace animation
