// Starts chosen with the mouse on the real screen: clicks in the phase plot
// add runs, each further one in the palette's next colour; 描画 replaces
// them.
#include "DesktopSession.h"
#include "ScreenPixels.h"
#include "core/RunPalette.h"

namespace e2e {
namespace {

// The colour of the run at `index` among overlaid runs as the screen shows
// it (0xRRGGBB; the palette is 0x00BBGGRR).
QRgb RunRgb(std::size_t index) {
    const surface::Colour c = core::RunColour(index);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

class Click : public DesktopSession {
protected:
    // Whether a curve pixel of `colour` (or red, under a marker) lies
    // within one pixel of client pixel `p` of the phase plot.
    bool CurveAt(const QImage& s, QPoint p, QRgb colour) const {
        const QRect around = OnScreen(QRect(form::kPlotPhase.topLeft() + p - QPoint(1, 1), QSize(3, 3)));
        return CountColour(s, around, colour) + CountColour(s, around, kRed) > 0;
    }
    // Each run takes the last one's marker away: one marker at the end.
    QImage ClickAndWait(QPoint client, QRgb colour) {
        ClickForm(form::kPlotPhase.topLeft() + client);
        return WaitForSettledPlots([this, client, colour](const QImage& s) {
            return CurveAt(s, client, colour) && CountColour(s, OnScreen(form::kPlotPhase), kRed) == 25;
        });
    }
};

TEST_F(Click, TwoClicksLeaveTwoRunsAndDrawLeavesOne) {
    StartProgram();
    WaitForMainWindow();
    // (-1.16, 0.74) and (1.56, -0.51) on the default plot: both outside the
    // limit cycle, on different sides.
    const QPoint first(40, 60), second(170, 120);
    const QRgb secondColour = RunRgb(1);
    ASSERT_NE(secondColour, kBlack);
    ASSERT_FALSE(ClickAndWait(first, kBlack).isNull()) << "no black run from the first click";
    const QImage two = ClickAndWait(second, secondColour);
    ASSERT_FALSE(two.isNull()) << "no run in the palette's first colour from the second click";
    EXPECT_TRUE(CurveAt(two, first, kBlack));
    // Zero lines from the first run; the time plots show both runs too,
    // each in its colour.
    EXPECT_GT(CountColour(two, OnScreen(form::kPlotPhase), kBlue), 300);
    for (const QRect& plot : {form::kPlotX, form::kPlotY}) {
        EXPECT_GT(CountColour(two, OnScreen(plot), kBlack), 300);
        EXPECT_GT(CountColour(two, OnScreen(plot), secondColour), 300);
    }

    // 描画 clears and draws from x(0), y(0), the second click's point, in
    // black.
    ClickForm(form::kDrawButton);
    const QImage after =
        WaitForSettledPlots([&](const QImage& s) { return !CurveAt(s, first, kBlack) && CurveAt(s, second, kBlack); });
    ASSERT_FALSE(after.isNull()) << "描画 did not leave one black run from the second point";
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotPhase), kRed), 25);
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotPhase), secondColour), 0);
    EXPECT_FALSE(m_x->FindViewable(kBoxCaption)) << "unexpected message box";
}

}  // namespace
}  // namespace e2e
