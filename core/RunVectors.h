#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/DirectionField.h"
#include "core/Nullclines.h"
#include "core/ParameterSet.h"
#include "core/PathSimplifier.h"
#include "core/PixelMath.h"
#include "core/PlotGeometry.h"
#include "core/RangeChecks.h"
#include "core/RunLook.h"
#include "core/RunPalette.h"
#include "core/RunRecord.h"
#include "core/RunSystem.h"
#include "core/Trajectory.h"
#include "core/ZeroLines.h"
#include "surface/Canvas.h"
#include "surface/Raster.h"

namespace core {

// The runs the plots show as vector pictures: what the raster plots show,
// drawn from the run's reals instead of its pixels.
//
// The curves are polylines through the computed states at their real
// positions in the plot, thinned by PathSimplifier within kVectorTolerance
// pixels, broken where the raster's pen is lifted (a state out of range or
// without a pixel) and in the raster's pens. The zero lines are the
// rectangles their raster pens paint, the nullclines the runs of pixels the
// raster paints, the direction field its segments between their real ends,
// and the marker the square of the raster's cells at the last state's real
// position. Layers lie as on the raster: zero lines, nullclines, direction
// field, then the runs in their order, and the last run's marker on top.

// How far the thinned curve may pass from a computed state, in pixels.
inline constexpr double kVectorTolerance = 0.02;

// Which parts of the plots the runs show beside their curves.
struct VectorLook {
    int scale = 1;                // device pixels per pixel (RunLook::scale)
    bool directionField = false;  // the plots show the direction field
};

namespace vector_detail {

// Lines of the raster's pens along a row or a column (the zero lines),
// drawn as the rectangle the pen's brush paints: a line from pixel a to
// pixel b leaves b unpainted, and each painted pixel carries a w x w brush.
class PixelLines {
public:
    PixelLines(surface::Canvas& canvas, int width, surface::Colour colour)
        : m_canvas(canvas), m_width(width), m_colour(colour) {}

    void MoveTo(int x, int y) { m_at = {x, y}; }
    void LineTo(int x, int y) {
        const surface::Point to{x, y};
        // Only rows and columns are drawn this way; a line of length zero
        // paints nothing.
        if (!(m_at == to) && (m_at.x == to.x || m_at.y == to.y)) {
            const Painted cols = PaintedAlong(m_at.x, to.x), rows = PaintedAlong(m_at.y, to.y);
            m_canvas.FillRect(static_cast<double>(cols.first), static_cast<double>(rows.first),
                              static_cast<double>(cols.last + m_width), static_cast<double>(rows.last + m_width),
                              m_colour);
        }
        m_at = to;
    }

private:
    // The first and last pixel a line from `from` to `to` paints along one
    // axis: `to` itself is left out.
    struct Painted {
        long long first = 0;
        long long last = 0;
    };
    static Painted PaintedAlong(long long from, long long to) {
        if (to > from) return {from, to - 1};
        if (to < from) return {to + 1, from};
        return {from, from};
    }

    surface::Canvas& m_canvas;
    int m_width;
    surface::Colour m_colour;
    surface::Point m_at{};
};

// A curve in its pen: a polyline that a lifted pen breaks, thinned as its
// points arrive.
class VectorCurve {
public:
    VectorCurve(surface::Canvas& canvas, double width, surface::Colour colour)
        : m_canvas(canvas), m_width(width), m_colour(colour), m_simplifier(kVectorTolerance, Append{&m_points}) {}
    VectorCurve(const VectorCurve&) = delete;
    VectorCurve& operator=(const VectorCurve&) = delete;
    ~VectorCurve() { Flush(); }

    void MoveTo(surface::RealPoint p) {
        Flush();
        m_simplifier.Add(p);
    }
    void LineTo(surface::RealPoint p) { m_simplifier.Add(p); }

    // Draws the polyline so far.
    void Flush() {
        m_simplifier.Finish();
        if (m_points.size() >= 2) m_canvas.Polyline(m_points, m_width, m_colour, surface::LineEnds::kRound);
        m_points.clear();
    }

private:
    struct Append {
        std::vector<surface::RealPoint>* points;
        void operator()(const surface::RealPoint& p) const { points->push_back(p); }
    };

    surface::Canvas& m_canvas;
    double m_width;
    surface::Colour m_colour;
    std::vector<surface::RealPoint> m_points;
    PathSimplifier<Append> m_simplifier;
};

// The raster's pen rules (DrawRun's Start and Extend) over real points: the
// pen moves to every point with a pixel and draws only from an in-range
// point to the next in-range point.
struct PenState {
    bool penUp = false;

    static bool HasPixel(double col, double row) {
        int c = 0, r = 0;
        return TruncToPixel(col, c) && TruncToPixel(row, r);
    }

    void Start(VectorCurve& curve, surface::RealPoint p) {
        if (HasPixel(p.x, p.y)) {
            curve.MoveTo(p);
        } else {
            penUp = true;
        }
    }

    // Yields whether a line was drawn to `p`.
    bool Extend(VectorCurve& curve, bool inside, surface::RealPoint p) {
        const bool hasPixel = HasPixel(p.x, p.y);
        if (inside && hasPixel) {
            if (!penUp) {
                curve.LineTo(p);
                return true;
            }
            penUp = false;
            curve.MoveTo(p);
            return false;
        }
        if (hasPixel) curve.MoveTo(p);
        penUp = true;
        return false;
    }
};

// Range checks whose failures nobody hears: a run the Draw refused is left
// out.
struct Unheard final : MessageSink {
    void ShowMessage(RangeCheck) override {}
};

// The nullclines of `system` as runs of the pixels the raster paints, row
// by row, each run one rectangle.
template <PlanarSystem System>
void NullclineCells(const System& system, const PlotGeometry& g, surface::Canvas& phase) {
    if (NullclineColumns(g) == 0) return;
    surface::Raster cells(g.sizes.phaseWidth, g.sizes.phaseHeight);
    PaintNullclines(system, g, cells);
    for (int row = 0; row < cells.Height(); ++row) {
        int col = 0;
        while (col < cells.Width()) {
            const surface::Colour colour = cells.GetPixel(col, row);
            int end = col + 1;
            while (end < cells.Width() && cells.GetPixel(end, row) == colour) ++end;
            if (colour != surface::kWhite) phase.FillRect(col, row, end, row + 1, colour);
            col = end;
        }
    }
}

}  // namespace vector_detail

// Draws `runs` (in their order, the first as on cleared plots) into the
// canvases of the x(t), y(t) and phase plots of `sizes`, as VectorRuns
// above says. A run whose ranges the Draw refuses draws nothing.
inline void DrawRunVectors(std::span<const RunRecord> runs, const PlotSizes& sizes, const VectorLook& look,
                           surface::Canvas& plotX, surface::Canvas& plotY, surface::Canvas& phase) {
    using namespace vector_detail;
    const int k = look.scale < 1 ? 1 : (look.scale > kMaxRunScale ? kMaxRunScale : look.scale);
    bool nullclinesDrawn = false;
    bool marker = false;
    surface::RealPoint markerAt{};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ParameterSet& p = runs[i].params;
        Unheard unheard;
        if (!CheckRanges(p, unheard)) continue;
        const PlotGeometry g = ComputeGeometry(sizes, p);
        WithRunSystem(p, [&](const auto& system) {
            if (i == 0) {
                PixelLines x(plotX, k, surface::kBlue), y(plotY, k, surface::kBlue), ph(phase, k, surface::kBlue);
                DrawZeroLines(p, g, x, y, ph);
            }
            if (p.m_showNullclines == 1 && !nullclinesDrawn) {
                NullclineCells(system, g, phase);
                nullclinesDrawn = true;
            }
            if (i == 0 && look.directionField) {
                ForEachDirectionSegment(system, g, k, [&phase, k](double tc, double tr, double hc, double hr) {
                    const surface::RealPoint ends[] = {{tc, tr}, {hc, hr}};
                    phase.Polyline(ends, k, kDirectionFieldGrey, surface::LineEnds::kFlat);
                });
            }
            const surface::Colour colour = RunColour(i);
            VectorCurve xCurve(plotX, 2.0 * k, colour), yCurve(plotY, 2.0 * k, colour),
                phaseCurve(phase, 2.0 * k, colour);
            PenState xPen, yPen, phasePen;
            Trajectory trajectory(system, p, runs[i].speed);
            const TimedState& start = trajectory.Current();
            xPen.Start(xCurve, {0.0, g.xPlotX.Position(start.x)});
            yPen.Start(yCurve, {0.0, g.yPlotY.Position(start.y)});
            phasePen.Start(phaseCurve, {g.phaseX.Position(start.x), g.phaseY.Position(start.y)});
            marker = false;
            for (int step = 0; step < trajectory.Steps(); ++step) {
                trajectory.Advance();
                const TimedState s = trajectory.Current();
                // The range tests of DrawRun's trace.
                const bool xInside = !(p.m_xMin >= s.x || s.x >= p.m_xMax);
                const bool yInside = !(p.m_yMin >= s.y || s.y >= p.m_yMax);
                xPen.Extend(xCurve, xInside, {g.xPlotT.Position(s.t), g.xPlotX.Position(s.x)});
                yPen.Extend(yCurve, yInside, {g.yPlotT.Position(s.t), g.yPlotY.Position(s.y)});
                markerAt = {g.phaseX.Position(s.x), g.phaseY.Position(s.y)};
                marker = phasePen.Extend(phaseCurve, xInside && yInside, markerAt);
            }
        });
    }
    if (marker) {
        const double left = markerAt.x - 2.0 * k, top = markerAt.y - 2.0 * k;
        phase.FillRect(left, top, left + 5 * k, top + 5 * k, surface::kRed);
    }
}

}  // namespace core
