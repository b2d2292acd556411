// The speed bar: the scroll codes, the clamp and the view's own scroll bar.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/View.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

using namespace platform;

class Speed : public AppFixture {
protected:
    CScrollBar* Bar() const { return static_cast<CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED)); }
};

TEST_F(Speed, ScrollCodesMoveThePositionWithinItsRange) {
    ASSERT_TRUE(Start());
    struct Case { int from; UINT code; UINT pos; int expected; };
    const Case cases[] = {
        {100, SB_LINELEFT, 0, 99},    {100, SB_LINERIGHT, 0, 101},  {100, SB_PAGELEFT, 0, 75},
        {100, SB_PAGERIGHT, 0, 125},  {1, SB_LINELEFT, 0, 1},       {1, SB_PAGELEFT, 0, 1},
        {200, SB_LINERIGHT, 0, 200},  {200, SB_PAGERIGHT, 0, 200},  {10, SB_PAGELEFT, 0, 1},
        {190, SB_PAGERIGHT, 0, 200},  {57, SB_LEFT, 0, 1},          {57, SB_RIGHT, 0, 200},
        {57, SB_THUMBTRACK, 120, 57}, {57, SB_THUMBPOSITION, 120, 120},
        {57, SB_ENDSCROLL, 0, 57},    {57, 9, 0, 57},               {57, SB_THUMBPOSITION, 500, 200},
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
    struct Case { QAbstractSlider::SliderAction action; int expected; };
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
