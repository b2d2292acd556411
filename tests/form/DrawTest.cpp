// Draw and Clear as a user clicks them, checked in the plots' pixels.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "core/Model.h"
#include "core/PlotGeometry.h"
#include "platform/PlotWidget.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

using surface::Raster;

// Each helper looks up a control by its dialog ID and casts its widget. Plot returns the plot's
// raster by reference, so reads made after a click see the pixels that click drew.
class Draw : public AppFixture {
protected:
    Raster& Plot(int id) const {
        return qobject_cast<platform::PlotWidget*>(View()->GetDlgItem(id)->GetWidget())->Raster();
    }
    QAbstractButton* Button(int id) const {
        return qobject_cast<QAbstractButton*>(View()->GetDlgItem(id)->GetWidget());
    }
    QLineEdit* Line(int id) const { return qobject_cast<QLineEdit*>(Edit(id)->GetWidget()); }
    // The left click goes straight to the button widget, so its clicked handler runs as it does
    // for a user's click.
    void Click(int id) const { QTest::mouseClick(Button(id), Qt::LeftButton); }
    // Replaces a field's text by typing, as a user does after selecting it.
    void Type(int id, const char* text) const {
        Line(id)->selectAll();
        QTest::keyClicks(Line(id), text);
    }
    // Builds the mapping from model values to pixels out of the three rasters' current sizes and
    // the view's parameters, so a test can turn a state into the pixel it must find.
    core::PlotGeometry Geometry() const {
        const Raster &x = Plot(IDC_PLOT_X), &y = Plot(IDC_PLOT_Y), &p = Plot(IDC_PLOT_PHASE);
        return core::ComputeGeometry({x.Width(), x.Height(), y.Width(), y.Height(), p.Width(), p.Height()},
                                     View()->Parameters());
    }
    // Scans every pixel row by row. AllWhite compares this count with width times height, e.g. 326
    // x 131 = 42706 for the x plot.
    static std::size_t Count(const Raster& r, surface::Colour c) {
        std::size_t n = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) n += r.GetPixel(x, y) == c;
        return n;
    }
    static bool AllWhite(const Raster& r) {
        return Count(r, surface::kWhite) == static_cast<std::size_t>(r.Width() * r.Height());
    }
};

// The sizes are checked first because the geometry, the zero lines and the marker position below
// all depend on them.
TEST_F(Draw, DefaultDrawLeavesCurvesZeroLinesAndTheMarker) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Plot(IDC_PLOT_X).Width(), 326);
    EXPECT_EQ(Plot(IDC_PLOT_X).Height(), 131);
    EXPECT_EQ(Plot(IDC_PLOT_PHASE).Width(), 191);
    EXPECT_EQ(Plot(IDC_PLOT_PHASE).Height(), 191);
    Click(IDC_BUTTON_DRAW);

    const core::PlotGeometry g = Geometry();
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
        EXPECT_GT(Count(Plot(id), surface::kBlack), 100u) << id;
        EXPECT_GT(Count(Plot(id), surface::kBlue), 100u) << id;
    }
    // At t = 0 the x(t) curve starts at x(0) = 0.1, so column 0 at that value's row must be curve
    // black.
    EXPECT_EQ(Plot(IDC_PLOT_X).GetPixel(0, static_cast<int>(g.xPlotX.Position(0.1))), surface::kBlack);

    // The marker sits on the last point of the default run.
    double x = 0.1, y = 0.0;
    // Replays the default run outside the form: 10000 RK4 steps over t_max 30 with parameter 1.0
    // from (0.1, 0), to find the pixel where the last point lands.
    const double dt = core::StepSize(30.0, 10000);
    for (int i = 0; i < 10000; ++i) {
        const core::State s = core::Rk4Step(core::HopfNormalForm{1.0}, x, y, dt);
        x = s.x;
        y = s.y;
    }
    // The positions are truncated to whole pixels, and the marker is the 5 x 5 block around that
    // pixel. Exactly 25 red pixels in the whole plot means nothing else is drawn red.
    const int px = static_cast<int>(g.phaseX.Position(x)), py = static_cast<int>(g.phaseY.Position(y));
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) EXPECT_EQ(Plot(IDC_PLOT_PHASE).GetPixel(px + a, py + b), surface::kRed);
    EXPECT_EQ(Count(Plot(IDC_PLOT_PHASE), surface::kRed), 25u);

    // What the plot shows on the screen is its raster, inside the border.
    const QImage shown = View()->GetDlgItem(IDC_PLOT_PHASE)->GetWidget()->grab().toImage();
    // The grabbed widget image is offset by the two-pixel border, and its alpha byte is masked off
    // before the comparison with pure red.
    EXPECT_EQ(shown.pixel(2 + px, 2 + py) & 0xFFFFFF, 0xFF0000u);
}

// Ticking the box before Draw sets the member. The cyan and green curves each need over 100
// pixels, and the pixel where both zero lines cross must be green, which needs 0 inside both
// default ranges.
TEST_F(Draw, NullclinesWhenTicked) {
    ASSERT_TRUE(Start());
    Click(IDC_CHECK_NULLCLINE);
    Click(IDC_BUTTON_DRAW);
    EXPECT_EQ(View()->m_showNullclines, 1);
    const core::PlotGeometry g = Geometry();
    const Raster& phase = Plot(IDC_PLOT_PHASE);
    EXPECT_GT(Count(phase, surface::kCyan), 100u);
    EXPECT_GT(Count(phase, surface::kGreen), 100u);
    EXPECT_EQ(phase.GetPixel(*g.phaseX.ZeroPixel(), *g.phaseY.ZeroPixel()), surface::kGreen);
}

// Three bad settings: x_min 2 equals x_max 2, y_min 5 is above y_max 2, and t_max is 0. Each
// brings its own box, in that order, and the first Draw's pixels must all be wiped.
TEST_F(Draw, BadRangesShowThreeMessagesAndDrawNothing) {
    ASSERT_TRUE(Start());
    Click(IDC_BUTTON_DRAW);  // something to wipe
    Type(IDC_EDIT_XMIN, "2");
    Type(IDC_EDIT_YMIN, "5");
    Type(IDC_EDIT_TMAX, "0");
    // Created after the typing, so it records only the boxes raised by the second Draw.
    BoxWatcher watcher;
    Click(IDC_BUTTON_DRAW);
    ASSERT_EQ(watcher.boxes.size(), 3u);
    EXPECT_EQ(watcher.boxes[0].text, QString::fromUtf8("x_max, x_minの値が不正です"));
    EXPECT_EQ(watcher.boxes[1].text, QString::fromUtf8("y_max, y_minの値が不正です"));
    EXPECT_EQ(watcher.boxes[2].text, QString::fromUtf8("t_maxの値が不正です"));
    for (const SeenBox& box : watcher.boxes) {
        EXPECT_EQ(box.title, "quorvel01");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
    }
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) EXPECT_TRUE(AllWhite(Plot(id))) << id;
}

// "abc" in A is refused with one box and m_a keeps 1.0, yet the Draw still runs, as the 25 red
// marker pixels show.
TEST_F(Draw, RefusedFieldIsReportedAndTheRunGoesOn) {
    ASSERT_TRUE(Start());
    Type(IDC_EDIT_A, "abc");
    BoxWatcher watcher;
    Click(IDC_BUTTON_DRAW);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, QString::fromUtf8("数字を入力してください。"));
    EXPECT_EQ(View()->m_a, 1.0);
    EXPECT_EQ(Count(Plot(IDC_PLOT_PHASE), surface::kRed), 25u);
}

// Clear whitens the plots only: A's typed text, its saved member and the speed bar at 100 stay as
// they were.
TEST_F(Draw, ClearWipesThePlotsAndNothingElse) {
    ASSERT_TRUE(Start());
    Type(IDC_EDIT_A, "0.5");
    Click(IDC_BUTTON_DRAW);
    ASSERT_FALSE(AllWhite(Plot(IDC_PLOT_PHASE)));
    Click(IDC_BUTTON_CLEAR);
    for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) EXPECT_TRUE(AllWhite(Plot(id))) << id;
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "0.5");
    EXPECT_EQ(View()->m_a, 0.5);
    auto* speed = static_cast<platform::CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED));
    EXPECT_EQ(speed->GetScrollPos(), 100);
}

// A repaint of the window never erases a result.
TEST_F(Draw, PlotsKeepTheirPixelsWhenTheWindowRepaints) {
    // Hiding, showing and repainting the window, then handling the queued events, forces a full
    // repaint. The raster and the grabbed x plot must still hold the run.
    ASSERT_TRUE(Start());
    Click(IDC_BUTTON_DRAW);
    QWidget* window = Frame()->GetWidget();
    window->hide();
    window->show();
    window->repaint();
    QApplication::processEvents();
    EXPECT_EQ(Count(Plot(IDC_PLOT_PHASE), surface::kRed), 25u);
    const QImage shown = View()->GetDlgItem(IDC_PLOT_X)->GetWidget()->grab().toImage();
    int black = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) black += (shown.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 100);
}

}  // namespace
}  // namespace apptest
