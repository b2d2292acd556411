// Paced runs on the real screen: a Draw grows over its run time and ends on
// the unpaced picture, input given during a run is handled after it, and Esc
// or a close request cut a slow run short.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <vector>

#include "DesktopSession.h"
#include "ScreenPixels.h"

namespace e2e {
namespace {

// A default run has 10000 steps; at the default 200 us a step it takes 2 s
// on the screen, at 5000 us 50 s, far longer than any wait below.
constexpr int kDefaultRunMs = 2000;
const QStringList kSlowRun{QStringLiteral("--step-time"), QStringLiteral("5000")};

class Pace : public DesktopSession {
protected:
    int PhaseBlack(const QImage& s) const { return CountColour(s, OnScreen(form::kPlotPhase), kBlack); }
    int PhaseRed(const QImage& s) const { return CountColour(s, OnScreen(form::kPlotPhase), kRed); }
    // The mean position of the red pixels in the phase plot: the marker's
    // centre when it is whole.
    QPoint RedCentre(const QImage& s) const {
        const QRect area = OnScreen(form::kPlotPhase);
        QPoint sum;
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((s.pixel(x, y) & 0xFFFFFF) == kRed) {
                    sum += QPoint(x, y);
                    ++n;
                }
        return n > 0 ? sum / n : QPoint(-1, -1);
    }

    // Clicks Draw and waits until the run has visibly begun: part of the
    // phase curve and the marker are on the screen.
    void StartRunAndWaitForIt() {
        ClickForm(form::kDrawButton);
        const QImage begun = WaitForScreen([this](const QImage& s) { return PhaseBlack(s) > 0 && PhaseRed(s) == 25; });
        ASSERT_FALSE(begun.isNull()) << "the run did not begin on the screen";
    }
};

// Screenshots between 0.3 s and 1.3 s into a default run show it partly
// drawn, with the whole marker travelling on the phase curve; the run then
// ends on exactly the picture that the unpaced --render writes.
//
// The time plots grow with the steps: each shows more than 5 % and less
// than 80 % of its final curve, and more at the end than at the start. The
// phase curve reaches the limit cycle a quarter into the run and then traces
// it again: from about 0.5 s on it holds nearly all of its final pixels, so
// the screenshots show more than 5 % of them and the marker moving along it.
TEST_F(Pace, DefaultDrawGrowsOnTheScreenAndEndsOnTheRenderedPicture) {
    const QImage expected = RenderedForm();
    ASSERT_FALSE(expected.isNull());
    const QRect plots[] = {form::kPlotX, form::kPlotY, form::kPlotPhase};
    int finalBlack[3];
    for (int i = 0; i < 3; ++i) {
        finalBlack[i] = CountColour(expected, plots[i], kBlack);
        ASSERT_GT(finalBlack[i], 500);
    }
    StartPacedProgram();
    WaitForMainWindow();

    // The click reaches the program while xdotool runs: a screenshot is
    // taken at least `after` and at most `before` after it.
    QElapsedTimer sinceClickStart;
    sinceClickStart.start();
    ClickForm(form::kDrawButton);
    const qint64 clickTime = sinceClickStart.elapsed();
    struct Sample {
        qint64 after;
        qint64 before;
        int black[3];
        int red;
        QPoint marker;
    };
    std::vector<Sample> samples;
    const QRect formOnScreen = OnScreen(QRect(QPoint(0, 0), form::kSize));
    while (sinceClickStart.elapsed() < 1300) {
        const qint64 start = sinceClickStart.elapsed();
        const QImage s = m_x->Grab(formOnScreen);
        const qint64 end = sinceClickStart.elapsed();
        if (!s.isNull() && start - clickTime >= 300 && end <= 1300) {
            Sample sample{start - clickTime, end, {}, PhaseRed(s), RedCentre(s)};
            for (int i = 0; i < 3; ++i) sample.black[i] = CountColour(s, OnScreen(plots[i]), kBlack);
            samples.push_back(sample);
        }
        QThread::msleep(50);
    }
    ASSERT_GE(samples.size(), 3u) << "too few screenshots during the run (the click took " << clickTime << " ms)";
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const Sample& s = samples[k];
        SCOPED_TRACE(testing::Message() << s.after << " to " << s.before << " ms after the click");
        for (int i = 0; i < 3; ++i) EXPECT_GT(s.black[i], finalBlack[i] * 5 / 100) << "plot " << i;
        for (int i = 0; i < 2; ++i) EXPECT_LT(s.black[i], finalBlack[i] * 80 / 100) << "plot " << i;
        EXPECT_EQ(s.red, 25);
        if (k > 0) {
            EXPECT_NE(s.marker, samples[k - 1].marker) << "the marker stood still";
        }
    }
    for (int i = 0; i < 2; ++i) EXPECT_GT(samples.back().black[i], samples.front().black[i]) << "plot " << i;

    EXPECT_TRUE(WaitForPlotsOf(expected));
}

// A click on the speed bar's right arrow and one on Draw during a run wait
// for its end: meanwhile the bar does not move and the plots never start
// over. Then the bar steps to 101 and the second Draw runs at that speed.
TEST_F(Pace, InputDuringARunIsHandledAfterIt) {
    const QImage expected = RenderedForm({QStringLiteral("--speed"), QStringLiteral("101")});
    ASSERT_FALSE(expected.isNull());
    StartPacedProgram();
    WaitForMainWindow();
    QElapsedTimer sinceClick;
    sinceClick.start();
    StartRunAndWaitForIt();
    const QImage before = m_x->Grab();
    const QRect bar = OnScreen(form::kSpeedBar);

    ClickForm(form::kSpeedRightArrow);
    ClickForm(form::kDrawButton);
    // Up to shortly before the first run's end, the picture only grows
    // (the moving marker hides at most its 25 pixels of the curve). A
    // screenshot counts when it was done before then.
    int mostBlack = PhaseBlack(before);
    int grabs = 0;
    for (;;) {
        const QImage s = m_x->Grab();
        if (sinceClick.elapsed() >= kDefaultRunMs - 100) break;
        ASSERT_FALSE(s.isNull());
        ++grabs;
        EXPECT_GE(PhaseBlack(s), mostBlack - 25) << "the plots started over during the run";
        mostBlack = std::max(mostBlack, PhaseBlack(s));
        EXPECT_TRUE(SameArea(before, s, bar)) << "the speed bar changed during the run";
        QThread::msleep(50);
    }
    EXPECT_GT(grabs, 0) << "the clicks took longer than the run";
    EXPECT_TRUE(WaitForPlotsOf(expected));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Esc finishes a slow run at once, on the pixels of the unpaced run.
TEST_F(Pace, EscapeFinishesASlowRunAtOnce) {
    const QImage expected = RenderedForm();
    ASSERT_FALSE(expected.isNull());
    StartPacedProgram(kSlowRun);
    WaitForMainWindow();
    // Without a window manager nobody else gives the window the keyboard.
    Focus(m_main.id);
    StartRunAndWaitForIt();
    EXPECT_NE(PlotDifferences(m_x->Grab(), expected), 0);

    Keys({QStringLiteral("Escape")});
    EXPECT_TRUE(WaitForPlotsOf(expected, 5000));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A close request during a slow run ends the program promptly with status 0
// through the usual close, which writes the profile.
TEST_F(Pace, CloseRequestDuringASlowRunEndsTheProgram) {
    StartPacedProgram(kSlowRun);
    WaitForMainWindow();
    StartRunAndWaitForIt();
    ASSERT_FALSE(QFile::exists(ProfilePath()));

    ASSERT_TRUE(m_x->SendDeleteWindow(m_main.id));
    ASSERT_TRUE(WaitForExit(5000)) << "the program did not end";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0) << ProgramOutput().toStdString();
    EXPECT_TRUE(QFile::exists(ProfilePath()));
}

}  // namespace
}  // namespace e2e
