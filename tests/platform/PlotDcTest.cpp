/*
 * Tests the plot control: drawing goes through a CClientDC into the PlotWidget's raster, and the
 * screen shows it only when the context closes or when PresentIfDue finds a present due while a
 * context is open. Grab renders the widget afresh, while OnScreen reads what the window system
 * last received, so comparing the two separates drawn from presented. ManualClock swaps the
 * widget's present clock for one the test moves, which makes the timing of PresentIfDue exact.
 * Further tests cover contexts that outlive their plot, windows that are no plot, CPen's life
 * cycle, CDC's pen selection and a whole draw run.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/DrawRun.h"
#include "platform/Dc.h"
#include "platform/PlotWidget.h"
#include "surface/Raster.h"

namespace platform {
namespace {

using surface::Raster;

// Width of the sunken edge on each side, so a control is its client size plus 2 * kEdge on each
// axis; a 326-wide client makes a widget 326 + 2 * kEdge wide.
constexpr int kEdge = PlotWidget::kEdge;

// A plot control of the given client size with its window wrapper, as the
// form's dialog template makes them.
struct Plot {
    PlotWidget widget;
    CWnd wnd;

    Plot(int clientWidth, int clientHeight) {
        // The edge is added on both sides so that the contents rect, and with it the raster, has
        // exactly the requested client size.
        widget.resize(clientWidth + 2 * kEdge, clientHeight + 2 * kEdge);
        // The wrapper is what CClientDC takes, so each test draws through the same path the form
        // uses.
        wnd.Attach(&widget, 1000, nullptr);
    }
    void ShowAndWait() {
        widget.show();
        // Waiting for exposure gives the window a backing store, so later OnScreen grabs read real
        // pixels.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
};

// RGB32 makes each pixel an opaque packed value that can be compared directly with
// raster.Pixels().
QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What the platform has on screen for a top-level widget: the flushed
// backing store, not a fresh rendering.
QImage OnScreen(QWidget& w) {
    // Grabbing by window id reads the window system's copy, so pixels drawn but not yet presented
    // still show their old colour here.
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The number of client pixels of `image` (a whole control with its edge)
// that differ from the raster.
int MismatchesInside(const QImage& image, const Raster& raster) {
    // Client pixel (x, y) lies at (x + kEdge, y + kEdge) in the image; the edge itself is not
    // compared.
    int mismatches = 0;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            mismatches += image.pixel(x + kEdge, y + kEdge) != raster.Pixels()[y * raster.Width() + x];
    return mismatches;
}

surface::Colour ColourAt(const QImage& image, int clientX, int clientY) {
    // FromStored turns the packed image pixel back into a surface colour, so it compares equal
    // with RGB() values and kWhite.
    return surface::FromStored(image.pixel(clientX + kEdge, clientY + kEdge));
}

// Shows the raster inside a sunken edge whose top and left lines are dark.
void ExpectShowsRaster(PlotWidget& widget) {
    Raster& raster = widget.Raster();
    const QImage image = Grab(widget);
    ASSERT_EQ(image.size(), QSize(raster.Width() + 2 * kEdge, raster.Height() + 2 * kEdge));
    EXPECT_EQ(MismatchesInside(image, raster), 0);
    // Each ring of the edge is sampled at the middle of the left and top sides and must not be
    // pure opaque white.
    for (int ring = 0; ring < kEdge; ++ring) {
        EXPECT_NE(image.pixel(ring, image.height() / 2), 0xFFFFFFFFu) << "left edge, ring " << ring;
        EXPECT_NE(image.pixel(image.width() / 2, ring), 0xFFFFFFFFu) << "top edge, ring " << ring;
    }
}

std::size_t CountColour(const Raster& r, surface::Colour c) {
    std::size_t n = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) n += r.GetPixel(x, y) == c;
    return n;
}

bool AllWhite(const Raster& r) {
    // The raster is all white only when the white count equals width * height.
    return CountColour(r, surface::kWhite) == static_cast<std::size_t>(r.Width() * r.Height());
}

// Counts the paint events that reach the watched widgets.
class PaintCounter : public QObject {
public:
    void Watch(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts[watched];
        // Returning false lets every paint event still reach the widget; the filter only counts.
        return false;
    }
    std::map<QObject*, int> counts;
};

// A clock that moves only when a test moves it.
PlotWidget::Clock::time_point g_manualNow{};
// Installed as the present clock, so time moves only through Advance.
PlotWidget::Clock::time_point ManualNow() { return g_manualNow; }

class ManualClock {
public:
    // Saves the previous clock for the destructor and starts at the real present, so the first
    // reading is a plausible time point.
    ManualClock() : m_previous(PlotWidget::SetPresentClock(&ManualNow)) { g_manualNow = PlotWidget::Clock::now(); }
    ~ManualClock() { PlotWidget::SetPresentClock(m_previous); }
    void Advance(std::chrono::milliseconds ms) { g_manualNow += ms; }

private:
    PlotWidget::ClockFunction m_previous;
};

TEST(PlotWidget, DrawingThroughClientDcReachesRasterAndScreenOnRelease) {
    Plot plot(326, 131);
    plot.ShowAndWait();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    {
        CClientDC dc(&plot.wnd);
        // The client rect excludes the edge and starts at the origin.
        EXPECT_EQ(dc.GetClientRect(), (CRect{0, 0, 326, 131}));
        // Width 20 and height 5 from (10, 10) cover columns 10..29 and rows 10..14, which the
        // checks below confirm by the pixels at 29 and 30.
        dc.FillSolidRect(10, 10, 20, 5, RGB(0, 255, 0));
        dc.SelectObject(&red);
        dc.MoveTo(0, 50);
        // The end point is not drawn: column 99 turns red and column 100 stays white.
        dc.LineTo(100, 50);
        // SetPixel answers with the colour it set.
        EXPECT_EQ(dc.SetPixel(200, 100, RGB(1, 2, 3)), RGB(1, 2, 3));
        // Nothing presented yet: the screen still shows white.
        const QImage before = OnScreen(plot.widget);
        EXPECT_EQ(ColourAt(before, 50, 50), surface::kWhite);
        EXPECT_EQ(ColourAt(before, 200, 100), surface::kWhite);
    }
    const Raster& raster = plot.widget.Raster();
    EXPECT_EQ(raster.GetPixel(10, 10), surface::kGreen);
    EXPECT_EQ(raster.GetPixel(29, 14), surface::kGreen);
    EXPECT_EQ(raster.GetPixel(30, 14), surface::kWhite);
    EXPECT_EQ(raster.GetPixel(99, 50), surface::kRed);
    EXPECT_EQ(raster.GetPixel(100, 50), surface::kWhite);
    ExpectShowsRaster(plot.widget);
    // Closing the context presented the plot without the event loop.
    const QImage after = OnScreen(plot.widget);
    EXPECT_EQ(MismatchesInside(after, plot.widget.Raster()), 0);
    EXPECT_EQ(ColourAt(after, 200, 100), RGB(1, 2, 3));
}

TEST(PlotWidget, RepaintsNeverEraseThePixels) {
    Plot plot(100, 60);
    {
        // Drawn before the first show, whose resize event must not clear it.
        CClientDC dc(&plot.wnd);
        dc.MoveTo(5, 5);
        dc.LineTo(90, 50);
    }
    const std::size_t black = CountColour(plot.widget.Raster(), surface::kBlack);
    ASSERT_GT(black, 80u);
    plot.ShowAndWait();
    plot.widget.hide();
    plot.ShowAndWait();
    plot.widget.update();
    QApplication::processEvents();
    EXPECT_EQ(CountColour(plot.widget.Raster(), surface::kBlack), black);
    ExpectShowsRaster(plot.widget);
    EXPECT_EQ(MismatchesInside(OnScreen(plot.widget), plot.widget.Raster()), 0);
}

TEST(PlotWidget, ResizeGivesWhiteRasterOfNewContentsSize) {
    Plot plot(100, 60);
    {
        CClientDC dc(&plot.wnd);
        dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 0));
    }
    plot.widget.resize(50 + 2 * kEdge, 30 + 2 * kEdge);
    // Handles the resize now, so the raster is rebuilt before it is read.
    QApplication::sendPostedEvents(&plot.widget, QEvent::Resize);
    const Raster& raster = plot.widget.Raster();
    EXPECT_EQ(raster.Width(), plot.widget.contentsRect().width());
    EXPECT_EQ(raster.Width(), 50);
    EXPECT_EQ(raster.Height(), 30);
    // The old black fill is gone: a resize gives a fresh white raster, not a scaled or cropped
    // one.
    EXPECT_TRUE(AllWhite(raster));
    CClientDC dc(&plot.wnd);
    EXPECT_EQ(dc.GetClientRect(), (CRect{0, 0, 50, 30}));
    ExpectShowsRaster(plot.widget);
}

TEST(PlotWidget, DisabledPlotLooksAndDrawsLikeEnabled) {
    // Disabled colours that differ from the active ones everywhere, so that
    // any use of the current colour group shows.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        palette.setColor(QPalette::Disabled, static_cast<QPalette::ColorRole>(role), QColor(255, 0, 255));
    Plot enabled(80, 40), disabled(80, 40);
    enabled.widget.setPalette(palette);
    disabled.widget.setPalette(palette);
    disabled.widget.setEnabled(false);
    for (Plot* plot : {&enabled, &disabled}) {
        CClientDC dc(&plot->wnd);
        CPen pen(PS_SOLID, 2, RGB(0, 0, 255));
        dc.SelectObject(&pen);
        dc.MoveTo(3, 30);
        dc.LineTo(70, 4);
        // Puts the stock pen back before the loop's CPen is destroyed, so the raster does not keep
        // a pointer to a dead pen.
        dc.SelectObject(CDC::StockBlackPen());
    }
    EXPECT_EQ(Grab(disabled.widget), Grab(enabled.widget));
    ExpectShowsRaster(disabled.widget);
}

TEST(ClientDc, NewContextStartsAtOriginWithStockPen) {
    Plot plot(40, 20);
    CPen wide(PS_SOLID, 2, RGB(255, 0, 0));
    {
        CClientDC dc(&plot.wnd);
        dc.SelectObject(&wide);
        // Pen and position belong to this context only; the next context must not inherit them.
        dc.MoveTo(30, 15);
    }
    CClientDC dc(&plot.wnd);
    dc.FillSolidRect(dc.GetClientRect(), RGB(255, 255, 255));
    dc.LineTo(10, 0);  // from (0, 0) in the stock pen: black, one pixel wide
    EXPECT_EQ(dc.GetPixel(0, 0), surface::kBlack);
    EXPECT_EQ(dc.GetPixel(9, 0), surface::kBlack);
    // The stock pen is one pixel wide, so the row below the line stays white.
    EXPECT_EQ(dc.GetPixel(0, 1), surface::kWhite);
    EXPECT_EQ(dc.SelectObject(&wide), CDC::StockBlackPen());
}

TEST(ClientDc, ContextOutlivingItsPlotIsHarmless) {
    ManualClock clock;
    auto widget = std::make_unique<PlotWidget>();
    widget->resize(50, 50);
    widget->show();
    CWnd wnd;
    wnd.Attach(widget.get(), 7, nullptr);
    CClientDC dc(&wnd);
    // The plot dies while the context is still open.
    widget.reset();
    PlotWidget::PresentIfDue();  // the dead plot left the registry
    dc.MoveTo(0, 0);
    dc.LineTo(40, 40);  // draws into the raster the context keeps alive
    EXPECT_EQ(dc.GetPixel(20, 20), surface::kBlack);
}

#ifdef NDEBUG
TEST(ClientDc, WindowThatIsNoPlotGetsEmptyContextInRelease) {
    QWidget other;
    CWnd wnd;
    wnd.Attach(&other, 5, nullptr);
    CClientDC dc(&wnd);
    // A window that is no plot gets an empty client rect, drawing does nothing, and reads and
    // writes answer kInvalidColour.
    EXPECT_EQ(dc.GetClientRect(), (CRect{}));
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
    dc.LineTo(10, 10);
    EXPECT_EQ(dc.GetPixel(0, 0), surface::kInvalidColour);
    EXPECT_EQ(dc.SetPixel(0, 0, RGB(0, 0, 0)), surface::kInvalidColour);
}
#else
TEST(ClientDcDeathTest, WindowThatIsNoPlotStopsInDebug) {
    // The threadsafe style runs the death test in a freshly started copy of the binary instead of
    // a fork of a process that has already started Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget other;
    CWnd wnd;
    wnd.Attach(&other, 5, nullptr);
    EXPECT_DEATH(CClientDC dc(&wnd), "plot control");
}
#endif

TEST(PresentIfDue, RepaintsOpenPlotsOnlyWhenDue) {
    ManualClock clock;
    Plot drawn(60, 40), idle(60, 40);
    drawn.ShowAndWait();
    idle.ShowAndWait();
    QApplication::processEvents();
    PaintCounter paints;
    paints.Watch(drawn.widget);
    paints.Watch(idle.widget);
    {
        CClientDC dc(&drawn.wnd);
        dc.SetPixel(30, 20, RGB(255, 0, 0));
        PlotWidget::PresentIfDue();  // the first check after a clock swap
        EXPECT_EQ(paints.counts[&drawn.widget], 1);
        EXPECT_EQ(ColourAt(OnScreen(drawn.widget), 30, 20), surface::kRed);

        dc.SetPixel(31, 20, RGB(255, 0, 0));
        // 15 ms after the last present none is due yet: the paint count stays at 1 and pixel 31 is
        // still white on screen.
        clock.Advance(std::chrono::milliseconds(15));
        PlotWidget::PresentIfDue();
        EXPECT_EQ(paints.counts[&drawn.widget], 1);
        EXPECT_EQ(ColourAt(OnScreen(drawn.widget), 31, 20), surface::kWhite);

        // At 16 ms since the last present one is due, so pixel 31 reaches the screen.
        clock.Advance(std::chrono::milliseconds(1));
        PlotWidget::PresentIfDue();
        EXPECT_EQ(paints.counts[&drawn.widget], 2);
        EXPECT_EQ(ColourAt(OnScreen(drawn.widget), 31, 20), surface::kRed);
    }
    EXPECT_EQ(paints.counts[&drawn.widget], 3);  // the release presents once
    clock.Advance(std::chrono::seconds(1));
    PlotWidget::PresentIfDue();  // no context open: nothing to present
    EXPECT_EQ(paints.counts[&drawn.widget], 3);
    // The idle plot had no open context, so no present ever reached it.
    EXPECT_EQ(paints.counts[&idle.widget], 0);
}

TEST(PresentIfDue, NestedContextsKeepThePlotRegisteredUntilTheLastCloses) {
    ManualClock clock;
    Plot plot(30, 30);
    plot.ShowAndWait();
    QApplication::processEvents();
    PaintCounter paints;
    paints.Watch(plot.widget);
    auto outer = std::make_unique<CClientDC>(&plot.wnd);
    { CClientDC inner(&plot.wnd); }
    // Taken after the inner context closed, so the next count shows only what PresentIfDue adds.
    const int afterInner = paints.counts[&plot.widget];
    PlotWidget::PresentIfDue();
    // The outer context still keeps the plot registered, so PresentIfDue presents it.
    EXPECT_EQ(paints.counts[&plot.widget], afterInner + 1);
    outer.reset();
    clock.Advance(std::chrono::seconds(1));
    const int afterOuter = paints.counts[&plot.widget];
    PlotWidget::PresentIfDue();
    // Once the last context has closed the plot is no longer registered, and even a second later
    // nothing is presented.
    EXPECT_EQ(paints.counts[&plot.widget], afterOuter);
}

TEST(CPen, CreationAndDeletion) {
    CPen empty;
    EXPECT_EQ(empty.GetPen(), nullptr);
    EXPECT_FALSE(empty.DeleteObject());
    // Style 1 is not PS_SOLID, so creation fails and the pen stays empty.
    EXPECT_FALSE(empty.CreatePen(1, 1, RGB(0, 0, 0)));  // only solid pens
    ASSERT_TRUE(empty.CreatePen(PS_SOLID, 3, RGB(10, 20, 30)));
    EXPECT_FALSE(empty.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));  // holds one already
    EXPECT_EQ(empty.GetPen()->Width(), 2);
    EXPECT_EQ(empty.GetPen()->GetColour(), RGB(10, 20, 30));
    EXPECT_TRUE(empty.DeleteObject());
    EXPECT_EQ(empty.GetPen(), nullptr);

    CPen* stock = CDC::StockBlackPen();
    // The stock pen cannot be deleted and keeps pointing at the raster's default pen.
    EXPECT_FALSE(stock->DeleteObject());
    EXPECT_EQ(stock->GetPen(), &Raster::kDefaultPen);
    // RGB puts red in the low byte: 0x12, 0x34, 0x56 pack to 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
    // Only the low byte of each part is kept: 0x112 becomes 0x12.
    EXPECT_EQ(RGB(0x112, 0, 0), 0x12u);
}

TEST(CDC, SelectObjectYieldsWhatWasSelectedBeforeAcrossCPenAndRawPens) {
    Raster raster(20, 20);
    CDC dc(raster);
    CPen a(PS_SOLID, 1, RGB(255, 0, 0));
    CPen b(PS_SOLID, 2, RGB(0, 255, 0));
    const surface::Pen raw1{1, surface::kBlue};
    const surface::Pen raw2{2, surface::kCyan};

    EXPECT_EQ(dc.SelectObject(&a), CDC::StockBlackPen());
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(dc.SelectObject(&raw1), b.GetPen());
    EXPECT_EQ(dc.SelectObject(static_cast<const surface::Pen*>(nullptr)), &raw1);  // no change
    // Null and empty CPens both answer null and leave the raster's pen as it was, which the next
    // check confirms.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    CPen empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(raster.SelectedPen(), &raw1);

    // No CPen stands for a raw pen: selecting over one yields null, and the
    // raw pen is still what the raster held.
    EXPECT_EQ(dc.SelectObject(&a), nullptr);
    EXPECT_EQ(dc.SelectObject(&raw2), a.GetPen());
    EXPECT_EQ(dc.SelectObject(&b), nullptr);
    EXPECT_EQ(dc.SelectObject(&raw1), b.GetPen());

    // The stock pen selects the raster's default pen.
    EXPECT_EQ(dc.SelectObject(CDC::StockBlackPen()), nullptr);
    EXPECT_EQ(raster.SelectedPen(), &Raster::kDefaultPen);
    EXPECT_EQ(dc.SelectObject(&raw1), &Raster::kDefaultPen);
}

class RecordingSink : public core::MessageSink {
public:
    // Collects every failed range check so the tests can require that a run reported none.
    void ShowMessage(core::RangeCheck failed) override { messages.push_back(failed); }
    std::vector<core::RangeCheck> messages;
};

// A default run through three client contexts, presenting as it goes,
// leaves the same pixels as the same run straight into rasters.
TEST(CDC, DefaultDrawRunMatchesARunIntoRasters) {
    // Default parameters, run the same way into plots and into plain rasters.
    const core::ParameterSet p;
    Plot x(326, 131), y(326, 131), phase(191, 191);
    for (Plot* plot : {&x, &y, &phase}) plot->ShowAndWait();
    RecordingSink sink;
    {
        CClientDC dx(&x.wnd), dy(&y.wnd), dp(&phase.wnd);
        for (CDC* dc : {static_cast<CDC*>(&dx), static_cast<CDC*>(&dy), static_cast<CDC*>(&dp)})
            dc->FillSolidRect(dc->GetClientRect(), RGB(255, 255, 255));
        core::DrawRun<CDC> run(dx, dy, dp);
        // Presents the open plots whenever it is due, as a run on the screen
        // does between its frames.
        struct Presenting : core::NoPace {
            // Called after each step, so presents interleave with drawing as they do on screen.
            void StepDone(const core::TimedState&) { PresentPlotsIfDue(); }
        };
        ASSERT_TRUE(run.Execute(p, 100, sink, Presenting{}));
    }
    EXPECT_TRUE(sink.messages.empty());

    // The reference run writes straight into rasters of the same sizes, with no contexts and no
    // presenting.
    Raster rx(326, 131), ry(326, 131), rp(191, 191);
    RecordingSink rasterSink;
    {
        core::DrawRun<Raster> run(rx, ry, rp);
        ASSERT_TRUE(run.Execute(p, 100, rasterSink));
    }
    for (auto [plot, raster] : {std::pair{&x, &rx}, std::pair{&y, &ry}, std::pair{&phase, &rp}}) {
        const Raster& drawn = plot->widget.Raster();
        // Presenting between steps must not change a single pixel compared with the reference.
        EXPECT_TRUE(
            std::equal(drawn.Pixels().begin(), drawn.Pixels().end(), raster->Pixels().begin(), raster->Pixels().end()));
        // More than 100 black pixels rule out a match between two blank rasters.
        EXPECT_GT(CountColour(drawn, surface::kBlack), 100u);
        EXPECT_EQ(MismatchesInside(OnScreen(plot->widget), drawn), 0);
    }
    // Red appears in the phase plot, 25 pixels, and none in the x plot; these exact counts pin
    // down the default run.
    EXPECT_EQ(CountColour(phase.widget.Raster(), surface::kRed), 25u);
    EXPECT_EQ(CountColour(x.widget.Raster(), surface::kRed), 0u);
}

}  // namespace
}  // namespace platform
