// What the plots do beyond a Draw, as the user reaches it with the mouse: a
// click in the phase plot starts a run over the picture, and each plot's
// context menu copies or saves its picture, saves the runs as an animation
// and saves the runs' data.
#include <fcntl.h>
#include <qpa/qwindowsysteminterface.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ImageMagickFrames.h"
#include "ScrollBarParts.h"
#include "UiScript.h"
#include "core/DrawRun.h"
#include "core/Model.h"
#include "core/PhasePick.h"
#include "core/RunPalette.h"
#include "core/RunsCsv.h"
#include "core/TrajectoryCsv.h"
#include "pacing/RunTiming.h"
#include "platform/PlotWidget.h"
#include "recording/RunAnimation.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

using surface::Raster;

class PlotMouseTest : public AppFixture {
protected:
    QWidget* Widget(int id) const { return View()->GetDlgItem(id)->GetWidget(); }
    Raster& Plot(int id) const { return qobject_cast<platform::PlotWidget*>(Widget(id))->Raster(); }
    QWindow* Window() const { return Frame()->GetWidget()->windowHandle(); }
    // A click as the window system delivers it, at raster pixel `p` of a
    // plot (the client area starts inside the two-pixel edge).
    void ClickPlot(int id, QPoint p, Qt::MouseButton button = Qt::LeftButton) const {
        const QPoint at = Widget(id)->mapTo(Frame()->GetWidget(), p + QPoint(2, 2));
        QTest::mouseClick(Window(), button, {}, at);
    }
    void ClickDraw() const {
        QWidget* b = Widget(IDC_BUTTON_DRAW);
        QTest::mouseClick(Window(), Qt::LeftButton, {}, b->mapTo(Frame()->GetWidget(), b->rect().center()));
    }
    std::string Text(int id) const { return Edit(id)->GetWindowText(); }
    // Replaces a field's text by typing, as a user does after selecting it.
    void Type(int id, const char* text) const {
        auto* line = qobject_cast<QLineEdit*>(Edit(id)->GetWidget());
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    static QImage ImageOf(const Raster& r) {
        return QImage(reinterpret_cast<const uchar*>(r.Pixels().data()), r.Width(), r.Height(), r.Width() * 4,
                      QImage::Format_RGB32)
            .copy();
    }
    // How many pixels of `r` have the colour `c` (0x00BBGGRR).
    static int CountOf(const Raster& r, surface::Colour c) {
        int count = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) count += r.GetPixel(x, y) == c;
        return count;
    }
    static bool Same(const Raster& a, const Raster& b) {
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
    }
    // The three plots after a Draw of `p` and runs from `starts` over it,
    // each further run in the palette's next colour and taking the last
    // one's marker away, computed without the form.
    struct Pictures {
        Raster x{326, 131}, y{326, 131}, phase{191, 191};
    };
    static Pictures Expected(core::ParameterSet p, const std::vector<core::State>& starts) {
        Pictures out;
        struct Sink : core::MessageSink {
            void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "range message"; }
        } sink;
        core::LeftMarker marker;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            p.m_x0 = starts[i].x;
            p.m_y0 = starts[i].y;
            core::DrawRun<Raster> run(out.x, out.y, out.phase, {.backdrop = i == 0, .curveColour = core::RunColour(i)},
                                      marker);
            run.Execute(p, 100, sink);
        }
        return out;
    }
    QTemporaryDir m_dir;
};

// Two clicks leave two runs over the Draw, the second start in the fields,
// written short, each run in its colour (black, then the palette's first
// and second) in all three plots and numbered in that order in the menu's
// CSV; 描画 afterwards shows only the run from the fields, in black.
TEST_F(PlotMouseTest, ClicksAddRunsAndDrawReplacesThem) {
    ASSERT_TRUE(Start());
    ClickDraw();
    const core::PlotGeometry g = core::ComputeGeometry({326, 131, 326, 131, 191, 191}, View()->Parameters());
    const QPoint first(40, 60), second(170, 120);
    ClickPlot(IDC_PLOT_PHASE, first);
    ClickPlot(IDC_PLOT_PHASE, second);
    const auto p1 = core::PickPhasePoint(g, first.x(), first.y());
    const auto p2 = core::PickPhasePoint(g, second.x(), second.y());
    ASSERT_TRUE(p1 && p2);
    // The fields hold the second point in their text form, and it lies in
    // the clicked pixel.
    EXPECT_EQ(View()->m_x0, p2->x);
    EXPECT_EQ(View()->m_y0, p2->y);
    char text[32];
    EXPECT_EQ(Text(IDC_EDIT_X0), std::string(text, std::to_chars(text, text + 32, p2->x).ptr));
    EXPECT_EQ(Text(IDC_EDIT_Y0), std::string(text, std::to_chars(text, text + 32, p2->y).ptr));
    EXPECT_EQ(static_cast<int>(g.phaseX.Position(View()->m_x0)), second.x());
    EXPECT_EQ(static_cast<int>(g.phaseY.Position(View()->m_y0)), second.y());

    const Pictures three = Expected(View()->Parameters(), {{0.1, 0.0}, {p1->x, p1->y}, {p2->x, p2->y}});
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), three.phase));
    EXPECT_TRUE(Same(Plot(IDC_PLOT_X), three.x));
    EXPECT_TRUE(Same(Plot(IDC_PLOT_Y), three.y));
    // One marker, the last run's: each run took the one before away.
    EXPECT_EQ(CountOf(Plot(IDC_PLOT_PHASE), surface::kRed), 25);
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        for (std::size_t k : {0u, 1u, 2u}) EXPECT_GT(CountOf(Plot(id), core::RunColour(k)), 20) << id << " " << k;
    }
    ASSERT_EQ(View()->Runs().Runs().size(), 3u);
    {
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("データを CSV ファイルに保存...");
        ui.fileName = m_dir.filePath(QStringLiteral("three.csv"));
        ClickPlot(IDC_PLOT_X, {30, 30}, Qt::RightButton);
        QFile saved(ui.fileName);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        std::vector<core::RunRecord> runs;
        for (const core::State& start : {core::State{0.1, 0.0}, core::State{p1->x, p1->y}, core::State{p2->x, p2->y}}) {
            core::ParameterSet p = View()->Parameters();
            p.m_x0 = start.x;
            p.m_y0 = start.y;
            runs.push_back({p, 100, std::nullopt, std::nullopt});
        }
        std::string expected;
        core::WriteRunsCsv(runs, [&](std::string_view chunk) {
            expected.append(chunk);
            return true;
        });
        EXPECT_EQ(saved.readAll().toStdString(), expected);
    }

    ClickDraw();
    const Pictures one = Expected(View()->Parameters(), {{p2->x, p2->y}});
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), one.phase));
    EXPECT_TRUE(Same(Plot(IDC_PLOT_X), one.x));
    EXPECT_EQ(View()->Runs().Runs().size(), 1u);

    // After クリア a click draws on white plots, zero lines included.
    QTest::mouseClick(Window(), Qt::LeftButton, {},
                      Widget(IDC_BUTTON_CLEAR)->mapTo(Frame()->GetWidget(), Widget(IDC_BUTTON_CLEAR)->rect().center()));
    ClickPlot(IDC_PLOT_PHASE, first);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), Expected(View()->Parameters(), {{p1->x, p1->y}}).phase));
    // The other buttons and the plots' edge start nothing.
    ClickPlot(IDC_PLOT_PHASE, {-2, 50});
    ClickPlot(IDC_PLOT_X, {50, 50});
    EXPECT_EQ(View()->m_x0, p1->x);
    EXPECT_EQ(View()->Runs().Runs().size(), 1u);
    EXPECT_EQ(Widget(IDC_PLOT_PHASE)->toolTip(),
              QString::fromUtf8("クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。\n"
                                "描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。"));
    EXPECT_TRUE(Widget(IDC_PLOT_X)->toolTip().isEmpty());
}

// A click leaves the fields other than x(0), y(0) as the user typed them,
// as 描画 does; a text the form refuses brings its message once and stops
// the click: no run, the field keeps the text, the start stays.
TEST_F(PlotMouseTest, AClickKeepsTheTypedTextsAndStopsAtARefusedOne) {
    ASSERT_TRUE(Start());
    ClickDraw();
    Type(IDC_EDIT_A, "1.00");
    BoxWatcher watcher;
    ClickPlot(IDC_PLOT_PHASE, {40, 60});
    EXPECT_TRUE(watcher.boxes.empty());
    EXPECT_EQ(Text(IDC_EDIT_A), "1.00");
    EXPECT_NE(Text(IDC_EDIT_X0), "0.1");
    ASSERT_EQ(View()->Runs().Runs().size(), 2u);

    const std::string x0 = Text(IDC_EDIT_X0), y0 = Text(IDC_EDIT_Y0);
    const Raster before = Plot(IDC_PLOT_PHASE);
    Type(IDC_EDIT_A, "abc");
    ClickPlot(IDC_PLOT_PHASE, {170, 120});
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, QString::fromUtf8("数字を入力してください。"));
    EXPECT_EQ(Text(IDC_EDIT_A), "abc");
    EXPECT_EQ(Text(IDC_EDIT_X0), x0);
    EXPECT_EQ(Text(IDC_EDIT_Y0), y0);
    EXPECT_EQ(View()->Runs().Runs().size(), 2u);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), before));
}

// A click at a device pixel of the phase plot writes a start that maps back
// to that very pixel, at whatever device pixel ratio the screen has (ctest
// runs this once more with QT_SCALE_FACTOR=2, where odd device pixels lie
// between two pixels of the widget, and at 1.5). The clicks come as the
// window system delivers them: at device pixels of the window.
TEST_F(PlotMouseTest, AClickStartsOnTheDevicePixelClicked) {
    ASSERT_TRUE(Start());
    auto* plot = qobject_cast<platform::PlotWidget*>(Widget(IDC_PLOT_PHASE));
    const int k = plot->DeviceScale();
    const qreal ratio = Window()->devicePixelRatio();
    const QPoint client = plot->mapTo(Frame()->GetWidget(), plot->contentsRect().topLeft());
    const QPointF windowAt = QPointF(Window()->geometry().topLeft()) * ratio;
    for (const QPoint device : {QPoint(237, 161), QPoint(1, 2 * k - 1), QPoint(2 * k * 60 + 1, 2 * k * 40)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(device.x()).arg(device.y()).toStdString());
        if (device.x() >= plot->Raster().Width() || device.y() >= plot->Raster().Height()) continue;
        const QPointF local = QPointF(client) * ratio + QPointF(device);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                Window(), local, local + windowAt, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                Qt::LeftButton, type);
        }
        QApplication::processEvents();
        const Raster& raster = plot->Raster();
        const core::PlotGeometry g =
            core::ComputeGeometry({1, 1, 1, 1, raster.Width(), raster.Height()}, View()->Parameters());
        EXPECT_EQ(static_cast<int>(g.phaseX.Position(View()->m_x0)), device.x());
        EXPECT_EQ(static_cast<int>(g.phaseY.Position(View()->m_y0)), device.y());
    }
}

// Each plot's menu: the picture to the clipboard and to a PNG file, the
// data of the runs to a CSV file, as --csv writes it.
TEST_F(PlotMouseTest, MenuCopiesAndSavesThePictureAndTheData) {
    ASSERT_TRUE(Start());
    ClickDraw();
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        SCOPED_TRACE(id);
        QGuiApplication::clipboard()->clear();
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("画像をクリップボードにコピー");
        ClickPlot(id, {30, 30}, Qt::RightButton);
        const QImage expected = ImageOf(Plot(id));
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), expected);

        ui.menuEntry = QString::fromUtf8("画像を PNG ファイルに保存...");
        ui.fileName = m_dir.filePath(QStringLiteral("plot%1.png").arg(id));
        ClickPlot(id, {30, 30}, Qt::RightButton);
        EXPECT_EQ(QImage(ui.fileName).convertToFormat(QImage::Format_RGB32), expected);
        EXPECT_TRUE(ui.boxes.empty());
    }
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("データを CSV ファイルに保存...");
    ui.fileName = m_dir.filePath(QStringLiteral("run"));  // the suffix is added
    ClickPlot(IDC_PLOT_Y, {30, 30}, Qt::RightButton);
    QFile saved(ui.fileName + QStringLiteral(".csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    std::string expected;
    core::WriteTrajectoryCsv(View()->Parameters(), 100, [&](std::string_view chunk) {
        expected.append(chunk);
        return true;
    });
    EXPECT_EQ(saved.readAll().toStdString(), expected);
}

// Each plot's SVG and PDF saved from its menu are byte for byte what
// --render writes for the same run; a name without an extension gets .svg.
TEST_F(PlotMouseTest, VectorPicturesFromTheMenusEqualTheCommandLines) {
    ASSERT_TRUE(Start());
    ClickDraw();
    struct Case {
        int id;
        const char* plot;
        const char* suffix;
    };
    for (const Case c : {Case{IDC_PLOT_X, "x", ".pdf"}, Case{IDC_PLOT_Y, "y", ".svg"},
                         Case{IDC_PLOT_PHASE, "phase", ""}, Case{IDC_PLOT_PHASE, "phase", ".pdf"}}) {
        SCOPED_TRACE(std::string(c.plot) + c.suffix);
        const QString stem = QStringLiteral("menu-%1").arg(QString::fromLatin1(c.plot));
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("SVG/PDF として保存...");
        ui.fileName = m_dir.filePath(stem + QString::fromLatin1(c.suffix));
        ClickPlot(c.id, {30, 30}, Qt::RightButton);
        EXPECT_TRUE(ui.boxes.empty());
        const QString suffix = *c.suffix != '\0' ? QString::fromLatin1(c.suffix) : QStringLiteral(".svg");
        QFile menu(m_dir.filePath(stem + suffix));
        ASSERT_TRUE(menu.open(QIODevice::ReadOnly));

        const QString rendered = m_dir.filePath(QStringLiteral("cli") + suffix);
        QProcess program;
        program.start(QStringLiteral(QUORVEL01_PROGRAM),
                      {QStringLiteral("--plot"), QString::fromLatin1(c.plot), QStringLiteral("--render"), rendered});
        ASSERT_TRUE(program.waitForFinished(60000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        QFile cli(rendered);
        ASSERT_TRUE(cli.open(QIODevice::ReadOnly));
        const QByteArray bytes = menu.readAll();
        EXPECT_TRUE(bytes.startsWith(suffix == QStringLiteral(".pdf") ? "%PDF" : "<?xml"));
        EXPECT_EQ(bytes, cli.readAll());
    }
}

// Nothing is written unless the user names a file; a file that cannot be
// written brings the framework's message box; without a run there is no
// data to save.
TEST_F(PlotMouseTest, CancelWritesNothingAndFailuresAreReported) {
    ASSERT_TRUE(Start());
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("データを CSV ファイルに保存...");
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    // Copy, save, vectors, animation, data, direction field, diagram.
    ASSERT_EQ(ui.seenEntries.size(), 7);
    EXPECT_EQ(ui.seenEntries,
              (QStringList{QString::fromUtf8("画像をクリップボードにコピー"),
                           QString::fromUtf8("画像を PNG ファイルに保存..."),
                           QString::fromUtf8("SVG/PDF として保存..."), QString::fromUtf8("アニメーションとして保存..."),
                           QString::fromUtf8("データを CSV ファイルに保存..."), QString::fromUtf8("方向場を表示"),
                           QString::fromUtf8("分岐図を表示...")}));
    EXPECT_FALSE(ui.seenEnabled[ui.seenEntries.indexOf(ui.menuEntry)]) << "data before any run";
    EXPECT_FALSE(ui.dialogSeen);

    ClickDraw();
    ui.menuEntry = QString::fromUtf8("画像を PNG ファイルに保存...");
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);  // cancelled
    EXPECT_TRUE(ui.dialogSeen);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    EXPECT_TRUE(ui.boxes.empty());

    ui.fileName = m_dir.filePath(QStringLiteral("missing/plot.png"));
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "quorvel01");
    EXPECT_EQ(ui.boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QString::fromUtf8("ファイルに保存できませんでした。")));
    EXPECT_TRUE(ui.boxes[0].text.contains(ui.fileName));
}

// The picture's format follows the name's extension, as --render's does
// (PNG for a name without one, which gets .png); an extension that names no
// format is refused in a box that names the file, and nothing is written.
TEST_F(PlotMouseTest, SavedPictureFormatFollowsTheExtension) {
    ASSERT_TRUE(Start());
    ClickDraw();
    struct Case {
        const char* typed;
        const char* saved;
        QByteArray magic;
        bool lossless;
    };
    const Case cases[] = {
        {"pic.jpg", "pic.jpg", "\xFF\xD8\xFF", false},
        {"pic.JPEG", "pic.JPEG", "\xFF\xD8\xFF", false},
        {"pic.bmp", "pic.bmp", "BM", true},
        {"pic.ppm", "pic.ppm", "P6\n", true},
        {"pic", "pic.png", "\x89PNG", true},
    };
    const QImage expected = ImageOf(Plot(IDC_PLOT_PHASE));
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("画像を PNG ファイルに保存...");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.fileName = m_dir.filePath(QString::fromUtf8(c.typed));
        ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
        QFile saved(m_dir.filePath(QString::fromUtf8(c.saved)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith(c.magic));
        const QImage image = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), expected.size());
        if (c.lossless) {
            EXPECT_EQ(image, expected);
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
    const QStringList written = QDir(m_dir.path()).entryList(QDir::Files);
    for (const char* refused : {"pic.gif", "pic.png.gz"}) {
        ui.fileName = m_dir.filePath(QString::fromUtf8(refused));
        ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
        ASSERT_FALSE(ui.boxes.empty()) << refused;
        EXPECT_EQ(ui.boxes.back().icon, QMessageBox::Warning);
        EXPECT_TRUE(ui.boxes.back().text.contains(ui.fileName)) << ui.boxes.back().text.toStdString();
        EXPECT_EQ(ui.boxes.back().text,
                  QString::fromUtf8("ファイルに保存できませんでした。\n") + ui.fileName +
                      QString::fromUtf8(
                          "\n名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm、.svg、.pdf）。"));
    }
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), written);
}

// Each save dialog offers a name for what it saves (x.png, y.png,
// phase.png, runs.csv) and opens in the folder of the file last named in
// any of them, the working folder before that; a cancelled dialog moves
// nothing.
TEST_F(PlotMouseTest, SaveDialogsOfferANameInTheLastFolderUsed) {
    ASSERT_TRUE(Start());
    ClickDraw();
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("first"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("second"));
    const QString picture = QString::fromUtf8("画像を PNG ファイルに保存...");
    const QString data = QString::fromUtf8("データを CSV ファイルに保存...");
    const QString working = QDir::currentPath(), first = m_dir.filePath("first"), second = m_dir.filePath("second");
    struct Step {
        int plot;
        QString entry;
        QString saveAs;  // empty: cancel
        QString opensIn;
        const char* offers;
    };
    const Step steps[] = {
        {IDC_PLOT_PHASE, picture, {}, working, "phase.png"},
        {IDC_PLOT_X, picture, first + "/mine.png", working, "x.png"},
        {IDC_PLOT_Y, picture, {}, first, "y.png"},
        {IDC_PLOT_PHASE, data, second + "/data.csv", first, "runs.csv"},
        {IDC_PLOT_X, data, {}, second, "runs.csv"},
        {IDC_PLOT_PHASE, picture, {}, second, "phase.png"},
    };
    UiScript ui;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.plot << " " << step.offers);
        ui.menuEntry = step.entry;
        ui.fileName = step.saveAs;
        ui.dialogSeen = false;
        ClickPlot(step.plot, {30, 30}, Qt::RightButton);
        ASSERT_TRUE(ui.dialogSeen);
        EXPECT_EQ(ui.dialogFolder, step.opensIn);
        EXPECT_EQ(ui.dialogName, QString::fromUtf8(step.offers));
        const bool isPicture = step.entry == picture;
        EXPECT_EQ(ui.dialogCaption, QString::fromUtf8(isPicture ? "画像を保存" : "データを保存"));
        EXPECT_EQ(ui.dialogFilters,
                  QStringList{QString::fromUtf8(isPicture ? "PNG 画像 (*.png)" : "CSV ファイル (*.csv)")});
        if (!step.saveAs.isEmpty()) {
            EXPECT_TRUE(QFile::exists(step.saveAs));
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// A save never waits: a FIFO that nobody reads is refused at once, for the
// picture and for the data, in a box that names it; it stays a FIFO.
TEST_F(PlotMouseTest, AFifoWithoutAReaderIsRefusedAtOnce) {
    ASSERT_TRUE(Start());
    ClickDraw();
    struct Case {
        const char* entry;
        const char* fifo;
    };
    const Case cases[] = {
        {"画像を PNG ファイルに保存...", "pipe.png"},
        {"データを CSV ファイルに保存...", "pipe.csv"},
    };
    std::vector<QByteArray> names;
    for (const Case& c : cases) {
        names.push_back(QFile::encodeName(m_dir.filePath(c.fifo)));
        ASSERT_EQ(::mkfifo(names.back().constData(), 0600), 0);
    }
    // Should a save wait in open() after all, readers come after a while so
    // that the test ends (and fails) instead of hanging.
    std::atomic<bool> done{false};
    std::thread rescue([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done) return;
        std::vector<int> fds;
        for (const QByteArray& name : names) fds.push_back(::open(name.constData(), O_RDONLY | O_NONBLOCK));
        char buffer[65536];
        while (!done) {
            for (int fd : fds) {
                while (::read(fd, buffer, sizeof buffer) > 0) {
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int fd : fds) ::close(fd);
    });
    UiScript ui;
    for (const Case& c : cases) {
        ui.menuEntry = QString::fromUtf8(c.entry);
        ui.fileName = m_dir.filePath(c.fifo);
        ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    }
    done = true;
    rescue.join();
    ASSERT_EQ(ui.boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < ui.boxes.size(); ++i) {
        const SeenBox& box = ui.boxes[i];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("ファイルに保存できませんでした。")));
        EXPECT_TRUE(box.text.contains(m_dir.filePath(cases[i].fifo)));
        EXPECT_TRUE(box.text.contains(QString::fromUtf8("読み出す側のいない FIFO です。"))) << box.text.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(names[i].constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// The phase plot's menu switches the direction field; the next Draw shows it.
TEST_F(PlotMouseTest, DirectionFieldFromThePhaseMenu) {
    ASSERT_TRUE(Start());
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("方向場を表示");
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_TRUE(View()->Runs().DirectionField());
    ClickDraw();
    Raster expected(191, 191);
    Raster x(326, 131), y(326, 131);
    struct Sink : core::MessageSink {
        void ShowMessage(core::RangeCheck) override {}
    } sink;
    core::DrawRun<Raster>(x, y, expected, {.directionField = true}).Execute(View()->Parameters(), 100, sink);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), expected));
    // Off again: the x(t) plot's menu has no such entry.
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_FALSE(View()->Runs().DirectionField());
    ui.menuEntry.clear();
    ClickPlot(IDC_PLOT_X, {30, 30}, Qt::RightButton);
    EXPECT_EQ(ui.seenEntries.size(), 5);
}

// Switched on while the plots show a run, the direction field and the
// nullclines come with the next click's run, under the picture; the click
// after it draws neither again.
TEST_F(PlotMouseTest, AClickDrawsTheBackdropSwitchedOnSinceUnderThePicture) {
    ASSERT_TRUE(Start());
    ClickDraw();
    {
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("方向場を表示");
        ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    }
    QWidget* box = Widget(IDC_CHECK_NULLCLINE);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, box->mapTo(Frame()->GetWidget(), box->rect().center()));
    const QPoint first(40, 60), second(170, 120);
    ClickPlot(IDC_PLOT_PHASE, first);
    ClickPlot(IDC_PLOT_PHASE, second);

    core::ParameterSet p = View()->Parameters();
    ASSERT_EQ(p.m_showNullclines, 1);
    const core::PlotGeometry g = core::ComputeGeometry({326, 131, 326, 131, 191, 191}, p);
    const auto p1 = core::PickPhasePoint(g, first.x(), first.y());
    const auto p2 = core::PickPhasePoint(g, second.x(), second.y());
    ASSERT_TRUE(p1 && p2);
    Pictures expected;
    core::LeftMarker marker;
    struct Sink : core::MessageSink {
        void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "range message"; }
    } sink;
    const struct {
        core::State start;
        int nullclines;
        core::RunLook look;
    } runs[] = {
        {{0.1, 0.0}, 0, {}},
        {{p1->x, p1->y},
         1,
         {.backdrop = false,
          .directionField = true,
          .curveColour = core::RunColour(1),
          .hasNullclines = false,
          .hasDirectionField = false}},
        {{p2->x, p2->y}, 1, {.backdrop = false, .directionField = true, .curveColour = core::RunColour(2)}},
    };
    for (const auto& run : runs) {
        p.m_x0 = run.start.x;
        p.m_y0 = run.start.y;
        p.m_showNullclines = run.nullclines;
        core::DrawRun<Raster>(expected.x, expected.y, expected.phase, run.look, marker).Execute(p, 100, sink);
    }
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), expected.phase));
    EXPECT_GT(CountOf(Plot(IDC_PLOT_PHASE), core::kDirectionFieldGrey), 100);
    EXPECT_GT(CountOf(Plot(IDC_PLOT_PHASE), surface::kCyan), 100);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_X), expected.x));
}

const QString kSaveAnimation = QString::fromUtf8("アニメーションとして保存...");

// The frames the documented rule gives one run at the default speed and
// step time, recorded at the default frame rate: ceil(fps x run time) + 1.
std::size_t DefaultRunFrames() {
    const std::int64_t micros = core::StepCount(100) * pacing::kDefaultStepTime.count();
    return static_cast<std::size_t>((micros * recording::kDefaultFps + 999'999) / 1'000'000 + 1);
}

// アニメーションとして保存... is there before any run, disabled. After a Draw
// it records the runs the plot shows at the application's step time into
// the file named, GIF or WebP by the name (read back by ImageMagick): the
// rule's number of frames, the last the plot's picture, which the plot
// still shows afterwards. A cancelled file dialog writes nothing; a name
// of no animation format brings the box that names it.
TEST_F(PlotMouseTest, AnimationOfThePlotsRunsFromTheMenu) {
    ASSERT_TRUE(Start());
    UiScript ui;
    ui.menuEntry = kSaveAnimation;
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    const qsizetype entry = ui.seenEntries.indexOf(kSaveAnimation);
    ASSERT_GE(entry, 0);
    EXPECT_FALSE(ui.seenEnabled[static_cast<std::size_t>(entry)]);
    EXPECT_FALSE(ui.dialogSeen);

    ClickDraw();
    View()->SetStepTime(pacing::kDefaultStepTime);
    struct Case {
        int plot;
        const char* name;
        const char* offered;
    };
    for (const Case c : {Case{IDC_PLOT_PHASE, "a.gif", "phase.gif"}, Case{IDC_PLOT_X, "a.webp", "x.gif"},
                         Case{IDC_PLOT_Y, "b.gif", "y.gif"}}) {
        SCOPED_TRACE(c.name);
        const QImage shown = ImageOf(Plot(c.plot));
        ui.fileName = m_dir.filePath(QString::fromUtf8(c.name));
        ClickPlot(c.plot, {30, 30}, Qt::RightButton);
        EXPECT_EQ(ui.dialogName, QString::fromUtf8(c.offered));
        EXPECT_EQ(ui.dialogCaption, QString::fromUtf8("アニメーションを保存"));
        EXPECT_EQ(ui.dialogFilters, QStringList{QString::fromUtf8("アニメーション (*.gif *.webp)")});
        EXPECT_TRUE(ui.boxes.empty());
        const animationtest::ShownFrames frames = animationtest::ReadShownFrames(ui.fileName);
        ASSERT_EQ(frames.frames.size(), DefaultRunFrames());
        EXPECT_EQ(animationtest::DifferentPixels(frames.frames.back(), shown), 0);
        EXPECT_GT(animationtest::DifferentPixels(frames.frames.front(), shown), 0);
        EXPECT_EQ(ImageOf(Plot(c.plot)), shown);
    }
    const QStringList written = QDir(m_dir.path()).entryList(QDir::Files);

    ui.fileName.clear();
    ui.dialogSeen = false;
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_TRUE(ui.dialogSeen);
    EXPECT_TRUE(ui.boxes.empty());

    ui.fileName = m_dir.filePath(QStringLiteral("a.apng"));
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(ui.boxes[0].text.contains(ui.fileName));
    EXPECT_EQ(ui.boxes[0].text,
              QString::fromUtf8("ファイルに保存できませんでした。\n") + ui.fileName +
                  QString::fromUtf8("\n名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), written);
}

// A long recording shows its progress dialog; its Cancel button stops the
// recording and nothing is written, no box follows, and the plot shows the
// run whole as before. The run is slow: the speed bar dragged to 1 (a
// million steps) at 790 µs a step, 19751 frames (just within the limit),
// so the dialog shows (after half a second) before the recording ends.
TEST_F(PlotMouseTest, CancellingTheProgressWritesNothing) {
    ASSERT_TRUE(Start());
    QScrollBar* bar = static_cast<platform::CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED))->GetScrollBarWidget();
    const QPoint grab = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider).center();
    const auto at = [&](int x) { return bar->mapTo(Frame()->GetWidget(), QPoint(x, grab.y())); };
    QTest::mousePress(Window(), Qt::LeftButton, {}, at(grab.x()));
    QTest::mouseMove(Window(), at(grab.x() / 2));
    QTest::mouseMove(Window(), at(-50));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, at(-50));
    ASSERT_EQ(bar->value(), 1);
    ClickDraw();
    const QImage shown = ImageOf(Plot(IDC_PLOT_PHASE));
    View()->SetStepTime(std::chrono::microseconds{790});

    UiScript ui;
    ui.menuEntry = kSaveAnimation;
    ui.fileName = m_dir.filePath(QStringLiteral("slow.gif"));
    ui.cancelProgress = true;
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_EQ(ui.progressText, QString::fromUtf8("アニメーションを作っています…"));
    EXPECT_EQ(ui.progressCaption, Frame()->GetWidget()->windowTitle());
    EXPECT_EQ(ui.progressCaption, QStringLiteral("Quorvel Ver. 1.0"));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    EXPECT_EQ(ImageOf(Plot(IDC_PLOT_PHASE)), shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A recording from the menu keeps to the command line's frame limit, judged
// before the run by the frames of all the runs the plot shows. One default
// run (10000 steps) at 79996 µs a step takes 799.96 s: 20000 frames at 25
// a second with the final one, at the limit, and recorded; a microsecond
// more a step makes 20001, refused. Two runs share the limit: 39998 µs a
// step is again 799.96 s in all, 40000 µs is 800 s and 20001 frames. A
// refusal is a box that names the frames and the limit and what to do, and
// comes before anything is drawn: no progress, no file, the plot as it was.
TEST_F(PlotMouseTest, RecordingsFromTheMenuKeepToTheFrameLimit) {
    ASSERT_TRUE(Start());
    ClickDraw();
    struct Case {
        std::size_t runs;
        int stepTime;  // µs
        int frames;
        bool refused;
    };
    const Case cases[] = {
        {1, 79'996, 20'000, false},
        {1, 79'997, 20'001, true},
        {2, 39'998, 20'000, false},
        {2, 40'000, 20'001, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runs << " runs at " << c.stepTime << " us");
        if (View()->Runs().Runs().size() < c.runs) {
            View()->SetStepTime(std::chrono::microseconds{0});
            ClickPlot(IDC_PLOT_PHASE, {40, 60});
        }
        ASSERT_EQ(View()->Runs().Runs().size(), c.runs);
        View()->SetStepTime(std::chrono::microseconds{c.stepTime});
        const QImage shown = ImageOf(Plot(IDC_PLOT_PHASE));
        UiScript ui;
        ui.menuEntry = kSaveAnimation;
        ui.fileName = m_dir.filePath(QStringLiteral("r%1.gif").arg(++made));
        ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
        EXPECT_EQ(ImageOf(Plot(IDC_PLOT_PHASE)), shown);
        QFile written(ui.fileName);
        if (c.refused) {
            EXPECT_EQ(ui.progressTotal, -1) << "the recording began";
            EXPECT_FALSE(written.exists());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(ui.boxes[0].text,
                      QString::fromUtf8("ファイルに保存できませんでした。\n") + ui.fileName +
                          QString::fromUtf8("\nアニメーションが %1 フレームになり、上限の 20000 フレームを超えます。\n"
                                            "スピードバーを速い側（右）へ動かして描き直すか、"
                                            "重ねて描く軌道を減らしてください。")
                              .arg(c.frames));
        } else {
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_EQ(ui.progressTotal, c.frames);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.read(6), QByteArray("GIF89a"));
        }
    }
}

// The progress bar's total is the number of frames the recording writes,
// known before the first: also when a later run, clicked over the picture
// with the check box ticked, adds the nullclines (and their time) under it.
TEST_F(PlotMouseTest, TheProgressTotalIsTheFramesWritten) {
    ASSERT_TRUE(Start());
    ClickDraw();
    auto* nullclines = qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_CHECK_NULLCLINE)->GetWidget());
    QTest::mouseClick(nullclines, Qt::LeftButton, {}, QPoint(5, nullclines->height() / 2));
    ASSERT_TRUE(nullclines->isChecked());
    ClickPlot(IDC_PLOT_PHASE, {40, 60});
    ClickPlot(IDC_PLOT_PHASE, {120, 30});
    ASSERT_EQ(View()->Runs().Runs().size(), 3u);
    View()->SetStepTime(pacing::kDefaultStepTime);

    UiScript ui;
    ui.menuEntry = kSaveAnimation;
    ui.fileName = m_dir.filePath(QStringLiteral("later.gif"));
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_TRUE(ui.boxes.empty());
    const animationtest::ShownFrames frames = animationtest::ReadShownFrames(ui.fileName);
    // Three default runs of 2 s and the nullclines' 0.3 s at 25 frames a
    // second, and the final frame.
    EXPECT_EQ(frames.frames.size(), std::size_t{3 * 50 + 8 + 1});
    EXPECT_EQ(ui.progressTotal, static_cast<int>(frames.frames.size()));
}

}  // namespace
}  // namespace apptest
