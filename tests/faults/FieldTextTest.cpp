// Any text in any field, followed by a Draw: no crash, at most one refusal
// per save, and each field ends as the form's rules say. A refused text
// stays in an unlinked field and is taken back in a linked one; an accepted
// one is stored, and a linked field shows it in its text form, as does its
// partner.
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <set>

#include "shell/AppFixture.h"

namespace apptest {
namespace {

struct Field {
    int id;
    const char* defaultText;
    double CQuorvel01View::*member;
    int partner;  // 0: unlinked
    double CQuorvel01View::*partnerMember;
};

const Field kFields[] = {
    {IDC_EDIT_A, "1", &CQuorvel01View::m_a, 0, nullptr},
    {IDC_EDIT_X0, "0.1", &CQuorvel01View::m_x0, 0, nullptr},
    {IDC_EDIT_Y0, "0", &CQuorvel01View::m_y0, 0, nullptr},
    {IDC_EDIT_TMAX, "30", &CQuorvel01View::m_tMax, IDC_EDIT_TMAX_XPLOT, &CQuorvel01View::m_tMaxXPlot},
    {IDC_EDIT_XMAX, "2", &CQuorvel01View::m_xMax, IDC_EDIT_PHASE_XMAX, &CQuorvel01View::m_phaseXMax},
    {IDC_EDIT_XMIN, "-2", &CQuorvel01View::m_xMin, IDC_EDIT_PHASE_XMIN, &CQuorvel01View::m_phaseXMin},
    {IDC_EDIT_YMAX, "2", &CQuorvel01View::m_yMax, IDC_EDIT_PHASE_YMAX, &CQuorvel01View::m_phaseYMax},
    {IDC_EDIT_YMIN, "-2", &CQuorvel01View::m_yMin, IDC_EDIT_PHASE_YMIN, &CQuorvel01View::m_phaseYMin},
    {IDC_EDIT_PHASE_YMAX, "2", &CQuorvel01View::m_phaseYMax, IDC_EDIT_YMAX, &CQuorvel01View::m_yMax},
    {IDC_EDIT_PHASE_YMIN, "-2", &CQuorvel01View::m_phaseYMin, IDC_EDIT_YMIN, &CQuorvel01View::m_yMin},
    {IDC_EDIT_PHASE_XMIN, "-2", &CQuorvel01View::m_phaseXMin, IDC_EDIT_XMIN, &CQuorvel01View::m_xMin},
    {IDC_EDIT_PHASE_XMAX, "2", &CQuorvel01View::m_phaseXMax, IDC_EDIT_XMAX, &CQuorvel01View::m_xMax},
    {IDC_EDIT_TMAX_XPLOT, "30", &CQuorvel01View::m_tMaxXPlot, IDC_EDIT_TMAX, &CQuorvel01View::m_tMax},
};

struct Text {
    const char* name;
    QString text;
    std::optional<double> accepted;  // the value stored when the text is taken
    // A linked field is rewritten in its text form (15 significant digits)
    // as soon as it changes, and that text is what is read back.
    double linkedValue = 0.0;
};

QString RandomUtf8(quint32 seed) {
    QByteArray bytes(200, '\0');
    QRandomGenerator random(seed);
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    bytes[0] = '\xFF';  // never a digit or a blank: the text cannot start a number
    return QString::fromUtf8(bytes);
}

std::vector<Text> Texts() {
    QString nul = QStringLiteral("5");
    nul += QChar(0);
    nul += QStringLiteral("junk");
    return {
        {"FullWidthDigits", QString::fromUtf8("１２"), std::nullopt},
        {"ControlCharacters", QString::fromUtf8("7\x01\x02\x1b\x7f"), std::nullopt},
        {"TenThousandLetters", QString(10000, QLatin1Char('x')), std::nullopt},
        // Only the first 31 bytes of a field are read: 31 ones.
        {"TenThousandDigits", QString(10000, QLatin1Char('1')), 1111111111111111111111111111111.0, 1.11111111111111e30},
        {"Emoji",
         QString::fromUtf8("\xF0\x9F\x98\x80"
                           "1"),
         std::nullopt},
        {"ZeroWidthSpace",
         QString::fromUtf8("1\xE2\x80\x8B"
                           "2"),
         std::nullopt},
        {"RandomBytes", RandomUtf8(99), std::nullopt},
        // The text ends at a NUL, as a C string does.
        {"DigitThenNul", nul, 5.0, 5.0},
    };
}

const std::set<QString>& AllowedMessages() {
    static const std::set<QString> messages = {
        QString::fromUtf8("数字を入力してください。"), QString::fromUtf8("x_max, x_minの値が不正です"),
        QString::fromUtf8("y_max, y_minの値が不正です"), QString::fromUtf8("t_maxの値が不正です")};
    return messages;
}

class FieldText : public AppFixture {
protected:
    QLineEdit* Line(int id) const { return qobject_cast<QLineEdit*>(Edit(id)->GetWidget()); }
    QString Shown(int id) const { return Line(id)->text(); }
    // Replaces the whole text as a user pasting over a selection does.
    void Paste(int id, const QString& text) const {
        Line(id)->setFocus();
        Line(id)->selectAll();
        Line(id)->insert(text);
    }
    void ClickDraw() const {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_BUTTON_DRAW)->GetWidget()),
                          Qt::LeftButton);
    }
    // One action's boxes: known messages, each at most once, one refusal at most.
    static void CheckBoxes(const std::vector<SeenBox>& boxes, const char* action) {
        std::set<QString> seen;
        for (const SeenBox& box : boxes) {
            EXPECT_EQ(box.title, "quorvel01") << action;
            EXPECT_TRUE(AllowedMessages().count(box.text)) << action << ": " << box.text.toStdString();
            EXPECT_TRUE(seen.insert(box.text).second) << action << " repeated " << box.text.toStdString();
        }
    }
};

TEST_F(FieldText, AnyTextInAnyFieldThenDraw) {
    ASSERT_TRUE(Start());
    const std::vector<Text> texts = Texts();
    for (const Field& f : kFields) {
        for (const Text& t : texts) {
            SCOPED_TRACE(testing::Message() << "field " << f.id << ", " << t.name);
            const double before = View()->*f.member;
            // One watcher at a time: a second one would race the first for
            // the same box.
            BoxWatcher watcher;
            Paste(f.id, t.text);
            const QString held = Shown(f.id);  // as the control keeps it
            const std::vector<SeenBox> pasting = watcher.boxes;
            ClickDraw();
            const std::vector<SeenBox> drawing(watcher.boxes.begin() + static_cast<std::ptrdiff_t>(pasting.size()),
                                               watcher.boxes.end());
            CheckBoxes(pasting, "paste");
            CheckBoxes(drawing, "draw");

            const std::size_t refusals = f.partner == 0 ? drawing.size() : pasting.size();
            if (t.accepted) {
                EXPECT_TRUE(pasting.empty());
                if (f.partner != 0) {
                    EXPECT_EQ(View()->*f.member, t.linkedValue);
                    EXPECT_EQ(View()->*f.partnerMember, t.linkedValue);
                    EXPECT_EQ(Shown(f.partner), Shown(f.id));
                    EXPECT_NE(Shown(f.id), t.text) << "a linked field shows its value's text form";
                } else {
                    EXPECT_EQ(View()->*f.member, *t.accepted);
                    EXPECT_EQ(Shown(f.id), held) << "an unlinked field keeps what was typed";
                }
            } else {
                EXPECT_EQ(refusals, 1u);
                EXPECT_EQ(View()->*f.member, before);
                if (f.partner != 0) {
                    EXPECT_TRUE(drawing.empty());
                    EXPECT_EQ(Shown(f.id), QString::fromUtf8(f.defaultText)) << "a refused linked field is taken back";
                    EXPECT_EQ(View()->*f.partnerMember, before);
                } else {
                    EXPECT_EQ(Shown(f.id), held) << "a refused unlinked field keeps its text";
                }
            }
            // No other field moved.
            for (const Field& other : kFields) {
                if (other.id == f.id || other.id == f.partner) continue;
                EXPECT_EQ(Shown(other.id), QString::fromUtf8(other.defaultText)) << "field " << other.id;
            }

            // Back to the defaults before the next text.
            const std::size_t seen = watcher.boxes.size();
            Paste(f.id, QString::fromUtf8(f.defaultText));
            EXPECT_TRUE(View()->UpdateData(true));
            EXPECT_EQ(watcher.boxes.size(), seen) << "restoring the default was refused";
            if (f.partner != 0) {
                EXPECT_EQ(Shown(f.partner), QString::fromUtf8(f.defaultText));
            }
        }
    }
}

}  // namespace
}  // namespace apptest
