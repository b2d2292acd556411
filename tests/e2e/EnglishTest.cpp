// The real window in English (LANGUAGE=en) on a virtual X server: the
// captions as the X server holds them, and the texts of the form, its menus,
// the window 分岐図 and a message box as assistive technology reads them,
// through the accessibility bus.
#include <QProcessEnvironment>
#include <QStringList>

#include "AccessibilityBus.h"
#include "DesktopSession.h"

namespace e2e {
namespace {

const QString kEnglishDiagramCaption = QStringLiteral("Bifurcation diagram");

// Kana, kanji, CJK punctuation and the full- and half-width forms.
bool HasJapanese(const QString& text) {
    for (const char32_t c : text.toUcs4())
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

class English : public DesktopSession {
protected:
    void SetUp() override {
        DesktopSession::SetUp();
        ASSERT_TRUE(m_access.Start(QProcessEnvironment::systemEnvironment())) << "dbus-daemon gave no address";
    }

    // The program in English, offering its widgets on the test's bus.
    void StartInEnglish(const QStringList& args = {}) {
        QProcessEnvironment access;
        m_access.AddTo(access);
        QMap<QString, QString> env{{QStringLiteral("LANGUAGE"), QStringLiteral("en")}};
        for (const QString& name : access.keys()) env.insert(name, access.value(name));
        StartProgram(args, env);
    }

    // Every object of the program as "role: name", for failure messages.
    QString Objects() {
        QStringList lines;
        for (const auto& [role, name] : m_access.RolesAndNames()) lines += role + QStringLiteral(": ") + name;
        return lines.join(QLatin1Char('\n'));
    }

    AccessibilityBus m_access;
};

// The form, the menu bar and its menus and the window 分岐図 read in
// English, and no text of them is left in Japanese; the main caption is
// the same in every language.
TEST_F(English, TheFormItsMenusAndTheDiagramWindowReadInEnglish) {
    StartInEnglish({QStringLiteral("--bifurcation")});
    ASSERT_TRUE(WaitForWindow(kEnglishDiagramCaption))
        << "no window " << kEnglishDiagramCaption.toStdString() << "; program said: " << ProgramOutput().toStdString();
    WaitForMainWindow();
    EXPECT_EQ(m_main.name, kMainCaption);

    const struct {
        const char* role;
        const char* name;
    } kShown[] = {
        {"push button", "Draw"},      {"push button", "Clear"},   {"push button", "Exit"},
        {"label", "Nullclines"},      {"label", "Speed"},         {"menu item", "File"},
        {"menu item", "Help"},        {"menu item", "Exit"},      {"menu item", "About quorvel01..."},
        {"push button", "Draw over"}, {"label", "Key"},           {"radio button", "Supercritical"},
        {"check box", "Follow ends"}, {"label", "Linearisation"},
    };
    for (const auto& shown : kShown) {
        SCOPED_TRACE(std::string(shown.role) + ": " + shown.name);
        EXPECT_TRUE(m_access.WaitToFind(QString::fromLatin1(shown.role), QString::fromLatin1(shown.name), 10000))
            << Objects().toStdString();
    }
    for (const auto& [role, name] : m_access.RolesAndNames())
        EXPECT_FALSE(HasJapanese(name)) << role.toStdString() << ": " << name.toStdString();
}

// A refused field tells why in an English message box.
TEST_F(English, ARefusedFieldIsToldInEnglish) {
    StartInEnglish();
    WaitForMainWindow();
    ClickForm(form::kXMaxField);
    Focus(m_main.id);
    Keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    const auto box = WaitForWindow(kBoxCaption);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_TRUE(m_access.WaitToFind(QStringLiteral("label"), QStringLiteral("Enter a number."), 10000))
        << Objects().toStdString();
    Focus(box->id);
    Keys({QStringLiteral("Return")});
    EXPECT_TRUE(WaitForNoWindow(kBoxCaption));
}

}  // namespace
}  // namespace e2e
