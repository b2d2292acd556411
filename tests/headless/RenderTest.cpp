// --render: the real form after a Draw, written as a picture in the format
// its name asks for, the ways a render is refused without writing anything,
// and what a run without a window leaves alone.
#include <sys/stat.h>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Model.h"
#include "core/PlotGeometry.h"
#include "headless/ProgramRunner.h"

namespace headlesstest {
namespace {

// The phase plot's client area in the form: two pixels of sunken edge round
// a 191 x 191 raster.
constexpr int kPhaseLeft = 452;
constexpr int kPhaseTop = 62;
constexpr int kPhaseSize = 191;

constexpr QRgb kRed = 0xFF0000, kBlack = 0x000000, kCyan = 0x00FFFF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

int CountInPhase(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = kPhaseTop; y < kPhaseTop + kPhaseSize; ++y)
        for (int x = kPhaseLeft; x < kPhaseLeft + kPhaseSize; ++x) n += At(image, x, y) == colour;
    return n;
}

// The plots' client sizes on the form and the default parameter set.
core::PlotGeometry DefaultGeometry() {
    return core::ComputeGeometry({326, 131, 326, 131, kPhaseSize, kPhaseSize}, core::ParameterSet{});
}

// The state after the default run: 10000 steps of 30 / 10000 from (0.1, 0).
core::State DefaultEnd() {
    core::State s{0.1, 0.0};
    const double dt = core::StepSize(30.0, 10000);
    for (int i = 0; i < 10000; ++i) s = core::Rk4Step(core::HopfNormalForm{1.0}, s.x, s.y, dt);
    return s;
}

TEST(Render, DefaultDrawShowsTheMarkerAtTheLastStateAndTheLimitCycle) {
    ProgramRunner runner;
    const Outcome o = runner.RunProgram({"--render", "form.png"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const QImage image(runner.Path("form.png"));
    ASSERT_FALSE(image.isNull());
    ASSERT_GT(image.width(), kPhaseLeft + kPhaseSize + 2);
    ASSERT_GT(image.height(), kPhaseTop + kPhaseSize + 2);

    // The client area is exactly where the marker arithmetic below puts it:
    // the edge's inner ring (grey on every side; its outer ring is white at
    // the bottom and right) hugs it, and the area's corners are white.
    for (int i = 0; i < kPhaseSize; i += 10) {
        for (int edge : {kPhaseLeft - 1, kPhaseLeft + kPhaseSize})
            EXPECT_NE(At(image, edge, kPhaseTop + i), kWhite) << edge;
        for (int edge : {kPhaseTop - 1, kPhaseTop + kPhaseSize})
            EXPECT_NE(At(image, kPhaseLeft + i, edge), kWhite) << edge;
    }
    EXPECT_EQ(At(image, kPhaseLeft, kPhaseTop), kWhite);
    EXPECT_EQ(At(image, kPhaseLeft + kPhaseSize - 1, kPhaseTop + kPhaseSize - 1), kWhite);

    // The red marker: 5 x 5 pixels round the last state, nowhere else.
    const core::PlotGeometry g = DefaultGeometry();
    const core::State end = DefaultEnd();
    const int px = kPhaseLeft + static_cast<int>(g.phaseX.Position(end.x));
    const int py = kPhaseTop + static_cast<int>(g.phaseY.Position(end.y));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(At(image, px + dx, py + dy), kRed) << dx << "," << dy;
    EXPECT_EQ(CountInPhase(image, kRed), 25);

    // By t = 30 the curve has wound onto the limit cycle r = 1 (A = 1): the
    // black curve passes every point of the unit circle.
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const int cx = kPhaseLeft + static_cast<int>(g.phaseX.Position(std::cos(angle)));
        const int cy = kPhaseTop + static_cast<int>(g.phaseY.Position(std::sin(angle)));
        if (std::abs(cx - px) <= 3 && std::abs(cy - py) <= 3) continue;  // under the marker
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) black = black || At(image, cx + dx, cy + dy) == kBlack;
        EXPECT_TRUE(black) << degrees << " degrees";
    }
    // The nullclines are off by default.
    EXPECT_EQ(CountInPhase(image, kCyan), 0);
    EXPECT_EQ(CountInPhase(image, kGreen), 0);
    EXPECT_EQ(runner.Files(), QStringList{"form.png"});
}

TEST(Render, TickedNullclinesAndASetParameterReachThePicture) {
    ProgramRunner runner;
    // Below the bifurcation the origin attracts: the marker ends near it.
    const Outcome o = runner.RunProgram({"--nullclines", "--set", "a=-1", "--set=m_x0=1.5", "--render=form.png"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const QImage image(runner.Path("form.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(CountInPhase(image, kCyan), 100);
    EXPECT_GT(CountInPhase(image, kGreen), 100);
    EXPECT_EQ(CountInPhase(image, kRed), 25);
    const core::PlotGeometry g = DefaultGeometry();
    const int ox = kPhaseLeft + *g.phaseX.ZeroPixel(), oy = kPhaseTop + *g.phaseY.ZeroPixel();
    EXPECT_EQ(At(image, ox, oy), kRed);
}

// A text the form's data exchange refuses: the form's own message, the field
// and the text it held at the save on standard error, status 2, and an
// existing file left as it was.
TEST(Render, RefusedTextEndsWithStatus2AndWritesNothing) {
    struct Case {
        const char* set;
        const char* member;
        const char* quoted;
    };
    // A field without a change handler, a linked field whose handler puts the
    // old text back, a decimal comma, an empty text, and a linked field whose
    // handler loaded the overflowed value back as "1.#INF", which the save
    // then refuses. The refusal names the field that was set, also when its
    // partner, which took the same text, comes first on the form and is
    // the one the save judged first.
    for (const Case c :
         {Case{"a=abc", "m_a", "\"abc\""}, Case{"tmax=abc", "m_tMax", "\"abc\""},
          Case{"m_phaseXMax=1,5", "m_phaseXMax", "\"1,5\""}, Case{"y0=", "m_y0", "\"\""},
          Case{"xmax=1e309", "m_xMax", "\"1.#INF\""}, Case{"phase_ymax=1e309", "m_phaseYMax", "\"1.#INF\""},
          Case{"phase_xmin=1e309", "m_phaseXMin", "\"1.#INF\""}, Case{"tmax_xplot=1e309", "m_tMaxXPlot", "\"1.#INF\""},
          Case{"m_phaseYMin=-1e309", "m_phaseYMin", "\"-1.#INF\""}}) {
        ProgramRunner runner;
        QFile old(runner.Path("form.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Outcome o =
            runner.RunProgram({"--set", "x0=0.5", "--set", c.set, "--render", "form.png", "--csv", "run.csv"});
        EXPECT_EQ(o.status, 2) << c.set;
        const QString err = QString::fromUtf8(o.err);
        EXPECT_TRUE(err.contains(QString::fromUtf8("数字を入力してください。"))) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QString::fromLatin1("quorvel01: field ") + c.member + " (")) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(" refuses ") + c.quoted + ":")) << err.toStdString();
        EXPECT_EQ(runner.Files(), QStringList{"form.png"}) << c.set;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old") << c.set;
    }
}

TEST(Render, LimitsTheDrawRefusesEndWithStatus2AndWriteNothing) {
    ProgramRunner runner;
    const Outcome o = runner.RunProgram(
        {"--set", "xmin=2", "--set", "ymin=5", "--set", "tmax=0", "--render", "f.png", "--csv", "f.csv"});
    EXPECT_EQ(o.status, 2);
    const QString err = QString::fromUtf8(o.err);
    for (const char* message : {"x_max, x_minの値が不正です", "y_max, y_minの値が不正です", "t_maxの値が不正です"})
        EXPECT_TRUE(err.contains(QString::fromUtf8(message))) << message << "\n" << err.toStdString();
    EXPECT_TRUE(runner.Files().isEmpty()) << runner.Files().join(' ').toStdString();
}

TEST(Render, WrongCommandLinesEndWithStatus2BeforeAnyWindow) {
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--set", "colour=1", "--render", "f.png"}, "unknown field 'colour'"},
        {{"--set", "a", "--render", "f.png"}, "FIELD=TEXT"},
        {{"--speed", "0", "--render", "f.png"}, "1 to 200"},
        {{"--speed", "201", "--csv", "f.csv"}, "1 to 200"},
        {{"--speed", "1.5", "--csv", "f.csv"}, "1 to 200"},
        {{"--speed=", "--csv", "f.csv"}, "1 to 200"},
        {{"--render"}, "needs a file name"},
        {{"--render", "--csv", "f.csv"}, "needs a file name"},
        {{"--nullclines"}, "need --render, --animate or --csv"},
        {{"--nullclines=yes", "--render", "f.png"}, "takes no value"},
        {{"--render", "f.png", "--render", "g.png"}, "given twice"},
        {{"--render", "f", "--csv", "f"}, "same file"},
        {{"--render", "f.gif"}, "picture's format"},
        {{"-unregister", "--render", "f.png"}, "cannot be combined"},
        {{"-p", "doc", "--animate", "f.gif"}, "cannot be combined"},
        {{"--render", "f.png", "--frobnicate"}, "unknown option '--frobnicate'"},
    };
    for (const Case& c : cases) {
        ProgramRunner runner;
        const Outcome o = runner.RunProgram(c.args);
        EXPECT_EQ(o.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(o.err.contains(c.says)) << c.args.join(' ').toStdString() << "\n" << o.err.toStdString();
        EXPECT_TRUE(runner.Files().isEmpty()) << c.args.join(' ').toStdString();
    }
}

TEST(Render, HelpListsTheOptionsAndEveryFieldName) {
    ProgramRunner runner;
    const Outcome o = runner.RunProgram({"--help"});
    ASSERT_EQ(o.status, 0);
    for (const char* word : {"--render", "--csv", "--set FIELD=TEXT", "--speed P", "--nullclines", "--analyse",
                             "measured_period", "-unregister", "Exit status"})
        EXPECT_TRUE(o.out.contains(word)) << word;
    const char* names[][2] = {{"m_a", "a"},
                              {"m_x0", "x0"},
                              {"m_y0", "y0"},
                              {"m_tMax", "tmax"},
                              {"m_xMax", "xmax"},
                              {"m_xMin", "xmin"},
                              {"m_yMax", "ymax"},
                              {"m_yMin", "ymin"},
                              {"m_phaseYMax", "phase_ymax"},
                              {"m_phaseYMin", "phase_ymin"},
                              {"m_phaseXMin", "phase_xmin"},
                              {"m_phaseXMax", "phase_xmax"},
                              {"m_tMaxXPlot", "tmax_xplot"}};
    for (const auto& n : names) {
        const QByteArray row = QByteArray(n[0]).leftJustified(14, ' ') + QByteArray(n[1]);
        EXPECT_TRUE(o.out.contains(row)) << n[0];
    }
}

// The desktop's scale variables are the window's business: a picture is
// the same bytes whatever they say, at --scale 1 (the default) and at 2.
TEST(Render, PicturesDependOnScaleAloneNotOnTheDesktopsVariables) {
    const QMap<QString, QString> desktops[] = {
        {{"QT_SCALE_FACTOR", "2"}},
        {{"QT_SCALE_FACTOR", "0"}},
        {{"QT_FONT_DPI", "192"}},
        {{"QT_SCREEN_SCALE_FACTORS", "2"}},
        {{"QT_AUTO_SCREEN_SCALE_FACTOR", "1"}, {"QT_SCREEN_SCALE_FACTORS", "offscreen=3"}},
        {{"QT_ENABLE_HIGHDPI_SCALING", "0"}},
        {{"QT_SCALE_FACTOR", "1.5"}, {"QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough"}},
    };
    for (const QStringList& scale : {QStringList{}, QStringList{"--scale", "2"}}) {
        ProgramRunner runner;
        const QStringList args = scale + QStringList{"--render", "form.png"};
        ASSERT_EQ(runner.RunProgram(args).status, 0);
        const QByteArray plain = ReadAll(runner.Path("form.png"));
        ASSERT_FALSE(plain.isEmpty());
        for (const QMap<QString, QString>& desktop : desktops) {
            SCOPED_TRACE((scale.join(' ') + " " + QStringList(desktop.keys()).join(',')).toStdString());
            ASSERT_TRUE(QFile::remove(runner.Path("form.png")));
            RunOptions options;
            options.env = desktop;
            const Outcome o = runner.RunProgram(args, options);
            EXPECT_EQ(o.status, 0) << o.err.toStdString();
            EXPECT_EQ(o.err, "");
            EXPECT_TRUE(ReadAll(runner.Path("form.png")) == plain) << QImage(runner.Path("form.png")).width();
        }
    }
}

// Started from ssh or cron (no XDG_RUNTIME_DIR), or after su (a runtime
// folder others may enter, or not a folder at all), and with a desktop's
// list of platforms that cannot open here, a run without a window says
// nothing but its own messages and leaves nothing but its outputs: no
// runtime folder of Qt's in the temporary folder. Nor does a variable of
// the desktop's screen change its picture's size.
TEST(Render, RunWithoutRuntimeFolderIsSilentAndLeavesOnlyItsOutputs) {
    int unused = 1000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused))) ++unused;
    const QStringList commands[] = {
        {"--render", "f.png"},
        {"--csv", "f.csv", "--plot", "phase", "--render", "f.png"},
        {"-unregister"},
    };
    enum class Runtime { kUnset, kOpenFolder, kFile };
    for (const Runtime runtime : {Runtime::kUnset, Runtime::kOpenFolder, Runtime::kFile}) {
        for (const QStringList& args : commands) {
            SCOPED_TRACE(args.join(' ').toStdString() + " runtime " + std::to_string(static_cast<int>(runtime)));
            ProgramRunner runner;
            ASSERT_TRUE(QDir().mkpath(runner.Path("tmp")));
            RunOptions options;
            options.env = {{"TMPDIR", runner.Path("tmp")},
                           {"DISPLAY", QStringLiteral(":%1").arg(unused)},
                           {"WAYLAND_DISPLAY", "wayland-77"},
                           {"QT_QPA_PLATFORM", "wayland;xcb"},
                           {"QT_USE_PHYSICAL_DPI", "1"}};
            QTemporaryDir elsewhere;
            const QString given = elsewhere.filePath("runtime");
            if (runtime == Runtime::kUnset) options.unset = QStringList{"XDG_RUNTIME_DIR"};
            if (runtime == Runtime::kOpenFolder) {
                ASSERT_TRUE(QDir().mkpath(given));
                ASSERT_EQ(::chmod(QFile::encodeName(given).constData(), 0755), 0);
            }
            if (runtime == Runtime::kFile) {
                ASSERT_TRUE(QFile(given).open(QIODevice::WriteOnly));
            }
            if (runtime != Runtime::kUnset) options.env.insert("XDG_RUNTIME_DIR", given);
            const Outcome o = runner.RunProgram(args, options);
            EXPECT_EQ(o.status, 0);
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(QDir(runner.Path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList());
            QStringList outputs;
            for (const QString& arg : args) {
                if (arg.startsWith("f.")) outputs.append(arg);
            }
            std::sort(outputs.begin(), outputs.end());
            EXPECT_EQ(runner.Files(), outputs);
            if (args.first() == "--render") {
                EXPECT_EQ(QImage(runner.Path("f.png")).size(), QSize(686, 504));
            }
        }
    }
}

// The picture's format follows the name's extension; a name without one
// is PNG, another extension is refused before anything is written.
TEST(Render, PictureFormatFollowsTheExtension) {
    struct Case {
        const char* name;
        QByteArray magic;
    };
    const Case cases[] = {
        {"form.png", "\x89PNG"}, {"FORM.JPG", "\xFF\xD8\xFF"}, {"form.jpeg", "\xFF\xD8\xFF"},
        {"form.bmp", "BM"},      {"form.ppm", "P6\n"},         {"form", "\x89PNG"},
    };
    ProgramRunner runner;
    for (const Case& c : cases) {
        const Outcome o = runner.RunProgram({"--render", c.name});
        ASSERT_EQ(o.status, 0) << c.name << ": " << o.err.toStdString();
        const QByteArray bytes = ReadAll(runner.Path(c.name));
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.name;
        const QImage image = QImage::fromData(bytes);
        EXPECT_EQ(image.size(), QSize(686, 504)) << c.name;
    }
    for (const char* refused : {"form.gif", "form.txt", "form.png.gz"}) {
        const Outcome o = runner.RunProgram({"--csv", "states.csv", "--render", refused});
        EXPECT_EQ(o.status, 2) << refused;
        EXPECT_TRUE(o.err.contains("picture's format")) << o.err.toStdString();
        EXPECT_FALSE(runner.Exists(refused));
        EXPECT_FALSE(runner.Exists("states.csv"));
    }
}

// A batch run neither writes the profile nor adds its FILE to the recent
// files: an existing profile stays byte for byte, and none is made.
TEST(Render, TheProfileIsLeftAlone) {
    ProgramRunner runner;
    ASSERT_TRUE(WriteBytes(runner.Path("doc.txt"), "document"));
    const QString folder = runner.Path("config") + "/Local AppWizard-Generated Applications";
    const QString profile = folder + "/quorvel01.ini";
    const Outcome none = runner.RunProgram({"--csv", "states.csv", "doc.txt"});
    ASSERT_EQ(none.status, 0) << none.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));

    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray text =
        "; the user's own\n[Recent File List]\nFile1=/somewhere/else.txt\n\n[Settings]\nPreviewPages=3\n";
    ASSERT_TRUE(WriteBytes(profile, text));
    const Outcome o = runner.RunProgram({"--render", "form.png", "doc.txt"});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_EQ(ReadAll(profile), text);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"quorvel01.ini"});
}

}  // namespace
}  // namespace headlesstest
