// The main window of the real program: its caption, the About box, and the
// three ways to end it with what each leaves behind.
#include <QFile>

#include "DesktopSession.h"

namespace e2e {
namespace {

using Window = DesktopSession;

TEST_F(Window, CaptionAfterStart) {
    StartProgram();
    WaitForMainWindow();
    EXPECT_EQ(m_main.name, kMainCaption);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A list of platforms whose first entry cannot open (no Wayland compositor,
// only X): Qt goes on to the next, and the window opens on X.
TEST_F(Window, PlatformListOpensOnTheEntryThatWorks) {
    StartProgram({}, {{"QT_QPA_PLATFORM", "wayland;xcb"}});
    WaitForMainWindow();
    EXPECT_EQ(m_main.name, kMainCaption);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(Window, HelpMenuOpensTheAboutBoxAndEscapeClosesIt) {
    StartProgram();
    WaitForMainWindow();
    MenuCommand(QStringLiteral("h"), QStringLiteral("a"));
    const QString caption = QString::fromUtf8("quorvel01のﾊﾞｰｼﾞｮﾝ情報");
    const auto about = WaitForWindow(caption);
    ASSERT_TRUE(about) << "no About box";
    Focus(about->id);
    Keys({QStringLiteral("Escape")});
    EXPECT_TRUE(WaitForNoWindow(caption));
    // Closing the box leaves the program running with its window.
    EXPECT_EQ(m_program.state(), QProcess::Running);
    EXPECT_TRUE(m_x->FindViewable(kMainCaption));
}

// The ways to end the program. The menu and the close box go through the
// normal close, which writes the profile; the Exit button ends the process
// at once and leaves none.
enum class Way { MenuExit, CloseBox, ExitButton };

struct Ending {
    const char* name;
    Way way;
    bool writesProfile;
};

class EndingTest : public DesktopSession, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsWithStatusZero) {
    StartProgram();
    WaitForMainWindow();
    ASSERT_FALSE(QFile::exists(ProfilePath()));
    switch (GetParam().way) {
        case Way::MenuExit: MenuCommand(QStringLiteral("f"), QStringLiteral("x")); break;
        case Way::CloseBox:
            // Under Xvfb no window manager draws a close box; this sends
            // what one sends when it is clicked.
            ASSERT_TRUE(m_x->AcceptsDeleteWindow(m_main.id)) << "the window does not take WM_DELETE_WINDOW";
            ASSERT_TRUE(m_x->SendDeleteWindow(m_main.id));
            break;
        case Way::ExitButton: ClickForm(form::kExitButton); break;
    }
    ASSERT_TRUE(WaitForExit()) << "the program did not end";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0) << ProgramOutput().toStdString();
    EXPECT_EQ(QFile::exists(ProfilePath()), GetParam().writesProfile);
}

INSTANTIATE_TEST_SUITE_P(Window, EndingTest,
                         ::testing::Values(Ending{"MenuExit", Way::MenuExit, true},
                                           Ending{"CloseBox", Way::CloseBox, true},
                                           Ending{"ExitButton", Way::ExitButton, false}),
                         [](const ::testing::TestParamInfo<Ending>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace e2e
