// Dialog units, the dialog font, and the form's template mapped into real
// widgets: wrappers, geometry, focus chain, edit fields, buttons, labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "ControlTestSupport.h"
#include "platform/ControlFactory.h"
#include "platform/DialogFont.h"
#include "platform/DialogUnits.h"
#include "platform/PlotWidget.h"
#include "platform/WindowStyles.h"
#include "res/AboutTemplate.h"
#include "res/FormTemplate.h"

namespace {

using namespace platform;
using controls_test::RecordingOwner;
using Command = RecordingOwner::Command;

// ---- Dialog units -------------------------------------------------------------

TEST(DialogUnitsTest, MulDivRoundsHalfAwayFromZero) {
    // 25 × 6 / 4 = 37.5, which becomes 38, and the negative mirrors it as -38. So halves round
    // away from zero, not toward positive infinity.
    EXPECT_EQ(MulDiv(25, 6, 4), 38);  // 37.5
    EXPECT_EQ(MulDiv(-25, 6, 4), -38);
    EXPECT_EQ(MulDiv(5, 12, 8), 8);  // 7.5
    EXPECT_EQ(MulDiv(-5, 12, 8), -8);
    // Fractions that are not halves round to the nearest whole number: 7/3 = 2.33 gives 2, and 8/3
    // = 2.67 gives 3.
    EXPECT_EQ(MulDiv(7, 1, 3), 2);                    // 2.33
    EXPECT_EQ(MulDiv(8, 1, 3), 3);                    // 2.67
    // A negative multiplier gives a negative half, -2.5, which also rounds away from zero to -3.
    EXPECT_EQ(MulDiv(5, -1, 2), -3);                  // -2.5
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);  // the product needs 64 bits
}

// These cases imply 1.5 pixels per dialog unit on both axes. Left and top are x and y mapped.
// Width and height are the mapped right and bottom edges minus them. For example, 192,277,33,14
// has right edge 225 × 1.5 = 337.5 → 338, so the width is 338 − 288 = 50. Its bottom edge is 291 ×
// 1.5 = 436.5 → 437, so the height is 437 − 416 = 21.
TEST(DialogUnitsTest, MapsEachEdgeOnItsOwn) {
    struct Case {
        int x, y, cx, cy;
        QRect expected;
    };
    const Case cases[] = {
        // Left 37.5 -> 38 and right 67.5 -> 68: the width is 30, not 20 * 1.5
        // rounded on its own.
        {25, 20, 20, 12, QRect(38, 30, 30, 18)},
        {46, 20, 220, 90, QRect(69, 30, 330, 135)},     // x(t) plot
        {300, 40, 130, 130, QRect(450, 60, 195, 195)},  // phase plot
        {380, 290, 40, 15, QRect(570, 435, 60, 23)},    // bottom 457.5 -> 458
        {192, 277, 33, 14, QRect(288, 416, 50, 21)},    // top 415.5 -> 416
        {0, 0, 0, 0, QRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
        EXPECT_EQ(MapDialogRect(c.x, c.y, c.cx, c.cy), c.expected);
    }
}

// These pin the pixel size of each whole template, so a change to either template's size or to the
// unit scale shows up here.
TEST(DialogUnitsTest, TemplateSizes) {
    EXPECT_EQ(DialogSizeInPixels(res::FormTemplate()), QSize(686, 504));
    EXPECT_EQ(DialogSizeInPixels(res::AboutTemplate()), QSize(353, 83));
}

// ---- Dialog font ----------------------------------------------------------------

bool LabelFits(const QFont& font, const ControlTemplate& c) {
    // A label fits when its text's advance is no wider than its mapped box. Its line height,
    // ascent plus descent, may be at most one pixel taller than the box.
    const QFontMetrics m(font);
    const QRect box = MapDialogRect(c.x, c.y, c.cx, c.cy);
    return m.horizontalAdvance(QString::fromUtf8(c.text)) <= box.width() &&
           m.ascent() + m.descent() <= box.height() + 1;
}

// The size is proved to be the largest by two checks: every text label fits at DialogFont's size,
// but at one pixel more at least one label does not.
TEST(DialogFontTest, IsTheLargestSizeAtWhichEveryFormLabelFits) {
    const QFont font = DialogFont();
    std::printf("dialog font: %s, %d px\n", qPrintable(QFontInfo(font).family()), font.pixelSize());
    // The family is compared only when that font is installed; otherwise the font database
    // resolves the request to some other family.
    if (QFontDatabase::families().contains(QString::fromLatin1(kDialogFontFamily))) {
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(kDialogFontFamily));
    }
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    int labels = 0;
    bool allFitLarger = true;
    for (const ControlTemplate& c : res::FormTemplate().controls) {
        if (!IsTextStatic(c)) continue;
        ++labels;
        EXPECT_TRUE(LabelFits(font, c)) << c.text;
        allFitLarger = allFitLarger && LabelFits(larger, c);
    }
    // Counting the labels shows the loop really saw the form's text statics. IsTextStatic skips
    // plots and other statics.
    EXPECT_EQ(labels, 23);
    EXPECT_FALSE(allFitLarger) << "a larger size would fit too";
    EXPECT_EQ(DialogFont(), font);  // computed once, same every time
}

TEST(DialogFontTest, BecomesTheApplicationFont) {
    // After the call, the application's default font carries DialogFont's family and pixel size.
    // Only those two properties are compared.
    ApplyApplicationFont(*qApp);
    EXPECT_EQ(QApplication::font().family(), DialogFont().family());
    EXPECT_EQ(QApplication::font().pixelSize(), DialogFont().pixelSize());
}

// ---- The form mapped into widgets ---------------------------------------------------

class FormTest : public testing::Test {
protected:
    // Before each test, the whole form template is built into m_form as child widgets, with
    // m_owner as the owner of their wrappers.
    void SetUp() override { CreateDialogControls(res::FormTemplate(), &m_form, &m_owner); }

    // GetDlgItem finds the wrapper by control id, and GetWidget gives the widget it wraps.
    QWidget* Widget(int id) const { return m_owner.GetDlgItem(id)->GetWidget(); }
    template <class W>
    W* As(int id) const {
        // qobject_cast gives null when the widget is not a W. The ASSERT_NE checks elsewhere rely
        // on that.
        return qobject_cast<W*>(Widget(id));
    }
    // Both casts assume the id names a control of that kind.
    // EveryControlHasItsWrapperWidgetIdAndText checks the kinds.
    CEdit* Edit(int id) const { return static_cast<CEdit*>(m_owner.GetDlgItem(id)); }
    CButton* Button(int id) const { return static_cast<CButton*>(m_owner.GetDlgItem(id)); }

    // The window must be shown and active before focus, Tab and mouse clicks reach its widgets.
    // The assertion stops the helper if activation never comes.
    void ShowActive() {
        m_form.show();
        m_form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    }

    // The wrappers refer to the form's widgets: they go first.
    RecordingOwner m_owner;
    QWidget m_form;
};

// Children() lists the wrappers in template order, so child i is checked against control i. The
// ASSERT on 44 ensures the index loop stays within the children.
TEST_F(FormTest, EveryControlHasItsWrapperWidgetIdAndText) {
    const auto controls = res::FormTemplate().controls;
    const auto& children = m_owner.Children();
    ASSERT_EQ(children.size(), 44u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        const CWnd* w = children[i].get();
        SCOPED_TRACE(testing::Message() << "control " << i << " id " << c.id);
        EXPECT_EQ(w->GetDlgCtrlID(), c.id);
        EXPECT_EQ(w->GetParent(), &m_owner);
        EXPECT_EQ(w->GetWidget()->parentWidget(), &m_form);
        EXPECT_EQ(w->GetWindowText(), c.text);
        QWidget* widget = w->GetWidget();
        switch (c.controlClass) {
            case ControlClass::Static:
                EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CStatic)));
                if (IsTextStatic(c)) {
                    // Without a QLabel the casts below would dereference null, so this assertion
                    // ends the test instead.
                    ASSERT_NE(qobject_cast<QLabel*>(widget), nullptr);
                    // Raised exponents show their digits as pieces placed over
                    // the gaps of the equation below them.
                    const auto pieces = widget->findChildren<QLabel*>(QStringLiteral("raisedDigits"));
                    // A label with raised pieces must show its own text followed by theirs, and
                    // that must equal the template text with every space removed. A label without
                    // pieces shows the template text unchanged.
                    QString shown = qobject_cast<QLabel*>(widget)->text();
                    for (const QLabel* piece : pieces) shown += piece->text();
                    EXPECT_EQ(shown,
                              pieces.isEmpty() ? QString::fromUtf8(c.text) : QString::fromUtf8(c.text).remove(' '));
                    EXPECT_FALSE(widget->autoFillBackground());  // exponents overlap equations
                } else {
                    EXPECT_NE(qobject_cast<PlotWidget*>(widget), nullptr);
                }
                break;
            case ControlClass::Button:
                EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CButton)));
                // Only the nullcline check is expected as a checkbox. Every other button must be a
                // push button that is neither default nor autoDefault.
                if (c.id == IDC_CHECK_NULLCLINE) {
                    EXPECT_NE(qobject_cast<QCheckBox*>(widget), nullptr);
                } else {
                    auto* push = qobject_cast<QPushButton*>(widget);
                    ASSERT_NE(push, nullptr);
                    EXPECT_FALSE(push->isDefault());
                    EXPECT_FALSE(push->autoDefault());
                }
                break;
            case ControlClass::Edit:
                EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CEdit)));
                ASSERT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
                EXPECT_TRUE(qobject_cast<QLineEdit*>(widget)->hasFrame());
                break;
            case ControlClass::ScrollBar:
                EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CScrollBar)));
                ASSERT_NE(qobject_cast<QScrollBar*>(widget), nullptr);
                EXPECT_EQ(qobject_cast<QScrollBar*>(widget)->orientation(), Qt::Horizontal);
                break;
        }
        // Only controls of the Edit class may report CEdit as their kind.
        EXPECT_FALSE(w->IsKindOf(RUNTIME_CLASS(CEdit)) && c.controlClass != ControlClass::Edit);
        EXPECT_TRUE(widget->isVisibleTo(&m_form));
        EXPECT_EQ(widget->isEnabled(), c.id != IDC_PLOT_X);  // the x(t) plot is created disabled
        // Each control carries the dialog font's pixel size.
        EXPECT_EQ(widget->font().pixelSize(), DialogFont().pixelSize());
    }
    // The form fills its own background with the window colour, while the text labels fill none
    // (checked above).
    EXPECT_TRUE(m_form.autoFillBackground());
    EXPECT_EQ(m_form.backgroundRole(), QPalette::Window);
}

TEST_F(FormTest, ControlsSitAtTheirPixelRectangles) {
    // These are the pixel rectangles the MapDialogRect cases derive. For example, IDC_EDIT_XMAX
    // comes from 25,20,20,12.
    EXPECT_EQ(Widget(IDC_PLOT_X)->geometry(), QRect(69, 30, 330, 135));
    EXPECT_EQ(Widget(IDC_PLOT_Y)->geometry(), QRect(69, 210, 330, 135));
    EXPECT_EQ(Widget(IDC_PLOT_PHASE)->geometry(), QRect(450, 60, 195, 195));
    EXPECT_EQ(Widget(IDC_EDIT_XMAX)->geometry(), QRect(38, 30, 30, 18));
    EXPECT_EQ(Widget(IDC_BUTTON_EXIT)->geometry(), QRect(570, 435, 60, 23));
    EXPECT_EQ(Widget(IDC_SCROLL_SPEED)->geometry(), QRect(495, 345, 120, 15));
    // A plot's client area leaves out its 2-pixel sunken edge.
    EXPECT_EQ(Widget(IDC_PLOT_PHASE)->contentsRect().size(), QSize(191, 191));
}

// Every control is either a tab stop (StrongFocus) or takes no focus. The form has 17 tab stops,
// from the exit button first to the nullcline check last.
TEST_F(FormTest, TabVisitsTheTabStopsInTemplateOrderAndWrapsAround) {
    std::vector<QWidget*> chain;
    for (const auto& child : m_owner.Children()) {
        QWidget* w = child->GetWidget();
        if (w->focusPolicy() == Qt::StrongFocus) {
            chain.push_back(w);
        } else {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << child->GetDlgCtrlID();
        }
    }
    ASSERT_EQ(chain.size(), 17u);
    EXPECT_EQ(chain.front(), Widget(IDC_BUTTON_EXIT));
    EXPECT_EQ(chain.back(), Widget(IDC_CHECK_NULLCLINE));

    ShowActive();
    chain.front()->setFocus();
    // Starting from the first stop, Tab is pressed chain.size() times. i % chain.size() expects
    // the last press to wrap back to the first stop.
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[i % chain.size()]) << "after tab " << i;
    }
    // Backtab from the first stop wraps to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), chain.back());
}

TEST_F(FormTest, EditReportsEveryChangeButNoneDuringAnExchange) {
    QLineEdit* a = As<QLineEdit>(IDC_EDIT_A);
    // Typing three characters gives three EN_CHANGE notifications, one per character.
    QTest::keyClicks(a, "1.5");
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1.5");
    EXPECT_EQ(m_owner.commands, std::vector<Command>(3, Command{EN_CHANGE, IDC_EDIT_A}));

    m_owner.commands.clear();
    // Setting X0's text from code also notifies once, and it leaves A's text as it was.
    Edit(IDC_EDIT_X0)->SetWindowText("0.25");
    EXPECT_EQ(a->text(), QString("1.5"));
    EXPECT_EQ(m_owner.commands, (std::vector<Command>{{EN_CHANGE, IDC_EDIT_X0}}));

    m_owner.commands.clear();
    m_owner.duringExchange = [this] {
        Edit(IDC_EDIT_A)->SetWindowText("2");
        // A rewritten field shows its start: the caret goes to the end first.
        QTest::keyClick(As<QLineEdit>(IDC_EDIT_X0), Qt::Key_End);
        QTest::keyClick(As<QLineEdit>(IDC_EDIT_X0), Qt::Key_Backspace);
    };
    // UpdateData(false) runs DoDataExchange and so runs duringExchange. Neither the code change to
    // A nor the keystrokes in X0 may produce a notification during it.
    m_owner.UpdateData(false);
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "2");
    // End and then Backspace delete the last character of "0.25".
    EXPECT_EQ(Edit(IDC_EDIT_X0)->GetWindowText(), "0.2");
    EXPECT_TRUE(m_owner.commands.empty());

    // After the exchange the notifications flow again.
    m_owner.duringExchange = nullptr;
    Edit(IDC_EDIT_A)->SetWindowText("3");
    EXPECT_EQ(m_owner.commands, (std::vector<Command>{{EN_CHANGE, IDC_EDIT_A}}));
}

// Cases: end -1 selects everything; swapped bounds select the same range; an end past the text
// stops at 5; equal bounds select nothing; start -1 clears the selection. The cursor lands on the
// end argument (clamped), for example 1 for (3, 1). With start -1 the cursor is not checked.
TEST_F(FormTest, SetSelSelectsLikeTheClassicEdit) {
    CEdit* edit = Edit(IDC_EDIT_A);
    QLineEdit* line = As<QLineEdit>(IDC_EDIT_A);
    edit->SetWindowText("12345");
    struct Case {
        int start, end;
        const char* selected;
        int cursor;
    };
    const Case cases[] = {
        {0, -1, "12345", 5}, {1, 3, "23", 3}, {3, 1, "23", 1}, {0, 99, "12345", 5}, {2, 2, "", 2}, {-1, 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SetSel(" << c.start << ", " << c.end << ")");
        // Every case starts from the same selection, 0 to 2, so a case that changes nothing would
        // show "12" and fail.
        edit->SetSel(0, 2);
        edit->SetSel(c.start, c.end);
        EXPECT_EQ(line->selectedText(), QString(c.selected));
        if (c.cursor >= 0) {
            EXPECT_EQ(line->cursorPosition(), c.cursor);
        }
    }
}

TEST_F(FormTest, ButtonsReportClicksAndCheckBoxKeepsItsState) {
    ShowActive();
    // One click on the draw button reports exactly one BN_CLICKED.
    QTest::mouseClick(Widget(IDC_BUTTON_DRAW), Qt::LeftButton);
    EXPECT_EQ(m_owner.commands, (std::vector<Command>{{BN_CLICKED, IDC_BUTTON_DRAW}}));

    m_owner.commands.clear();
    CButton* box = Button(IDC_CHECK_NULLCLINE);
    QWidget* boxWidget = Widget(IDC_CHECK_NULLCLINE);
    // The box starts unchecked. Each click toggles it between 0 and 1 and reports one BN_CLICKED.
    EXPECT_EQ(box->GetCheck(), 0);
    QTest::mouseClick(boxWidget, Qt::LeftButton);
    EXPECT_EQ(box->GetCheck(), 1);
    QTest::mouseClick(boxWidget, Qt::LeftButton);
    EXPECT_EQ(box->GetCheck(), 0);
    EXPECT_EQ(m_owner.commands, std::vector<Command>(2, Command{BN_CLICKED, IDC_CHECK_NULLCLINE}));

    // Setting the state from code reports nothing. From the partial state a
    // click checks the box, and after that clicks only toggle.
    m_owner.commands.clear();
    // 2 is the partial state, shown as Qt::PartiallyChecked.
    box->SetCheck(2);
    EXPECT_EQ(box->GetCheck(), 2);
    EXPECT_EQ(As<QCheckBox>(IDC_CHECK_NULLCLINE)->checkState(), Qt::PartiallyChecked);
    box->SetCheck(1);
    EXPECT_EQ(box->GetCheck(), 1);
    box->SetCheck(2);
    EXPECT_TRUE(m_owner.commands.empty());
    QTest::mouseClick(boxWidget, Qt::LeftButton);
    EXPECT_EQ(box->GetCheck(), 1);
    QTest::mouseClick(boxWidget, Qt::LeftButton);
    EXPECT_EQ(box->GetCheck(), 0);
    QTest::mouseClick(boxWidget, Qt::LeftButton);
    EXPECT_EQ(box->GetCheck(), 1);

    // A push button that is not a check box reports 0.
    EXPECT_EQ(Button(IDC_BUTTON_DRAW)->GetCheck(), 0);
}

// ---- Labels ---------------------------------------------------------------------

TEST(StaticTextTest, PrefixCharacterUnlessNoPrefix) {
    // A single & is dropped from what is shown, && shows as one &, and a trailing lone & is
    // dropped. SS_NOPREFIX shows the text exactly as written.
    struct Case {
        const char* text;
        std::uint32_t style;
        const char* shown;
    };
    const Case cases[] = {
        {"x' = -y + A x - (x  + y  ) x", SS_LEFT, "x' = -y + A x - (x  + y  ) x"},
        {"&File", SS_LEFT, "File"},
        {"A&&B", SS_LEFT, "A&B"},
        {"A&", SS_LEFT, "A"},
        {"A&&B &C", SS_LEFT | SS_NOPREFIX, "A&&B &C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StaticTextShown(c.text, c.style), QString::fromUtf8(c.shown)) << c.text;
    }
}

// Two labels with the same text "R&&D" differ only in SS_NOPREFIX.
TEST(StaticTextTest, LabelShowsPrefixedTextButKeepsTheOriginal) {
    QWidget parent;
    CWnd owner;
    const ControlTemplate controls[] = {
        {ControlClass::Static, 10, "R&&D", 0, 0, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
        {ControlClass::Static, 11, "R&&D", 0, 10, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    };
    // The dialog's style is WS_CHILD alone, with no DS_SETFONT.
    const DialogTemplate dialog{1, WS_CHILD, 0, 0, 50, 20, "", "", 9, controls};
    CreateDialogControls(dialog, &parent, &owner);
    // Without SS_NOPREFIX the label shows "R&D"; with it, the label shows "R&&D".
    EXPECT_EQ(qobject_cast<QLabel*>(owner.GetDlgItem(10)->GetWidget())->text(), QString("R&D"));
    EXPECT_EQ(qobject_cast<QLabel*>(owner.GetDlgItem(11)->GetWidget())->text(), QString("R&&D"));
    // GetWindowText still returns the template's text, not what the label shows.
    EXPECT_EQ(owner.GetDlgItem(10)->GetWindowText(), "R&&D");
    // Without DS_SETFONT the controls keep the application's font.
    EXPECT_EQ(owner.GetDlgItem(10)->GetWidget()->font(), parent.font());
}

}  // namespace
