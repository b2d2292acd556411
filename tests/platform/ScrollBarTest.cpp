// The scroll bar control: the program alone moves it; the user's actions
// reach the parent window as WM_HSCROLL codes, each followed by SB_ENDSCROLL.
// Mouse actions are real QTest mouse events on the bar's parts.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "ControlTestSupport.h"
#include "ScrollBarParts.h"
#include "platform/ControlFactory.h"
#include "platform/WindowStyles.h"

namespace {

using namespace platform;
using controls_test::RecordingOwner;

constexpr int kBarId = 50;
// A bar of the form's size (80 x 10 units = 120 x 15 px).
constexpr ControlTemplate kBarControls[] = {
    {ControlClass::ScrollBar, kBarId, "", 10, 10, 80, 10, WS_CHILD | WS_VISIBLE | SBS_HORZ},
};
constexpr DialogTemplate kBarDialog{1, WS_CHILD, 0, 0, 100, 30, "", "", 9, kBarControls};

class ScrollBarTest : public testing::Test {
protected:
    void SetUp() override {
        CreateDialogControls(kBarDialog, &m_form, &m_owner);
        m_scroll = static_cast<CScrollBar*>(m_owner.GetDlgItem(kBarId));
        m_bar = m_scroll->GetScrollBarWidget();
        m_scroll->SetScrollRange(1, 200);
        m_scroll->SetScrollPos(100);
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }

    // The centre of one part of the bar (arrow, trough side, thumb).
    QPoint PartCentre(QStyle::SubControl part) const { return ScrollBarPartRect(m_bar, part).center(); }

    RecordingOwner m_owner;
    QWidget m_form;
    CScrollBar* m_scroll = nullptr;
    QScrollBar* m_bar = nullptr;
};

TEST_F(ScrollBarTest, RangeAndPositionAreSetByTheProgramOnly) {
    int lo = 0, hi = 0;
    m_scroll->GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 200);
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
    EXPECT_EQ(m_scroll->SetScrollPos(150), 100);  // yields the previous position
    EXPECT_EQ(m_scroll->SetScrollPos(500), 150);
    EXPECT_EQ(m_scroll->GetScrollPos(), 200);  // clamped into the range
    m_scroll->SetScrollRange(1, 50);
    EXPECT_EQ(m_scroll->GetScrollPos(), 50);
    EXPECT_TRUE(m_owner.scrolls.empty());
}

TEST_F(ScrollBarTest, ArrowAndTroughClicksAreReportedWithoutMovingTheBar) {
    struct Case {
        QStyle::SubControl part;
        UINT code;
    };
    const Case cases[] = {
        {QStyle::SC_ScrollBarAddLine, SB_LINERIGHT},
        {QStyle::SC_ScrollBarSubLine, SB_LINELEFT},
        {QStyle::SC_ScrollBarAddPage, SB_PAGERIGHT},
        {QStyle::SC_ScrollBarSubPage, SB_PAGELEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        m_owner.scrolls.clear();
        const QPoint at = PartCentre(c.part);
        QTest::mousePress(m_bar, Qt::LeftButton, {}, at);
        // The end of the action waits for the button to come up.
        EXPECT_EQ(m_owner.ScrollCodes(), std::vector<UINT>{c.code});
        QTest::mouseRelease(m_bar, Qt::LeftButton, {}, at);
        EXPECT_EQ(m_owner.ScrollCodes(), (std::vector<UINT>{c.code, SB_ENDSCROLL}));
        ASSERT_EQ(m_owner.scrolls.size(), 2u);
        EXPECT_EQ(m_owner.scrolls[0].pos, 0u);
        EXPECT_EQ(m_owner.scrolls[0].bar, m_scroll);
        EXPECT_EQ(m_owner.scrolls[0].barPosDuringCall, 100);
        EXPECT_EQ(m_scroll->GetScrollPos(), 100);
        EXPECT_EQ(m_bar->sliderPosition(), 100);
    }
}

TEST_F(ScrollBarTest, TheHandlerDecidesTheStep) {
    m_owner.onScroll = [](UINT code, UINT, CScrollBar* bar) {
        if (code == SB_LINERIGHT) bar->SetScrollPos(bar->GetScrollPos() + 1);
        if (code == SB_PAGELEFT) bar->SetScrollPos(bar->GetScrollPos() - 25);
    };
    QTest::mouseClick(m_bar, Qt::LeftButton, {}, PartCentre(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(m_scroll->GetScrollPos(), 101);
    QTest::mouseClick(m_bar, Qt::LeftButton, {}, PartCentre(QStyle::SC_ScrollBarSubPage));
    EXPECT_EQ(m_scroll->GetScrollPos(), 76);
    EXPECT_EQ(m_owner.ScrollCodes(), (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL, SB_PAGELEFT, SB_ENDSCROLL}));
}

// The bar's context menu ("Left edge", "Right edge") runs these actions
// through triggerAction, as done here; no button is held, so the end follows
// at once.
TEST_F(ScrollBarTest, EdgeActionsReportLeftAndRight) {
    m_bar->triggerAction(QAbstractSlider::SliderToMinimum);
    m_bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(m_owner.ScrollCodes(), (std::vector<UINT>{SB_LEFT, SB_ENDSCROLL, SB_RIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
    EXPECT_EQ(m_bar->sliderPosition(), 100);
}

TEST_F(ScrollBarTest, DragTracksThenReportsTheDropPosition) {
    const QPoint thumb = PartCentre(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(m_bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(m_bar, thumb + QPoint(10, 0));
    QTest::mouseMove(m_bar, thumb + QPoint(25, 0));
    ASSERT_GE(m_owner.scrolls.size(), 2u);
    for (const auto& s : m_owner.scrolls) {
        EXPECT_EQ(s.code, SB_THUMBTRACK);
        EXPECT_EQ(s.barPosDuringCall, 100);  // the value stays during the drag
    }
    const UINT lastTrack = m_owner.scrolls.back().pos;
    EXPECT_GT(lastTrack, 100u);
    EXPECT_EQ(m_bar->sliderPosition(), static_cast<int>(lastTrack));  // the thumb follows the mouse
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);

    QTest::mouseRelease(m_bar, Qt::LeftButton, {}, thumb + QPoint(25, 0));
    const auto codes = m_owner.ScrollCodes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(m_owner.scrolls[codes.size() - 2].pos, lastTrack);
    // The handler set nothing: the thumb goes back to the position.
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
    EXPECT_EQ(m_bar->sliderPosition(), 100);
}

TEST_F(ScrollBarTest, HandlerThatFollowsTheDragGetsOnlyTheMouseReports) {
    m_owner.onScroll = [](UINT code, UINT pos, CScrollBar* bar) {
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) bar->SetScrollPos(static_cast<int>(pos));
    };
    const QPoint thumb = PartCentre(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(m_bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(m_bar, thumb - QPoint(20, 0));
    ASSERT_EQ(m_owner.scrolls.size(), 1u);
    const UINT track = m_owner.scrolls[0].pos;
    EXPECT_LT(track, 100u);
    EXPECT_EQ(m_scroll->GetScrollPos(), static_cast<int>(track));
    QTest::mouseRelease(m_bar, Qt::LeftButton, {}, thumb - QPoint(20, 0));
    EXPECT_EQ(m_owner.ScrollCodes(), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(m_owner.scrolls[1].pos, track);
    EXPECT_EQ(m_scroll->GetScrollPos(), static_cast<int>(track));
}

TEST_F(ScrollBarTest, WheelMovesNothingAndReportsNothing) {
    const QPoint at = PartCentre(QStyle::SC_ScrollBarAddPage);
    QWheelEvent wheel(at, m_bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_bar, &wheel);
    EXPECT_TRUE(m_owner.scrolls.empty());
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
    EXPECT_EQ(m_bar->sliderPosition(), 100);
}

// The context menu's "Scroll here" sets the bar's value directly; the
// control undoes that and reports the position as a dropped thumb.
TEST_F(ScrollBarTest, ValueSetBehindTheProgramsBackIsReportedAsThumbPosition) {
    m_bar->setValue(30);
    EXPECT_EQ(m_owner.ScrollCodes(), (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(m_owner.scrolls[0].pos, 30u);
    EXPECT_EQ(m_owner.scrolls[0].barPosDuringCall, 100);
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
}

TEST_F(ScrollBarTest, NothingIsReportedWhileTheOwnerExchangesData) {
    m_owner.duringExchange = [this] { m_bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); };
    m_owner.UpdateData(true);
    EXPECT_TRUE(m_owner.scrolls.empty());
    EXPECT_EQ(m_scroll->GetScrollPos(), 100);
}

}  // namespace
