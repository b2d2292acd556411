#pragma once

#include <functional>

#include "surface/Geometry.h"

namespace form {

// Where a window that belongs to another goes so that it covers none of
// it: beside it on the first side where it fits whole (right, left, below,
// above), otherwise on the side where it can be largest, made smaller to
// fit there. Sizes and places are of frames, on the screen.
//
// `owner` is the other window's frame; `work` the part of the screen
// windows may take; `width` the width wanted; `heightFor(w)` the height
// wanted at width w (a narrower window needs more height); `least` the
// smallest width and height the window may have. Where no side has room
// for `least`, the window goes on the side with the most room at `least`,
// over the owner as little as it can.
struct WindowWish {
    int width = 0;
    std::function<int(int width)> heightFor;
    int leastWidth = 0;
    int leastHeight = 0;
};

surface::Rect PlaceBeside(const surface::Rect& owner, const WindowWish& wish, const surface::Rect& work);

}  // namespace form
