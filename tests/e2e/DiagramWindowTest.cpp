// The diagram window (分岐図) on the real screen: opened by --bifurcation,
// A moved with the arrow keys as a user presses them, the form's A field
// and the phase plot following, and the window's diagram equal to the
// picture --plot bifurcation writes.
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <vector>

#include "DesktopSession.h"
#include "ScreenPixels.h"

namespace e2e {
namespace {

const QString kDiagramCaption = QString::fromUtf8("分岐図");
// The diagram's client area in its window (the control at the window's
// 8-pixel margin, within its 2-pixel edge) and the form's A field inside
// its frame.
constexpr QPoint kDiagramOrigin{10, 10};
constexpr QRect kAField{290, 417, 45, 17};

class DiagramWindow : public DesktopSession {
protected:
    // A screen with room for the window, at the size of its picture, under
    // the form.
    DiagramWindow() { m_screenSize = {1280, 1100}; }

    // Waits until `area` of the screen (on the root window) shows `picture`;
    // on timeout adds a failure that tells how many pixels still differ.
    bool WaitForArea(const QRect& area, const QImage& picture, QPoint pictureAt, const char* what) const {
        const QImage seen =
            WaitForScreen([&](const QImage& s) { return DifferentPixels(s, area, picture, pictureAt) == 0; }, 10000);
        if (seen.isNull()) {
            ADD_FAILURE() << what << ": " << DifferentPixels(m_x->Grab(), area, picture, pictureAt) << " pixels differ";
        }
        return !seen.isNull();
    }
};

TEST_F(DiagramWindow, TenRightPressesMoveAByATenthAndTheScreenFollows) {
    StartProgram({QStringLiteral("--bifurcation")});
    auto window = WaitForWindow(kDiagramCaption);
    ASSERT_TRUE(window) << "no diagram window: " << ProgramOutput().toStdString();
    // With no window manager the window opens beside the form, narrowed to
    // the room left of the screen; the user moves it under the
    // form and gives it the size it has in a picture of it, where its
    // diagram is the size --plot bifurcation draws.
    const QImage whole = RenderedPicture({QStringLiteral("--bifurcation")});
    ASSERT_FALSE(whole.isNull());
    ASSERT_TRUE(Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), QString::number(window->id),
                         QString::number(whole.width()), QString::number(whole.height())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window->id),
                         QStringLiteral("0"), QStringLiteral("545")}));
    window = WaitForWindow(kDiagramCaption);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->geometry.topLeft(), QPoint(0, 545));
    WaitForMainWindow();
    ClickForm(form::kDrawButton);
    ASSERT_TRUE(WaitForPlotsOf(RenderedForm()));

    // The window's diagram for the Draw's run is the picture of the same run.
    const QImage diagramBefore = RenderedPicture({QStringLiteral("--plot"), QStringLiteral("bifurcation")});
    ASSERT_FALSE(diagramBefore.isNull());
    const QRect diagramArea(window->geometry.topLeft() + kDiagramOrigin, diagramBefore.size());
    ASSERT_TRUE(WaitForArea(diagramArea, diagramBefore, {}, "diagram after 描画"));

    Focus(window->id);
    for (int i = 0; i < 10; ++i) Keys({QStringLiteral("Right")});

    // A = 1.1 in the form's field, as the form shows a typed 1.1, and the
    // phase plot and the diagram as the pictures of a run with it.
    const QStringList a{QStringLiteral("--set"), QStringLiteral("a=1.1")};
    const QImage formAfter = RenderedForm(a);
    const QImage phaseAfter = RenderedPicture(a + QStringList{QStringLiteral("--plot"), QStringLiteral("phase")});
    const QImage diagramAfter =
        RenderedPicture(a + QStringList{QStringLiteral("--plot"), QStringLiteral("bifurcation")});
    ASSERT_FALSE(formAfter.isNull() || phaseAfter.isNull() || diagramAfter.isNull());
    EXPECT_TRUE(WaitForArea(OnScreen(form::kPlotPhase), phaseAfter, {}, "phase plot after ten presses"));
    EXPECT_TRUE(WaitForArea(OnScreen(kAField), formAfter, kAField.topLeft(), "A field after ten presses"));
    EXPECT_TRUE(WaitForArea(diagramArea, diagramAfter, {}, "diagram after ten presses"));
    EXPECT_TRUE(WaitForPlotsOf(formAfter));
    EXPECT_FALSE(m_x->FindViewable(kBoxCaption)) << "unexpected message box";
}

// A held key at speed 1 with three runs (each a million steps): the
// window's moves wait for one redraw at a time, so after the key is let go
// the form's A field shows at most the A being redrawn then and the last
// one; Esc in the middle of a held key closes the window at once.
TEST_F(DiagramWindow, AHeldKeyLeavesAtMostOneRedrawAndEscClosesAtOnce) {
    StartProgram({QStringLiteral("--bifurcation")});
    auto window = WaitForWindow(kDiagramCaption);
    ASSERT_TRUE(window) << ProgramOutput().toStdString();
    ASSERT_TRUE(Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window->id),
                         QStringLiteral("0"), QStringLiteral("545")}));
    WaitForMainWindow();
    // The speed bar's thumb dragged to its left end: speed 1.
    const int thumb = form::kSpeedGroove.left() + (form::kSpeedGroove.width() - form::kSpeedThumbWidth) / 2 +
                      form::kSpeedThumbWidth / 2;
    DragForm({thumb, form::kSpeedBar.center().y()}, {form::kSpeedBar.left() - 20, form::kSpeedBar.center().y()}, 10);
    ClickForm(form::kDrawButton);
    for (const QPoint at : {QPoint(60, 60), QPoint(150, 40)}) ClickForm(form::kPlotPhase.topLeft() + at);
    // The three runs drawn: the phase plot the same for half a second.
    QImage phase;
    QElapsedTimer still;
    still.start();
    for (QElapsedTimer waited; !waited.isValid() || waited.elapsed() < 20000;) {
        if (!waited.isValid()) waited.start();
        const QImage now = m_x->Grab(OnScreen(form::kPlotPhase));
        if (now != phase) {
            phase = now;
            still.restart();
        } else if (still.elapsed() > 500) {
            break;
        }
        QThread::msleep(20);
    }

    // Held for 3 s: the keyboard repeats the key 30 times a second.
    window = WaitForWindow(kDiagramCaption);
    ASSERT_TRUE(window);
    Focus(window->id);
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("90"),
                         QStringLiteral("--delay"), QStringLiteral("33"), QStringLiteral("Right")}));
    // After the release: the A field's looks until it shows 1.9 and stays.
    const QImage last = RenderedForm({QStringLiteral("--set"), QStringLiteral("a=1.9")});
    ASSERT_FALSE(last.isNull());
    std::vector<QImage> looks;
    QElapsedTimer settle;
    settle.start();
    bool settled = false;
    while (settle.elapsed() < 30000) {
        const QImage field = m_x->Grab(OnScreen(kAField));
        if (looks.empty() || field != looks.back()) looks.push_back(field);
        if (DifferentPixels(m_x->Grab(), OnScreen(kAField), last, kAField.topLeft()) == 0) {
            settled = true;
            break;
        }
        QThread::msleep(10);
    }
    EXPECT_TRUE(settled) << "the A field never showed 1.9";
    EXPECT_LE(looks.size(), 2u) << "the A field went through " << looks.size() << " values after the release";
    EXPECT_LT(settle.elapsed(), 5000) << "the screen followed the key for " << settle.elapsed() << " ms";

    // Esc in the middle of a held key closes the window at once.
    QProcess held;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display->Name());
    held.setProcessEnvironment(env);
    Focus(window->id);
    held.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("60"),
                                           QStringLiteral("--delay"), QStringLiteral("33"), QStringLiteral("Left")});
    ASSERT_TRUE(held.waitForStarted(5000));
    QThread::msleep(700);
    QElapsedTimer closing;
    closing.start();
    Keys({QStringLiteral("Escape")});
    while (m_x->FindViewable(kDiagramCaption) && closing.elapsed() < 5000) QThread::msleep(5);
    EXPECT_LT(closing.elapsed(), 500) << "Esc took " << closing.elapsed() << " ms to close the window";
    EXPECT_FALSE(m_x->FindViewable(kDiagramCaption));
    held.waitForFinished(10000);
}

}  // namespace
}  // namespace e2e
