#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/DiagramLayout.h"
#include "surface/Canvas.h"
#include "surface/CanvasClip.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"

namespace core::diagram_detail {

// Fills the rectangle [left, right) x [top, bottom) cut to `clip`; the
// edges are 64-bit so that rectangles reaching past the int range stay
// exact.
template <class S>
void FillClipped(S& surface, const surface::Rect& clip, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom, surface::Colour colour) {
    left = std::max<std::int64_t>(left, clip.left);
    top = std::max<std::int64_t>(top, clip.top);
    right = std::min<std::int64_t>(right, clip.right);
    bottom = std::min<std::int64_t>(bottom, clip.bottom);
    if (left >= right || top >= bottom) return;
    surface.FillSolidRect(
        {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)}, colour);
}

// The pen a branch is drawn with: `width` device pixels square, anchored at
// its top-left pixel, in `colour`. A dashed pen (period > 0) is down for
// the first `on` pixels of every `period` along the curve's walk (the
// pixels of the one pixel wide curve, counted from the branch's start in
// the order the curve passes them), up for the rest.
struct CurvePen {
    int width = 1;
    surface::Colour colour = surface::kBlack;
    int on = 0;
    int period = 0;
};

// The rows the walk passes in one column, from `from` to `to` (either way),
// `walked` pixels of the walk before them: those the pen is down for,
// widened to its square, cut to `clip`. Only the pieces whose pixels can
// reach the clip's rows are visited, so a curve far outside the clip costs
// no more than one inside.
template <class S>
void DrawWalkedRows(S& surface, const surface::Rect& clip, std::int64_t left, int from, int to, std::int64_t walked,
                    const CurvePen& pen) {
    const std::int64_t top = std::min(from, to);
    const std::int64_t bottom = std::max(from, to);
    if (pen.period <= 0) {
        FillClipped(surface, clip, left, top, left + pen.width, bottom + pen.width, pen.colour);
        return;
    }
    // Pixel j of the column is row from + j * step; the rows whose square
    // reaches the clip run from clip.top - width + 1 to clip.bottom - 1.
    const int step = to >= from ? 1 : -1;
    const std::int64_t lowRow = std::max<std::int64_t>(top, std::int64_t{clip.top} - pen.width + 1);
    const std::int64_t highRow = std::min<std::int64_t>(bottom, std::int64_t{clip.bottom} - 1);
    if (lowRow > highRow) return;
    const std::int64_t firstJ = step > 0 ? lowRow - from : from - highRow;
    const std::int64_t lastJ = step > 0 ? highRow - from : from - lowRow;
    for (std::int64_t j = firstJ; j <= lastJ;) {
        const std::int64_t phase = (walked + j) % pen.period;
        if (phase >= pen.on) {
            j += pen.period - phase;
            continue;
        }
        const std::int64_t end = std::min(lastJ, j + (pen.on - phase) - 1);
        const std::int64_t a = from + j * step;
        const std::int64_t b = from + end * step;
        FillClipped(surface, clip, left, std::min(a, b), left + pen.width, std::max(a, b) + pen.width, pen.colour);
        j = end + 1;
    }
}

// The branch x = sign radius(A) of `layout`'s maps, column by column over
// the plotting area from column `first` to column `last` (both counted from
// the area's left edge, `last` included; columns left of the area are
// skipped), starting at `startRow` in `first`. Column i spans A from
// ValueAt(i) to ValueAt(i + 1); the pen goes from the row it stands at to
// the row of sign radius(ValueAt(i + 1)), so the curve stays within a pixel
// of the branch over each column. A radius without a row lifts the pen; it
// goes down again at the next row. All is cut to the plotting area.
template <class S, class Radius>
void DrawCurve(S& surface, const DiagramLayout& layout, int first, int last, int startRow, double sign, Radius radius,
               const CurvePen& pen) {
    const int width = layout.plot.Width();
    // The row the pen stands at, if it is down, and the pixels walked.
    int previous = startRow;
    bool down = true;
    std::int64_t walked = 0;
    int column = first;
    if (column < 0) {
        column = 0;
        down = false;
    }
    for (; column < width && column <= last; ++column) {
        const double edge = layout.a.ValueAt(static_cast<double>(column) + 1.0);
        const std::optional<int> row = layout.Row(sign * radius(edge));
        if (!row) {
            down = false;
            continue;
        }
        const int from = down ? previous : *row;
        const std::int64_t left = std::int64_t{layout.plot.left} + column;
        DrawWalkedRows(surface, layout.plot, left, from, *row, walked, pen);
        walked += (from > *row ? std::int64_t{from} - *row : std::int64_t{*row} - from) + 1;
        previous = *row;
        down = true;
    }
}

// The branch x = sign radius(A) for A from `from` to `to` as a vector
// line: a polyline through the branch's real points, sampled finely enough
// that it passes within a fiftieth of a pixel of the curve, dashed along
// its length as DrawCurve's walk is (a walk's pixels add up to the curve's
// length across plus its length down, so that is the length counted), and
// cut to the plotting area so that the pen stays inside it.
template <class Radius>
void DrawCurveVectors(surface::Canvas& canvas, const DiagramLayout& layout, double from, double to, double sign,
                      Radius radius, const CurvePen& pen) {
    const auto point = [&](double a) {
        return surface::RealPoint{layout.plot.left + layout.a.Position(a),
                                  layout.plot.top + layout.x.Position(sign * radius(a))};
    };
    if (!(from < to) || !std::isfinite(from) || !std::isfinite(to)) return;
    std::vector<surface::RealPoint> line{point(from)};
    // Halves [a0, a1] until its chord passes within the tolerance of the
    // curve's middle and is at most a few pixels long.
    const auto refine = [&](auto&& self, double a0, surface::RealPoint p0, double a1, surface::RealPoint p1,
                            int depth) -> void {
        const double am = a0 + (a1 - a0) / 2.0;
        const surface::RealPoint pm = point(am);
        const double dx = p1.x - p0.x, dy = p1.y - p0.y;
        const double length = std::hypot(dx, dy);
        const double off = length > 0.0 ? std::abs((pm.x - p0.x) * dy - (pm.y - p0.y) * dx) / length
                                        : std::hypot(pm.x - p0.x, pm.y - p0.y);
        if (depth < 40 && (off > 0.02 || length > 4.0)) {
            self(self, a0, p0, am, pm, depth + 1);
            self(self, am, pm, a1, p1, depth + 1);
            return;
        }
        line.push_back(p1);
    };
    refine(refine, from, point(from), to, point(to), 0);

    const double w = pen.width;
    const surface::RealRect box{layout.plot.left + 0.5, layout.plot.top + 0.5, layout.plot.right - w + 0.5,
                                layout.plot.bottom - w + 0.5};
    std::vector<surface::RealPoint> scratch;
    const auto stroke = [&](std::span<const surface::RealPoint> piece) {
        surface::ClipPolyline(piece, box, scratch, [&](std::span<const surface::RealPoint> inside) {
            canvas.Polyline(inside, w, pen.colour, surface::LineEnds::kFlat);
        });
    };
    if (pen.period <= 0) {
        stroke(line);
        return;
    }
    // A dash is down for `on` pixels of the walk and its pen's square
    // reaches width - 1 pixels further.
    const double on = pen.on + w - 1.0, period = pen.period;
    std::vector<surface::RealPoint> dash;
    double walked = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const surface::RealPoint a = line[i - 1], b = line[i];
        const double step = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        double t = 0.0;
        while (t < step) {
            const double phase = std::fmod(walked + t, period);
            const bool down = phase < on;
            double next = std::min(step, t + (down ? on - phase : period - phase));
            if (next <= t) next = std::min(step, t + 1e-9);  // a phase rounded onto its end
            const auto at = [&](double u) {
                const double f = step > 0.0 ? u / step : 0.0;
                return surface::RealPoint{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
            };
            if (down) {
                if (dash.empty()) dash.push_back(at(t));
                dash.push_back(at(next));
            }
            // A dash that ends here, inside the segment or at a gap's
            // start, is drawn.
            if (!dash.empty() && (!down || next < step)) {
                stroke(dash);
                dash.clear();
            }
            t = next;
        }
        walked += step;
    }
    stroke(dash);
}

}  // namespace core::diagram_detail
