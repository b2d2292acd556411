// Dragging the speed bar's thumb with the mouse sets the speed of the next
// Draw: the run on the screen is the one --render makes at the position
// under the drop point.
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "DesktopSession.h"
#include "ScreenPixels.h"

namespace e2e {
namespace {

constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 200;
constexpr int kStartSpeed = 100;

// Where the thumb's left edge is at a position: the thumb travels the
// groove less its own width, linearly over the range.
double ThumbLeft(double speed) {
    const double travel = form::kSpeedGroove.width() - form::kSpeedThumbWidth;
    return form::kSpeedGroove.left() + (speed - kMinSpeed) * travel / (kMaxSpeed - kMinSpeed);
}

// The position whose thumb's left edge is at `left`, from the same line.
int SpeedAt(double left) {
    const double travel = form::kSpeedGroove.width() - form::kSpeedThumbWidth;
    const double speed = kMinSpeed + (left - form::kSpeedGroove.left()) * (kMaxSpeed - kMinSpeed) / travel;
    return std::clamp(static_cast<int>(std::lround(speed)), kMinSpeed, kMaxSpeed);
}

struct Drop {
    const char* name;
    int dx;                         // from the thumb's centre at position 100
    std::optional<int> exactSpeed;  // when the geometry leaves no doubt
};

class SpeedBarDrag : public DesktopSession, public ::testing::WithParamInterface<Drop> {};

TEST_P(SpeedBarDrag, NextDrawRunsAtTheDroppedPosition) {
    const Drop& drop = GetParam();
    StartProgram();
    WaitForMainWindow();
    // The thumb is drawn at whole pixels.
    const int thumbLeft = static_cast<int>(std::lround(ThumbLeft(kStartSpeed)));
    const QPoint thumb(thumbLeft + form::kSpeedThumbWidth / 2, form::kSpeedBar.center().y());
    DragForm(thumb, thumb + QPoint(drop.dx, 0), 6);
    ClickForm(form::kDrawButton);
    const QImage after = WaitForSettledPlots([this](const QImage& s) {
        return CountColour(s, OnScreen(form::kPlotPhase), kBlack) > 100 &&
               CountColour(s, OnScreen(form::kPlotPhase), kRed) == 25;
    });
    ASSERT_FALSE(after.isNull()) << "no finished drawing on the screen";

    // The thumb follows the mouse, so its left edge lands dx further on.
    const int estimate = SpeedAt(thumbLeft + drop.dx);
    const int low = drop.exactSpeed.value_or(std::max(kMinSpeed, estimate - 3));
    const int high = drop.exactSpeed.value_or(std::min(kMaxSpeed, estimate + 3));
    std::vector<int> matched;
    for (int p = low; p <= high; ++p)
        if (PlotDifferences(after, RenderedForm({QStringLiteral("--speed"), QString::number(p)})) == 0)
            matched.push_back(p);
    ASSERT_FALSE(matched.empty()) << "the picture is none of --speed " << low << ".." << high;
    // Neighbouring positions can draw the same pixels; the lowest stands
    // for them.
    RecordProperty("speed", matched.front());
    QTextStream out(stdout);
    out << "dx " << drop.dx << ": estimate " << estimate << ", drawn as --speed";
    for (int p : matched) out << ' ' << p;
    out << Qt::endl;
}

INSTANTIATE_TEST_SUITE_P(E2e, SpeedBarDrag,
                         ::testing::Values(
                             // Far past the right arrow: the thumb stops at the end.
                             Drop{"PastTheRightEnd", 120, kMaxSpeed}, Drop{"LeftOfTheMiddle", -20, std::nullopt},
                             Drop{"RightOfTheMiddle", 13, std::nullopt}),
                         [](const ::testing::TestParamInfo<Drop>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace e2e
