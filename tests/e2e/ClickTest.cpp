// Starts chosen with the mouse on the real screen: clicks in the phase plot
// add runs, 描画 replaces them.
#include "DesktopSession.h"
#include "ScreenPixels.h"

namespace e2e {
namespace {

class Click : public DesktopSession {
protected:
    // Whether a curve pixel (black or red) lies within one pixel of client
    // pixel `p` of the phase plot.
    bool CurveAt(const QImage& s, QPoint p) const {
        const QRect around = OnScreen(QRect(form::kPlotPhase.topLeft() + p - QPoint(1, 1), QSize(3, 3)));
        return CountColour(s, around, kBlack) + CountColour(s, around, kRed) > 0;
    }
    // Each run takes the last one's marker away: one marker at the end.
    QImage ClickAndWait(QPoint client) {
        ClickForm(form::kPlotPhase.topLeft() + client);
        return WaitForSettledPlots([this, client](const QImage& s) {
            return CurveAt(s, client) && CountColour(s, OnScreen(form::kPlotPhase), kRed) == 25;
        });
    }
};

TEST_F(Click, TwoClicksLeaveTwoRunsAndDrawLeavesOne) {
    StartProgram();
    WaitForMainWindow();
    // (-1.16, 0.74) and (1.56, -0.51) on the default plot: both outside the
    // limit cycle, on different sides.
    const QPoint first(40, 60), second(170, 120);
    ASSERT_FALSE(ClickAndWait(first).isNull()) << "no run from the first click";
    const QImage two = ClickAndWait(second);
    ASSERT_FALSE(two.isNull()) << "no run from the second click";
    EXPECT_TRUE(CurveAt(two, first));
    EXPECT_TRUE(CurveAt(two, second));
    // Zero lines from the first run; the time plots show both runs too.
    EXPECT_GT(CountColour(two, OnScreen(form::kPlotPhase), kBlue), 300);
    EXPECT_GT(CountColour(two, OnScreen(form::kPlotX), kBlack), 1000);

    // 描画 clears and draws from x(0), y(0): the second click's point.
    ClickForm(form::kDrawButton);
    const QImage after = WaitForSettledPlots([&](const QImage& s) { return !CurveAt(s, first) && CurveAt(s, second); });
    ASSERT_FALSE(after.isNull()) << "描画 did not leave one run from the second point";
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotPhase), kRed), 25);
    EXPECT_FALSE(m_x->FindViewable(kBoxCaption)) << "unexpected message box";
}

}  // namespace
}  // namespace e2e
