#include "surface/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace surface {
namespace {

constexpr std::uint32_t kStoredWhite = 0xFFFFFFFFu;

// A raster-sized picture of what the pixels should be: white except where
// painted.
class Picture {
public:
    Picture(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), kStoredWhite) {}

    // Paints (x, y) if it lies inside; the expectation is clipped just like
    // the raster.
    void Paint(std::int64_t x, std::int64_t y, Colour colour) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
            m_pixels[static_cast<std::size_t>(y * m_width + x)] = ToStored(colour);
        }
    }
    void Paint(const std::vector<Point>& points, Colour colour) {
        for (const Point& p : points) {
            Paint(p.x, p.y, colour);
        }
    }

    // Every pixel that differs, as "(x,y) is AARRGGBB want AARRGGBB"; empty
    // when the raster matches the picture exactly.
    std::string Diff(const Raster& raster) const {
        if (raster.Width() != m_width || raster.Height() != m_height) {
            return "size differs";
        }
        return Diff(raster.Pixels());
    }
    std::string Diff(const Picture& other) const { return Diff(std::span<const std::uint32_t>(other.m_pixels)); }

private:
    std::string Diff(std::span<const std::uint32_t> actual) const {
        std::ostringstream out;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * m_width + x);
                if (actual[at] != m_pixels[at]) {
                    out << "(" << x << "," << y << ") is " << std::hex << actual[at] << " want " << m_pixels[at]
                        << std::dec << "; ";
                }
            }
        }
        return out.str();
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// The line from `from` to `to` straight from its closed form: pixel i sits
// at i along the major axis and floor((2 i |minor| + |major|) / (2 |major|))
// along the minor one, computed in 128 bits. Only the indices whose pixel
// is within the pen's width of the picture along the major axis are
// enumerated, which covers everything its brush can reach inside it.
void PaintReference(Picture& picture, int width, int height, Point from, Point to, int penWidth, Colour colour) {
    using Wide = __int128;
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major0 = xMajor ? from.x : from.y;
    const std::int64_t minor0 = xMajor ? from.y : from.x;
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t length = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t rise = minorDelta < 0 ? -minorDelta : minorDelta;
    const std::int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const std::int64_t majorSize = xMajor ? width : height;

    // Indices whose major coordinate lies in [-w, majorSize + w - 1].
    const std::int64_t w = penWidth;
    std::int64_t first = majorStep > 0 ? -w - major0 : major0 - majorSize - w + 1;
    std::int64_t last = majorStep > 0 ? majorSize + w - 1 - major0 : major0 + w;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, length - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const Wide q = (Wide{2} * i * rise + length) / (Wide{2} * length);
        const std::int64_t major = major0 + majorStep * i;
        const std::int64_t minor = minor0 + minorStep * static_cast<std::int64_t>(q);
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        for (int by = 0; by < penWidth; ++by) {
            for (int bx = 0; bx < penWidth; ++bx) {
                picture.Paint(x + bx, y + by, colour);
            }
        }
    }
}

std::vector<Point> Row(int y, int fromX, int toX) {
    std::vector<Point> points;
    for (int x = fromX; x <= toX; ++x) {
        points.push_back({x, y});
    }
    return points;
}

std::vector<Point> Column(int x, int fromY, int toY) {
    std::vector<Point> points;
    for (int y = fromY; y <= toY; ++y) {
        points.push_back({x, y});
    }
    return points;
}

// Points (k, f(k)) or, transposed, (f(k), k) for k in [0, count).
template <typename F>
std::vector<Point> Trace(int count, bool transposed, F f) {
    std::vector<Point> points;
    for (int k = 0; k < count; ++k) {
        points.push_back(transposed ? Point{f(k), k} : Point{k, f(k)});
    }
    return points;
}

int HalfUp(int k) { return (k + 1) / 2; }

struct LineCase {
    const char* name;
    Point from;
    Point to;
    int penWidth;
    std::vector<Point> expected;
};

constexpr int kSide = 12;

const std::vector<LineCase>& LineCases() {
    static const std::vector<LineCase> cases = {
        {"horizontal right", {2, 3}, {6, 3}, 1, Row(3, 2, 5)},
        {"horizontal left", {6, 3}, {2, 3}, 1, Row(3, 3, 6)},
        {"vertical down", {4, 1}, {4, 5}, 1, Column(4, 1, 4)},
        {"vertical up", {4, 5}, {4, 1}, 1, Column(4, 2, 5)},
        {"diagonal", {1, 1}, {4, 4}, 1, {{1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", {4, 1}, {1, 4}, 1, {{4, 1}, {3, 2}, {2, 3}}},
        {"zero length", {5, 5}, {5, 5}, 1, {}},
        {"zero length wide", {5, 5}, {5, 5}, 2, {}},
        // One shallow and one steep slope in each quadrant, centred at (6, 6).
        {"shallow +x +y", {6, 6}, {11, 8}, 1, {{6, 6}, {7, 6}, {8, 7}, {9, 7}, {10, 8}}},
        {"shallow +x -y", {6, 6}, {11, 4}, 1, {{6, 6}, {7, 6}, {8, 5}, {9, 5}, {10, 4}}},
        {"shallow -x +y", {6, 6}, {1, 8}, 1, {{6, 6}, {5, 6}, {4, 7}, {3, 7}, {2, 8}}},
        {"shallow -x -y", {6, 6}, {1, 4}, 1, {{6, 6}, {5, 6}, {4, 5}, {3, 5}, {2, 4}}},
        {"steep +x +y", {6, 6}, {8, 11}, 1, {{6, 6}, {6, 7}, {7, 8}, {7, 9}, {8, 10}}},
        {"steep -x +y", {6, 6}, {4, 11}, 1, {{6, 6}, {6, 7}, {5, 8}, {5, 9}, {4, 10}}},
        {"steep +x -y", {6, 6}, {8, 1}, 1, {{6, 6}, {6, 5}, {7, 4}, {7, 3}, {8, 2}}},
        {"steep -x -y", {6, 6}, {4, 1}, 1, {{6, 6}, {6, 5}, {5, 4}, {5, 3}, {4, 2}}},
        // Slope 1/2 lands exactly half way at odd steps; halves round away
        // from the start.
        {"half-way rounds forward", {0, 0}, {4, 2}, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {"half-way rounds backward", {4, 2}, {0, 0}, 1, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"wide shallow", {1, 1}, {4, 2}, 2, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {3, 3}, {4, 3}}},
        {"wide horizontal", {1, 1}, {4, 1}, 2, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"wide vertical up", {2, 4}, {2, 2}, 2, {{2, 3}, {3, 3}, {2, 4}, {3, 4}, {2, 5}, {3, 5}}},
        // Clipped at each edge.
        {"clipped left", {-3, 2}, {2, 2}, 1, Row(2, 0, 1)},
        {"clipped right", {9, 2}, {20, 2}, 1, Row(2, 9, 11)},
        {"clipped top", {3, -5}, {3, 2}, 1, Column(3, 0, 1)},
        {"clipped bottom", {3, 10}, {3, 40}, 1, Column(3, 10, 11)},
        {"clipped diagonal in both", {-2, -2}, {14, 14}, 1, Trace(kSide, false, [](int k) { return k; })},
        // A brush anchored just outside still reaches into the buffer.
        {"wide just left", {-1, 0}, {-1, 3}, 2, Column(0, 0, 3)},
        {"wide just above", {0, -1}, {3, -1}, 2, Row(0, 0, 3)},
        {"wide diagonal from outside", {-1, -1}, {2, 2}, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"wide cut at bottom right", {11, 11}, {11, 9}, 2, {{11, 10}, {11, 11}}},
        {"entirely outside", {-5, -5}, {-1, 20}, 1, {}},
        {"wide one past the right edge", {12, 0}, {12, 5}, 2, {}},
        // Lines spanning most of the int range.
        {"huge horizontal", {-2000000000, 5}, {2000000000, 5}, 1, Row(5, 0, kSide - 1)},
        {"huge horizontal leftwards", {INT_MAX, 5}, {INT_MIN, 5}, 1, Row(5, 0, kSide - 1)},
        {"huge vertical", {7, INT_MIN}, {7, INT_MAX}, 1, Column(7, 0, kSide - 1)},
        {"huge wide horizontal",
         {INT_MIN, 5},
         {INT_MAX, 5},
         2,
         [] {
             auto points = Row(5, 0, kSide - 1);
             auto below = Row(6, 0, kSide - 1);
             points.insert(points.end(), below.begin(), below.end());
             return points;
         }()},
        {"huge diagonal",
         {-2000000000, -2000000000},
         {2000000000, 2000000000},
         1,
         Trace(kSide, false, [](int k) { return k; })},
        {"huge full-range diagonal",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         1,
         Trace(kSide, false, [](int k) { return k; })},
        // Slope 1/2 through the origin: x = 2e9 + X gives y = floor((X + 1) / 2).
        {"huge shallow", {-2000000000, -1000000000}, {2000000000, 1000000000}, 1, Trace(kSide, false, HalfUp)},
        {"huge steep", {-1000000000, -2000000000}, {1000000000, 2000000000}, 1, Trace(kSide, true, HalfUp)},
        {"huge shallow missing", {-2000000000, 1000000000}, {2000000000, 1000000100}, 1, {}},
    };
    return cases;
}

TEST(RasterLineTest, PaintsExactlyTheExpectedPixels) {
    for (const LineCase& c : LineCases()) {
        SCOPED_TRACE(c.name);
        Raster raster(kSide, kSide);
        const Pen pen(c.penWidth, kRed);
        raster.SelectObject(&pen);
        raster.MoveTo(c.from.x, c.from.y);
        raster.LineTo(c.to.x, c.to.y);

        Picture expected(kSide, kSide);
        expected.Paint(c.expected, kRed);
        EXPECT_EQ(expected.Diff(raster), "");
        EXPECT_EQ(raster.CurrentPosition(), c.to);
    }
}

TEST(RasterLineTest, ReferenceAgreesWithTheTable) {
    // Guards the reference used below: it must reproduce the hand-worked cases.
    for (const LineCase& c : LineCases()) {
        if (c.from == c.to) {
            continue;
        }
        SCOPED_TRACE(c.name);
        Picture reference(kSide, kSide);
        PaintReference(reference, kSide, kSide, c.from, c.to, c.penWidth, kRed);
        Picture expected(kSide, kSide);
        expected.Paint(c.expected, kRed);
        EXPECT_EQ(expected.Diff(reference), "");
    }
}

void ExpectMatchesReference(int width, int height, Point from, Point to, int penWidth) {
    Raster raster(width, height);
    const Pen pen = Pen::Scaled(penWidth, kBlue);
    raster.SelectObject(&pen);
    raster.MoveTo(from.x, from.y);
    raster.LineTo(to.x, to.y);

    Picture expected(width, height);
    if (!(from == to)) {
        PaintReference(expected, width, height, from, to, penWidth, kBlue);
    }
    const std::string diff = expected.Diff(raster);
    EXPECT_EQ(diff, "") << "line (" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ") width "
                        << penWidth;
}

// Every line between points of a grid reaching three pixels past each edge:
// all octants, every kind of clipping, both classic pen widths and the
// wider brushes of scaled pens.
TEST(RasterLineTest, ClippedLinesMatchTheUnclippedWalk) {
    constexpr int kWidth = 6;
    constexpr int kHeight = 5;
    for (int penWidth : {1, 2, 3, 4}) {
        for (int y0 = -3; y0 < kHeight + 3; ++y0) {
            for (int x0 = -3; x0 < kWidth + 3; ++x0) {
                for (int y1 = -3; y1 < kHeight + 3; ++y1) {
                    for (int x1 = -3; x1 < kWidth + 3; ++x1) {
                        ExpectMatchesReference(kWidth, kHeight, {x0, y0}, {x1, y1}, penWidth);
                        if (HasFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

// Lines with coordinates anywhere in the int range. Walking such a line
// pixel by pixel would take billions of steps, so this also shows the
// clipping happens before the walk.
TEST(RasterLineTest, HugeLinesMatchTheUnclippedWalk) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 23;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> insideX(0, kWidth - 1);
    std::uniform_int_distribution<int> insideY(0, kHeight - 1);
    std::uniform_int_distribution<int> nearBuffer(-40, 60);

    std::vector<std::pair<Point, Point>> lines = {
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
        {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}},
        {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}},
        {{INT_MIN, 0}, {INT_MAX, 1}},
        {{INT_MAX, kHeight - 1}, {INT_MIN, kHeight}},
        {{0, INT_MIN}, {kWidth, INT_MAX}},
        {{INT_MIN, INT_MIN + 1}, {INT_MAX, INT_MAX}},
        {{-2000000000, 5}, {2000000000, 5}},
        {{5, 5}, {INT_MAX, INT_MAX - 3}},
        {{5, 5}, {INT_MIN, INT_MIN + 7}},
    };
    for (int k = 0; k < 300; ++k) {
        // Through a pixel of the buffer: from a far point to its mirror image.
        const Point centre{insideX(random), insideY(random)};
        const Point far{anyInt(random), anyInt(random)};
        const std::int64_t mirrorX = 2 * std::int64_t{centre.x} - far.x;
        const std::int64_t mirrorY = 2 * std::int64_t{centre.y} - far.y;
        if (mirrorX >= INT_MIN && mirrorX <= INT_MAX && mirrorY >= INT_MIN && mirrorY <= INT_MAX) {
            lines.push_back({far, {static_cast<int>(mirrorX), static_cast<int>(mirrorY)}});
        }
        // From near the buffer to anywhere, and between two arbitrary points.
        lines.push_back({{nearBuffer(random), nearBuffer(random)}, {anyInt(random), anyInt(random)}});
        lines.push_back({{anyInt(random), anyInt(random)}, {anyInt(random), anyInt(random)}});
    }

    for (const auto& [from, to] : lines) {
        for (int penWidth : {1, 2, 6}) {
            ExpectMatchesReference(kWidth, kHeight, from, to, penWidth);
        }
        if (HasFailure()) {
            return;
        }
    }
}

// A scaled pen is exactly as wide as asked, up to its limit; the classic
// constructor keeps treating widths above 2 as 2.
TEST(RasterLineTest, ScaledPenWidths) {
    struct Case {
        int asked;
        int width;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{16, 16}, Case{17, 16}}) {
        EXPECT_EQ(Pen::Scaled(c.asked, kRed).Width(), c.width) << c.asked;
    }
    EXPECT_EQ(Pen(4, kRed).Width(), 2);
    // Width 4: the 4 x 4 brush anchored at each pixel of a horizontal run.
    Raster raster(8, 8);
    const Pen pen = Pen::Scaled(4, kRed);
    raster.SelectObject(&pen);
    raster.MoveTo(1, 2);
    raster.LineTo(3, 2);
    Picture expected(8, 8);
    for (int y = 2; y < 6; ++y) expected.Paint(Row(y, 1, 5), kRed);
    EXPECT_EQ(expected.Diff(raster), "");
}

TEST(RasterLineTest, ConnectedLinesShareTheirJoinOnce) {
    // Each segment leaves its end point to the next one, so a polyline's
    // corners are painted and its final point is not.
    Raster raster(6, 6);
    raster.MoveTo(1, 1);
    raster.LineTo(4, 1);
    raster.LineTo(4, 4);
    raster.LineTo(1, 4);

    Picture expected(6, 6);
    expected.Paint({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}}, kBlack);
    EXPECT_EQ(expected.Diff(raster), "");
    EXPECT_EQ(raster.CurrentPosition(), (Point{1, 4}));
}

TEST(RasterStateTest, MoveToYieldsThePreviousPosition) {
    Raster raster(4, 4);
    EXPECT_EQ(raster.CurrentPosition(), (Point{0, 0}));
    EXPECT_EQ(raster.MoveTo(3, -7), (Point{0, 0}));
    EXPECT_EQ(raster.MoveTo(INT_MIN, INT_MAX), (Point{3, -7}));
    EXPECT_EQ(raster.CurrentPosition(), (Point{INT_MIN, INT_MAX}));
    raster.LineTo(2, 2);
    EXPECT_EQ(raster.MoveTo(0, 0), (Point{2, 2}));
    // A line of length zero paints nothing but still sets the position.
    const std::vector<std::uint32_t> before(raster.Pixels().begin(), raster.Pixels().end());
    raster.LineTo(0, 0);
    EXPECT_TRUE(std::ranges::equal(raster.Pixels(), before));
    EXPECT_EQ(raster.MoveTo(1, 1), (Point{0, 0}));
}

TEST(RasterStateTest, SelectObjectYieldsThePreviousPen) {
    Raster raster(4, 4);
    const Pen red(1, kRed);
    const Pen wide(2, kGreen);
    EXPECT_EQ(raster.SelectedPen(), &Raster::kDefaultPen);
    EXPECT_EQ(raster.SelectObject(&red), &Raster::kDefaultPen);
    EXPECT_EQ(raster.SelectObject(&wide), &red);
    // A null pen keeps the selection and reports it.
    EXPECT_EQ(raster.SelectObject(nullptr), &wide);
    EXPECT_EQ(raster.SelectedPen(), &wide);

    raster.MoveTo(0, 0);
    raster.LineTo(2, 0);
    Picture expected(4, 4);
    expected.Paint({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, kGreen);
    EXPECT_EQ(expected.Diff(raster), "");
}

TEST(RasterStateTest, DefaultPenIsBlackAndThin) {
    EXPECT_EQ(Raster::kDefaultPen.Width(), 1);
    EXPECT_EQ(Raster::kDefaultPen.GetColour(), kBlack);
    Raster raster(4, 4);
    raster.LineTo(0, 3);
    Picture expected(4, 4);
    expected.Paint(Column(0, 0, 2), kBlack);
    EXPECT_EQ(expected.Diff(raster), "");
}

TEST(RasterFillTest, FillsAllButTheRightColumnAndBottomRow) {
    Raster raster(5, 5);
    raster.FillSolidRect({1, 1, 3, 4}, kCyan);
    Picture expected(5, 5);
    expected.Paint({{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}, kCyan);
    EXPECT_EQ(expected.Diff(raster), "");
}

TEST(RasterFillTest, ClipsAndIgnoresEmptyRects) {
    struct FillCase {
        const char* name;
        Rect rect;
        std::vector<Point> expected;
    };
    const std::vector<FillCase> cases = {
        {"over the left edge",
         {-10, -10, 2, 100},
         [] {
             auto points = Column(0, 0, 3);
             auto second = Column(1, 0, 3);
             points.insert(points.end(), second.begin(), second.end());
             return points;
         }()},
        {"over the bottom right", {3, 2, 50, 50}, {{3, 2}, {4, 2}, {3, 3}, {4, 3}}},
        {"whole int range",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         [] {
             std::vector<Point> points;
             for (int y = 0; y < 4; ++y) {
                 auto row = Row(y, 0, 4);
                 points.insert(points.end(), row.begin(), row.end());
             }
             return points;
         }()},
        {"zero width", {2, 1, 2, 3}, {}},
        {"zero height", {1, 2, 4, 2}, {}},
        {"inverted", {3, 3, 1, 1}, {}},
        {"entirely outside", {5, 0, 9, 4}, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Raster raster(5, 4);
        raster.FillSolidRect(c.rect, kGreen);
        Picture expected(5, 4);
        expected.Paint(c.expected, kGreen);
        EXPECT_EQ(expected.Diff(raster), "");
    }
}

TEST(RasterFillTest, IgnoresTheColourHighByte) {
    Raster raster(2, 2);
    raster.FillSolidRect({0, 0, 1, 1}, 0xAB0000FFu);
    EXPECT_EQ(raster.Pixels()[0], 0xFFFF0000u);
    EXPECT_EQ(raster.GetPixel(0, 0), kRed);
}

TEST(RasterPixelTest, NewRasterIsWhite) {
    Raster raster(3, 2);
    EXPECT_EQ(raster.GetClientRect(), (Rect{0, 0, 3, 2}));
    ASSERT_EQ(raster.Pixels().size(), 6u);
    EXPECT_EQ(Picture(3, 2).Diff(raster), "");
    EXPECT_EQ(raster.GetPixel(2, 1), kWhite);
}

TEST(RasterPixelTest, StoresRedInTheHighColourByte) {
    Raster raster(3, 2);
    EXPECT_EQ(raster.SetPixel(2, 1, kRed), kRed);
    EXPECT_EQ(raster.Pixels()[5], 0xFFFF0000u);
    EXPECT_EQ(raster.SetPixel(0, 0, Rgb(0x12, 0x34, 0x56)), Rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(raster.Pixels()[0], 0xFF123456u);
    EXPECT_EQ(raster.GetPixel(0, 0), 0x563412u);
    // The high byte of an API colour is not part of the colour.
    EXPECT_EQ(raster.SetPixel(1, 0, 0x7F00FF00u), kGreen);
    EXPECT_EQ(raster.Pixels()[1], 0xFF00FF00u);
}

TEST(RasterPixelTest, OutsideOrInvalidChangesNothing) {
    Raster raster(3, 2);
    const Point outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const Point& p : outside) {
        EXPECT_EQ(raster.GetPixel(p.x, p.y), kInvalidColour);
        EXPECT_EQ(raster.SetPixel(p.x, p.y, kBlack), kInvalidColour);
    }
    // What GetPixel yields outside, written back inside, is not a colour.
    raster.SetPixel(1, 1, kBlue);
    const Colour read = raster.GetPixel(-1, -1);
    EXPECT_EQ(read, 0xFFFFFFFFu);
    EXPECT_EQ(raster.SetPixel(1, 1, read), kInvalidColour);
    EXPECT_EQ(raster.SetPixel(0, 0, read), kInvalidColour);

    Picture expected(3, 2);
    expected.Paint(1, 1, kBlue);
    EXPECT_EQ(expected.Diff(raster), "");
}

TEST(RasterPixelTest, NonPositiveSizeGivesAnEmptyRaster) {
    const std::pair<int, int> sizes[] = {{0, 5}, {5, 0}, {-3, 4}, {4, -3}, {INT_MIN, INT_MIN}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Raster raster(width, height);
        EXPECT_EQ(raster.Width(), 0);
        EXPECT_EQ(raster.Height(), 0);
        EXPECT_EQ(raster.GetClientRect(), (Rect{0, 0, 0, 0}));
        EXPECT_TRUE(raster.Pixels().empty());
        EXPECT_EQ(raster.GetPixel(0, 0), kInvalidColour);
        EXPECT_EQ(raster.SetPixel(0, 0, kRed), kInvalidColour);
        // Painting on it is cut off entirely and must not touch memory.
        raster.FillSolidRect({-5, -5, 5, 5}, kRed);
        const Pen wide(2, kRed);
        raster.SelectObject(&wide);
        raster.MoveTo(-1, -1);
        raster.LineTo(5, 3);
        raster.LineTo(5, -1);
        raster.LineTo(-1, -1);
        EXPECT_TRUE(raster.Pixels().empty());
    }
}

// SaveAndFill covers the part of the rectangle on the raster, and Restore
// puts back the very pixels it covered; nothing outside changes.
TEST(RasterBlockTest, SavesFillsAndRestoresTheClippedRectangle) {
    struct Case {
        Rect rect;
        Rect covered;  // empty: nothing
    };
    const Case cases[] = {
        {{3, 2, 8, 7}, {3, 2, 8, 7}},
        {{0, 0, 5, 5}, {0, 0, 5, 5}},
        {{15, 5, 20, 10}, {15, 5, 20, 10}},
        {{-1, 2, 4, 7}, {0, 2, 4, 7}},
        {{3, -4, 8, 1}, {3, 0, 8, 1}},
        {{17, 8, 22, 13}, {17, 8, 20, 10}},
        {{-3, -3, 23, 13}, {0, 0, 20, 10}},
        {{20, 2, 25, 7}, {}},
        {{3, -5, 8, 0}, {}},
        {{5, 5, 5, 9}, {}},
        {{INT_MAX - 4, 0, INT_MAX, 5}, {}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " " << c.rect.right << ","
                                        << c.rect.bottom);
        Raster raster(20, 10);
        // A pattern to save: every pixel distinct.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                raster.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
        const std::vector<std::uint32_t> before(raster.Pixels().begin(), raster.Pixels().end());
        SavedBlock saved;
        raster.Restore(saved);  // holds nothing yet: no change
        ASSERT_TRUE(std::equal(before.begin(), before.end(), raster.Pixels().begin()));
        raster.SaveAndFill(c.rect, kRed, saved);
        EXPECT_EQ(saved.area, c.covered);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside =
                    x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
                EXPECT_EQ(raster.GetPixel(x, y),
                          inside ? kRed : FromStored(before[static_cast<std::size_t>(y * 20 + x)]))
                    << x << "," << y;
            }
        raster.Restore(saved);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), raster.Pixels().begin()));
    }
}

// More than a block holds is not covered at all; the largest that fits is.
TEST(RasterBlockTest, CoversNoMoreThanABlockHolds) {
    Raster raster(100, 100);
    SavedBlock saved;
    raster.SaveAndFill({0, 0, 41, 40}, kRed, saved);
    EXPECT_EQ(saved.area, Rect{});
    EXPECT_EQ(raster.GetPixel(0, 0), kWhite);
    raster.SaveAndFill({60, 60, 100, 100}, kRed, saved);
    EXPECT_EQ(saved.area, (Rect{60, 60, 100, 100}));
    EXPECT_EQ(raster.GetPixel(99, 99), kRed);
    raster.Restore(saved);
    EXPECT_EQ(raster.GetPixel(99, 99), kWhite);
}

}  // namespace
}  // namespace surface
