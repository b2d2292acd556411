// How a run looks beyond its parameter set: scaled pens and marker, a run
// drawn over an earlier one, the direction field; and the start picked with
// the mouse.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RasterProbe.h"
#include "core/DrawRun.h"
#include "core/PhasePick.h"
#include "core/RunPalette.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::Point;
using surface::Raster;
using testing::CountColour;

class NoMessages : public MessageSink {
public:
    void ShowMessage(RangeCheck failed) override { ADD_FAILURE() << "range check " << static_cast<int>(failed); }
};

struct Plots {
    explicit Plots(int k) : x(326 * k, 131 * k), y(326 * k, 131 * k), phase(191 * k, 191 * k) {}
    Raster x, y, phase;
    bool Run(const ParameterSet& p, const RunLook& look, int speed = 100) {
        LeftMarker none;
        return Run(p, look, speed, none);
    }
    bool Run(const ParameterSet& p, const RunLook& look, int speed, LeftMarker& lastMarker) {
        NoMessages sink;
        DrawRun<Raster> run(x, y, phase, look, lastMarker);
        return run.Execute(p, speed, sink);
    }
    PlotGeometry Geometry(const ParameterSet& p) const {
        return ComputeGeometry({x.Width(), x.Height(), y.Width(), y.Height(), phase.Width(), phase.Height()}, p);
    }
};

State EndOf(const ParameterSet& p, int speed = 100) {
    const int n = StepCount(speed);
    const double dt = StepSize(p.m_tMax, n);
    State s{p.m_x0, p.m_y0};
    for (int i = 0; i < n; ++i) s = Rk4Step(HopfNormalForm{p.m_a}, s.x, s.y, dt);
    return s;
}

// At K device pixels per pixel the picture is the K = 1 picture scaled:
// every curve pixel lies on a scaled curve pixel (within the one pixel that
// truncation can move a point), the marker is 5K square on the last point,
// and a horizontal stretch of the curve is 2K pixels thick.
TEST(RunLook, ScaledRunIsTheUnscaledPictureScaled) {
    const ParameterSet p;
    Plots one(1);
    ASSERT_TRUE(one.Run(p, {}));
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        Plots big(k);
        ASSERT_TRUE(big.Run(p, {.scale = k}));
        const State end = EndOf(p);
        const PlotGeometry g = big.Geometry(p);
        const int mc = static_cast<int>(g.phaseX.Position(end.x)), mr = static_cast<int>(g.phaseY.Position(end.y));
        EXPECT_EQ(CountColour(big.phase, surface::kRed), static_cast<std::size_t>(25 * k * k));
        for (int a = -2 * k; a < 3 * k; ++a)
            for (int b = -2 * k; b < 3 * k; ++b) EXPECT_EQ(big.phase.GetPixel(mc + a, mr + b), surface::kRed);

        int strays = 0;
        for (int r = 0; r < big.phase.Height(); ++r) {
            for (int c = 0; c < big.phase.Width(); ++c) {
                if (big.phase.GetPixel(c, r) != surface::kBlack) continue;
                bool near = false;
                for (int dr = -1; dr <= 1 && !near; ++dr)
                    for (int dc = -1; dc <= 1 && !near; ++dc) {
                        const surface::Colour c1 = one.phase.GetPixel(c / k + dc, r / k + dr);
                        near = c1 == surface::kBlack || c1 == surface::kRed;
                    }
                strays += !near;
            }
        }
        EXPECT_EQ(strays, 0);
        // The top of the limit cycle (x near 0, y near 1) runs nearly
        // horizontally: the curve there is 2K pixels thick, column by column.
        const int col = static_cast<int>(g.phaseX.Position(0.0)) + 1;
        int thick = 0, best = 0;
        for (int r = 0; r < static_cast<int>(g.phaseY.Position(0.5)); ++r) {
            thick = big.phase.GetPixel(col, r) == surface::kBlack ? thick + 1 : 0;
            best = std::max(best, thick);
        }
        EXPECT_GE(best, 2 * k);
        EXPECT_LE(best, 2 * k + 1);
    }
}

// A run without its backdrop draws only its curves and marker over what
// the plots show: the earlier run's curves stay, no zero line or nullcline
// is drawn again.
TEST(RunLook, RunOverAnEarlierOneKeepsItAndDrawsNoBackdrop) {
    ParameterSet p;
    p.m_showNullclines = 1;
    Plots plots(1);
    ASSERT_TRUE(plots.Run(p, {}));
    const Raster first = plots.phase;
    p.m_x0 = 0.0;
    p.m_y0 = 1.8;
    ASSERT_TRUE(plots.Run(p, {.backdrop = false}));
    // Nothing became blue, cyan or green that was not so before.
    for (surface::Colour c : {surface::kBlue, surface::kCyan, surface::kGreen})
        EXPECT_LE(CountColour(plots.phase, c), CountColour(first, c)) << std::hex << c;
    EXPECT_GT(CountColour(plots.phase, surface::kBlack), CountColour(first, surface::kBlack) + 100);
    // Every black pixel of the first run is still black or under a marker.
    int lost = 0;
    for (int r = 0; r < first.Height(); ++r)
        for (int c = 0; c < first.Width(); ++c)
            if (first.GetPixel(c, r) == surface::kBlack)
                lost += plots.phase.GetPixel(c, r) != surface::kBlack && plots.phase.GetPixel(c, r) != surface::kRed;
    EXPECT_EQ(lost, 0);
    // The first run's marker stays where the second curve did not pass over
    // it; the second run, a quarter turn ahead, adds its own.
    EXPECT_GT(CountColour(plots.phase, surface::kRed), 25u);
}

// A run given the marker an earlier run left takes it away before it draws:
// the pixels it covered come back, so the picture shows no red but the
// marker of the last run. A run the range checks refuse leaves it; a plot
// of another size gets nothing put back.
TEST(RunLook, RunOverAnEarlierOneTakesItsMarkerAway) {
    ParameterSet p;
    Plots plots(1);
    LeftMarker left;
    ASSERT_TRUE(plots.Run(p, {}, 100, left));
    ASSERT_TRUE(left.shown);
    const Raster first = plots.phase;
    const State end = EndOf(p);
    const PlotGeometry g = plots.Geometry(p);
    const int mc = static_cast<int>(g.phaseX.Position(end.x)), mr = static_cast<int>(g.phaseY.Position(end.y));
    ASSERT_EQ(first.GetPixel(mc, mr), surface::kRed);

    // Refused: nothing drawn, the marker stays to be taken away later.
    ParameterSet refused = p;
    refused.m_tMax = 0.0;
    struct Quiet : MessageSink {
        void ShowMessage(core::RangeCheck) override {}
    } quiet;
    EXPECT_FALSE(
        DrawRun<Raster>(plots.x, plots.y, plots.phase, {.backdrop = false}, left).Execute(refused, 100, quiet));
    EXPECT_TRUE(left.shown);

    // A run whose curve lies wholly outside its x range draws nothing in
    // the phase plot: all it changes there is the marker it took away.
    ParameterSet outside = p;
    outside.m_xMin = outside.m_phaseXMin = 10.0;
    outside.m_xMax = outside.m_phaseXMax = 20.0;
    ASSERT_TRUE(plots.Run(outside, {.backdrop = false}, 100, left));
    EXPECT_FALSE(left.shown);
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 0u);
    for (int r = 0; r < 191; ++r) {
        for (int c = 0; c < 191; ++c) {
            const bool underMarker = std::abs(c - mc) <= 2 && std::abs(r - mr) <= 2;
            if (!underMarker) {
                EXPECT_EQ(plots.phase.GetPixel(c, r), first.GetPixel(c, r)) << c << "," << r;
            }
        }
    }
    // Under the marker lies what the run drew there: the curve's last
    // stretch ends on the marker's centre.
    EXPECT_EQ(plots.phase.GetPixel(mc, mr), surface::kBlack);

    // Another run leaves its marker; on a plot of another size it is not
    // put back.
    ASSERT_TRUE(plots.Run(p, {.backdrop = false}, 100, left));
    EXPECT_EQ(CountColour(plots.phase, surface::kRed), 25u);
    Plots larger(2);
    ASSERT_TRUE(larger.Run(outside, {.scale = 2}, 100, left));
    EXPECT_EQ(CountColour(larger.phase, surface::kRed), 0u);
    EXPECT_FALSE(left.shown);
}

// Over a picture, the nullclines and the direction field it lacks go under
// it: a pixel the earlier picture showed in a colour keeps it, a white one
// shows the layer as a fresh plot would, and the new run's curve and marker
// lie on top of both.
TEST(RunLook, MissingBackdropGoesUnderThePicture) {
    struct Case {
        bool nullclines;
        bool field;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.nullclines) + std::to_string(c.field));
        ParameterSet p;
        Plots under(1), plain(1);
        ASSERT_TRUE(under.Run(p, {}));
        ASSERT_TRUE(plain.Run(p, {}));
        const Raster picture = under.phase;
        // The second run, with and without what goes under.
        p.m_x0 = 1.8;
        p.m_showNullclines = c.nullclines ? 1 : 0;
        ASSERT_TRUE(under.Run(
            p, {.backdrop = false, .directionField = c.field, .hasNullclines = false, .hasDirectionField = false}));
        ASSERT_TRUE(plain.Run(p, {.backdrop = false, .directionField = c.field}));
        // The layers alone on a white plot, as a fresh run draws them.
        Raster layers(191, 191);
        layers.FillSolidRect(layers.GetClientRect(), surface::kWhite);
        const PlotGeometry g = under.Geometry(p);
        if (c.nullclines) PaintNullclines(HopfNormalForm{p.m_a}, g, layers);
        if (c.field) {
            const surface::Pen pen = surface::Pen::Scaled(1, kDirectionFieldGrey);
            layers.SelectObject(&pen);
            DrawDirectionField(HopfNormalForm{p.m_a}, g, layers, 1);
        }
        int shown = 0;
        for (int r = 0; r < 191; ++r) {
            for (int col = 0; col < 191; ++col) {
                const surface::Colour was = picture.GetPixel(col, r), drawn = plain.phase.GetPixel(col, r);
                const surface::Colour want = drawn != was             ? drawn
                                             : was != surface::kWhite ? was
                                                                      : layers.GetPixel(col, r);
                ASSERT_EQ(under.phase.GetPixel(col, r), want) << col << "," << r;
                shown += want != drawn;
            }
        }
        EXPECT_GT(shown, 100);
        // The time plots get no layer.
        EXPECT_TRUE(std::equal(under.x.Pixels().begin(), under.x.Pixels().end(), plain.x.Pixels().begin()));
    }
}

// A surface that records the segments drawn on it.
struct SegmentRecorder {
    struct Segment {
        Point from, to;
    };
    Point at{};
    std::vector<Segment> segments;
    Point MoveTo(int x, int y) { return std::exchange(at, Point{x, y}); }
    void LineTo(int x, int y) {
        segments.push_back({at, {x, y}});
        at = {x, y};
    }
};

// Each segment points along (x', y') at its grid point: its direction in
// the plane (pixels mapped back through the plot's scales) agrees with the
// right-hand sides at its midpoint to within what rounding the ends to
// pixels allows. The grid is regular and covers the plot.
TEST(RunLook, DirectionFieldSegmentsPointAlongTheRightHandSides) {
    struct Case {
        double a, xMin, xMax, yMin, yMax;
        int w, h, scale;
    };
    for (const Case c : {Case{1.0, -2, 2, -2, 2, 191, 191, 1}, Case{-0.5, -1, 3, -2, 0.5, 191, 150, 1},
                         Case{0.3, -2, 2, -2, 2, 382, 382, 2}}) {
        ParameterSet p;
        p.m_a = c.a;
        p.m_xMin = p.m_phaseXMin = c.xMin;
        p.m_xMax = p.m_phaseXMax = c.xMax;
        p.m_yMin = p.m_phaseYMin = c.yMin;
        p.m_yMax = p.m_phaseYMax = c.yMax;
        const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, c.w, c.h}, p);
        SegmentRecorder rec;
        DrawDirectionField(HopfNormalForm{c.a}, g, rec, c.scale);
        const int perRow = (c.w - 8 * c.scale + 16 * c.scale - 1) / (16 * c.scale);
        const int perCol = (c.h - 8 * c.scale + 16 * c.scale - 1) / (16 * c.scale);
        EXPECT_GE(rec.segments.size(), static_cast<std::size_t>(perRow * perCol - 1));
        for (const auto& s : rec.segments) {
            const double dc = s.to.x - s.from.x, dr = s.to.y - s.from.y;
            const double length = std::hypot(dc, dr);
            EXPECT_NEAR(length, 12.0 * c.scale, 1.5);
            const double midC = (s.from.x + s.to.x) / 2.0, midR = (s.from.y + s.to.y) / 2.0;
            // Nearest grid point, from the segment alone.
            const double step = 16.0 * c.scale, first = 8.0 * c.scale;
            const double gc = first + std::round((midC - first) / step) * step;
            const double gr = first + std::round((midR - first) / step) * step;
            EXPECT_LE(std::abs(gc - midC), 1.0);
            EXPECT_LE(std::abs(gr - midR), 1.0);
            const double x = (gc - g.phaseX.Offset()) / g.phaseX.Scale();
            const double y = (g.phaseY.Offset() - gr) / g.phaseY.Scale();
            // The segment's direction in the plane against (x', y').
            const double vx = dc / g.phaseX.Scale(), vy = -dr / g.phaseY.Scale();
            const HopfNormalForm f{c.a};
            const double fx = f.DxDt(x, y), fy = f.DyDt(x, y);
            const double cosine = (vx * fx + vy * fy) / (std::hypot(vx, vy) * std::hypot(fx, fy));
            // Ends rounded to pixels turn a 12K-pixel segment by at most
            // about atan(sqrt 2 / 12K), under 7 degrees; the scales of a
            // plot that is not square stretch that a little.
            EXPECT_GT(cosine, std::cos(12.0 * 3.14159265358979 / 180.0)) << "at (" << x << ", " << y << ") a=" << c.a;
        }
    }
}

// The field is off by default and, when on, lies under the trajectory:
// grey only where neither curve nor marker went.
TEST(RunLook, DirectionFieldOnlyWhenAskedAndUnderTheCurve) {
    const ParameterSet p;
    Plots off(1), on(1);
    ASSERT_TRUE(off.Run(p, {}));
    ASSERT_TRUE(on.Run(p, {.directionField = true}));
    EXPECT_EQ(CountColour(off.phase, kDirectionFieldGrey), 0u);
    EXPECT_GT(CountColour(on.phase, kDirectionFieldGrey), 500u);
    for (int r = 0; r < 191; ++r) {
        for (int c = 0; c < 191; ++c) {
            const surface::Colour was = off.phase.GetPixel(c, r);
            if (was == surface::kBlack || was == surface::kRed) {
                EXPECT_EQ(on.phase.GetPixel(c, r), was);
            }
        }
    }
    // The time plots have no field.
    EXPECT_EQ(CountColour(on.x, kDirectionFieldGrey), 0u);
}

// A run in a palette colour paints exactly the pixels that the same run in
// black paints black, in its colour, and leaves every other pixel as the
// black run does: the zero lines, nullclines, direction field and marker
// keep their colours, at every scale and with or without the backdrop.
TEST(RunLook, ColouredRunPaintsTheBlackRunsPixelsInItsColour) {
    struct Case {
        int scale;
        bool nullclines;
        bool directionField;
        int speed;
        std::size_t run;
    };
    for (const Case c : {Case{1, false, false, 100, 1}, Case{1, true, true, 7, 4}, Case{2, true, false, 100, 6},
                         Case{3, false, true, 100, 9}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " run " << c.run);
        ParameterSet p;
        p.m_showNullclines = c.nullclines ? 1 : 0;
        const surface::Colour colour = RunColour(c.run);
        Plots black(c.scale), coloured(c.scale);
        ASSERT_TRUE(black.Run(p, {.scale = c.scale, .directionField = c.directionField}, c.speed));
        ASSERT_TRUE(
            coloured.Run(p, {.scale = c.scale, .directionField = c.directionField, .curveColour = colour}, c.speed));
        for (const auto& [b, k] : {std::pair{&black.x, &coloured.x}, std::pair{&black.y, &coloured.y},
                                   std::pair{&black.phase, &coloured.phase}}) {
            ASSERT_EQ(CountColour(*b, colour), 0u);
            EXPECT_GT(CountColour(*b, surface::kBlack), 100u);
            int wrong = 0;
            for (int r = 0; r < b->Height(); ++r) {
                for (int col = 0; col < b->Width(); ++col) {
                    const surface::Colour was = b->GetPixel(col, r);
                    wrong += k->GetPixel(col, r) != (was == surface::kBlack ? colour : was);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A picked start lies in the clicked pixel and is written short.
TEST(RunLook, PickedPointMapsBackToItsPixelWithFewDigits) {
    ParameterSet odd;
    odd.m_phaseXMin = -1.3;
    odd.m_phaseXMax = 2.9;
    odd.m_phaseYMin = -0.7;
    odd.m_phaseYMax = 0.35;
    for (const ParameterSet& p : {ParameterSet{}, odd}) {
        for (int size : {191, 382, 201}) {
            const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, size, size}, p);
            for (int col = 0; col < size; col += 7) {
                const int row = size - 1 - col;
                const auto point = PickPhasePoint(g, col, row);
                ASSERT_TRUE(point) << col;
                EXPECT_EQ(static_cast<int>(g.phaseX.Position(point->x)), col);
                EXPECT_EQ(static_cast<int>(g.phaseY.Position(point->y)), row);
                // A pixel is about 4/191 wide: four significant digits
                // always suffice, so no 17-digit tails.
                char text[32];
                for (double v : {point->x, point->y}) {
                    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
                    EXPECT_LE(end - text, 7) << std::string(text, end);
                }
            }
        }
    }
    // The default plot's centre pixel is the origin, written 0.
    const PlotGeometry g = ComputeGeometry({1, 1, 1, 1, 191, 191}, ParameterSet{});
    const auto centre = PickPhasePoint(g, 95, 95);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->x, 0.0);
    EXPECT_FALSE(std::signbit(centre->y));
    ParameterSet flat;
    flat.m_phaseXMax = flat.m_phaseXMin;
    EXPECT_FALSE(PickPhasePoint(ComputeGeometry({1, 1, 1, 1, 191, 191}, flat), 3, 3));
}

}  // namespace
}  // namespace core
