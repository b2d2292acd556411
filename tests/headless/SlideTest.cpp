// Pictures for slides: one plot alone, at several times the pixels, several
// runs in one picture; and the same plots at a device pixel ratio of 2
// (--scale 2).
#include <QFile>
#include <QImage>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/BifurcationDiagram.h"
#include "core/PlotGeometry.h"
#include "core/RunPalette.h"
#include "headless/ProgramRunner.h"
#include "surface/Raster.h"

namespace headlesstest {
namespace {

constexpr QRgb kBlack = 0x000000, kRed = 0xFF0000;

// The colour of the run at `index` among overlaid runs as a picture holds
// it (0xRRGGBB; the palette is 0x00BBGGRR).
QRgb RunRgb(std::size_t index) {
    const surface::Colour c = core::RunColour(index);
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)) &
           0xFFFFFF;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Whether a pixel is a curve's: black (the first run), the second run's
// colour, or red under a marker.
bool IsCurve(QRgb pixel) { return pixel == kBlack || pixel == kRed || pixel == RunRgb(1); }

// Whether a curve pixel lies within `reach` pixels of (x, y).
bool CurveNear(const QImage& image, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= image.width() || v >= image.height()) continue;
            if (IsCurve(At(image, u, v))) return true;
        }
    return false;
}

// The model in polar form has the exact solution r(t)^2 = A / (1 + (A / r0^2
// - 1) e^(-2 A t)), theta(t) = theta0 + t. Both trajectories of the picture
// follow it (to within the pixel that the pen's offset and truncation give)
// and end on the limit cycle r = 1.
TEST(Slide, TwoStartsAtScale3FollowTheExactSolutionOntoTheCycle) {
    ProgramRunner runner;
    const Outcome o = runner.RunProgram({"--plot", "phase", "--scale", "3", "--from", "0.1,0", "--from=1.8,0",
                                         "--render", "slide.png", "--csv", "slide.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const QImage image = QImage(runner.Path("slide.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(573, 573));
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, 573, 573}, core::ParameterSet{});
    for (double r0 : {0.1, 1.8}) {
        SCOPED_TRACE(r0);
        int missing = 0;
        for (double t = 0.0; t <= 30.0; t += 0.01) {
            const double r = std::sqrt(1.0 / (1.0 + (1.0 / (r0 * r0) - 1.0) * std::exp(-2.0 * t)));
            // The 6-pixel pen lies right of and below each point.
            const int c = static_cast<int>(g.phaseX.Position(r * std::cos(t))) + 3;
            const int row = static_cast<int>(g.phaseY.Position(r * std::sin(t))) + 3;
            missing += !CurveNear(image, c, row, 3);
        }
        EXPECT_EQ(missing, 0);
        const double rEnd = std::sqrt(1.0 / (1.0 + (1.0 / (r0 * r0) - 1.0) * std::exp(-60.0)));
        EXPECT_NEAR(rEnd, 1.0, 1e-12);
    }
    // Nothing drawn far from both solutions: inside r = 0.05 and outside
    // r = 1.85 the plot is free of curve pixels (the zero lines are blue).
    for (int v = 0; v < 573; v += 2) {
        for (int u = 0; u < 573; u += 2) {
            const double x = g.phaseX.ValueAt(u), y = g.phaseY.ValueAt(v);
            const double r = std::hypot(x, y);
            if (r < 0.05 || r > 1.85) {
                ASSERT_FALSE(IsCurve(At(image, u, v))) << u << "," << v;
            }
        }
    }
    // The data of the two runs, numbered.
    QFile csv(runner.Path("slide.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1 + 2 * 10001 + 1);
    EXPECT_EQ(lines[0], "run,step,t,x,y");
    EXPECT_EQ(lines[1], "1,0,0,0.1,0");
    EXPECT_EQ(lines[10002], "2,0,0,1.8,0");
}

// Two runs in one form: the first in black, the second in the palette's
// next colour, in each of the three plots. The second colour lies exactly
// on the curve that run draws alone; the first run's curve stays black
// wherever the second does not cover it; no other run colour appears.
TEST(Slide, OverlaidRunsTakeThePaletteColoursInAllThreePlots) {
    ProgramRunner runner;
    const Outcome o =
        runner.RunProgram({"--from", "0.1,0", "--from", "1.8,0", "--render", "two.png", "--csv", "two.csv"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    ASSERT_EQ(runner.RunProgram({"--from", "0.1,0", "--render", "first.png"}).status, 0);
    ASSERT_EQ(runner.RunProgram({"--from", "1.8,0", "--render", "second.png"}).status, 0);
    auto load = [&](const char* name) { return QImage(runner.Path(name)).convertToFormat(QImage::Format_RGB32); };
    const QImage two = load("two.png"), first = load("first.png"), second = load("second.png");
    ASSERT_EQ(two.size(), first.size());
    const QRgb colour = RunRgb(1);
    ASSERT_NE(colour, kBlack);
    struct Plot {
        const char* name;
        QRect client;
    };
    for (const Plot& plot :
         {Plot{"x", {71, 32, 326, 131}}, Plot{"y", {71, 212, 326, 131}}, Plot{"phase", {452, 62, 191, 191}}}) {
        SCOPED_TRACE(plot.name);
        int coloured = 0, offCurve = 0, firstLost = 0, others = 0;
        for (int v = plot.client.top(); v <= plot.client.bottom(); ++v)
            for (int u = plot.client.left(); u <= plot.client.right(); ++u) {
                const QRgb p = At(two, u, v), alone = At(second, u, v);
                const bool onSecond = alone == kBlack || alone == kRed;
                if (p == colour) {
                    ++coloured;
                    offCurve += !onSecond;
                }
                firstLost += At(first, u, v) == kBlack && !onSecond && p != kBlack;
                for (std::size_t k = 2; k <= core::kRunPalette.size(); ++k) others += p == RunRgb(k);
            }
        EXPECT_GT(coloured, 100);
        EXPECT_EQ(offCurve, 0);
        EXPECT_EQ(firstLost, 0);
        EXPECT_EQ(others, 0);
    }
    // The CSV numbers the runs in the same order: the black one first.
    QFile csv(runner.Path("two.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1 + 2 * 10001 + 1);
    EXPECT_EQ(lines[1], "1,0,0,0.1,0");
    EXPECT_EQ(lines[10002], "2,0,0,1.8,0");
}

// At scale 1 a plot alone is the plot in the form's picture, pixel for
// pixel.
TEST(Slide, OnePlotIsThePlotCroppedFromTheForm) {
    ProgramRunner runner;
    const QStringList common{"--nullclines", "--direction-field", "--set", "a=0.5"};
    ASSERT_EQ(runner.RunProgram(common + QStringList{"--render", "form.png"}).status, 0);
    const QImage form = QImage(runner.Path("form.png")).convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* name;
        QRect client;
    };
    for (const Case c :
         {Case{"x", {71, 32, 326, 131}}, Case{"y", {71, 212, 326, 131}}, Case{"phase", {452, 62, 191, 191}}}) {
        SCOPED_TRACE(c.name);
        const Outcome o = runner.RunProgram(common + QStringList{"--plot", c.name, "--render", "plot.png"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const QImage plot = QImage(runner.Path("plot.png")).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(plot, form.copy(c.client));
    }
}

// At --scale 2 (a screen of device pixel ratio 2) the phase plot is computed at its
// device pixels: every curve pixel lies on the 1x curve scaled, the curve is
// 4 device pixels thick where it runs level, and the picture is not the 1x
// picture doubled (whose pixels all come in aligned 2 x 2 blocks). The run
// starts on the limit cycle, so its loops lie on each other.
TEST(Slide, ScaleTwoGivesCurvesAtDevicePixels) {
    ProgramRunner runner;
    ASSERT_EQ(runner.RunProgram({"--plot", "phase", "--from", "1,0", "--render", "one.png"}).status, 0);
    const Outcome o = runner.RunProgram({"--plot", "phase", "--from", "1,0", "--scale", "2", "--render", "two.png"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const QImage one = QImage(runner.Path("one.png")).convertToFormat(QImage::Format_RGB32);
    const QImage two = QImage(runner.Path("two.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(two.size(), QSize(382, 382));
    int strays = 0, unaligned = 0;
    for (int v = 0; v < 382; ++v)
        for (int u = 0; u < 382; ++u) {
            if (At(two, u, v) != kBlack) continue;
            strays += !CurveNear(one, u / 2, v / 2, 1);
            unaligned += At(two, u ^ 1, v) != kBlack || At(two, u, v ^ 1) != kBlack;
        }
    EXPECT_EQ(strays, 0);
    EXPECT_GT(unaligned, 100);
    // The top of the limit cycle, just right of the vertical zero line.
    const core::PlotGeometry g = core::ComputeGeometry({1, 1, 1, 1, 382, 382}, core::ParameterSet{});
    const int col = static_cast<int>(g.phaseX.Position(0.05));
    int run = 0, longest = 0;
    for (int v = 0; v < 191; ++v) {
        run = At(two, col, v) == kBlack ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, 4);
}

// Wrong values, and slide options without a file to write, are refused
// with status 2 and write nothing.
TEST(Slide, BadOptionsAreRefused) {
    ProgramRunner runner;
    const QStringList cases[] = {
        {"--plot", "z", "--render", "out.png"},
        {"--scale", "9", "--render", "out.png"},
        {"--scale", "0", "--render", "out.png"},
        {"--from", "1", "--render", "out.png"},
        {"--from", "1,nan", "--render", "out.png"},
        {"--plot", "phase", "--csv", "out.png"},
        {"--scale", "2"},
        {"--from", "0.5,0.5"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome o = runner.RunProgram(args);
        EXPECT_EQ(o.status, 2) << o.err.toStdString();
        EXPECT_FALSE(o.err.isEmpty());
        EXPECT_TRUE(runner.Files().isEmpty()) << runner.Files().join(' ').toStdString();
    }
}

// --plot bifurcation writes the diagram of the window 分岐図 after the runs:
// the diagram core/ draws for A from --set with a dot per --from run, at
// --scale K. --bifurcation --render writes the whole window, with that same
// diagram in it.
TEST(Slide, BifurcationIsTheDiagramOfTheRunsAndOfTheWindow) {
    struct Case {
        const char* a;
        int scale;
        std::vector<std::pair<double, double>> from;
    };
    const Case cases[] = {
        {"-0.5", 1, {{1.5, 0.0}}},
        {"1", 1, {{0.1, 0.0}, {1.8, 0.0}}},
        {"1.95", 2, {{0.1, 0.0}, {0.0, -1.2}, {1.9, 1.9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " scale " + std::to_string(c.scale));
        ProgramRunner runner;
        QStringList args{"--set",   QStringLiteral("a=") + c.a, "--plot",   "bifurcation",
                         "--scale", QString::number(c.scale),   "--render", "diagram.png"};
        std::vector<core::RunRecord> runs;
        core::ParameterSet p;
        p.m_a = std::stod(c.a);
        for (const auto& [x0, y0] : c.from) {
            args << "--from" << QStringLiteral("%1,%2").arg(x0).arg(y0);
            p.m_x0 = x0;
            p.m_y0 = y0;
            runs.push_back(core::MeasuredRun(p, 100));
        }
        const Outcome o = runner.RunProgram(args);
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const QImage image = QImage(runner.Path("diagram.png")).convertToFormat(QImage::Format_RGB32);
        // The diagram as the window lays it out: as wide as the window's left
        // column, at least 300 x 300 pixels of the form.
        ASSERT_GE(image.width(), 300 * c.scale);
        ASSERT_GE(image.height(), 300 * c.scale);

        surface::Raster expected(image.width(), image.height());
        const std::vector<core::DiagramDot> dots = core::DiagramDots(runs);
        EXPECT_EQ(dots.size(), runs.size());
        core::DrawBifurcationDiagram(expected, p, std::span<const core::DiagramDot>(dots), c.scale);
        int different = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                different += (image.pixel(x, y) & 0xFFFFFF) != (expected.Pixels()[y * image.width() + x] & 0xFFFFFF);
        EXPECT_EQ(different, 0);

        if (c.scale != 1) continue;
        args.removeAt(args.indexOf("--plot") + 1);
        args.removeAt(args.indexOf("--plot"));
        args << "--bifurcation";
        args.replace(args.indexOf("diagram.png"), "window.png");
        const Outcome w = runner.RunProgram(args);
        ASSERT_EQ(w.status, 0) << w.err.toStdString();
        const QImage window = QImage(runner.Path("window.png")).convertToFormat(QImage::Format_RGB32);
        // The diagram's client area inside its window: the control at
        // (16, 8) dialog units, 1.5 pixels each, within its 2-pixel edge.
        EXPECT_EQ(window.copy(QRect(QPoint(10, 10), image.size())), image);
    }
}

}  // namespace
}  // namespace headlesstest
