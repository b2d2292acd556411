// The linked range fields as a user types into them.
#include <QLineEdit>
#include <QTest>

#include "shell/AppFixture.h"

namespace apptest {
namespace {

// Text reads a field through the form's own edit wrapper, while Line reaches the Qt widget for
// typing and caret checks.
class LinkedFields : public AppFixture {
protected:
    QLineEdit* Line(int id) const { return qobject_cast<QLineEdit*>(Edit(id)->GetWidget()); }
    std::string Text(int id) const { return Edit(id)->GetWindowText(); }
    // Focuses the field, selects all of it and types key by key, so every keystroke's text change
    // reaches the field's handler as a user's typing does.
    void SelectAndType(int id, const char* text) const {
        Line(id)->setFocus();
        Line(id)->selectAll();
        QTest::keyClicks(Line(id), text);
    }
};

// Each case types into one field of a linked pair and checks the partner's text and both members.
// Both directions of all five pairs are covered.
TEST_F(LinkedFields, TypingCopiesIntoThePartner) {
    struct Case {
        int edited, partner;
        double CQuorvel01View::*field, CQuorvel01View::*partnerField;
    };
    const Case cases[] = {
        {IDC_EDIT_XMAX, IDC_EDIT_PHASE_XMAX, &CQuorvel01View::m_xMax, &CQuorvel01View::m_phaseXMax},
        {IDC_EDIT_XMIN, IDC_EDIT_PHASE_XMIN, &CQuorvel01View::m_xMin, &CQuorvel01View::m_phaseXMin},
        {IDC_EDIT_YMAX, IDC_EDIT_PHASE_YMAX, &CQuorvel01View::m_yMax, &CQuorvel01View::m_phaseYMax},
        {IDC_EDIT_YMIN, IDC_EDIT_PHASE_YMIN, &CQuorvel01View::m_yMin, &CQuorvel01View::m_phaseYMin},
        {IDC_EDIT_TMAX, IDC_EDIT_TMAX_XPLOT, &CQuorvel01View::m_tMax, &CQuorvel01View::m_tMaxXPlot},
        {IDC_EDIT_PHASE_XMAX, IDC_EDIT_XMAX, &CQuorvel01View::m_phaseXMax, &CQuorvel01View::m_xMax},
        {IDC_EDIT_PHASE_XMIN, IDC_EDIT_XMIN, &CQuorvel01View::m_phaseXMin, &CQuorvel01View::m_xMin},
        {IDC_EDIT_PHASE_YMAX, IDC_EDIT_YMAX, &CQuorvel01View::m_phaseYMax, &CQuorvel01View::m_yMax},
        {IDC_EDIT_PHASE_YMIN, IDC_EDIT_YMIN, &CQuorvel01View::m_phaseYMin, &CQuorvel01View::m_yMin},
        {IDC_EDIT_TMAX_XPLOT, IDC_EDIT_TMAX, &CQuorvel01View::m_tMaxXPlot, &CQuorvel01View::m_tMax},
    };
    ASSERT_TRUE(Start());
    // The values 3 to 12 differ from every default (2, -2, 30) and from each other, so each copy
    // is visible; e.g. the fifth case types "7" into t_max.
    double next = 3.0;
    for (const Case& c : cases) {
        // An integer's text has no decimals, which matches the form's own text form, so the typed
        // text is shown unchanged.
        const std::string text = std::to_string(static_cast<int>(next));
        BoxWatcher watcher;
        SelectAndType(c.edited, text.c_str());
        EXPECT_EQ(Text(c.partner), text) << c.edited;
        EXPECT_EQ(View()->*c.field, next) << c.edited;
        EXPECT_EQ(View()->*c.partnerField, next) << c.edited;
        EXPECT_TRUE(watcher.boxes.empty()) << c.edited;
        next += 1.0;
    }
}

// Typed key by key: after "1." the field is rewritten to "1", so the "5" that follows gives "15".
TEST_F(LinkedFields, TypedTextIsRewrittenInItsTextForm) {
    ASSERT_TRUE(Start());
    // The decimal point disappears the moment it is typed.
    SelectAndType(IDC_EDIT_XMAX, "1.5");
    EXPECT_EQ(Text(IDC_EDIT_XMAX), "15");
    EXPECT_EQ(Text(IDC_EDIT_PHASE_XMAX), "15");
    // A pasted exponent is written out, and an unlinked field's text is
    // rewritten at the same time.
    Line(IDC_EDIT_A)->setText("1.50");
    Line(IDC_EDIT_YMAX)->selectAll();
    Line(IDC_EDIT_YMAX)->insert("1e2");
    EXPECT_EQ(Text(IDC_EDIT_YMAX), "100");
    EXPECT_EQ(Text(IDC_EDIT_PHASE_YMAX), "100");
    EXPECT_EQ(Text(IDC_EDIT_A), "1.5");
}

// A field rewritten while the user types elsewhere shows its text from the
// start; the field being typed in keeps its caret at the end.
TEST_F(LinkedFields, RewrittenFieldsShowTheirStart) {
    ASSERT_TRUE(Start());
    // The partner's caret starts at 1 so that its move to 0 by the rewrite is seen.
    Line(IDC_EDIT_PHASE_XMAX)->setCursorPosition(1);
    Line(IDC_EDIT_XMAX)->setFocus();
    Line(IDC_EDIT_XMAX)->selectAll();
    Line(IDC_EDIT_XMAX)->insert("1.41421356237");
    ASSERT_EQ(Text(IDC_EDIT_PHASE_XMAX), "1.41421356237");
    // A line edit scrolls to its caret: at 0 the first digits are in view.
    EXPECT_EQ(Line(IDC_EDIT_PHASE_XMAX)->cursorPosition(), 0);
    // 13 is the length of "1.41421356237", so the typed field keeps its caret at the end.
    EXPECT_EQ(Line(IDC_EDIT_XMAX)->cursorPosition(), 13);
}

// Backspace over the selected -2 empties the field. The empty text is refused with a box, -2 is
// loaded back into both fields and the member, and focus stays there.
TEST_F(LinkedFields, EmptyingAFieldIsUndone) {
    ASSERT_TRUE(Start());
    Frame()->GetWidget()->show();
    QApplication::setActiveWindow(Frame()->GetWidget());
    BoxWatcher watcher;
    Line(IDC_EDIT_YMIN)->setFocus();
    Line(IDC_EDIT_YMIN)->selectAll();
    QTest::keyClick(Line(IDC_EDIT_YMIN), Qt::Key_Backspace);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, QString::fromUtf8("数字を入力してください。"));
    EXPECT_EQ(Text(IDC_EDIT_YMIN), "-2");
    EXPECT_EQ(Text(IDC_EDIT_PHASE_YMIN), "-2");
    EXPECT_EQ(View()->m_yMin, -2.0);
    EXPECT_EQ(Frame()->GetWidget()->focusWidget(), Line(IDC_EDIT_YMIN));
}

// A is emptied without a save. Typing "5" into t_max saves the whole form, A is refused first,
// focus moves to A, and the load puts back "1" and both "30"s.
TEST_F(LinkedFields, RefusedUnlinkedFieldUndoesTheLinkedChange) {
    ASSERT_TRUE(Start());
    Frame()->GetWidget()->show();
    QApplication::setActiveWindow(Frame()->GetWidget());
    Line(IDC_EDIT_A)->setText("");
    BoxWatcher watcher;
    SelectAndType(IDC_EDIT_TMAX, "5");
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(Frame()->GetWidget()->focusWidget(), Line(IDC_EDIT_A));
    EXPECT_EQ(Text(IDC_EDIT_A), "1");
    EXPECT_EQ(Text(IDC_EDIT_TMAX), "30");
    EXPECT_EQ(Text(IDC_EDIT_TMAX_XPLOT), "30");
    EXPECT_EQ(View()->m_tMax, 30.0);
    EXPECT_EQ(View()->m_tMaxXPlot, 30.0);
}

// Unlinked fields and the check box run no handler, so no box appears, the texts stay as typed,
// the members keep their start values and x_max is unchanged.
TEST_F(LinkedFields, UnlinkedFieldsChangeNothingElse) {
    ASSERT_TRUE(Start());
    BoxWatcher watcher;
    SelectAndType(IDC_EDIT_A, "2.50");
    SelectAndType(IDC_EDIT_X0, "abc");
    SelectAndType(IDC_EDIT_Y0, "0.3");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_CHECK_NULLCLINE)->GetWidget()),
                      Qt::LeftButton);
    EXPECT_TRUE(watcher.boxes.empty());
    EXPECT_EQ(Text(IDC_EDIT_A), "2.50");
    EXPECT_EQ(Text(IDC_EDIT_X0), "abc");
    EXPECT_EQ(View()->m_a, 1.0);
    EXPECT_EQ(View()->m_y0, 0.0);
    EXPECT_EQ(View()->m_showNullclines, 0);
    EXPECT_EQ(Text(IDC_EDIT_XMAX), "2");
}

}  // namespace
}  // namespace apptest
