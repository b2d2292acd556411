// A Draw as the user sees it: step by step on the screen, the user's input
// waiting until the run ends, Esc and a close request cutting it short, and
// the plots shown before any message box opens over them.
#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <optional>

#include "ScrollBarParts.h"
#include "core/DrawRun.h"
#include "pacing/RunTiming.h"
#include "platform/PlotWidget.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

using namespace std::chrono_literals;
using surface::Raster;

class PacedRun : public AppFixture {
protected:
    // The view's step time, as --step-time gives it.
    void SetStepTime(std::chrono::microseconds t) const { View()->SetStepTime(t); }
    platform::PlotWidget* PlotWidget(int id) const {
        return qobject_cast<platform::PlotWidget*>(View()->GetDlgItem(id)->GetWidget());
    }
    const Raster& Plot(int id) const { return PlotWidget(id)->Raster(); }
    QWidget* Widget(int id) const { return View()->GetDlgItem(id)->GetWidget(); }
    QWindow* Window() const { return Frame()->GetWidget()->windowHandle(); }
    // A point of a control in the main window's coordinates.
    QPoint InWindow(int id, QPoint p) const { return Widget(id)->mapTo(Frame()->GetWidget(), p); }
    // A click as the window system delivers it: to the window, where the
    // program's input hold sees it.
    void ClickInWindow(int id, QPoint p) const { QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(id, p)); }
    void ClickDraw() const { ClickInWindow(IDC_BUTTON_DRAW, Widget(IDC_BUTTON_DRAW)->rect().center()); }
    // Presses 描画 and returns when its handler does, before anything else
    // is handled (QTest's clicks go on handling events afterwards).
    void PressDraw() const { qobject_cast<QAbstractButton*>(Widget(IDC_BUTTON_DRAW))->click(); }
    int Speed() const {
        return static_cast<platform::CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED))->GetScrollPos();
    }

    // The client pixels of a plot as the screen shows them.
    QImage OnScreen(int id) const {
        QWidget* plot = Widget(id);
        QWidget* top = plot->window();
        const QRect client = plot->contentsRect().translated(plot->mapTo(top, QPoint(0, 0)));
        return top->screen()
            ->grabWindow(top->winId(), client.x(), client.y(), client.width(), client.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static int Count(const QImage& image, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
    // The three plots of an unpaced run of the view's values at `speed`.
    struct Pictures {
        Raster x{326, 131}, y{326, 131}, phase{191, 191};
    };
    Pictures Expected(int speed) const {
        Pictures p;
        struct NoMessages : core::MessageSink {
            void ShowMessage(core::RangeCheck) override { ADD_FAILURE() << "range message"; }
        } sink;
        core::DrawRun<Raster> run(p.x, p.y, p.phase);
        run.Execute(View()->Parameters(), speed, sink);
        return p;
    }
    static bool Same(const Raster& a, const Raster& b) {
        return a.Width() == b.Width() && std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
    }
    void ExpectPlots(const Pictures& expected) const {
        EXPECT_TRUE(Same(Plot(IDC_PLOT_X), expected.x));
        EXPECT_TRUE(Same(Plot(IDC_PLOT_Y), expected.y));
        EXPECT_TRUE(Same(Plot(IDC_PLOT_PHASE), expected.phase));
    }
    // Lets the held input come back and be handled.
    static void Settle() {
        for (int i = 0; i < 20; ++i) QTest::qWait(10);
    }
};

// The default run takes its 10000 step times on the screen; on the way the
// phase curve is partly drawn with the marker on it, and it ends on the
// pixels of the unpaced run.
TEST_F(PacedRun, GrowsOnTheScreenAndEndsOnTheUnpacedPicture) {
    ASSERT_TRUE(Start());
    const Pictures expected = Expected(100);
    const QImage blank = OnScreen(IDC_PLOT_PHASE);
    const int finalBlack = [&] {
        int n = 0;
        for (int y = 0; y < 191; ++y)
            for (int x = 0; x < 191; ++x) n += expected.phase.GetPixel(x, y) == surface::kBlack;
        return n;
    }();

    SetStepTime(pacing::kDefaultStepTime);
    QImage midway, midwayX;
    QTimer::singleShot(300, [&] {
        midway = OnScreen(IDC_PLOT_PHASE);
        midwayX = OnScreen(IDC_PLOT_X);
    });
    QElapsedTimer clock;
    clock.start();
    PressDraw();
    const qint64 took = clock.elapsed();

    ASSERT_FALSE(midway.isNull()) << "the run did not let the window work";
    const int black = Count(midway, 0x000000);
    EXPECT_GT(black, finalBlack / 20);
    EXPECT_LT(black, finalBlack * 4 / 5);
    EXPECT_EQ(Count(midway, 0xFF0000), 25);
    // x(t) grows with the clock: 0.3 s of 2 s is about 15 % of its width.
    int rightmost = -1;
    for (int x = 0; x < midwayX.width(); ++x)
        for (int y = 0; y < midwayX.height(); ++y)
            if ((midwayX.pixel(x, y) & 0xFFFFFF) == 0) rightmost = x;
    EXPECT_GT(rightmost, 326 / 20);
    EXPECT_LT(rightmost, 326 / 2);
    // Paced by the clock: never faster than N step times.
    EXPECT_GE(took, 1900);
    ExpectPlots(expected);
    // The screen shows the final picture, not an earlier frame.
    const QImage shown = OnScreen(IDC_PLOT_PHASE);
    int mismatches = 0;
    for (int y = 0; y < 191; ++y)
        for (int x = 0; x < 191; ++x)
            mismatches += (shown.pixel(x, y) & 0xFFFFFF) != (expected.phase.Pixels()[y * 191 + x] & 0xFFFFFF);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(Count(blank, 0x000000), 0);
}

// A click on the speed bar and on 描画 during a run wait until it ends, then
// are handled in order: the second run is the one at speed 101.
TEST_F(PacedRun, InputDuringARunIsHandledAfterItInOrder) {
    ASSERT_TRUE(Start());
    SetStepTime(100us);
    int speedDuring = 0;
    bool clicked = false;
    QTimer::singleShot(300, [&] {
        QScrollBar* bar = qobject_cast<QScrollBar*>(Widget(IDC_SCROLL_SPEED));
        const QRect rightArrow = ScrollBarPartRect(bar, QStyle::SC_ScrollBarAddLine);
        ClickInWindow(IDC_SCROLL_SPEED, rightArrow.center());
        ClickDraw();
        speedDuring = Speed();
        clicked = true;
        // The second run goes unpaced, so that the test need not wait.
        SetStepTime(0us);
    });
    PressDraw();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(speedDuring, 100);
    EXPECT_EQ(Speed(), 100);
    ExpectPlots(Expected(100));

    Settle();
    EXPECT_EQ(Speed(), 101);
    ExpectPlots(Expected(101));
}

// Esc ends a slow run at once: the rest is drawn unpaced, on the same pixels.
TEST_F(PacedRun, EscFinishesASlowRunAtOnce) {
    ASSERT_TRUE(Start());
    SetStepTime(10ms);  // 100 s for the default run
    QTimer::singleShot(300, [&] { QTest::keyClick(Window(), Qt::Key_Escape); });
    QElapsedTimer clock;
    clock.start();
    PressDraw();
    EXPECT_LT(clock.elapsed(), 30000) << "Esc did not end the run";
    ExpectPlots(Expected(100));
    Settle();
    EXPECT_TRUE(Frame()->GetWidget()->isVisible());
}

// While a run holds the input the pointer is the busy cursor, and the 描画
// button's tip tells of Esc; the arrow comes back when the run ends, be it
// at its pace or cut short by Esc.
TEST_F(PacedRun, ARunShowsTheBusyCursorAndTheDrawTipTellsOfEsc) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Widget(IDC_BUTTON_DRAW)->toolTip(), QString::fromUtf8("図を消して x(0), y(0) から軌道を描きます。\n"
                                                                    "描画中は Esc で残りをすぐに描きます。"));
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        SetStepTime(escape ? 10ms : 50us);
        std::optional<Qt::CursorShape> during;
        QTimer::singleShot(200, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            during = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
            if (escape) QTest::keyClick(Window(), Qt::Key_Escape);
        });
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        PressDraw();
        EXPECT_EQ(during, Qt::BusyCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        Settle();
    }
}

// A close request during a run finishes the run, then closes the window.
TEST_F(PacedRun, CloseRequestFinishesTheRunAndThenCloses) {
    ASSERT_TRUE(Start());
    SetStepTime(10ms);
    QTimer::singleShot(
        300, [&] { QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(Window()); });
    QElapsedTimer clock;
    clock.start();
    PressDraw();
    EXPECT_LT(clock.elapsed(), 30000) << "the close request did not end the run";
    ExpectPlots(Expected(100));
    EXPECT_TRUE(Frame()->GetWidget()->isVisible()) << "closed inside the run";
    Settle();
    EXPECT_FALSE(Frame()->GetWidget()->isVisible());
}

// When a range-test box opens, the screen already shows the three plots
// white, not the previous run's curves.
TEST_F(PacedRun, PlotsAreWhiteOnTheScreenWhileARangeBoxIsOpen) {
    ASSERT_TRUE(Start());
    ClickDraw();
    ASSERT_GT(Count(OnScreen(IDC_PLOT_PHASE), 0x000000), 100);
    auto* xMin = qobject_cast<QLineEdit*>(Widget(IDC_EDIT_XMIN));
    xMin->selectAll();
    QTest::keyClicks(xMin, "2");

    std::vector<int> nonWhiteWhileOpen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        for (int id : {IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE}) {
            const QImage shown = OnScreen(id);
            nonWhiteWhileOpen.push_back(shown.width() * shown.height() - Count(shown, 0xFFFFFF));
        }
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    ClickDraw();
    poll.stop();
    EXPECT_EQ(nonWhiteWhileOpen, (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// A click in the phase plot during a run waits too: after the run it puts
// its point into x(0), y(0) and draws from there.
TEST_F(PacedRun, PhaseClickDuringARunStartsItsRunAfterIt) {
    ASSERT_TRUE(Start());
    SetStepTime(100us);
    QTimer::singleShot(300, [&] {
        ClickInWindow(IDC_PLOT_PHASE, Widget(IDC_PLOT_PHASE)->contentsRect().topLeft() + QPoint(140, 95));
        SetStepTime(0us);
    });
    PressDraw();
    EXPECT_EQ(Edit(IDC_EDIT_X0)->GetWindowText(), "0.1");
    Settle();
    EXPECT_NE(Edit(IDC_EDIT_X0)->GetWindowText(), "0.1");
}

}  // namespace
}  // namespace apptest
