// The speed bar: the scroll codes, the clamp and the view's own scroll bar.
#include <QAbstractButton>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <chrono>
#include <functional>

#include "ScrollBarParts.h"
#include "pacing/RunTiming.h"
#include "platform/View.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

using namespace platform;

class Speed : public AppFixture {
protected:
    CScrollBar* Bar() const { return static_cast<CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED)); }

    // Drags the thumb of the real bar with the mouse, as the window system
    // delivers it, to `dropX` (in the bar's coordinates) in a few moves.
    // Yields the position and the thumb's place seen while the thumb was
    // held at the drop point.
    struct Held {
        int position;
        int thumb;
    };
    Held DragThumbTo(int dropX) const {
        QScrollBar* bar = Bar()->GetScrollBarWidget();
        QWidget* top = Frame()->GetWidget();
        QWindow* window = top->windowHandle();
        const QPoint grab = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider).center();
        auto at = [&](int x) { return bar->mapTo(top, QPoint(x, grab.y())); };
        QTest::mousePress(window, Qt::LeftButton, {}, at(grab.x()));
        for (int i = 1; i <= 5; ++i) QTest::mouseMove(window, at(grab.x() + (dropX - grab.x()) * i / 5));
        const Held held{Bar()->GetScrollPos(), bar->sliderPosition()};
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(dropX));
        return held;
    }
};

TEST_F(Speed, ScrollCodesMoveThePositionWithinItsRange) {
    ASSERT_TRUE(Start());
    struct Case {
        int from;
        UINT code;
        UINT pos;
        int expected;
    };
    const Case cases[] = {
        {100, SB_LINELEFT, 0, 99},
        {100, SB_LINERIGHT, 0, 101},
        {100, SB_PAGELEFT, 0, 75},
        {100, SB_PAGERIGHT, 0, 125},
        {1, SB_LINELEFT, 0, 1},
        {1, SB_PAGELEFT, 0, 1},
        {200, SB_LINERIGHT, 0, 200},
        {200, SB_PAGERIGHT, 0, 200},
        {10, SB_PAGELEFT, 0, 1},
        {190, SB_PAGERIGHT, 0, 200},
        {57, SB_LEFT, 0, 1},
        {57, SB_RIGHT, 0, 200},
        {57, SB_THUMBTRACK, 120, 57},
        {57, SB_THUMBPOSITION, 120, 120},
        {57, SB_ENDSCROLL, 0, 57},
        {57, 9, 0, 57},
        {57, SB_THUMBPOSITION, 500, 200},
    };
    for (const Case& c : cases) {
        Bar()->SetScrollPos(c.from);
        View()->OnHScroll(c.code, c.pos, Bar());
        EXPECT_EQ(Bar()->GetScrollPos(), c.expected) << "from " << c.from << " code " << c.code;
    }
}

// User actions on the bar reach the view through its message map.
TEST_F(Speed, UserActionsOnTheBarReachTheHandler) {
    ASSERT_TRUE(Start());
    QScrollBar* bar = Bar()->GetScrollBarWidget();
    struct Case {
        QAbstractSlider::SliderAction action;
        int expected;
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 101}, {QAbstractSlider::SliderPageStepAdd, 126},
        {QAbstractSlider::SliderSingleStepSub, 125}, {QAbstractSlider::SliderPageStepSub, 100},
        {QAbstractSlider::SliderToMaximum, 200},     {QAbstractSlider::SliderToMinimum, 1},
    };
    for (const Case& c : cases) {
        bar->triggerAction(c.action);
        EXPECT_EQ(Bar()->GetScrollPos(), c.expected) << c.action;
        EXPECT_EQ(bar->value(), c.expected) << c.action;
    }
}

// Dragging the real thumb: the position stays while the thumb is held (the
// view sets it back at every SB_THUMBTRACK) and takes the drop point's value
// on release; dragged past the right end it is 200.
TEST_F(Speed, DraggingTheThumbSetsThePositionOnRelease) {
    ASSERT_TRUE(Start());
    QScrollBar* bar = Bar()->GetScrollBarWidget();
    const Held toEnd = DragThumbTo(bar->width() + 50);
    EXPECT_EQ(toEnd.position, 100);
    EXPECT_EQ(toEnd.thumb, 200) << "the thumb did not follow the mouse";
    EXPECT_EQ(Bar()->GetScrollPos(), 200);
    EXPECT_EQ(bar->sliderPosition(), 200);

    // Back towards the middle: the drop point's value, whatever it is.
    const Held back = DragThumbTo(bar->width() / 2);
    EXPECT_EQ(back.position, 200);
    EXPECT_GT(back.thumb, 1);
    EXPECT_LT(back.thumb, 190);
    EXPECT_EQ(Bar()->GetScrollPos(), back.thumb);
    EXPECT_EQ(bar->sliderPosition(), back.thumb);
}

// The bar's tip gives its position, the steps of a run there (1000000 / P)
// and how long 描画 takes on the screen at the step time, and follows the
// bar as the mouse moves it: thumb dragged to an end, arrows and trough
// clicked. 200 µs a step.
TEST_F(Speed, TheTipFollowsTheBar) {
    ASSERT_TRUE(Start());
    View()->SetStepTime(pacing::kDefaultStepTime);
    QScrollBar* bar = Bar()->GetScrollBarWidget();
    const auto click = [&](QStyle::SubControl part) {
        const QPoint at = bar->mapTo(Frame()->GetWidget(), ScrollBarPartRect(bar, part).center());
        QTest::mouseClick(Frame()->GetWidget()->windowHandle(), Qt::LeftButton, {}, at);
    };
    struct Case {
        const char* move;
        std::function<void()> act;
        int position;
        const char* tip;
    };
    const Case cases[] = {
        {"start", [] {}, 100, "スピード 100: 10000 ステップ、画面で約 2.0 秒"},
        {"right arrow", [&] { click(QStyle::SC_ScrollBarAddLine); }, 101,
         "スピード 101: 9900 ステップ、画面で約 2.0 秒"},
        {"thumb to the right end", [&] { DragThumbTo(bar->width() + 50); }, 200,
         "スピード 200: 5000 ステップ、画面で約 1.0 秒"},
        {"left trough", [&] { click(QStyle::SC_ScrollBarSubPage); }, 175,
         "スピード 175: 5714 ステップ、画面で約 1.1 秒"},
        {"thumb to the left end", [&] { DragThumbTo(-50); }, 1, "スピード 1: 1000000 ステップ、画面で約 200 秒"},
        {"right arrow", [&] { click(QStyle::SC_ScrollBarAddLine); }, 2, "スピード 2: 500000 ステップ、画面で約 100 秒"},
        {"right arrow", [&] { click(QStyle::SC_ScrollBarAddLine); }, 3, "スピード 3: 333333 ステップ、画面で約 67 秒"},
        {"right trough", [&] { click(QStyle::SC_ScrollBarAddPage); }, 28,
         "スピード 28: 35714 ステップ、画面で約 7.1 秒"},
        {"left arrow", [&] { click(QStyle::SC_ScrollBarSubLine); }, 27, "スピード 27: 37037 ステップ、画面で約 7.4 秒"},
    };
    for (const Case& c : cases) {
        c.act();
        ASSERT_EQ(Bar()->GetScrollPos(), c.position) << c.move;
        EXPECT_EQ(bar->toolTip(), QString::fromUtf8(c.tip)) << c.move;
    }
}

// The time is 描画's at the current step time: whole seconds from 10 s,
// below that one decimal or as many as two significant digits need; the
// nullclines' 0.3 s is added and named while the box is ticked; without a
// step time the run is drawn at once.
TEST_F(Speed, TheTipTellsTheTimeAtTheStepTime) {
    ASSERT_TRUE(Start());
    QScrollBar* bar = Bar()->GetScrollBarWidget();
    auto* nullclines = qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_CHECK_NULLCLINE)->GetWidget());
    struct Case {
        int stepTime;  // µs
        bool nullclines;
        const char* tip;
    };
    const Case cases[] = {
        {200, false, "スピード 100: 10000 ステップ、画面で約 2.0 秒"},
        {200, true, "スピード 100: 10000 ステップ、画面で約 2.3 秒（Nullcline の 0.3 秒を含む）"},
        {50, true, "スピード 100: 10000 ステップ、画面で約 0.8 秒（Nullcline の 0.3 秒を含む）"},
        {25, false, "スピード 100: 10000 ステップ、画面で約 0.25 秒"},
        {1, false, "スピード 100: 10000 ステップ、画面で約 0.01 秒"},
        {3, false, "スピード 100: 10000 ステップ、画面で約 0.03 秒"},
        {994, false, "スピード 100: 10000 ステップ、画面で約 9.9 秒"},
        {995, false, "スピード 100: 10000 ステップ、画面で約 10 秒"},
        {0, true, "スピード 100: 10000 ステップ、待たずに描画"},
        {0, false, "スピード 100: 10000 ステップ、待たずに描画"},
    };
    for (const Case& c : cases) {
        View()->SetStepTime(std::chrono::microseconds{c.stepTime});
        if (nullclines->isChecked() != c.nullclines)
            QTest::mouseClick(nullclines, Qt::LeftButton, {}, QPoint(5, nullclines->height() / 2));
        ASSERT_EQ(nullclines->isChecked(), c.nullclines);
        EXPECT_EQ(bar->toolTip(), QString::fromUtf8(c.tip)) << c.stepTime << " us";
    }
}

// The tip is what the bar shows when the mouse rests on it.
TEST_F(Speed, TheBarShowsItsTip) {
    ASSERT_TRUE(Start());
    View()->SetStepTime(pacing::kDefaultStepTime);
    DragThumbTo(-50);
    QScrollBar* bar = Bar()->GetScrollBarWidget();
    const QPoint at = bar->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("スピード 1: 1000000 ステップ、画面で約 200 秒"));
    QToolTip::hideText();
}

// Narrower than the form, the window shows its own scroll bar: it scrolls
// the form and leaves the speed alone.
TEST_F(Speed, TheViewsOwnScrollBarScrollsTheForm) {
    ASSERT_TRUE(Start());
    QWidget* window = Frame()->GetWidget();
    window->resize(400, window->height());
    QApplication::processEvents();
    auto* area = static_cast<CScrollView*>(View())->GetScrollArea();
    QScrollBar* own = area->horizontalScrollBar();
    ASSERT_GT(own->maximum(), 0);
    own->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(own->value(), 0);
    EXPECT_EQ(Bar()->GetScrollPos(), 100);
}

}  // namespace
}  // namespace apptest
