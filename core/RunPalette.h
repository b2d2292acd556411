#pragma once

#include <array>
#include <cstddef>

#include "surface/Colour.h"

namespace core {

// The colours of overlaid runs. The first run keeps the form's black; each
// further run, in the order the plots received it, takes the next colour of
// kRunPalette, starting again at its beginning after the last one. The
// palette is the colour-blind-safe set of Okabe and Ito without its black
// (the first run's) and its yellow (too light to read on white), ordered so
// that neighbours differ most: orange, sky blue, bluish green, vermillion,
// blue, reddish purple. None of them is a colour the plots already use for
// something else (axis blue, marker red, the nullclines' cyan and green, the
// direction field's grey).
inline constexpr std::array<surface::Colour, 6> kRunPalette{
    surface::Rgb(0xE6, 0x9F, 0x00),  // orange
    surface::Rgb(0x56, 0xB4, 0xE9),  // sky blue
    surface::Rgb(0x00, 0x9E, 0x73),  // bluish green
    surface::Rgb(0xD5, 0x5E, 0x00),  // vermillion
    surface::Rgb(0x00, 0x72, 0xB2),  // blue
    surface::Rgb(0xCC, 0x79, 0xA7),  // reddish purple
};

// The colour of the run at `index` among the runs the plots show, 0 for the
// first (the CSV's run number less one).
inline constexpr surface::Colour RunColour(std::size_t index) {
    return index == 0 ? surface::kBlack : kRunPalette[(index - 1) % kRunPalette.size()];
}

}  // namespace core
