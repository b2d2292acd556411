// Plots as SVG and PDF: rasterised by the distribution's tools (rsvg-convert,
// pdftoppm, from librsvg2-bin and poppler-utils, installed by
// scripts/setup.sh) at the picture's nominal size (a PDF's page has a
// point per pixel), each matches the raster
// picture of the same options to within a pixel; the files stay small.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <string>

#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

// How far a pixel lies from white: 0 to 255, the largest of its channels'.
int Darkness(QRgb p) { return 255 - std::min({qRed(p), qGreen(p), qBlue(p)}); }

// Whether some pixel within one pixel of (x, y) in `image` is at least
// `darkness` dark.
bool InkNear(const QImage& image, int x, int y, int darkness) {
    for (int v = std::max(0, y - 1); v <= std::min(image.height() - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(image.width() - 1, x + 1); ++u)
            if (Darkness(image.pixel(u, v)) >= darkness) return true;
    return false;
}

// Every pixel the raster paints has, within a pixel, a pixel of the vector
// picture at least half as dark; every pixel of the vector picture at
// least half as dark as the lightest pen (the direction field's grey) has a
// painted pixel of the raster within a pixel. Yields the first failure.
std::string Mismatch(const QImage& raster, const QImage& vector) {
    if (raster.size() != vector.size()) return "sizes differ";
    constexpr int kLightestHalf = (255 - 0xC0) / 2;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const int painted = Darkness(raster.pixel(x, y));
            if (painted > 0 && !InkNear(vector, x, y, (painted + 1) / 2))
                return "raster pixel " + std::to_string(x) + "," + std::to_string(y) + " has no ink near it";
            if (Darkness(vector.pixel(x, y)) >= kLightestHalf && !InkNear(raster, x, y, 1))
                return "vector ink " + std::to_string(x) + "," + std::to_string(y) + " has no raster pixel near it";
        }
    }
    return {};
}

// Runs a rasteriser; false when it fails.
bool Rasterise(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST(VectorRender, SvgAndPdfOfEachPlotMatchItsRasterWithinAPixel) {
    struct Case {
        const char* name;
        QStringList options;
    };
    const Case cases[] = {
        {"default phase", {"--plot", "phase"}},
        {"default x(t)", {"--plot", "x"}},
        {"y(t), A = 0.5", {"--plot", "y", "--set", "a=0.5"}},
        {"nullclines", {"--plot", "phase", "--nullclines"}},
        {"two runs", {"--plot", "phase", "--from", "0.1,0", "--from", "1.8,0"}},
        {"direction field", {"--plot", "phase", "--direction-field"}},
        {"scale 2", {"--plot", "phase", "--scale", "2", "--nullclines"}},
        {"scale 3, x(t) beyond its time", {"--plot", "x", "--scale", "3", "--set", "tmax_xplot=12"}},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome png = runner.RunProgram(c.options + QStringList{"--render", "plot.png"});
        ASSERT_EQ(png.status, 0) << png.err.toStdString();
        const QImage raster = QImage(runner.Path("plot.png")).convertToFormat(QImage::Format_RGB32);
        const QString width = QString::number(raster.width()), height = QString::number(raster.height());
        for (const char* format : {"svg", "pdf"}) {
            SCOPED_TRACE(format);
            const QString name = QStringLiteral("plot.") + QString::fromLatin1(format);
            const Outcome o = runner.RunProgram(c.options + QStringList{"--render", name});
            ASSERT_EQ(o.status, 0) << o.err.toStdString();
            const QString out = runner.Path("drawn.png");
            QFile::remove(out);
            if (std::string(format) == "svg") {
                ASSERT_TRUE(Rasterise("rsvg-convert",
                                      {"-w", width, "-h", height, "-b", "white", "-o", out, runner.Path("plot.svg")}));
            } else {
                ASSERT_TRUE(Rasterise(
                    "pdftoppm", {"-r", "72", "-png", "-singlefile", runner.Path("plot.pdf"), runner.Path("drawn")}));
            }
            const QImage vector = QImage(out).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(Mismatch(raster, vector), "");
        }
    }
}

// A default run's phase plot and a run at speed 1 (a million steps) make
// small files: the path is thinned to what a pixel can show.
TEST(VectorRender, ThinnedPathsKeepTheFilesSmall) {
    struct Case {
        const char* name;
        QStringList options;
        qint64 limit;
    };
    const Case cases[] = {
        {"default", {"--plot", "phase", "--render", "phase.svg"}, 300 * 1000},
        {"speed 1", {"--plot", "phase", "--speed", "1", "--render", "phase.svg"}, 1000 * 1000},
        {"speed 1, PDF", {"--plot", "phase", "--speed", "1", "--render", "phase.pdf"}, 1000 * 1000},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runner.RunProgram(c.options);
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const qint64 size = QFileInfo(runner.Path(c.options.last().toUtf8().constData())).size();
        EXPECT_GT(size, 1000);
        EXPECT_LT(size, c.limit);
    }
}

}  // namespace
}  // namespace headlesstest
