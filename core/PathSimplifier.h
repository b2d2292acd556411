#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "surface/Canvas.h"

namespace core {

// Thins a polyline as its points arrive: a point is left out when the line
// that replaces it passes within `tolerance` of it and of every point left
// out before it since the last point kept. So the simplified line passes
// within `tolerance` of every point given, and a curve that a million steps
// trace within a fraction of a pixel becomes a path of a few points per
// pixel of bend.
//
// At most kMaxSkipped points are left out in a row, so each point costs a
// bounded amount of work and the simplifier allocates nothing. `Out` is
// called with each point kept: Out(const surface::RealPoint&).
template <class Out>
class PathSimplifier {
public:
    static constexpr std::size_t kMaxSkipped = 48;

    PathSimplifier(double tolerance, Out out) : m_tolerance(tolerance), m_out(out) {}

    // The next point of the line.
    void Add(surface::RealPoint p) {
        if (!m_hasAnchor) {
            Keep(p);
            return;
        }
        if (m_hasLast) {
            if (m_count < kMaxSkipped && AllNear(m_anchor, p, m_last)) {
                m_skipped[m_count++] = m_last;
            } else {
                Keep(m_last);
            }
        }
        m_last = p;
        m_hasLast = true;
    }

    // Ends the line: its last point is kept. The next point starts another.
    void Finish() {
        if (m_hasLast) Keep(m_last);
        m_hasAnchor = false;
        m_hasLast = false;
        m_count = 0;
    }

private:
    void Keep(const surface::RealPoint& p) {
        m_out(p);
        m_anchor = p;
        m_hasAnchor = true;
        m_hasLast = false;
        m_count = 0;
    }

    // Whether the segment from `a` to `b` passes within the tolerance of
    // `candidate` and of every point left out since `a`.
    bool AllNear(const surface::RealPoint& a, const surface::RealPoint& b, const surface::RealPoint& candidate) const {
        if (!Near(a, b, candidate)) return false;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (!Near(a, b, m_skipped[i])) return false;
        }
        return true;
    }

    bool Near(const surface::RealPoint& a, const surface::RealPoint& b, const surface::RealPoint& p) const {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double u = 0.0;
        if (length2 > 0.0) u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        const double ex = a.x + u * dx - p.x, ey = a.y + u * dy - p.y;
        // False for NaN: such a point is never left out.
        return ex * ex + ey * ey <= m_tolerance * m_tolerance;
    }

    double m_tolerance;
    Out m_out;
    surface::RealPoint m_anchor{};
    surface::RealPoint m_last{};
    bool m_hasAnchor = false;
    bool m_hasLast = false;
    std::array<surface::RealPoint, kMaxSkipped> m_skipped{};
    std::size_t m_count = 0;
};

}  // namespace core
