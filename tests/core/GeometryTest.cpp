/*
 * Tests for how plot values become pixels and how parameter limits are checked. ComputeGeometry
 * turns six widget sizes and a ParameterSet into per-axis scales and offsets. Each axis maps a
 * value to a pixel by truncating toward zero with TruncToPixel, and PixelSpan gives the reals that
 * land on one pixel. CheckRanges reports each failed limit to a MessageSink and returns whether
 * all of them passed.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PixelMath.h"
#include "core/PlotGeometry.h"
#include "core/RangeChecks.h"

namespace core {
namespace {

// Gives the x, y and both phase axes the same [lo, hi], so one table row checks all four axes at
// once.
ParameterSet WithLimits(double lo, double hi) {
    ParameterSet p;
    p.m_xMin = p.m_yMin = p.m_phaseXMin = p.m_phaseYMin = lo;
    p.m_xMax = p.m_yMax = p.m_phaseXMax = p.m_phaseYMax = hi;
    return p;
}

// Scale is size / (hi - lo), and the vertical offset is the row of 0, hi * scale. For 191 over
// [-2, 2] that is 47.75 and 95.5, so the zero line is 95.
TEST(Geometry, Table) {
    struct Case {
        int size;
        double lo, hi;
        double scale, offset;
        // The truncated pixel of value 0, or nullopt when the offset has no int pixel, as for the
        // NaN offset.
        std::optional<int> zero;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {200, -2.0, 2.0, 50.0, 100.0, 100},
        {201, -2.0, 2.0, 50.25, 100.5, 100},
        {131, 0.0, 2.0, 65.5, 131.0, 131},
        {191, -2.0, 2.0, 47.75, 95.5, 95},
        // A limit too large for a real leaves no pixel for the zero line.
        {100, -inf, 2.0, 0.0, 0.0, 0},
        {100, -2.0, inf, 0.0, std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        const PlotGeometry g =
            ComputeGeometry({c.size, c.size, c.size, c.size, c.size, c.size}, WithLimits(c.lo, c.hi));
        const std::string label =
            std::to_string(c.size) + " [" + std::to_string(c.lo) + ", " + std::to_string(c.hi) + "]";
        EXPECT_EQ(g.xPlotX.Scale(), c.scale) << label;
        EXPECT_EQ(g.yPlotY.Scale(), c.scale) << label;
        EXPECT_EQ(g.phaseX.Scale(), c.scale) << label;
        EXPECT_EQ(g.phaseY.Scale(), c.scale) << label;
        // NaN never compares equal, so an expected NaN offset is tested with isnan instead.
        if (std::isnan(c.offset)) {
            EXPECT_TRUE(std::isnan(g.xPlotX.Offset())) << label;
        } else {
            EXPECT_EQ(g.xPlotX.Offset(), c.offset) << label;
            EXPECT_EQ(g.yPlotY.Offset(), c.offset) << label;
            EXPECT_EQ(g.phaseY.Offset(), c.offset) << label;
            // The horizontal offset is (-W lo) / (hi - lo): the column of 0.
            const double ox = ((-static_cast<double>(c.size)) * c.lo) / (c.hi - c.lo);
            // With lo = -inf, ox is inf / inf, which is NaN. NaN on both sides therefore counts as
            // a match.
            EXPECT_TRUE(g.phaseX.Offset() == ox || (std::isnan(ox) && std::isnan(g.phaseX.Offset()))) << label;
        }
        EXPECT_EQ(g.xPlotX.ZeroPixel(), c.zero) << label;
        EXPECT_EQ(g.phaseY.ZeroPixel(), c.zero) << label;
    }
}

TEST(Geometry, ValueToPixelAndBack) {
    const PlotGeometry g = ComputeGeometry({326, 200, 326, 201, 201, 201}, ParameterSet{});
    // Pixel is offset - value * scale, truncated: 100 - 0.1 * 50 = 95, and 100 + 5 = 105 below the
    // axis.
    EXPECT_EQ(g.xPlotX.Pixel(0.1), 95);
    EXPECT_EQ(g.xPlotX.Pixel(-0.1), 105);
    EXPECT_EQ(g.yPlotY.Pixel(0.0), 100);  // 100.5 truncated, as the zero line
    EXPECT_EQ(g.yPlotY.ZeroPixel(), 100);
    EXPECT_EQ(g.xPlotT.Position(30.0), 326.0);  // the span's end falls just past the last column
    EXPECT_EQ(g.yPlotT.Position(0.0), 0.0);
    // Phase plot 201 wide over [-2, 2]: column 100 is x = 0, and back.
    EXPECT_EQ(g.phaseX.Offset(), 100.5);
    EXPECT_EQ(g.phaseX.Scale(), 50.25);
    EXPECT_EQ(g.phaseX.ZeroPixel(), 100);
    EXPECT_EQ(g.phaseX.ValueFromZeroPixel(100, *g.phaseX.ZeroPixel()), 0.0);
    EXPECT_EQ(g.phaseX.Pixel(0.0), 100);
    // ValueFromZeroPixel measures from the zero pixel: (150 - 100) / 50.25. The phase y axis flips
    // the sign.
    EXPECT_EQ(g.phaseX.ValueFromZeroPixel(150, 100), 50.0 / 50.25);
    EXPECT_EQ(g.phaseY.ValueFromZeroPixel(150, 100), -50.0 / 50.25);
    // A value with no pixel.
    EXPECT_EQ(g.phaseX.Pixel(std::nan("")), std::nullopt);
    // 1e300 * 50 lies far outside int, so no pixel exists.
    EXPECT_EQ(g.xPlotX.Pixel(1e300), std::nullopt);
}

TEST(Geometry, TruncationTowardZero) {
    // Truncation toward zero sends -0.5 to 0, not -1.
    EXPECT_EQ(TruncToPixel(-0.5), 0);
    EXPECT_EQ(TruncToPixel(2.9), 2);
    EXPECT_EQ(TruncToPixel(-2.9), -2);
    EXPECT_EQ(TruncToPixel(2147483647.9), 2147483647);
    EXPECT_EQ(TruncToPixel(-2147483648.9), -2147483648);
    // The first value past INT_MAX, and likewise just below INT_MIN, has no pixel.
    EXPECT_EQ(TruncToPixel(2147483648.0), std::nullopt);
    EXPECT_EQ(TruncToPixel(-2147483649.0), std::nullopt);
    EXPECT_EQ(TruncToPixel(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(TruncToPixel(std::nan("")), std::nullopt);
}

// A pixel's span holds exactly the reals that truncate to that pixel: each
// pixel's span is tried at its ends, a double either side of them, inside,
// and on values without a pixel, against TruncToPixel itself.
TEST(Geometry, PixelSpanHoldsWhatTruncatesToThePixel) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const double inf = std::numeric_limits<double>::infinity();
    for (const int p : {kMin, kMin + 1, -1000, -2, -1, 0, 1, 2, 1000, kMax - 1, kMax}) {
        SCOPED_TRACE(p);
        const PixelSpan span = PixelSpan::Of(p);
        const double d = p;
        // Besides each pixel's ends, the probes hold signed zeros, infinities, NaN and the two
        // nearest integers outside the int range.
        std::vector<double> probes = {0.0, -0.0, 0.5, -0.5, inf, -inf, std::nan(""), 2147483648.0, -2147483649.0};
        // Truncation toward zero makes a span's closed end differ by sign. Both neighbours of d -
        // 1, d and d + 1 are therefore tried.
        for (const double edge : {d - 1.0, d, d + 1.0}) {
            probes.insert(probes.end(), {edge, std::nextafter(edge, -inf), std::nextafter(edge, inf)});
        }
        probes.insert(probes.end(), {d - 0.5, d + 0.5});
        for (const double v : probes) EXPECT_EQ(span.Holds(v), TruncToPixel(v) == p) << v;
    }
    // The empty span holds nothing, not even 0 or NaN.
    for (const double v : {0.0, -0.5, 1.0, std::nan("")}) EXPECT_FALSE(PixelSpan::Empty().Holds(v)) << v;
}

class RecordingSink : public MessageSink {
public:
    // Keeps each failed check in the order CheckRanges reports it.
    void ShowMessage(RangeCheck failed) override { messages.push_back(failed); }
    std::vector<RangeCheck> messages;
};

// Which checks fail, reported in the order x, y, t (the form turns each
// into its message).
TEST(RangeChecks, FailuresAndTheirOrder) {
    // Equal limits fail and so does a tMax of zero or below, while 1e-300 passes. A NaN limit
    // fails its check, since every comparison with NaN is false.
    constexpr RangeCheck x = RangeCheck::kXRange, y = RangeCheck::kYRange, t = RangeCheck::kTMax;
    const double nan = std::nan("");
    struct Case {
        double xMin, xMax, yMin, yMax, tMax;
        std::vector<RangeCheck> expected;
    };
    const Case cases[] = {
        {-2, 2, -2, 2, 30, {}},      {0, 2, 0, 2, 1e-300, {}},
        {2, 2, -2, 2, 30, {x}},      {3, 2, -2, 2, 30, {x}},
        {-2, 2, 1, 1, 30, {y}},      {-2, 2, -2, 2, 0, {t}},
        {-2, 2, -2, 2, -1, {t}},     {nan, 2, -2, nan, nan, {x, y, t}},
        {2, 2, 5, -5, 0, {x, y, t}},
    };
    for (const Case& c : cases) {
        ParameterSet p;
        p.m_xMin = c.xMin;
        p.m_xMax = c.xMax;
        p.m_yMin = c.yMin;
        p.m_yMax = c.yMax;
        p.m_tMax = c.tMax;
        RecordingSink sink;
        // True only when no check failed, that is, when the sink received nothing.
        EXPECT_EQ(CheckRanges(p, sink), c.expected.empty());
        EXPECT_EQ(sink.messages, c.expected);
    }
}

}  // namespace
}  // namespace core
