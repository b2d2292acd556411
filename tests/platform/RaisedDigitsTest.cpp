#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/RaisedDigits.h"

namespace platform {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* text, QRect box) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(box);
    return label;
}

// Each digit of a raised label lands on the start of its gap in the text
// below, as the text's font measures it; the label keeps its text.
TEST(RaisedDigits, DigitsSitOverTheGapsOfTheTextBelow) {
    QWidget form;
    QLabel* equation = MakeLabel(&form, "y' = x + A y - (x  + y  ) y", QRect(111, 425, 113, 12));
    QLabel* digits = MakeLabel(&form, "2    2", QRect(185, 416, 25, 12));
    QLabel* unrelated = MakeLabel(&form, "2", QRect(400, 10, 20, 12));
    AlignRaisedDigits(&form);

    const QFontMetrics fm(equation->font());
    const QString text = equation->text();
    const int firstGap = equation->x() + fm.horizontalAdvance(text.left(text.indexOf("  ")));
    const int secondGap = equation->x() + fm.horizontalAdvance(text.left(text.indexOf("  ", text.indexOf("+ y"))));
    const QList<QLabel*> pieces = digits->findChildren<QLabel*>();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0]->mapTo(&form, QPoint(0, 0)).x(), firstGap);
    EXPECT_EQ(pieces[1]->mapTo(&form, QPoint(0, 0)).x(), secondGap);
    EXPECT_EQ(pieces[0]->text(), "2");
    EXPECT_EQ(digits->y(), 416);
    // A digit label over no text stays as it was.
    EXPECT_EQ(unrelated->text(), "2");
    EXPECT_TRUE(unrelated->findChildren<QLabel*>().isEmpty());
}

}  // namespace
}  // namespace platform
