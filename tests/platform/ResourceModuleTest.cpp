// The resource module with a small module of this test's own: lookups by id,
// the fields of a document string, the dialog font fitted to the module's
// templates, and the dialog, frame and application name the framework builds
// from whatever module is registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/DialogFont.h"
#include "platform/DialogUnits.h"
#include "platform/FrameWnd.h"
#include "platform/FrameworkIds.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "platform/WindowStyles.h"

namespace {

using namespace platform;

constexpr int kSmallDialog = 7;
constexpr int kWideDialog = 8;
constexpr int kButtonsDialog = 9;
constexpr int kFrame = 20;        // menu, icon and document string
constexpr int kFrameNoMenu = 21;  // a document string but no menu
constexpr int kLabel = 300;
constexpr int kRunCommand = 1234;

constexpr std::uint32_t kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr std::uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t kPopupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr ControlTemplate kSmallControls[] = {
    {ControlClass::Static, kLabel, "Hello", 5, 5, 20, 8, kLabelStyle},
    {ControlClass::Button, IDOK, "OK", 5, 20, 40, 14, kButtonStyle},
};
constexpr ControlTemplate kWideControls[] = {
    {ControlClass::Static, IDC_STATIC, "Hello", 5, 5, 60, 12, kLabelStyle},
};
// A long text, but on a button: only labels size the font.
constexpr ControlTemplate kButtonControls[] = {
    {ControlClass::Button, IDOK, "A button text far too long for its box", 5, 5, 10, 8, kButtonStyle},
};

constexpr DialogTemplate kSmall{kSmallDialog, kPopupStyle, 0, 0, 60, 40, "Small", "Face", 9, kSmallControls};
constexpr DialogTemplate kWide{kWideDialog, kPopupStyle, 0, 0, 80, 30, "Wide", "Face", 9, kWideControls};
constexpr DialogTemplate kButtons{kButtonsDialog, kPopupStyle, 0, 0, 30, 20, "Buttons", "Face", 9, kButtonControls};
constexpr const DialogTemplate* kDialogs[] = {&kSmall, &kWide, &kButtons};

constexpr MenuItem kRunItems[] = {{"&Run", kRunCommand, {}}};
constexpr MenuItem kBar[] = {{"&Go", 0, kRunItems}};
constexpr MenuResource kMenus[] = {{kFrame, kBar}};

constexpr StringEntry kStrings[] = {
    {1, "one"},
    {kFrame, "Frame title\nDoc name"},
    {kFrameNoMenu, "Other"},
    {AFX_IDS_APP_TITLE, "Tiny"},
    {AFX_IDS_UNTITLED, "untitled"},
};

// One colour per icon, so a test can tell which one a window shows.
constexpr const char* const kRed16[] = {
    "16 16 1 1",        ". c #FF0000",      "................", "................", "................",
    "................", "................", "................", "................", "................",
    "................", "................", "................", "................", "................",
    "................", "................", "................",
};
constexpr const char* const kBlue16[] = {
    "16 16 1 1",        ". c #0000FF",      "................", "................", "................",
    "................", "................", "................", "................", "................",
    "................", "................", "................", "................", "................",
    "................", "................", "................",
};
constexpr IconImage kIcons[] = {{kFrame, 16, kRed16}, {kSmallDialog, 16, kBlue16}};

constexpr VersionInfo kVersion{{10, 0, 2, 3}, {10, 0, 2, 3}, "", "", "", "", "", "", ""};

// The dialogs show the blue icon; the frame shows its own, red.
constexpr ResourceModule kModule{
    .strings = kStrings,
    .dialogs = kDialogs,
    .menus = kMenus,
    .icons = kIcons,
    .version = &kVersion,
    .applicationIcon = kSmallDialog,
};

// Every test works with this module registered, so the dialog font, once
// computed, is the one fitted to these templates.
class ResourceModuleTest : public testing::Test {
protected:
    void SetUp() override { AfxSetResourceModule(kModule); }
};

QColor IconColour(const QIcon& icon) { return icon.pixmap(16).toImage().pixelColor(0, 0); }

TEST_F(ResourceModuleTest, FindsEachKindOfResourceByIdAndNothingElse) {
    EXPECT_EQ(&AfxGetResourceModule(), &kModule);

    const struct {
        int id;
        const char* text;
    } strings[] = {
        {1, "one"},  // first entry
        {kFrame, "Frame title\nDoc name"},
        {AFX_IDS_UNTITLED, "untitled"},   // last entry
        {0, nullptr},                     // below the first
        {2, nullptr},                     // between two entries
        {AFX_IDS_UNTITLED + 1, nullptr},  // above the last
        {kSmallDialog, nullptr},          // the id of another kind of resource
    };
    for (const auto& s : strings) {
        SCOPED_TRACE(s.id);
        if (s.text == nullptr) {
            EXPECT_EQ(kModule.FindString(s.id), nullptr);
            EXPECT_EQ(LoadResourceString(s.id), nullptr);
        } else {
            EXPECT_STREQ(kModule.FindString(s.id), s.text);
            EXPECT_STREQ(LoadResourceString(s.id), s.text);  // through the registered module
        }
    }

    EXPECT_EQ(kModule.FindDialog(kSmallDialog), &kSmall);
    EXPECT_EQ(kModule.FindDialog(kButtonsDialog), &kButtons);
    EXPECT_EQ(kModule.FindDialog(kFrame), nullptr);

    EXPECT_EQ(kModule.FindMenu(kFrame).data(), kBar);
    EXPECT_TRUE(kModule.FindMenu(kFrameNoMenu).empty());

    EXPECT_EQ(kModule.FindIcon(kFrame, 16).data(), kRed16);
    EXPECT_EQ(kModule.FindIcon(kSmallDialog, 16).data(), kBlue16);
    EXPECT_TRUE(kModule.FindIcon(kFrame, 32).empty());  // the id with another size
    EXPECT_TRUE(kModule.FindIcon(1, 16).empty());       // the size with another id

    // A module without resources finds nothing.
    const ResourceModule empty;
    EXPECT_EQ(empty.FindString(1), nullptr);
    EXPECT_EQ(empty.FindDialog(kSmallDialog), nullptr);
    EXPECT_TRUE(empty.FindMenu(kFrame).empty());
    EXPECT_TRUE(empty.FindIcon(kFrame, 16).empty());
}

TEST_F(ResourceModuleTest, TextsBuiltFromResources) {
    EXPECT_EQ(NthSubstring("a\nb", 1), "b");
    EXPECT_EQ(NthSubstring("a\nb", 2), "");
    EXPECT_EQ(NthSubstring("a\nb", -1), "");
    EXPECT_EQ(NthSubstring("a\n", 1), "");
    EXPECT_EQ(NthSubstring("", 0), "");
    EXPECT_EQ(NthSubstring("solo", 0), "solo");

    EXPECT_EQ(DocumentSubstring(kModule, kFrame, DocString::WindowTitle), "Frame title");
    EXPECT_EQ(DocumentSubstring(kModule, kFrame, DocString::DocName), "Doc name");
    EXPECT_EQ(DocumentSubstring(kModule, kFrame, DocString::FileNewName), "");
    EXPECT_EQ(DocumentSubstring(kModule, 2, DocString::WindowTitle), "");  // no such string

    const struct {
        const char* text;
        const char* arg;
        const char* expected;
    } formats[] = {
        {"%1 not found.", "/tmp/a b", "/tmp/a b not found."},
        {"Usage: %1 [FILE]\n", "prog", "Usage: prog [FILE]\n"},
        {"no mark", "x", "no mark"},
        {"%1 and %1", "x", "x and %1"},  // the first mark only
        {"%1", "%1", "%1"},              // the argument is not read for marks
    };
    for (const auto& f : formats) EXPECT_EQ(FormatString1(f.text, f.arg), f.expected) << f.text;
    const struct {
        const char* text;
        const char* arg1;
        const char* arg2;
        const char* expected;
    } formats2[] = {
        {"%1 cannot be opened (%2)", "/tmp/a", "Is a directory", "/tmp/a cannot be opened (Is a directory)"},
        {"%2: %1", "one", "two", "two: one"},
        {"%1 only", "/x", "y", "/x only"},
        {"%1 %2", "%2", "%1", "%2 %1"},  // the arguments are not read for marks
    };
    for (const auto& f : formats2) EXPECT_EQ(FormatStrings(f.text, {f.arg1, f.arg2}), f.expected) << f.text;

    // Numbered places, each as often as it stands, in any order; a place
    // beyond the arguments, a lone '%' and "%0" stay as they are.
    const struct {
        const char* text;
        const char* expected;
    } numbered[] = {
        {"A = %1 (%2 .. %3)", "A = a (b .. c)"},
        {"%3%2%1 %1", "cba a"},
        {"%4 %0 50% %", "%4 %0 50% %"},
        {"%2", "b"},
    };
    for (const auto& f : numbered) EXPECT_EQ(FormatStrings(f.text, {"a", "b", "c"}), f.expected) << f.text;
    EXPECT_EQ(FormatStrings("%1", {"%2", "x"}), "%2");  // arguments are not read for places

    EXPECT_EQ(FileVersionText(kVersion), "10.0.2.3");
}

bool LabelFits(const QFont& font, const ControlTemplate& c) {
    const QFontMetrics m(font);
    const QRect box = MapDialogRect(c.x, c.y, c.cx, c.cy);
    return m.horizontalAdvance(QString::fromUtf8(c.text)) <= box.width() &&
           m.ascent() + m.descent() <= box.height() + 1;
}

TEST_F(ResourceModuleTest, DialogFontFitsEveryLabelOfEveryRegisteredTemplate) {
    using Dialogs = std::vector<const DialogTemplate*>;
    const QFont small = FitDialogFont(Dialogs{&kSmall});
    const QFont wide = FitDialogFont(Dialogs{&kWide});
    // The label of the small template is the tighter one, so the two alone
    // give different sizes and a font for both must take the smaller.
    ASSERT_LT(small.pixelSize(), wide.pixelSize());

    QFont larger = small;
    larger.setPixelSize(small.pixelSize() + 1);
    EXPECT_TRUE(LabelFits(small, kSmallControls[0]));
    EXPECT_FALSE(LabelFits(larger, kSmallControls[0]));

    const struct {
        Dialogs dialogs;
        int pixelSize;
    } cases[] = {
        {{&kSmall, &kWide}, small.pixelSize()},
        {{&kWide, &kSmall}, small.pixelSize()},
        {{&kWide, &kButtons}, wide.pixelSize()},  // a button's text does not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitDialogFont(c.dialogs).pixelSize(), c.pixelSize) << c.dialogs.front()->caption << " first";
    }
    // The framework's font is the one fitted to the registered module.
    EXPECT_EQ(DialogFont(), FitDialogFont(kModule.dialogs));
    EXPECT_EQ(DialogFont().pixelSize(), small.pixelSize());
}

// Inspects its window as built, then ends before showing it.
class InspectedDialog : public CDialog {
public:
    explicit InspectedDialog(UINT id) : CDialog(id) {}
    QString title;
    QSize size;
    QColor iconColour;
    QString label;
    int labelPixelSize = 0;

    bool OnInitDialog() override {
        title = GetDialog()->windowTitle();
        size = GetDialog()->size();
        iconColour = IconColour(GetDialog()->windowIcon());
        auto* text = qobject_cast<QLabel*>(GetDlgItem(kLabel)->GetWidget());
        label = text->text();
        labelPixelSize = text->font().pixelSize();
        EndDialog(IDOK);
        return true;
    }
};

TEST_F(ResourceModuleTest, DialogIsBuiltFromTheRegisteredTemplateWithTheApplicationIcon) {
    InspectedDialog dialog(kSmallDialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.title, "Small");
    EXPECT_EQ(dialog.size, DialogSizeInPixels(kSmall));
    EXPECT_EQ(dialog.iconColour, QColor(Qt::blue));
    EXPECT_EQ(dialog.label, "Hello");
    EXPECT_EQ(dialog.labelPixelSize, DialogFont().pixelSize());

    CDialog missing(kFrame);  // a string and a menu, but no template
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(ResourceModuleTest, FrameTakesMenuIconAndTitleFromItsResourceId) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kFrame, nullptr));
    auto* window = qobject_cast<QMainWindow*>(frame.GetWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Frame title");
    EXPECT_EQ(IconColour(window->windowIcon()), QColor(Qt::red));
    const QList<QAction*> popups = window->menuBar()->actions();
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0]->text(), "&Go");
    ASSERT_EQ(popups[0]->menu()->actions().size(), 1);
    EXPECT_EQ(popups[0]->menu()->actions()[0]->text(), "&Run");

    CFrameWnd noMenu;
    EXPECT_FALSE(noMenu.LoadFrame(kFrameNoMenu, nullptr));
}

TEST_F(ResourceModuleTest, ApplicationNameIsGivenOrTheTitleString) {
    {
        const CWinApp named("given");
        EXPECT_EQ(named.AppName(), "given");
    }
    const CWinApp untitled;
    EXPECT_EQ(untitled.AppName(), "Tiny");
}

}  // namespace
