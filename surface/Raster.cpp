#include "surface/Raster.h"

#include <algorithm>

namespace surface {

const Pen Raster::kDefaultPen{1, kBlack};

namespace {

using Int64 = std::int64_t;
using UInt64 = std::uint64_t;

// A line from the current position, described along its major axis (the
// one it travels further on) and its minor axis. Its pixel i, for
// 0 <= i < length, lies at
//   major = major0 + majorStep * i
//   minor = minor0 + minorStep * q(i),  q(i) = floor((2 i rise + length) / (2 length)),
// that is i * rise / length rounded half up. q never decreases as i grows,
// so the minor coordinate moves monotonically along the line; clipping
// relies on that.
struct LineAxes {
    Int64 major0;
    Int64 minor0;
    int majorStep;  // -1 or +1
    int minorStep;  // -1 or +1
    Int64 length;   // travel along the major axis, at least 1, below 2^32
    Int64 rise;     // travel along the minor axis, at most length
};

// q(i) together with (2 i rise + length) mod (2 length), the error term
// the incremental walk carries from one pixel to the next.
struct MinorOffset {
    Int64 q;
    Int64 error;
};

MinorOffset MinorOffsetAt(const LineAxes& line, Int64 i) {
    // i and rise are both below 2^32, so i * rise fits in 64 unsigned bits;
    // dividing it first avoids forming the doubled numerator.
    const UInt64 product = static_cast<UInt64>(i) * static_cast<UInt64>(line.rise);
    const UInt64 length = static_cast<UInt64>(line.length);
    const Int64 whole = static_cast<Int64>(product / length);
    const Int64 rest = static_cast<Int64>(product % length);
    // 2 i rise + length = 2 length * whole + (2 rest + length), and the
    // bracket is below 3 length: it carries into q at most once.
    if (2 * rest >= line.length) {
        return {whole + 1, 2 * rest - line.length};
    }
    return {whole, 2 * rest + line.length};
}

// An inclusive range of pixel indices along a line; empty when first > last.
struct IndexRange {
    Int64 first;
    Int64 last;
    bool Empty() const { return first > last; }
};

// The indices k for which start + step * k lies in [lo, hi].
IndexRange IndicesWithin(Int64 start, int step, Int64 lo, Int64 hi) {
    if (step > 0) {
        return {lo - start, hi - start};
    }
    return {start - hi, start - lo};
}

// The first i in [lo, hi] with q(i) >= target, or hi + 1 if there is none.
// Binary search: about 32 steps even for a line across the whole int range.
Int64 FirstIndexReaching(const LineAxes& line, Int64 lo, Int64 hi, Int64 target) {
    Int64 below = lo;
    Int64 above = hi + 1;
    while (below < above) {
        const Int64 mid = below + (above - below) / 2;
        if (MinorOffsetAt(line, mid).q >= target) {
            above = mid;
        } else {
            below = mid + 1;
        }
    }
    return below;
}

// The indices whose anchor lies in [majorLo, majorHi] x [minorLo, minorHi]
// (axes in the line's own order). Exact: an index outside the result has
// its anchor outside the box, one inside has it inside.
IndexRange ClipLine(const LineAxes& line, Int64 majorLo, Int64 majorHi, Int64 minorLo, Int64 minorHi) {
    IndexRange range = IndicesWithin(line.major0, line.majorStep, majorLo, majorHi);
    range.first = std::max<Int64>(range.first, 0);
    range.last = std::min<Int64>(range.last, line.length - 1);
    if (range.Empty()) {
        return range;
    }
    const IndexRange q = IndicesWithin(line.minor0, line.minorStep, minorLo, minorHi);
    const Int64 first = FirstIndexReaching(line, range.first, range.last, q.first);
    const Int64 last = FirstIndexReaching(line, first, range.last, q.last + 1) - 1;
    return {first, last};
}

// Visits the pixels of `range`, which ClipLine has cut to the clip box, so
// every coordinate handed to `plot` fits in an int.
template <typename Plot>
void WalkLine(const LineAxes& line, IndexRange range, Plot plot) {
    const MinorOffset start = MinorOffsetAt(line, range.first);
    int major = static_cast<int>(line.major0 + line.majorStep * range.first);
    int minor = static_cast<int>(line.minor0 + line.minorStep * start.q);
    Int64 error = start.error;
    const Int64 errorStep = 2 * line.rise;
    const Int64 errorWrap = 2 * line.length;
    for (Int64 i = range.first; i <= range.last; ++i) {
        plot(major, minor);
        major += line.majorStep;
        // errorStep <= errorWrap and error < errorWrap: one carry at most.
        error += errorStep;
        if (error >= errorWrap) {
            error -= errorWrap;
            minor += line.minorStep;
        }
    }
}

}  // namespace

Raster::Raster(int width, int height)
    : m_width(width > 0 && height > 0 ? width : 0),
      m_height(width > 0 && height > 0 ? height : 0),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), ToStored(kWhite)) {}

void Raster::FillSolidRect(const Rect& rect, Colour colour) {
    // ToStored reads only the three colour bytes, so the high byte drops out.
    FillClipped(rect.left, rect.top, rect.right, rect.bottom, ToStored(colour));
}

const Pen* Raster::SelectObject(const Pen* pen) {
    const Pen* previous = m_pen;
    if (pen != nullptr) {
        m_pen = pen;
    }
    return previous;
}

Point Raster::MoveTo(int x, int y) {
    const Point previous = m_position;
    m_position = {x, y};
    return previous;
}

void Raster::LineTo(int x, int y) {
    DrawLine(m_position, {x, y}, *m_pen);
    m_position = {x, y};
}

Colour Raster::SetPixel(int x, int y, Colour colour) {
    if (colour == kInvalidColour || !Contains(x, y)) {
        return kInvalidColour;
    }
    StoreInside(x, y, ToStored(colour));
    return colour & 0xFFFFFFu;
}

Colour Raster::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        return kInvalidColour;
    }
    return FromStored(m_pixels[IndexOf(x, y)]);
}

void Raster::FillInside(int left, int top, int right, int bottom, std::uint32_t stored) {
    for (int y = top; y < bottom; ++y) {
        const auto row = m_pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(0, y));
        std::fill(row + left, row + right, stored);
    }
}

void Raster::FillClipped(Int64 left, Int64 top, Int64 right, Int64 bottom, std::uint32_t stored) {
    left = std::max<Int64>(left, 0);
    top = std::max<Int64>(top, 0);
    right = std::min<Int64>(right, m_width);
    bottom = std::min<Int64>(bottom, m_height);
    if (left >= right || top >= bottom) {
        return;
    }
    FillInside(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
               stored);
}

void Raster::StoreBrush(int x, int y, std::uint32_t stored) {
    for (int by = y; by <= y + 1; ++by) {
        for (int bx = x; bx <= x + 1; ++bx) {
            if (Contains(bx, by)) {
                StoreInside(bx, by, stored);
            }
        }
    }
}

void Raster::StoreWideBrush(int x, int y, int w, std::uint32_t stored) {
    FillClipped(x, y, Int64{x} + w, Int64{y} + w, stored);
}

void Raster::DrawLine(Point from, Point to, const Pen& pen) {
    const Int64 dx = Int64{to.x} - from.x;
    const Int64 dy = Int64{to.y} - from.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const std::uint32_t stored = ToStored(pen.GetColour());
    // How far the brush reaches right of and below its anchor pixel.
    const Int64 reach = pen.Width() - 1;

    // Horizontal: the anchors form one run of the row, ending just before
    // `to`, so the whole stroke is a rectangle.
    if (dy == 0) {
        const Int64 left = dx > 0 ? from.x : Int64{to.x} + 1;
        const Int64 right = dx > 0 ? to.x : Int64{from.x} + 1;
        FillClipped(left, from.y, right + reach, Int64{from.y} + 1 + reach, stored);
        return;
    }
    // Vertical: the same, along the column.
    if (dx == 0) {
        const Int64 top = dy > 0 ? from.y : Int64{to.y} + 1;
        const Int64 bottom = dy > 0 ? to.y : Int64{from.y} + 1;
        FillClipped(from.x, top, Int64{from.x} + 1 + reach, bottom + reach, stored);
        return;
    }

    // General: walk the major axis, but only over the indices whose brush
    // can touch the buffer, so a line spanning the int range costs no more
    // than one crossing the buffer.
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int xStep = dx > 0 ? 1 : -1;
    const int yStep = dy > 0 ? 1 : -1;
    const LineAxes line = xMajor ? LineAxes{from.x, from.y, xStep, yStep, dx * xStep, dy * yStep}
                                 : LineAxes{from.y, from.x, yStep, xStep, dy * yStep, dx * xStep};
    const Int64 majorSize = xMajor ? m_width : m_height;
    const Int64 minorSize = xMajor ? m_height : m_width;
    const IndexRange range = ClipLine(line, -reach, majorSize - 1, -reach, minorSize - 1);
    if (range.Empty()) {
        return;
    }

    const auto walk = [&](auto plotXY) {
        if (xMajor) {
            WalkLine(line, range, [&](int major, int minor) { plotXY(major, minor); });
        } else {
            WalkLine(line, range, [&](int major, int minor) { plotXY(minor, major); });
        }
    };
    if (reach == 0) {
        // ClipLine kept only anchors inside the buffer.
        walk([&](int x, int y) { StoreInside(x, y, stored); });
    } else if (reach == 1) {
        walk([&](int x, int y) { StoreBrush(x, y, stored); });
    } else {
        const int w = pen.Width();
        walk([&](int x, int y) { StoreWideBrush(x, y, w, stored); });
    }
}

void Raster::SaveAndFill(const Rect& rect, Colour colour, SavedBlock& saved) {
    // Cut to the buffer in 64 bits, so that edges at the int range's ends
    // cannot overflow.
    const Int64 left = std::max<Int64>(rect.left, 0);
    const Int64 top = std::max<Int64>(rect.top, 0);
    const Int64 right = std::min<Int64>(rect.right, m_width);
    const Int64 bottom = std::min<Int64>(rect.bottom, m_height);
    saved.area = {};
    if (left >= right || top >= bottom || (right - left) * (bottom - top) > SavedBlock::kMaxPixels) return;
    saved.area = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    const std::uint32_t stored = ToStored(colour);
    const auto width = static_cast<std::ptrdiff_t>(right - left);
    std::uint32_t* out = saved.pixels.data();
    for (int y = saved.area.top; y < saved.area.bottom; ++y, out += width) {
        std::uint32_t* row = m_pixels.data() + IndexOf(saved.area.left, y);
        std::copy(row, row + width, out);
        std::fill(row, row + width, stored);
    }
}

void Raster::Restore(const SavedBlock& saved) {
    const Rect& area = saved.area;
    // A block of another surface, or one that holds nothing, changes nothing.
    if (!ContainsRect(area) || area.Width() * area.Height() > SavedBlock::kMaxPixels) return;
    const auto width = static_cast<std::ptrdiff_t>(area.Width());
    const std::uint32_t* in = saved.pixels.data();
    for (int y = area.top; y < area.bottom; ++y, in += width) {
        std::copy(in, in + width, m_pixels.data() + IndexOf(area.left, y));
    }
}

}  // namespace surface
