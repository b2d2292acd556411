// The speed bar: the scroll codes, the clamp and the view's own scroll bar.
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include "ScrollBarParts.h"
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
