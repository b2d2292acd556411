// Every text of the form and of the About box is whole in its box in the
// language the window speaks: ctest runs these in Japanese and in English,
// at scale factors 1, 1.25, 1.5, 1.75 and 2.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/AppFixture.h"

namespace apptest {
namespace {

// The texts of `top` that do not fit their boxes, each with what it needs.
// A label's line may reach one pixel below its box, where only descenders
// go; a button's text must fit the part of it the style draws text in.
std::vector<std::string> CutTexts(const QWidget* top) {
    std::vector<std::string> cut;
    const auto report = [&](const QString& text, int needed, int room) {
        cut.push_back(text.toStdString() + ": " + std::to_string(needed) + " px in " + std::to_string(room));
    };
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics = label->fontMetrics();
        if (label->sizeHint().width() > label->width())
            report(label->text(), label->sizeHint().width(), label->width());
        if (metrics.ascent() + metrics.descent() > label->height() + 1)
            report(label->text(), metrics.ascent() + metrics.descent(), label->height());
    }
    for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        const QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        // The form's check box is only its box, its text a placeholder the
        // label beside it stands for: no room at all is left for one.
        if (check && room.width() <= 0) continue;
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        if (needed > room.width()) report(button->text(), needed, room.width());
    }
    return cut;
}

using TextsFit = AppFixture;

TEST_F(TextsFit, EveryTextOfTheFormIsWhole) {
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    const QWidget* form = View()->GetWidget();
    EXPECT_FALSE(form->findChildren<QAbstractButton*>().isEmpty());
    for (const std::string& text : CutTexts(form)) ADD_FAILURE() << text;
}

TEST_F(TextsFit, EveryTextOfTheAboutBoxIsWhole) {
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    std::vector<std::string> cut;
    bool seen = false;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        cut = CutTexts(dialog);
        dialog->reject();
    });
    window->menuBar()->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_TRUE(seen) << "no About box";
    for (const std::string& text : cut) ADD_FAILURE() << text;
}

}  // namespace
}  // namespace apptest
