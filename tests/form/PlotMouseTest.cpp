// What the plots do beyond a Draw, as the user reaches it with the mouse: a
// click in the phase plot starts a run over the picture, and each plot's
// context menu copies or saves its picture and saves the runs' data.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "UiScript.h"
#include "core/DrawRun.h"
#include "core/PhasePick.h"
#include "core/TrajectoryCsv.h"
#include "platform/PlotWidget.h"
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
    static QImage ImageOf(const Raster& r) {
        return QImage(reinterpret_cast<const uchar*>(r.Pixels().data()), r.Width(), r.Height(), r.Width() * 4,
                      QImage::Format_RGB32)
            .copy();
    }
    static bool Same(const Raster& a, const Raster& b) {
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
    }
    // The three plots after a Draw of `p` and runs from `starts` over it,
    // computed without the form.
    struct Pictures {
        Raster x{326, 131}, y{326, 131}, phase{191, 191};
    };
    static Pictures Expected(core::ParameterSet p, const std::vector<core::State>& starts) {
        Pictures out;
        struct Sink : core::MessageSink {
            void ShowMessage(std::string_view) override { ADD_FAILURE() << "range message"; }
        } sink;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            p.m_x0 = starts[i].x;
            p.m_y0 = starts[i].y;
            core::DrawRun<Raster> run(out.x, out.y, out.phase, {.backdrop = i == 0});
            run.Execute(p, 100, sink);
        }
        return out;
    }
    QTemporaryDir m_dir;
};

// Two clicks leave two runs over the Draw, the second start in the fields,
// written short; 描画 afterwards shows only the run from the fields.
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
    EXPECT_EQ(View()->Plots().Runs().size(), 3u);

    ClickDraw();
    const Pictures one = Expected(View()->Parameters(), {{p2->x, p2->y}});
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), one.phase));
    EXPECT_EQ(View()->Plots().Runs().size(), 1u);

    // After クリア a click draws on white plots, zero lines included.
    QTest::mouseClick(Window(), Qt::LeftButton, {},
                      Widget(IDC_BUTTON_CLEAR)->mapTo(Frame()->GetWidget(), Widget(IDC_BUTTON_CLEAR)->rect().center()));
    ClickPlot(IDC_PLOT_PHASE, first);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), Expected(View()->Parameters(), {{p1->x, p1->y}}).phase));
    // The other buttons and the plots' edge start nothing.
    ClickPlot(IDC_PLOT_PHASE, {-2, 50});
    ClickPlot(IDC_PLOT_X, {50, 50});
    EXPECT_EQ(View()->m_x0, p1->x);
    EXPECT_EQ(View()->Plots().Runs().size(), 1u);
    EXPECT_FALSE(Widget(IDC_PLOT_PHASE)->toolTip().isEmpty());
    EXPECT_TRUE(Widget(IDC_PLOT_X)->toolTip().isEmpty());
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

// Nothing is written unless the user names a file; a file that cannot be
// written brings the framework's message box; without a run there is no
// data to save.
TEST_F(PlotMouseTest, CancelWritesNothingAndFailuresAreReported) {
    ASSERT_TRUE(Start());
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("データを CSV ファイルに保存...");
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    ASSERT_EQ(ui.seenEntries.size(), 5);  // copy, save, data, direction field, diagram
    EXPECT_FALSE(ui.seenEnabled[2]) << "data before any run";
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

// The phase plot's menu switches the direction field; the next Draw shows it.
TEST_F(PlotMouseTest, DirectionFieldFromThePhaseMenu) {
    ASSERT_TRUE(Start());
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("方向場を表示");
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_TRUE(View()->Plots().DirectionField());
    ClickDraw();
    Raster expected(191, 191);
    Raster x(326, 131), y(326, 131);
    struct Sink : core::MessageSink {
        void ShowMessage(std::string_view) override {}
    } sink;
    core::DrawRun<Raster>(x, y, expected, {.directionField = true}).Execute(View()->Parameters(), 100, sink);
    EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), expected));
    // Off again: the x(t) plot's menu has no such entry.
    ClickPlot(IDC_PLOT_PHASE, {30, 30}, Qt::RightButton);
    EXPECT_FALSE(View()->Plots().DirectionField());
    ui.menuEntry.clear();
    ClickPlot(IDC_PLOT_X, {30, 30}, Qt::RightButton);
    EXPECT_EQ(ui.seenEntries.size(), 3);
}

}  // namespace
}  // namespace apptest
