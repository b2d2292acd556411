// The form after start and its data exchange, driven as a user drives it.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/DataExchange.h"
#include "platform/RealTextForm.h"
#include "shell/AppFixture.h"

namespace apptest {
namespace {

using platform::CEdit;

constexpr int kEdits[] = {IDC_EDIT_A,          IDC_EDIT_X0,         IDC_EDIT_Y0,         IDC_EDIT_TMAX,
                          IDC_EDIT_XMAX,       IDC_EDIT_XMIN,       IDC_EDIT_YMAX,       IDC_EDIT_YMIN,
                          IDC_EDIT_PHASE_YMAX, IDC_EDIT_PHASE_YMIN, IDC_EDIT_PHASE_XMIN, IDC_EDIT_PHASE_XMAX,
                          IDC_EDIT_TMAX_XPLOT};

class FormExchange : public AppFixture {
protected:
    QLineEdit* Line(int id) const { return qobject_cast<QLineEdit*>(Edit(id)->GetWidget()); }
};

TEST_F(FormExchange, FieldsShowTheDefaultsAfterStart) {
    ASSERT_TRUE(Start());
    const char* expected[] = {"1", "0.1", "0", "30", "2", "-2", "2", "-2", "2", "-2", "-2", "2", "30"};
    for (std::size_t i = 0; i < std::size(kEdits); ++i) {
        EXPECT_EQ(Edit(kEdits[i])->GetWindowText(), expected[i]) << kEdits[i];
    }
    auto* check = static_cast<platform::CButton*>(View()->GetDlgItem(IDC_CHECK_NULLCLINE));
    EXPECT_EQ(check->GetCheck(), 0);
    auto* speed = static_cast<platform::CScrollBar*>(View()->GetDlgItem(IDC_SCROLL_SPEED));
    EXPECT_EQ(speed->GetScrollPos(), 100);
    int lo = 0, hi = 0;
    speed->GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 200);
}

// Texts typed into the unlinked A field, saved, and shown again by a load.
TEST_F(FormExchange, AcceptedTextsAndTheirTextForm) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* typed;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {"  1.5\t", 1.5, "1.5"},
        {"1.", 1, "1"},
        {"+1", 1, "1"},
        {"1.0", 1, "1"},
        {"01", 1, "1"},
        {"1e0", 1, "1"},
        {"1d0", 1, "1"},
        {"1E+000", 1, "1"},
        {"0", 0, "0"},
        {"000", 0, "0"},
        {"0e5", 0, "0"},
        {"0.00001", 1e-5, "1e-005"},
        {"1e15", 1e15, "1e+015"},
        {"-0.0001", -1e-4, "-0.0001"},
        {"2.5e-7", 2.5e-7, "2.5e-007"},
        {"0.12345678901234567", 0.12345678901234567, "0.123456789012346"},
        {"1234567890123456789012345678901234567890", 1234567890123456789012345678901.0, "1.23456789012346e+030"},
    };
    for (const Case& c : cases) {
        BoxWatcher watcher;
        Line(IDC_EDIT_A)->setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(View()->UpdateData(true)) << c.typed;
        EXPECT_EQ(View()->m_a, c.value) << c.typed;
        View()->UpdateData(false);
        EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), c.shown) << c.typed;
        EXPECT_TRUE(watcher.boxes.empty()) << c.typed;
    }
    // Infinity is shown, but its text is refused by the next save.
    Line(IDC_EDIT_A)->setText("1e400");
    EXPECT_TRUE(View()->UpdateData(true));
    View()->UpdateData(false);
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1.#INF");
    BoxWatcher watcher;
    EXPECT_FALSE(View()->UpdateData(true));
    EXPECT_EQ(watcher.boxes.size(), 1u);
}

TEST_F(FormExchange, RefusedTextsShowTheMessageAndKeepTheValue) {
    ASSERT_TRUE(Start());
    for (const char* typed : {"-0", "+0", ".0", "-0.0", "", "   ", "-", ".", "e1", "1e", "1e+", "1,5", "1.5.2", "0x10",
                              "1e-400", "１", "1 2"}) {
        BoxWatcher watcher;
        Line(IDC_EDIT_A)->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(View()->UpdateData(true)) << typed;
        EXPECT_EQ(View()->m_a, 1.0) << typed;
        ASSERT_EQ(watcher.boxes.size(), 1u) << typed;
        EXPECT_EQ(watcher.boxes[0].title, "quorvel01");
        EXPECT_EQ(watcher.boxes[0].text, QString::fromUtf8("数字を入力してください。"));
        EXPECT_EQ(watcher.boxes[0].icon, QMessageBox::Warning);
        // The text stays as typed.
        EXPECT_EQ(Line(IDC_EDIT_A)->text(), QString::fromUtf8(typed));
    }
}

// The third field refused: A and x(0) are stored, the rest keeps its
// values, the focus is in y(0) with all of its text selected.
TEST_F(FormExchange, SaveStopsAtTheFirstRefusedField) {
    ASSERT_TRUE(Start());
    Frame()->GetWidget()->show();
    QApplication::setActiveWindow(Frame()->GetWidget());
    Line(IDC_EDIT_A)->setText("3");
    Line(IDC_EDIT_X0)->setText("0.5");
    Line(IDC_EDIT_Y0)->setText("abc");
    View()->m_showNullclines = 0;
    qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_CHECK_NULLCLINE)->GetWidget())->setChecked(true);
    BoxWatcher watcher;
    EXPECT_FALSE(View()->UpdateData(true));
    EXPECT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(View()->m_a, 3.0);
    EXPECT_EQ(View()->m_x0, 0.5);
    EXPECT_EQ(View()->m_y0, 0.0);
    EXPECT_EQ(View()->m_showNullclines, 0);
    EXPECT_EQ(Frame()->GetWidget()->focusWidget(), Line(IDC_EDIT_Y0));
    EXPECT_EQ(Line(IDC_EDIT_Y0)->selectedText(), "abc");
    EXPECT_EQ(View()->LastRefusal(), (platform::DataRefusal{IDC_EDIT_Y0, "abc"}));
}

// A linked field's handler saves (refused), then loads the old value back
// over the typed text: the record still names the field and what it held
// when it was refused, until the next save.
TEST_F(FormExchange, RefusalRecordOutlivesTheLoadUntilTheNextSave) {
    ASSERT_TRUE(Start());
    BoxWatcher watcher;
    Line(IDC_EDIT_TMAX)->setText("abc");
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(Line(IDC_EDIT_TMAX)->text(), "30");
    EXPECT_EQ(View()->LastRefusal(), (platform::DataRefusal{IDC_EDIT_TMAX, "abc"}));
    View()->UpdateData(false);
    EXPECT_TRUE(View()->LastRefusal().has_value());
    EXPECT_TRUE(View()->UpdateData(true));
    EXPECT_FALSE(View()->LastRefusal().has_value());
    EXPECT_EQ(watcher.boxes.size(), 1u);
}

// A load writes only texts that differ, so a second load writes nothing
// and no change notification reaches the linked-field handlers.
TEST_F(FormExchange, LoadWritesNoUnchangedText) {
    ASSERT_TRUE(Start());
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int id : kEdits) spies.push_back(std::make_unique<QSignalSpy>(Line(id), &QLineEdit::textChanged));
    View()->UpdateData(false);
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);

    // A changed member is written, and its notification is discarded: the
    // partner field keeps its value.
    View()->m_xMax = 5.0;
    View()->UpdateData(false);
    EXPECT_EQ(Edit(IDC_EDIT_XMAX)->GetWindowText(), "5");
    EXPECT_EQ(Edit(IDC_EDIT_PHASE_XMAX)->GetWindowText(), "2");
    EXPECT_EQ(View()->m_phaseXMax, 2.0);
}

}  // namespace
}  // namespace apptest
