#pragma once

#include "core/DirectionField.h"
#include "core/Model.h"
#include "core/Nullclines.h"
#include "core/ParameterSet.h"
#include "core/PhaseMarker.h"
#include "core/PlotGeometry.h"
#include "core/RangeChecks.h"
#include "core/RunLook.h"
#include "core/Trajectory.h"
#include "core/ZeroLines.h"
#include "surface/Colour.h"
#include "surface/Pen.h"

namespace core {

// How a run reaches the screen. The run tells its pace where it stands, and
// the pace decides when the drawing so far is shown (and may wait for that):
//   BeginNullclines(columns)  before the nullcline raster's first column
//   ColumnDone(done)          after each raster column, done = 1 .. columns
//   BeginSteps(n)             before the first of the n steps
//   StepDone(drawn)           after each step, with the state just drawn;
//                             drawn.step counts the steps done, 1 .. n
// StepDone runs once per step: it must cost next to nothing when no frame is
// due. A pace changes no pixel and no number of the run.
//
// NoPace shows nothing: runs into rasters, headless runs, benchmarks.
struct NoPace {
    void BeginNullclines(int) {}
    void ColumnDone(int) {}
    void BeginSteps(int) {}
    void StepDone(const TimedState&) {}
};

// One Draw run into the x(t), y(t) and phase plots, which the caller has
// cleared. Construction creates the curve and axis pens and selects the axis
// pen into the three plots; destruction selects each plot's previous pen
// back, on every path. Execute does the rest of the run.
//
// S is the surface type; with Raster (final) every drawing call is direct.
// `look` sets the scale of pens and marker, whether the backdrop is drawn
// and the direction field (RunLook); the default is the plain Draw.
template <class S>
class DrawRun {
public:
    DrawRun(S& plotX, S& plotY, S& phase, const RunLook& look = {})
        : m_x(plotX), m_y(plotY), m_phase(phase), m_look(look) {
        m_prevX = m_x.SelectObject(&m_axisPen);
        m_prevY = m_y.SelectObject(&m_axisPen);
        m_prevPhase = m_phase.SelectObject(&m_axisPen);
    }

    ~DrawRun() {
        m_x.SelectObject(m_prevX);
        m_y.SelectObject(m_prevY);
        m_phase.SelectObject(m_prevPhase);
    }

    DrawRun(const DrawRun&) = delete;
    DrawRun& operator=(const DrawRun&) = delete;

    // Tests the ranges (each failure goes to `sink`), then draws the zero
    // lines, the nullclines on request, and traces StepCount(speed) steps,
    // telling `pace` where it stands (see NoPace). Yields false when a range
    // check failed and nothing was drawn; the pace then heard nothing.
    template <class Pace = NoPace>
    bool Execute(const ParameterSet& p, int speed, MessageSink& sink, Pace&& pace = {}) {
        const PlotSizes sizes = ReadSizes();
        const double a = p.m_a;
        if (!CheckRanges(p, sink)) return false;
        const PlotGeometry g = ComputeGeometry(sizes, p);
        if (m_look.backdrop) DrawZeroLines(p, g, m_x, m_y, m_phase);
        m_x.SelectObject(&m_curvePen);
        m_y.SelectObject(&m_curvePen);
        m_phase.SelectObject(&m_curvePen);
        if (m_look.backdrop && p.m_showNullclines == 1) {
            pace.BeginNullclines(NullclineColumns(g));
            PaintNullclines(a, g, m_phase, [&pace](int done) { pace.ColumnDone(done); });
        }
        if (m_look.backdrop && m_look.directionField) {
            m_phase.SelectObject(&m_fieldPen);
            DrawDirectionField(a, g, m_phase, m_look.scale);
            m_phase.SelectObject(&m_curvePen);
        }
        Trace(p, g, Trajectory(p, speed), pace);
        return true;
    }

private:
    // A curve's pen: down while the curve is drawn, up while it is broken.
    struct Curve {
        bool penUp = false;
    };

    // Whether a point passes its plot's range test.
    enum class Range { kInside, kOutside };
    static Range RangeOf(bool inside) { return inside ? Range::kInside : Range::kOutside; }

    PlotSizes ReadSizes() const {
        const auto rx = m_x.GetClientRect(), ry = m_y.GetClientRect(), rp = m_phase.GetClientRect();
        return {rx.Width(), rx.Height(), ry.Width(), ry.Height(), rp.Width(), rp.Height()};
    }

    // Moves the pen to the starting point. A start without a pixel lifts the
    // pen, so the first point back is only moved to.
    static void Start(S& surface, Curve& curve, double col, double row) {
        int pixelCol = 0, pixelRow = 0;
        if (TruncToPixel(col, pixelCol) && TruncToPixel(row, pixelRow)) {
            surface.MoveTo(pixelCol, pixelRow);
        } else {
            curve.penUp = true;
        }
    }

    // Extends a curve to the point (col, row). A point out of range, or
    // without a pixel, lifts the pen; the first point back is only moved to.
    // Yields whether a line was drawn.
    static bool Extend(S& surface, Curve& curve, Range range, double col, double row) {
        int pixelCol = 0, pixelRow = 0;
        const bool hasPixel = TruncToPixel(col, pixelCol) && TruncToPixel(row, pixelRow);
        if (range == Range::kInside && hasPixel) {
            if (!curve.penUp) {
                surface.LineTo(pixelCol, pixelRow);
                return true;
            }
            curve.penUp = false;
            surface.MoveTo(pixelCol, pixelRow);
            return false;
        }
        if (hasPixel) surface.MoveTo(pixelCol, pixelRow);
        curve.penUp = true;
        return false;
    }

    template <class Pace>
    void Trace(const ParameterSet& p, const PlotGeometry& g, Trajectory trajectory, Pace& pace) {
        const int n = trajectory.Steps();
        const TimedState& start = trajectory.Current();
        Curve xCurve, yCurve, phaseCurve;
        Start(m_x, xCurve, 0.0, g.xPlotX.Position(start.x));
        Start(m_y, yCurve, 0.0, g.yPlotY.Position(start.y));
        Start(m_phase, phaseCurve, g.phaseX.Position(start.x), g.phaseY.Position(start.y));
        PhaseMarker marker(m_look.scale);
        bool markerShown = false;
        pace.BeginSteps(n);
        for (int step = 0; step < n; ++step) {
            if (markerShown) marker.Restore(m_phase);
            trajectory.Advance();
            // A copy, so that the drawing calls below cannot make the
            // compiler read the state from memory again.
            const TimedState state = trajectory.Current();
            // Strict on both sides: a value equal to a limit, or infinite, is
            // out of range. NaN compares false everywhere and stays "in
            // range", but it has no pixel, so its curve breaks all the same.
            const bool xInside = !(p.m_xMin >= state.x || state.x >= p.m_xMax);
            const bool yInside = !(p.m_yMin >= state.y || state.y >= p.m_yMax);
            Extend(m_x, xCurve, RangeOf(xInside), g.xPlotT.Position(state.t), g.xPlotX.Position(state.x));
            Extend(m_y, yCurve, RangeOf(yInside), g.yPlotT.Position(state.t), g.yPlotY.Position(state.y));
            const double px = g.phaseX.Position(state.x);
            const double py = g.phaseY.Position(state.y);
            markerShown = Extend(m_phase, phaseCurve, RangeOf(xInside && yInside), px, py);
            if (markerShown) marker.Paint(m_phase, px, py);
            pace.StepDone(state);
        }
    }

    S& m_x;
    S& m_y;
    S& m_phase;
    RunLook m_look;
    surface::Pen m_curvePen = surface::Pen::Scaled(2 * m_look.scale, surface::kBlack);
    surface::Pen m_axisPen = surface::Pen::Scaled(m_look.scale, surface::kBlue);
    surface::Pen m_fieldPen = surface::Pen::Scaled(m_look.scale, kDirectionFieldGrey);
    const surface::Pen* m_prevX = nullptr;
    const surface::Pen* m_prevY = nullptr;
    const surface::Pen* m_prevPhase = nullptr;
};

}  // namespace core
