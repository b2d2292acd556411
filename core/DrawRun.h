#pragma once

#include <optional>

#include "core/DirectionField.h"
#include "core/Model.h"
#include "core/Nullclines.h"
#include "core/ParameterSet.h"
#include "core/PhaseMarker.h"
#include "core/PixelMath.h"
#include "core/PlotGeometry.h"
#include "core/RangeChecks.h"
#include "core/RunLook.h"
#include "core/RunSystem.h"
#include "core/Trajectory.h"
#include "core/UnderPicture.h"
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

// How a run draws its steps. kSkipUnchanged, the default, leaves out the
// drawing operations that change no pixel: a move or a line to the pixel the
// pen is already on, and putting back and painting again a marker whose
// cells stay the same; so a step that moves no curve to another pixel costs
// little more than its arithmetic. kEveryStep makes every operation as the
// run is defined, the reference that the tests hold the default to. Both
// leave the same pixels; the sequence of operations differs.
enum class Tracing { kSkipUnchanged, kEveryStep };

// One Draw run into the x(t), y(t) and phase plots, which the caller has
// cleared. Construction creates the curve and axis pens and selects the axis
// pen into the three plots; destruction selects each plot's previous pen
// back, on every path. Execute does the rest of the run.
//
// S is the surface type; with Raster (final) every drawing call is direct.
// `look` sets the scale of pens and marker, whether the backdrop is drawn
// and the direction field (RunLook); the default is the plain Draw.
// `lastMarker` is the marker an earlier run left on the phase plot: the run
// takes it away first and leaves its own there. Without it the run starts
// from plots that show no marker.
template <class S, Tracing kTracing = Tracing::kSkipUnchanged>
class DrawRun {
public:
    DrawRun(S& plotX, S& plotY, S& phase, const RunLook& look = {}) : DrawRun(plotX, plotY, phase, look, m_ownLeft) {}
    DrawRun(S& plotX, S& plotY, S& phase, const RunLook& look, LeftMarker& lastMarker)
        : m_x(plotX), m_y(plotY), m_phase(phase), m_look(look), m_left(lastMarker) {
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

    // Tests the ranges (each failure goes to `sink`), then takes away the
    // marker an earlier run left, draws the backdrop as `look`
    // says (zero lines, nullclines on request, direction field), and traces
    // StepCount(speed) steps,
    // telling `pace` where it stands (see NoPace). Yields false when a range
    // check failed and nothing was drawn; the pace then heard nothing.
    template <class Pace = NoPace>
    bool Execute(const ParameterSet& p, int speed, MessageSink& sink, Pace&& pace = {}) {
        const PlotSizes sizes = ReadSizes();
        if (!CheckRanges(p, sink)) return false;
        const PlotGeometry g = ComputeGeometry(sizes, p);
        WithRunSystem(p, [&](const auto& system) { Draw(system, p, g, speed, pace); });
        return true;
    }

private:
    static constexpr bool kSkips = kTracing == Tracing::kSkipUnchanged;

    // The run of `system` after its range checks: the backdrop and the trace.
    template <PlanarSystem System, class Pace>
    void Draw(const System& system, const ParameterSet& p, const PlotGeometry& g, int speed, Pace& pace) {
        TakeAwayLastMarker(g.sizes);
        if (m_look.backdrop) DrawZeroLines(p, g, m_x, m_y, m_phase);
        m_x.SelectObject(&m_curvePen);
        m_y.SelectObject(&m_curvePen);
        m_phase.SelectObject(&m_curvePen);
        const bool nullclines = m_look.DrawsNullclines(p.m_showNullclines == 1);
        const bool field = m_look.DrawsDirectionField();
        // Over a picture they go under it.
        std::optional<UnderPicture<S>> under;
        if (!m_look.backdrop && (nullclines || field)) under.emplace(m_phase, g.sizes.phaseWidth, g.sizes.phaseHeight);
        if (nullclines) {
            pace.BeginNullclines(NullclineColumns(g));
            const auto columnDone = [&pace](int done) { pace.ColumnDone(done); };
            if (under) {
                auto background = under->OnBackground();
                PaintNullclines(system, g, background, columnDone);
            } else {
                PaintNullclines(system, g, m_phase, columnDone);
            }
        }
        if (field) {
            m_phase.SelectObject(&m_fieldPen);
            DrawDirectionField(system, g, m_phase, m_look.scale);
            m_phase.SelectObject(&m_curvePen);
            if (under) under->PutBack();
        }
        Trace(p, g, Trajectory(system, p, speed), pace);
    }

    // Whether a point passes its plot's range test.
    enum class Range { kInside, kOutside };
    static Range RangeOf(bool inside) { return inside ? Range::kInside : Range::kOutside; }

    // A point of a curve: its real position and, when it has one, its pixel.
    struct CurvePoint {
        double col = 0.0;
        double row = 0.0;
        int pixelCol = 0;
        int pixelRow = 0;
        bool hasPixel = false;
    };
    static CurvePoint PointAt(double col, double row) {
        CurvePoint point{col, row};
        point.hasPixel = TruncToPixel(col, point.pixelCol) && TruncToPixel(row, point.pixelRow);
        return point;
    }

    // A curve's pen: down while the curve is drawn, up while it is broken;
    // and the pixel the run last moved or drew it to, once it has.
    struct Curve {
        bool penUp = false;
        bool placed = false;
        int col = 0;
        int row = 0;
        bool IsAt(const CurvePoint& point) const { return placed && col == point.pixelCol && row == point.pixelRow; }
        // Where the next point must truncate to for a line to it to be left
        // out: the pixel the pen is down on, or nowhere while it is up.
        PixelSpan ColSpan() const { return placed && !penUp ? PixelSpan::Of(col) : PixelSpan::Empty(); }
        PixelSpan RowSpan() const { return placed && !penUp ? PixelSpan::Of(row) : PixelSpan::Empty(); }
    };

    // The real positions of a state on the three plots.
    struct Positions {
        double xCol, xRow, yCol, yRow, phaseCol, phaseRow;
    };
    static Positions PositionsOf(const PlotGeometry& g, const TimedState& state) {
        return {g.xPlotT.Position(state.t), g.xPlotX.Position(state.x), g.yPlotT.Position(state.t),
                g.yPlotY.Position(state.y), g.phaseX.Position(state.x), g.phaseY.Position(state.y)};
    }

    // The steps that change nothing, told apart with one branch. A step
    // whose every operation Trace would skip (each curve's pen down on the
    // pixel its point truncates to again, both points in range, and the
    // marker shown and staying over the same cells) is exactly a step whose
    // x and y lie strictly inside their ranges, whose x(t) and y(t)
    // positions lie in these spans, and whose phase position the marker
    // covers with the same cells while `markerStays` allows it. A span that
    // cannot be met is empty, so a step after a break goes the long way.
    // Set again after every step that went the long way.
    struct QuietSpans {
        PixelSpan xCol, xRow, yCol, yRow;
        // The marker is shown, and on the pixel the phase curve's pen is on
        // (it always is when it was drawn): the phase plot then stays as it
        // is exactly when the marker covers the same cells.
        bool markerStays = false;

        QuietSpans(const Curve& x, const Curve& y, const Curve& phase, const PhaseMarker& marker, bool markerShown)
            : xCol(x.ColSpan()), xRow(x.RowSpan()), yCol(y.ColSpan()), yRow(y.RowSpan()) {
            const PhaseMarker::SameCellSpans& same = marker.SameCells();
            markerStays = markerShown && phase.placed && PixelSpan::Of(phase.col) == same.col &&
                          PixelSpan::Of(phase.row) == same.row;
        }

        // Every comparison is made; the caller branches once on the result.
        bool Hold(const ParameterSet& p, const TimedState& state, const Positions& at,
                  const PhaseMarker& marker) const {
            const bool inRange =
                (p.m_xMin < state.x) & (state.x < p.m_xMax) & (p.m_yMin < state.y) & (state.y < p.m_yMax);
            const bool xColStays = xCol.Holds(at.xCol), xRowStays = xRow.Holds(at.xRow);
            const bool yColStays = yCol.Holds(at.yCol), yRowStays = yRow.Holds(at.yRow);
            const bool sameCells = marker.CoversSameCells(at.phaseCol, at.phaseRow);
            return inRange & xColStays & xRowStays & yColStays & yRowStays & markerStays & sameCells;
        }
    };

    // Before anything of this run is drawn, so that what the marker covered
    // comes back under this run's drawing.
    void TakeAwayLastMarker(const PlotSizes& sizes) {
        if (!m_left.shown) return;
        if (m_left.width == sizes.phaseWidth && m_left.height == sizes.phaseHeight) m_left.marker.Restore(m_phase);
        m_left.shown = false;
    }

    PlotSizes ReadSizes() const {
        const auto rx = m_x.GetClientRect(), ry = m_y.GetClientRect(), rp = m_phase.GetClientRect();
        return {rx.Width(), rx.Height(), ry.Width(), ry.Height(), rp.Width(), rp.Height()};
    }

    // The pen's moves and lines. Skipping, a move or a line to the pixel the
    // pen is on is left out: it changes nothing (the line has length zero).
    static void MoveTo(S& surface, Curve& curve, const CurvePoint& point) {
        if (kSkips && curve.IsAt(point)) return;
        surface.MoveTo(point.pixelCol, point.pixelRow);
        curve.placed = true;
        curve.col = point.pixelCol;
        curve.row = point.pixelRow;
    }
    static void LineTo(S& surface, Curve& curve, const CurvePoint& point) {
        if (kSkips && curve.IsAt(point)) return;
        surface.LineTo(point.pixelCol, point.pixelRow);
        curve.col = point.pixelCol;
        curve.row = point.pixelRow;
    }

    // Moves the pen to the starting point. A start without a pixel lifts the
    // pen, so the first point back is only moved to.
    static void Start(S& surface, Curve& curve, const CurvePoint& point) {
        if (point.hasPixel) {
            MoveTo(surface, curve, point);
        } else {
            curve.penUp = true;
        }
    }

    // Extends a curve to `point`. A point out of range, or without a pixel,
    // lifts the pen; the first point back is only moved to. Yields whether
    // the pen ends down on the point, a line drawn to it.
    static bool Extend(S& surface, Curve& curve, Range range, const CurvePoint& point) {
        if (range == Range::kInside && point.hasPixel) {
            if (!curve.penUp) {
                LineTo(surface, curve, point);
                return true;
            }
            curve.penUp = false;
            MoveTo(surface, curve, point);
            return false;
        }
        if (point.hasPixel) MoveTo(surface, curve, point);
        curve.penUp = true;
        return false;
    }

    template <PlanarSystem System, class Pace>
    void Trace(const ParameterSet& p, const PlotGeometry& g, Trajectory<System> trajectory, Pace& pace) {
        const int n = trajectory.Steps();
        const TimedState& start = trajectory.Current();
        Curve xCurve, yCurve, phaseCurve;
        Start(m_x, xCurve, PointAt(0.0, g.xPlotX.Position(start.x)));
        Start(m_y, yCurve, PointAt(0.0, g.yPlotY.Position(start.y)));
        Start(m_phase, phaseCurve, PointAt(g.phaseX.Position(start.x), g.phaseY.Position(start.y)));
        m_left.marker = PhaseMarker(m_look.scale);
        PhaseMarker& marker = m_left.marker;
        bool markerShown = false;
        QuietSpans quiet(xCurve, yCurve, phaseCurve, marker, markerShown);
        pace.BeginSteps(n);
        // What this loop costs beyond the bare stepper, and why it is laid
        // out as it is. A step's arithmetic is one chain of dependent
        // multiplies and adds, about 100 cycles long with its two divisions
        // by 6, and the next step starts only when it ends. What the drawing
        // does with a state depends on nothing else, so an out-of-order core
        // can run it in the chain's shadow, provided that it neither crowds
        // the window nor takes the chain's execution pipes when the chain
        // needs them. Written plainly ("advance, then draw") it did both:
        //  - Telling that a step draws nothing took some 50 conditional
        //    branches and 150 instructions (range tests, six truncations each
        //    guarded, each curve's pixel compared, the marker's cells), all
        //    waiting for the new state. On an AMD EPYC the loop ran at 1.1 to
        //    1.5 times the bare stepper (1.4 to 1.7 at scale 3), changing from
        //    one process to the next. A profile put it all in this loop; no
        //    call, division or conversion stood out.
        //  - The scheduler issues the oldest ready instruction first. The
        //    tests of state n stand before the arithmetic of step n + 1 in
        //    program order and become ready at the same moment, when state n
        //    is known, so they go first and delay the chain's first
        //    multiplies and adds at every step. With the one-branch test
        //    (QuietSpans) alone, llvm-mca gives 122 cycles a step on znver3
        //    against 107 for the bare stepper's loop, 143 against 134 on
        //    skylake (the plain loop: 112 and 150), and the EPYC 1.10, 1.15 at
        //    scale 3.
        // So the arithmetic runs one step ahead of the drawing: the state to
        // draw is taken, the next one computed, then the taken one drawn.
        // The drawing's instructions now follow the next step's in program
        // order, yield to them and fill the gaps of the chain: llvm-mca gives
        // 112 cycles on znver3 and 133 on skylake, and the EPYC 1.03, 1.07
        // at scale 3, the rest being mostly the steps that do draw. The last
        // pass computes a state that is never drawn, one step in at least
        // 5000.
        trajectory.Advance();
        for (int step = 0; step < n; ++step) {
            const TimedState state = trajectory.Current();
            trajectory.Advance();
            const Positions at = PositionsOf(g, state);
            if constexpr (kSkips) {
                if (quiet.Hold(p, state, at, marker)) [[likely]] {
                    pace.StepDone(state);
                    continue;
                }
            }
            // Strict on both sides: a value equal to a limit, or infinite, is
            // out of range. NaN compares false everywhere and stays "in
            // range", but it has no pixel, so its curve breaks all the same.
            const bool xInside = !(p.m_xMin >= state.x || state.x >= p.m_xMax);
            const bool yInside = !(p.m_yMin >= state.y || state.y >= p.m_yMax);
            const Range phaseRange = RangeOf(xInside && yInside);
            const CurvePoint phasePoint = PointAt(at.phaseCol, at.phaseRow);
            // The marker on the pixel the phase curve stays on, over the same
            // cells, stays as it is: putting it back, a line of length zero
            // and painting it again would change no pixel.
            const bool markerStays = kSkips && markerShown && phaseRange == Range::kInside &&
                                     phaseCurve.IsAt(phasePoint) &&
                                     marker.CoversSameCells(phasePoint.col, phasePoint.row);
            // The last marker goes before any line of this step is drawn.
            if (markerShown && !markerStays) marker.Restore(m_phase);
            Extend(m_x, xCurve, RangeOf(xInside), PointAt(at.xCol, at.xRow));
            Extend(m_y, yCurve, RangeOf(yInside), PointAt(at.yCol, at.yRow));
            if (!markerStays) {
                markerShown = Extend(m_phase, phaseCurve, phaseRange, phasePoint);
                if (markerShown) marker.Paint(m_phase, phasePoint.col, phasePoint.row);
            }
            if constexpr (kSkips) quiet = QuietSpans(xCurve, yCurve, phaseCurve, marker, markerShown);
            pace.StepDone(state);
        }
        m_left.shown = markerShown;
        m_left.width = g.sizes.phaseWidth;
        m_left.height = g.sizes.phaseHeight;
    }

    S& m_x;
    S& m_y;
    S& m_phase;
    RunLook m_look;
    // The marker of a run that was given none; declared before m_left,
    // which may refer to it.
    LeftMarker m_ownLeft;
    LeftMarker& m_left;
    surface::Pen m_curvePen = surface::Pen::Scaled(2 * m_look.scale, m_look.curveColour);
    surface::Pen m_axisPen = surface::Pen::Scaled(m_look.scale, surface::kBlue);
    surface::Pen m_fieldPen = surface::Pen::Scaled(m_look.scale, kDirectionFieldGrey);
    const surface::Pen* m_prevX = nullptr;
    const surface::Pen* m_prevY = nullptr;
    const surface::Pen* m_prevPhase = nullptr;
};

}  // namespace core
