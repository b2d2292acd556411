// The diagram window under a window manager (openbox), opened from the
// phase plot's menu and by --bifurcation, on screens of a laptop and of a
// projector's size and at a scale factor: beside the form, never over it,
// and whole on the screen.
#include <QThread>
#include <cmath>
#include <tuple>

#include "DesktopSession.h"

namespace e2e {
namespace {

const QString kDiagramCaption = QString::fromUtf8("分岐図");

struct Screen {
    int width = 0;
    int height = 0;
    double scale = 1.0;
};

class DiagramBeside : public DesktopSession, public ::testing::WithParamInterface<std::tuple<Screen, bool>> {
protected:
    DiagramBeside() {
        const Screen s = std::get<0>(GetParam());
        m_screenSize = {s.width, s.height};
    }

    // The window once the window manager has stopped moving it: the same
    // frame in two looks a moment apart.
    std::optional<TopWindow> Settled(const QString& name) const {
        std::optional<TopWindow> last;
        for (int i = 0; i < 50; ++i) {
            std::optional<TopWindow> now = m_x->FindViewable(name);
            if (now && last && now->frame == last->frame && now->geometry == last->geometry) return now;
            last = now;
            QThread::msleep(100);
        }
        return last;
    }
};

TEST_P(DiagramBeside, OpensBesideTheFormWholeOnTheScreen) {
    const auto [screen, fromMenu] = GetParam();
    ASSERT_TRUE(StartWindowManager());
    QMap<QString, QString> env;
    if (screen.scale != 1.0) env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screen.scale));
    StartProgram(fromMenu ? QStringList{} : QStringList{QStringLiteral("--bifurcation")}, env);
    ASSERT_TRUE(WaitForWindow(kMainCaption)) << ProgramOutput().toStdString();
    std::optional<TopWindow> main = Settled(kMainCaption);
    ASSERT_TRUE(main);
    if (fromMenu) {
        // A right click in the phase plot; its menu's last entry is
        // 分岐図を表示...
        const int menuBar =
            main->geometry.height() - static_cast<int>(std::lround(form::kSize.height() * screen.scale));
        const QPointF inForm = QPointF(form::kPlotPhase.center()) * screen.scale;
        const QPoint at = main->geometry.topLeft() + QPoint(0, menuBar) + inForm.toPoint();
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
        QThread::msleep(300);
        Keys({QStringLiteral("Up"), QStringLiteral("Return")});
    }
    ASSERT_TRUE(WaitForWindow(kDiagramCaption)) << ProgramOutput().toStdString();
    const std::optional<TopWindow> diagram = Settled(kDiagramCaption);
    main = Settled(kMainCaption);
    ASSERT_TRUE(diagram && main);
    SCOPED_TRACE(testing::Message() << "form " << main->frame.x() << "," << main->frame.y() << " "
                                    << main->frame.width() << "x" << main->frame.height() << ", window "
                                    << diagram->frame.x() << "," << diagram->frame.y() << " " << diagram->frame.width()
                                    << "x" << diagram->frame.height());
    EXPECT_NE(diagram->frame, diagram->geometry) << "the window manager framed the window";
    EXPECT_FALSE(main->frame.intersects(diagram->frame)) << "the window covers part of the form";
    EXPECT_TRUE(QRect(QPoint(0, 0), m_screenSize).contains(diagram->frame)) << "the window leaves the screen";

    // Moved by the teacher, closed with Esc and opened again from the
    // menu, it comes back where it was left.
    if (!fromMenu || screen.scale != 1.0) return;
    const QPoint leftAt = diagram->frame.topLeft() + QPoint(-40, -30);
    ASSERT_TRUE(Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(diagram->id),
                         QString::number(leftAt.x() + (diagram->geometry.x() - diagram->frame.x())),
                         QString::number(leftAt.y() + (diagram->geometry.y() - diagram->frame.y()))}));
    const std::optional<TopWindow> moved = Settled(kDiagramCaption);
    ASSERT_TRUE(moved);
    Focus(moved->id);
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitForNoWindow(kDiagramCaption));
    const int menuBar = main->geometry.height() - form::kSize.height();
    const QPoint at = main->geometry.topLeft() + QPoint(0, menuBar) + form::kPlotPhase.center();
    // The pointer is there from the first time: --sync waits for a move.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
    QThread::msleep(300);
    Keys({QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitForWindow(kDiagramCaption));
    const std::optional<TopWindow> back = Settled(kDiagramCaption);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame, moved->frame);
}

INSTANTIATE_TEST_SUITE_P(Screens, DiagramBeside,
                         ::testing::Combine(::testing::Values(Screen{1280, 800, 1.0}, Screen{1920, 1080, 1.0},
                                                              Screen{1920, 1080, 1.5}),
                                            ::testing::Bool()));

}  // namespace
}  // namespace e2e
