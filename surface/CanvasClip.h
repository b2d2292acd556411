#pragma once

#include <span>
#include <vector>

#include "surface/Canvas.h"

namespace surface {

// A rectangle of a vector picture, from (left, top) to (right, bottom).
struct RealRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Cuts the polyline `points` to `box`: calls `piece` with each connected
// piece of it that lies inside the box (borders included), in order, each
// of at least two points, built in `scratch`. A segment that leaves the
// box ends its piece where it crosses the border; one that comes back
// starts a new piece there. Used where a picture's writer keeps no clip of
// its own.
template <class Piece>
void ClipPolyline(std::span<const RealPoint> points, const RealRect& box, std::vector<RealPoint>& scratch,
                  Piece&& piece) {
    scratch.clear();
    const auto flush = [&] {
        if (scratch.size() >= 2) piece(std::span<const RealPoint>(scratch));
        scratch.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const RealPoint a = points[i - 1], b = points[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, inside.
        double t0 = 0.0, t1 = 1.0;
        bool inside = true;
        const auto edge = [&](double p, double q) {
            if (p == 0.0) {
                if (q < 0.0) inside = false;
                return;
            }
            const double t = q / p;
            if (p < 0.0) {
                if (t > t1)
                    inside = false;
                else if (t > t0)
                    t0 = t;
            } else {
                if (t < t0)
                    inside = false;
                else if (t < t1)
                    t1 = t;
            }
        };
        edge(-dx, a.x - box.left);
        edge(dx, box.right - a.x);
        edge(-dy, a.y - box.top);
        edge(dy, box.bottom - a.y);
        // A segment that only touches the box leaves nothing to draw.
        if (!inside || t0 >= t1) {
            flush();
            continue;
        }
        if (t0 > 0.0) flush();
        if (scratch.empty()) scratch.push_back(t0 > 0.0 ? RealPoint{a.x + t0 * dx, a.y + t0 * dy} : a);
        scratch.push_back(t1 < 1.0 ? RealPoint{a.x + t1 * dx, a.y + t1 * dy} : b);
        if (t1 < 1.0) flush();
    }
    flush();
}

}  // namespace surface
