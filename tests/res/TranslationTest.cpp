// The program's translations as the framework installs them: every text the
// window shows has a finished English one that keeps what the window relies
// on, texts without Japanese stay as they are, and a language without a
// translation leaves the whole program as written.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QLocale>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/DialogFont.h"
#include "platform/ResourceModule.h"
#include "platform/Translations.h"
#include "res/ProgramResources.h"

namespace {

using namespace platform;

// One text of the program's resources with the context the framework
// translates it in.
struct Text {
    const char* context;
    const char* source;
};

void AddMenu(std::span<const MenuItem> items, std::vector<Text>& texts) {
    for (const MenuItem& item : items) {
        texts.push_back({kMenusContext, item.text});
        AddMenu(item.children, texts);
    }
}

// Every text the program's module gives the window: strings, dialog
// captions and control texts, menu entries.
std::vector<Text> ProgramTexts() {
    const ResourceModule& module = res::ProgramResources();
    std::vector<Text> texts;
    for (const StringEntry& s : module.strings) texts.push_back({kStringsContext, s.text});
    for (const DialogTemplate* d : module.dialogs) {
        texts.push_back({kDialogsContext, d->caption});
        for (const ControlTemplate& c : d->controls) texts.push_back({kDialogsContext, c.text});
    }
    for (const MenuResource& m : module.menus) AddMenu(m.popups, texts);
    return texts;
}

// Kana, kanji, CJK punctuation and the full- and half-width forms.
bool HasJapanese(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    }
    return false;
}

// What a translation must keep of its source: the numbered places filled
// in, the access keys marked, the lines (a prompt and its tip, the lines
// of the diagram window's boxes).
QString Shape(const QString& text) {
    QString shape;
    static const QRegularExpression kPlaceholder(QStringLiteral("%[1-9]"));
    QStringList places;
    for (const auto& m : kPlaceholder.globalMatch(text)) places += m.captured();
    places.sort();
    shape += places.join(QLatin1Char(' '));
    shape += QStringLiteral(" &:%1 lines:%2").arg(text.count(QLatin1Char('&'))).arg(text.count(QLatin1Char('\n')));
    return shape;
}

QString Shown(const Text& t) { return QString::fromUtf8(TranslateResourceText(t.context, t.source)); }

class Translations : public ::testing::Test {
protected:
    // Installs the translations for `locale`; the previous ones go first.
    void Install(const QLocale& locale) {
        m_owner = std::make_unique<QObject>();
        InstallTranslations(*m_owner, locale);
    }
    void TearDown() override { m_owner.reset(); }

    std::unique_ptr<QObject> m_owner;
};

TEST_F(Translations, EveryJapaneseTextHasAFinishedEnglishOneOfTheSameShape) {
    Install(QLocale(QStringLiteral("en")));
    int translated = 0;
    for (const Text& t : ProgramTexts()) {
        const QString source = QString::fromUtf8(t.source);
        const QString english = Shown(t);
        SCOPED_TRACE(std::string(t.context) + ": " + t.source);
        if (!HasJapanese(source)) {
            // Equations, axis names, the caption "Quorvel Ver. 1.0": as written.
            EXPECT_EQ(english, source);
            continue;
        }
        EXPECT_NE(english, source) << "no finished English text";
        EXPECT_FALSE(HasJapanese(english)) << english.toStdString();
        EXPECT_EQ(Shape(english), Shape(source)) << english.toStdString();
        ++translated;
    }
    EXPECT_GT(translated, 0) << "the English translation was not found";
}

TEST_F(Translations, QtsOwnTextsFollowTheProgramsLanguage) {
    const struct {
        const char* locale;
        const char* draw;    // the form's Draw button
        const char* cancel;  // Qt's standard Cancel button
    } kCases[] = {
        {"en", "Draw", "Cancel"},    {"en_GB", "Draw", "Cancel"},     {"ja_JP", "描画", "キャンセル"},
        {"C", "描画", "キャンセル"}, {"de_DE", "描画", "キャンセル"},  // no German translation: all Japanese
    };
    const Text draw{kDialogsContext, "描画"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        Install(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(Shown(draw), QString::fromUtf8(c.draw));
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QString::fromUtf8(c.cancel));
    }
}

TEST_F(Translations, WithoutATranslationEveryTextIsAsWritten) {
    Install(QLocale(QStringLiteral("de_DE")));
    for (const Text& t : ProgramTexts()) EXPECT_EQ(TranslateResourceText(t.context, t.source), t.source) << t.source;
}

TEST_F(Translations, TheEnglishFormKeepsTheFontSizeItsLabelsFitIn) {
    const std::span<const DialogTemplate* const> dialogs = res::ProgramResources().dialogs;
    Install(QLocale::c());
    const int japanese = FitDialogFont(dialogs).pixelSize();
    Install(QLocale(QStringLiteral("en")));
    EXPECT_EQ(FitDialogFont(dialogs).pixelSize(), japanese);
}

}  // namespace
