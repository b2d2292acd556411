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
#include <cstdlib>
#include <optional>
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

// Whether a black pixel of `image` lies within `reach` pixels of (x, y).
bool BlackNear(const QImage& image, int x, int y, int reach) {
    for (int v = std::max(0, y - reach); v <= std::min(image.height() - 1, y + reach); ++v)
        for (int u = std::max(0, x - reach); u <= std::min(image.width() - 1, x + reach); ++u)
            if ((image.pixel(u, v) & 0xFFFFFFu) == 0) return true;
    return false;
}

// Every pixel the raster paints has, within a pixel, a pixel of the vector
// picture at least half as dark; every pixel of the vector picture at
// least half as dark as the lightest pen (the direction field's grey) has a
// painted pixel of the raster within a pixel. Pixels within `blackReach`
// pixels of the raster's black (the diagram's text and round marks, which
// the vector picture writes in a font and as circles) are left out. Yields
// the first failure.
std::string Mismatch(const QImage& raster, const QImage& vector, int blackReach = 0) {
    if (raster.size() != vector.size()) return "sizes differ";
    constexpr int kLightestHalf = (255 - 0xC0) / 2;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            if (blackReach > 0 && BlackNear(raster, x, y, blackReach)) continue;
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

// Runs the program with `options` and --render picture.FORMAT ("svg",
// "pdf"), and yields the picture rasterised: an SVG at `size` when given,
// else at its own size; a PDF at a pixel a point. A null image, with the
// failure reported, when either step fails.
QImage DrawnVector(ProgramRunner& runner, const QStringList& options, const char* format,
                   std::optional<QSize> size = std::nullopt) {
    const QString picture = runner.Path((std::string("picture.") + format).c_str());
    const Outcome o = runner.RunProgram(options + QStringList{"--render", picture});
    if (o.status != 0) {
        ADD_FAILURE() << "status " << o.status << ": " << o.err.toStdString();
        return {};
    }
    const QString out = runner.Path("drawn.png");
    QFile::remove(out);
    QStringList args;
    bool rasterised = false;
    if (std::string(format) == "svg") {
        if (size) args << "-w" << QString::number(size->width()) << "-h" << QString::number(size->height());
        rasterised = Rasterise("rsvg-convert", args + QStringList{"-b", "white", "-o", out, picture});
    } else {
        rasterised = Rasterise("pdftoppm", {"-r", "72", "-png", "-singlefile", picture, runner.Path("drawn")});
    }
    if (!rasterised) ADD_FAILURE() << "could not rasterise " << picture.toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

TEST(VectorRender, SvgAndPdfOfEachPlotMatchItsRasterWithinAPixel) {
    struct Case {
        const char* name;
        QStringList options;
        int blackReach = 0;  // 2 K for a diagram at K = --scale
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
        {"the diagram", {"--plot", "bifurcation"}, 2},
        {"the diagram, two runs", {"--plot", "bifurcation", "--from", "0.1,0", "--from", "1.8,0", "--set", "a=0.3"}, 2},
        {"the subcritical diagram", {"--plot", "bifurcation", "--model", "subcritical", "--set", "a=-0.1"}, 2},
        {"the diagram, scale 2", {"--plot", "bifurcation", "--scale", "2", "--set", "xmax=3"}, 4},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome png = runner.RunProgram(c.options + QStringList{"--render", "plot.png"});
        ASSERT_EQ(png.status, 0) << png.err.toStdString();
        const QImage raster = QImage(runner.Path("plot.png")).convertToFormat(QImage::Format_RGB32);
        for (const char* format : {"svg", "pdf"}) {
            SCOPED_TRACE(format);
            const QImage vector = DrawnVector(runner, c.options, format, raster.size());
            EXPECT_EQ(Mismatch(raster, vector, c.blackReach), "");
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

// Where the window shows only its background (a pixel and all within two
// pixels of it in the background's colour), the vector picture shows the
// background too: no text runs past its box, no curve past its plot, as
// the screen cuts them off. Yields the first pixel that is not.
std::string PaintedOutside(const QImage& raster, const QImage& vector) {
    if (raster.size() != vector.size()) return "sizes differ";
    const QRgb background = raster.pixel(0, 0);
    const auto plain = [&](int x, int y) {
        for (int v = std::max(0, y - 2); v <= std::min(raster.height() - 1, y + 2); ++v)
            for (int u = std::max(0, x - 2); u <= std::min(raster.width() - 1, x + 2); ++u)
                if (raster.pixel(u, v) != background) return false;
        return true;
    };
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb p = vector.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                                      std::abs(qBlue(p) - qBlue(background))});
            if (off > 48 && plain(x, y))
                return "painted at " + std::to_string(x) + "," + std::to_string(y) + " over the background";
        }
    }
    return {};
}

// The whole form and the diagram's window as vectors: the size of their
// raster pictures, and nothing painted where the screen shows nothing (the
// form's check box has a caption wider than its box, which the screen cuts
// off; an SVG reader that is given no clip shows it).
TEST(VectorRender, FormAndWindowAsVectorsShowWhatTheScreenShows) {
    struct Case {
        const char* name;
        QStringList options;
    };
    const Case cases[] = {
        {"the form", {"--nullclines"}},
        {"the form, scale 2", {"--scale", "2", "--from", "0.1,0", "--from", "1.8,0"}},
        {"the diagram's window", {"--bifurcation", "--model", "subcritical"}},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome png = runner.RunProgram(c.options + QStringList{"--render", "form.png"});
        ASSERT_EQ(png.status, 0) << png.err.toStdString();
        const QImage raster = QImage(runner.Path("form.png")).convertToFormat(QImage::Format_RGB32);
        for (const char* format : {"svg", "pdf"}) {
            SCOPED_TRACE(format);
            const QImage vector = DrawnVector(runner, c.options, format);
            EXPECT_EQ(vector.size(), raster.size());
            EXPECT_EQ(PaintedOutside(raster, vector), "");
        }
    }
}

// The text a PDF holds, as pdftotext extracts it, and its fonts as pdffonts
// lists them.
struct PdfText {
    QString text;
    QString fonts;
};
PdfText ReadPdf(const QString& path) {
    PdfText pdf;
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    if (text.waitForFinished(60000)) pdf.text = QString::fromUtf8(text.readAllStandardOutput());
    QProcess fonts;
    fonts.start("pdffonts", {path});
    if (fonts.waitForFinished(60000)) pdf.fonts = QString::fromUtf8(fonts.readAllStandardOutput());
    return pdf;
}

// Whether every font pdffonts lists is embedded (its "emb" column says
// "yes"), and there is at least one.
bool AllFontsEmbedded(const QString& listing) {
    const QStringList lines = listing.split('\n', Qt::SkipEmptyParts);
    if (lines.size() < 3) return false;  // a header, a rule, then the fonts
    const qsizetype column = lines[0].indexOf("emb");
    if (column < 0) return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].mid(column, 3) != "yes") return false;
    }
    return true;
}

// The diagram and the whole form keep their text as text: searchable in the
// PDF, with its fonts embedded.
TEST(VectorRender, PdfTextCanBeExtractedWithItsFontsEmbedded) {
    struct Case {
        const char* name;
        QStringList options;
        QStringList labels;
    };
    const Case cases[] = {
        {"the diagram", {"--plot", "bifurcation"}, {"A=0", "-1", "0.5", "x"}},
        {"the subcritical diagram", {"--plot", "bifurcation", "--model", "subcritical"}, {"A=-1/4"}},
        {"the form", {}, {"Nullclineを表示", "スピード", "描画"}},
        {"the diagram's window", {"--bifurcation"}, {"線形化", "線の意味", "A=0"}},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runner.RunProgram(c.options + QStringList{"--render", "picture.pdf"});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        const PdfText pdf = ReadPdf(runner.Path("picture.pdf"));
        for (const QString& label : c.labels)
            EXPECT_TRUE(pdf.text.contains(label)) << label.toStdString() << " in\n" << pdf.text.toStdString();
        EXPECT_TRUE(AllFontsEmbedded(pdf.fonts)) << pdf.fonts.toStdString();
    }
}

}  // namespace
}  // namespace headlesstest
