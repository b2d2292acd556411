// The plots as vectors: the thinned path of a run against every state it
// thins, and the backdrop's rectangles against the pixels the raster paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "core/DrawRun.h"
#include "core/PathSimplifier.h"
#include "core/RunVectors.h"
#include "surface/Raster.h"

namespace core {
namespace {

using surface::RealPoint;

// What a canvas was given, in order.
class RecordingCanvas final : public surface::Canvas {
public:
    struct Line {
        std::vector<RealPoint> points;
        double width;
        surface::Colour colour;
    };
    struct Area {
        double left, top, right, bottom;
        surface::Colour colour;
    };
    std::vector<Line> lines;
    std::vector<Area> areas;

    void Polyline(std::span<const RealPoint> points, double width, surface::Colour colour, surface::LineEnds) override {
        lines.push_back({{points.begin(), points.end()}, width, colour});
    }
    void FillRect(double left, double top, double right, double bottom, surface::Colour colour) override {
        areas.push_back({left, top, right, bottom, colour});
    }
    // The runs' plots draw lines and rectangles only.
    void FillPolygon(std::span<const RealPoint>, surface::Colour) override { ADD_FAILURE() << "a polygon"; }
    void Disc(double, double, double, surface::Colour) override { ADD_FAILURE() << "a disc"; }
    void Text(double, double, double, double, std::string_view, surface::Colour) override { ADD_FAILURE() << "a text"; }

    // The pixels of the areas of `colour` inside a picture of `width` x
    // `height`, as the picture cuts them off; the areas must lie on whole
    // pixels.
    std::set<std::pair<int, int>> AreaPixels(surface::Colour colour, int width, int height) const {
        std::set<std::pair<int, int>> pixels;
        for (const Area& a : areas) {
            if (a.colour != colour) continue;
            EXPECT_EQ(a.left, std::floor(a.left));
            EXPECT_EQ(a.bottom, std::floor(a.bottom));
            for (int x = std::max(0, static_cast<int>(a.left)); x < std::min(width, static_cast<int>(a.right)); ++x)
                for (int y = std::max(0, static_cast<int>(a.top)); y < std::min(height, static_cast<int>(a.bottom));
                     ++y)
                    pixels.insert({x, y});
        }
        return pixels;
    }
};

std::set<std::pair<int, int>> RasterPixels(const surface::Raster& r, surface::Colour colour) {
    std::set<std::pair<int, int>> pixels;
    for (int x = 0; x < r.Width(); ++x)
        for (int y = 0; y < r.Height(); ++y)
            if (r.GetPixel(x, y) == colour) pixels.insert({x, y});
    return pixels;
}

double SegmentDistance(RealPoint a, RealPoint b, RealPoint p) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + u * dx - p.x, a.y + u * dy - p.y);
}

// How far `p` lies from the nearest of `lines`.
double Distance(const std::vector<RecordingCanvas::Line>& lines, RealPoint p) {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& line : lines)
        for (std::size_t i = 1; i < line.points.size(); ++i)
            best = std::min(best, SegmentDistance(line.points[i - 1], line.points[i], p));
    return best;
}

std::vector<RealPoint> Simplified(const std::vector<RealPoint>& in, double tolerance) {
    std::vector<RealPoint> out;
    auto append = [&out](const RealPoint& p) { out.push_back(p); };
    PathSimplifier<decltype(append)> s(tolerance, append);
    for (const RealPoint& p : in) s.Add(p);
    s.Finish();
    return out;
}

TEST(PathSimplifier, KeepsEveryPointWithinTheToleranceAndThinsWhatItCan) {
    struct Case {
        const char* name;
        std::vector<RealPoint> points;
        std::size_t atMost;  // points kept at most
    };
    std::vector<RealPoint> line, arc, fineZigzag, coarseZigzag;
    for (int i = 0; i <= 1000; ++i) line.push_back({0.1 * i, 0.05 * i});
    for (int i = 0; i <= 2000; ++i) arc.push_back({50 + 50 * std::cos(i * 0.002), 50 + 50 * std::sin(i * 0.002)});
    for (int i = 0; i <= 400; ++i) fineZigzag.push_back({0.25 * i, (i % 2) * 0.01});
    for (int i = 0; i <= 400; ++i) coarseZigzag.push_back({0.25 * i, (i % 2) * 0.1});
    const Case cases[] = {
        // A straight line needs its ends and one point per kMaxSkipped.
        {"line", line, 1000 / PathSimplifier<void (*)(const RealPoint&)>::kMaxSkipped + 2},
        // An arc of radius 50 through 4 radians at 0.02 px: chords of about
        // sqrt(8 r tolerance) = 2.8 px, some 70 of them.
        {"arc", arc, 120},
        {"zigzag under the tolerance", fineZigzag, 20},
        {"zigzag over the tolerance", coarseZigzag, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RealPoint> out = Simplified(c.points, 0.02);
        ASSERT_GE(out.size(), 2u);
        EXPECT_LE(out.size(), c.atMost);
        EXPECT_EQ(out.front(), c.points.front());
        EXPECT_EQ(out.back(), c.points.back());
        const std::vector<RecordingCanvas::Line> lines{{out, 1.0, 0}};
        for (const RealPoint& p : c.points) ASSERT_LE(Distance(lines, p), 0.02 + 1e-12) << p.x << "," << p.y;
    }
    // Over the tolerance nothing can be left out.
    EXPECT_EQ(Simplified(coarseZigzag, 0.02).size(), coarseZigzag.size());
}

TEST(PathSimplifier, NeverLeavesOutAPointThatIsNotANumberAndStartsAfreshAfterFinish) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No line passes near it, so its neighbours stay as well.
    const std::vector<RealPoint> out = Simplified({{0, 0}, {1, 0}, {2, nan}, {3, 0}, {4, 0}}, 0.02);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_TRUE(std::isnan(out[2].y));

    std::vector<RealPoint> kept;
    auto append = [&kept](const RealPoint& p) { kept.push_back(p); };
    PathSimplifier<decltype(append)> s(0.02, append);
    for (RealPoint p : {RealPoint{0, 0}, RealPoint{1, 0}, RealPoint{2, 0}}) s.Add(p);
    s.Finish();
    for (RealPoint p : {RealPoint{5, 5}, RealPoint{6, 6}}) s.Add(p);
    s.Finish();
    EXPECT_EQ(kept, (std::vector<RealPoint>{{0, 0}, {2, 0}, {5, 5}, {6, 6}}));
}

struct RunCase {
    const char* name;
    ParameterSet p;
    int speed = kDefaultSpeed;
};

std::vector<RunCase> RunCases() {
    ParameterSet narrow;  // the curves leave every plot and come back
    narrow.m_x0 = 1.8;
    narrow.m_xMin = narrow.m_yMin = narrow.m_phaseXMin = narrow.m_phaseYMin = -0.7;
    narrow.m_xMax = narrow.m_yMax = narrow.m_phaseXMax = narrow.m_phaseYMax = 1.1;
    narrow.m_tMaxXPlot = 12.0;
    ParameterSet subcritical;
    subcritical.m_model = ModelKind::kSubcritical;
    subcritical.m_a = -0.1;
    subcritical.m_x0 = 1.2;
    return {
        {"default", {}}, {"ranges left and entered again", narrow}, {"subcritical", subcritical}, {"speed 1", {}, 1}};
}

// Every state in its plot's range lies within 0.05 px of the path, every
// vertex of the path is a state's position, and the curves are drawn in the
// raster's pens.
TEST(RunVectors, ThePathPassesThroughEveryStateInRange) {
    const PlotSizes sizes{230, 121, 230, 121, 191, 191};
    for (const RunCase& c : RunCases()) {
        SCOPED_TRACE(c.name);
        RecordingCanvas x, y, phase;
        const RunRecord run{c.p, c.speed, std::nullopt, std::nullopt};
        DrawRunVectors(std::span(&run, 1), sizes, {}, x, y, phase);
        const PlotGeometry g = ComputeGeometry(sizes, c.p);
        std::vector<RealPoint> xStates, yStates, phaseStates;
        WithRunSystem(c.p, [&](const auto& system) {
            Trajectory trajectory(system, c.p, c.speed);
            while (trajectory.Current().step < trajectory.Steps()) {
                trajectory.Advance();
                const TimedState s = trajectory.Current();
                const bool xIn = c.p.m_xMin < s.x && s.x < c.p.m_xMax, yIn = c.p.m_yMin < s.y && s.y < c.p.m_yMax;
                if (xIn) xStates.push_back({g.xPlotT.Position(s.t), g.xPlotX.Position(s.x)});
                if (yIn) yStates.push_back({g.yPlotT.Position(s.t), g.yPlotY.Position(s.y)});
                if (xIn && yIn) phaseStates.push_back({g.phaseX.Position(s.x), g.phaseY.Position(s.y)});
            }
        });
        const std::pair<const RecordingCanvas*, const std::vector<RealPoint>*> plots[] = {
            {&x, &xStates}, {&y, &yStates}, {&phase, &phaseStates}};
        for (const auto& [canvas, states] : plots) {
            ASSERT_FALSE(canvas->lines.empty());
            std::size_t vertices = 0;
            for (const auto& line : canvas->lines) {
                EXPECT_EQ(line.width, 2.0);
                EXPECT_EQ(line.colour, surface::kBlack);
                vertices += line.points.size();
            }
            // Thinned: far fewer vertices than states.
            EXPECT_LT(vertices, states->size() / 4 + 10);
            // The path runs through the states in their order: each state
            // lies near the segment of the one before it or a later one.
            std::vector<std::pair<RealPoint, RealPoint>> segments;
            for (const auto& line : canvas->lines)
                for (std::size_t i = 1; i < line.points.size(); ++i)
                    segments.push_back({line.points[i - 1], line.points[i]});
            std::size_t at = 0;
            for (std::size_t i = 0; i < states->size(); ++i) {
                const RealPoint s = (*states)[i];
                while (at < segments.size() && SegmentDistance(segments[at].first, segments[at].second, s) > 0.05) ++at;
                ASSERT_LT(at, segments.size()) << "state " << i << " at " << s.x << "," << s.y;
            }
        }
    }
}

// A range that nothing reaches: no state in range, no line, no marker.
TEST(RunVectors, ARunThatNeverEntersItsRangesDrawsNoCurveAndNoMarker) {
    ParameterSet p;
    p.m_x0 = 5.0;
    // The run starts at r = 5 and spirals in: it never reaches 6.
    p.m_xMin = p.m_yMin = p.m_phaseXMin = p.m_phaseYMin = 6.0;
    p.m_xMax = p.m_yMax = p.m_phaseXMax = p.m_phaseYMax = 7.0;
    RecordingCanvas x, y, phase;
    const RunRecord run{p, kDefaultSpeed, std::nullopt, std::nullopt};
    DrawRunVectors(std::span(&run, 1), {230, 121, 230, 121, 191, 191}, {}, x, y, phase);
    EXPECT_TRUE(x.lines.empty() && y.lines.empty() && phase.lines.empty());
    EXPECT_TRUE(phase.areas.empty());
}

// The zero lines and the nullclines cover exactly the raster's pixels of
// their colours, at every scale; the marker is the square of side 5K at the
// last state; later runs take the palette's colours.
TEST(RunVectors, BackdropAndMarkerAreTheRastersAndRunsTakeTheirColours) {
    struct Case {
        int scale;
        double lo, hi;
    };
    for (const Case c : {Case{1, -2.0, 2.0}, Case{2, -1.5, 3.0}, Case{3, -1.25, 2.0}}) {
        SCOPED_TRACE(c.scale);
        ParameterSet p;
        p.m_showNullclines = 1;
        p.m_xMin = p.m_yMin = p.m_phaseXMin = p.m_phaseYMin = c.lo;
        p.m_xMax = p.m_yMax = p.m_phaseXMax = p.m_phaseYMax = c.hi;
        const int k = c.scale;
        const PlotSizes sizes{230 * k, 121 * k, 230 * k, 121 * k, 191 * k, 191 * k};
        const PlotGeometry g = ComputeGeometry(sizes, p);
        ParameterSet second = p;
        second.m_x0 = 1.5;
        const RunRecord runs[] = {{p, kDefaultSpeed, std::nullopt, std::nullopt},
                                  {second, kDefaultSpeed, std::nullopt, std::nullopt}};
        RecordingCanvas x, y, phase;
        DrawRunVectors(runs, sizes, {.scale = k}, x, y, phase);

        surface::Raster rx(sizes.xPlotWidth, sizes.xPlotHeight), ry(sizes.yPlotWidth, sizes.yPlotHeight),
            rp(sizes.phaseWidth, sizes.phaseHeight);
        const surface::Pen axis = surface::Pen::Scaled(k, surface::kBlue);
        for (surface::Raster* r : {&rx, &ry, &rp}) r->SelectObject(&axis);
        DrawZeroLines(p, g, rx, ry, rp);
        const auto pixels = [](const RecordingCanvas& canvas, surface::Colour colour, const surface::Raster& r) {
            return canvas.AreaPixels(colour, r.Width(), r.Height());
        };
        EXPECT_EQ(pixels(x, surface::kBlue, rx), RasterPixels(rx, surface::kBlue));
        EXPECT_EQ(pixels(y, surface::kBlue, ry), RasterPixels(ry, surface::kBlue));
        surface::Raster cells(sizes.phaseWidth, sizes.phaseHeight);
        PaintNullclines(HopfNormalForm{p.m_a}, g, cells);
        EXPECT_EQ(pixels(phase, surface::kCyan, cells), RasterPixels(cells, surface::kCyan));
        EXPECT_EQ(pixels(phase, surface::kGreen, cells), RasterPixels(cells, surface::kGreen));
        EXPECT_EQ(pixels(phase, surface::kBlue, rp), RasterPixels(rp, surface::kBlue));

        // The marker: the last run's last state, 2K up and left of its side.
        TimedState last;
        Trajectory trajectory(HopfNormalForm{second.m_a}, second, kDefaultSpeed);
        while (trajectory.Current().step < trajectory.Steps()) trajectory.Advance();
        last = trajectory.Current();
        ASSERT_FALSE(phase.areas.empty());
        const RecordingCanvas::Area& marker = phase.areas.back();
        EXPECT_EQ(marker.colour, surface::kRed);
        EXPECT_EQ(marker.left, g.phaseX.Position(last.x) - 2.0 * k);
        EXPECT_EQ(marker.top, g.phaseY.Position(last.y) - 2.0 * k);
        EXPECT_NEAR(marker.right - marker.left, 5.0 * k, 1e-9);
        EXPECT_NEAR(marker.bottom - marker.top, 5.0 * k, 1e-9);

        std::set<surface::Colour> colours;
        for (const auto& line : phase.lines) {
            EXPECT_EQ(line.width, 2.0 * k);
            colours.insert(line.colour);
        }
        EXPECT_EQ(colours, (std::set<surface::Colour>{RunColour(0), RunColour(1)}));
    }
}

// The direction field's segments are the raster's before truncation: the
// raster's ends are theirs truncated.
TEST(RunVectors, DirectionFieldSegmentsTruncateToTheRasters) {
    const ParameterSet p;
    const PlotSizes sizes{230, 121, 230, 121, 191, 191};
    const RunRecord run{p, kDefaultSpeed, std::nullopt, std::nullopt};
    RecordingCanvas x, y, phase;
    DrawRunVectors(std::span(&run, 1), sizes, {.directionField = true}, x, y, phase);
    std::vector<std::pair<surface::Point, surface::Point>> truncated;
    for (const auto& line : phase.lines) {
        if (line.colour != kDirectionFieldGrey) continue;
        ASSERT_EQ(line.points.size(), 2u);
        EXPECT_NEAR(std::hypot(line.points[1].x - line.points[0].x, line.points[1].y - line.points[0].y),
                    kDirectionFieldLength, 1e-9);
        truncated.push_back({{static_cast<int>(line.points[0].x), static_cast<int>(line.points[0].y)},
                             {static_cast<int>(line.points[1].x), static_cast<int>(line.points[1].y)}});
    }
    // The raster's segments, as the moves and lines it makes.
    struct Moves {
        std::vector<std::pair<surface::Point, surface::Point>> segments;
        surface::Point at;
        void MoveTo(int x0, int y0) { at = {x0, y0}; }
        void LineTo(int x1, int y1) { segments.push_back({at, {x1, y1}}); }
    } moves;
    DrawDirectionField(HopfNormalForm{p.m_a}, ComputeGeometry(sizes, p), moves, 1);
    EXPECT_FALSE(truncated.empty());
    EXPECT_EQ(truncated, moves.segments);
}

}  // namespace
}  // namespace core
