// Draw on the real screen, and what typing into a linked field changes.
#include "DesktopSession.h"
#include "ScreenPixels.h"

namespace e2e {
namespace {

class Draw : public DesktopSession {
protected:
    // A finished default-looking run: curves in all three plots and the
    // marker in the phase plot.
    QImage DrawAndWait() {
        ClickForm(form::kDrawButton);
        return WaitForSettledPlots([this](const QImage& s) {
            for (const QRect& r : {form::kPlotX, form::kPlotY, form::kPlotPhase})
                if (CountColour(s, OnScreen(r), kBlack) < 100) return false;
            return CountColour(s, OnScreen(form::kPlotPhase), kRed) > 0;
        });
    }
    // Selects all of the x_max field's text with the keyboard, as a user does.
    void SelectXMax() {
        ClickForm(form::kXMaxField);
        Focus(m_main.id);
        Keys({QStringLiteral("ctrl+a")});
    }
    // Columns and rows of the zero lines: the vertical one of the phase plot
    // and the horizontal one of x(t).
    int PhaseZeroColumn(const QImage& s) const {
        const Line l = DensestColumn(s, OnScreen(form::kPlotPhase), kBlue);
        EXPECT_GT(l.count, form::kPlotPhase.height() / 2) << "no vertical zero line";
        return l.offset;
    }
    int XPlotZeroRow(const QImage& s) const {
        const Line l = DensestRow(s, OnScreen(form::kPlotX), kBlue);
        EXPECT_GT(l.count, form::kPlotX.width() / 2) << "no zero line in x(t)";
        return l.offset;
    }
};

TEST_F(Draw, DefaultDrawShowsTheCurvesAndTheMarker) {
    StartProgram();
    WaitForMainWindow();
    // WaitForMainWindow has seen the three plots blank.
    const QImage after = DrawAndWait();
    ASSERT_FALSE(after.isNull()) << "no finished drawing on the screen";
    // The 5 x 5 marker in the phase plot, and no red anywhere else.
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotPhase), kRed), 25);
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotX), kRed), 0);
    EXPECT_EQ(CountColour(after, OnScreen(form::kPlotY), kRed), 0);
    // Curves two pixels wide over several periods.
    EXPECT_GT(CountColour(after, OnScreen(form::kPlotX), kBlack), 1000);
    EXPECT_GT(CountColour(after, OnScreen(form::kPlotY), kBlack), 1000);
    EXPECT_GT(CountColour(after, OnScreen(form::kPlotPhase), kBlack), 500);
    // Ranges [-2, 2]: the zero lines cut the plots in halves.
    EXPECT_EQ(PhaseZeroColumn(after), form::kPlotPhase.width() / 2);
    EXPECT_EQ(XPlotZeroRow(after), form::kPlotX.height() / 2);
    // Nothing outside the plots was painted over: the area right of the
    // phase plot is still the form's grey, not a curve colour.
    const QRect outside = OnScreen(QRect(form::kPlotPhase.right() + 4, 62, 20, 191));
    EXPECT_EQ(CountColour(after, outside, kBlack) + CountColour(after, outside, kRed), 0);
}

// Typing 1 into x_max makes the x range [-2, 1]; its partner, the phase
// plot's x_max, takes the same value, and only the phase limits place the
// phase plot's vertical zero line: it moves to 2/3 of the width.
TEST_F(Draw, TypedXMaxReachesThePhasePlotThroughItsPartner) {
    StartProgram();
    WaitForMainWindow();
    SelectXMax();
    Type(QStringLiteral("1"));
    const QImage after = DrawAndWait();
    ASSERT_FALSE(after.isNull()) << "no finished drawing on the screen";
    EXPECT_NEAR(PhaseZeroColumn(after), form::kPlotPhase.width() * 2 / 3, 1);
    EXPECT_NEAR(XPlotZeroRow(after), form::kPlotX.height() / 3, 1);
    EXPECT_FALSE(m_x->FindViewable(kBoxCaption)) << "unexpected message box";
}

// An emptied linked field is refused with a message box; after OK the field
// keeps its value, and so the next Draw still uses the default range.
TEST_F(Draw, EmptiedLinkedFieldIsRefusedAndKeepsItsValue) {
    StartProgram();
    WaitForMainWindow();
    SelectXMax();
    Keys({QStringLiteral("BackSpace")});
    const auto box = WaitForWindow(kBoxCaption);
    ASSERT_TRUE(box) << "no message box";
    Focus(box->id);
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(WaitForNoWindow(kBoxCaption));
    const QImage after = DrawAndWait();
    ASSERT_FALSE(after.isNull()) << "no finished drawing on the screen";
    EXPECT_EQ(PhaseZeroColumn(after), form::kPlotPhase.width() / 2);
    EXPECT_EQ(XPlotZeroRow(after), form::kPlotX.height() / 2);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

}  // namespace
}  // namespace e2e
