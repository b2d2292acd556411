// Start-up, the main window, its menu and About box, the command line and
// the profile.
#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "core/DrawRun.h"
#include "platform/DialogUnits.h"
#include "platform/PlotWidget.h"
#include "platform/View.h"
#include "res/FormTemplate.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

// Reads the whole file and yields its SHA-256 digest, or an empty array when the file cannot be
// opened; comparing digests taken before and after a run shows whether the program wrote to the
// file.
QByteArray Hash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The INI file that holds the application's profile, inside the temporary configuration folder the
// fixture points XDG_CONFIG_HOME at. Whether it exists shows when the profile has been written or
// removed.
QString ProfileFile(const QString& config) { return config + "/Local AppWizard-Generated Applications/quorvel01.ini"; }

using Startup = AppFixture;

// Starts with no arguments. The main window must show the program caption, be visible, offer a
// minimize button but no maximize button, and carry an icon.
TEST_F(Startup, CaptionFrameAndMenu) {
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Quorvel Ver. 1.0");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());

    // The frame shrank from 850 x 600 until its view holds exactly the form.
    const QSize form = platform::DialogSizeInPixels(res::FormTemplate());
    // The form's pixel size is pinned here, so a change to the form template or to the dialog-unit
    // conversion fails before the frame checks below.
    EXPECT_EQ(form, QSize(686, 504));
    EXPECT_EQ(window->centralWidget()->size(), form);
    EXPECT_LE(window->width(), 850);
    EXPECT_LE(window->height(), 600);

    // There must be exactly two menus with one entry each; the expected texts are the resource
    // texts as written, with & marking each access key.
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QString::fromUtf8("ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(menus[1]->text(), QString::fromUtf8("ﾍﾙﾌﾟ(&H)"));
    ASSERT_EQ(menus[0]->menu()->actions().size(), 1);
    EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), QString::fromUtf8("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"));
    ASSERT_EQ(menus[1]->menu()->actions().size(), 1);
    EXPECT_EQ(menus[1]->menu()->actions()[0]->text(), QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
}

// The caption must survive a Draw, a Clear and an About box, each of which runs through code that
// could set the window title.
TEST_F(Startup, CaptionStaysAfterDrawClearAndAbout) {
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    auto button = [this](int id) { return static_cast<platform::CButton*>(View()->GetDlgItem(id)); };
    button(IDC_BUTTON_DRAW)->Click();
    EXPECT_EQ(window->windowTitle(), "Quorvel Ver. 1.0");
    button(IDC_BUTTON_CLEAR)->Click();
    EXPECT_EQ(window->windowTitle(), "Quorvel Ver. 1.0");
    // The timer is set before the trigger because the About box blocks until it is closed. Fifty
    // milliseconds later the timer fires inside that box's loop and closes the active modal
    // widget, which lets the trigger return.
    QTimer::singleShot(50, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    window->menuBar()->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_EQ(window->windowTitle(), "Quorvel Ver. 1.0");
}

TEST_F(Startup, AboutBoxOpensFromTheMenuAndCloses) {
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    QString caption, firstLine;
    bool hadIcon = false;
    // Runs inside the About box's loop. It records the caption, whether a label reads the program
    // caption and whether any label holds a pixmap, then presses Escape as a user would.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == "Quorvel Ver. 1.0") firstLine = label->text();
            if (!label->pixmap().isNull()) hadIcon = true;
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window->menuBar()->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_EQ(caption, QString::fromUtf8("quorvel01のﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(firstLine, "Quorvel Ver. 1.0");
    EXPECT_TRUE(hadIcon);
    // After Escape no modal widget may remain, which proves the box really closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Startup, MenuExitClosesTheWindowAndWritesTheProfile) {
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    // Exit hides the window, but the profile is written only by ExitInstance, so the file is
    // absent before that call and present after it.
    window->menuBar()->actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(ProfileFile(ConfigPath())));
    EXPECT_EQ(m_app->ExitInstance(), 0);
    // m_app is reset after each explicit ExitInstance so that TearDown does not call it a second
    // time.
    m_app.reset();
    EXPECT_TRUE(QFile::exists(ProfileFile(ConfigPath())));
}

TEST_F(Startup, ExistingFileOpensReadOnlyAndStaysUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The explicit length keeps the embedded NUL bytes, where the C-string constructor would
        // stop at the first one.
        f.write(QByteArray("\x00\xff binary \x01", 12));
    }
    const QByteArray before = Hash(path);
    // A path given as the only argument opens that file. The caption stays the program's own
    // rather than the document's, and the document records the absolute path.
    ASSERT_TRUE(Start({path.toStdString()}));
    EXPECT_EQ(Frame()->GetWidget()->windowTitle(), "Quorvel Ver. 1.0");
    EXPECT_EQ(View()->GetDocument()->GetPathName(), QFileInfo(path).absoluteFilePath().toStdString());
    EXPECT_EQ(m_app->ExitInstance(), 0);
    m_app.reset();
    // The digest must be unchanged: opening the file must not write anything back to it.
    EXPECT_EQ(Hash(path), before);
    // The path joined the recent-file list of the profile.
    QSettings profile(ProfileFile(ConfigPath()), QSettings::IniFormat);
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), QFileInfo(path).absoluteFilePath());
}

TEST_F(Startup, MissingFileShowsTheMessageAndFails) {
    const QString missing = QDir::temp().filePath("quorvel01-no-such-file.txt");
    // The watcher must exist before Start, because the warning box appears during InitInstance and
    // would block it. The watcher's timer clicks OK from inside the box's loop.
    BoxWatcher watcher;
    EXPECT_FALSE(Start({missing.toStdString()}));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, missing + QString::fromUtf8(" が見つかりませんでした。"));
    EXPECT_EQ(watcher.boxes[0].title, "quorvel01");
    EXPECT_EQ(watcher.boxes[0].icon, QMessageBox::Warning);
    // A failed start must make ExitInstance report a non-zero exit code.
    EXPECT_NE(m_app->ExitInstance(), 0);
    m_app.reset();
}

TEST_F(Startup, UnregisterRemovesTheProfile) {
    ASSERT_TRUE(Start());
    m_app->ExitInstance();
    m_app.reset();
    ASSERT_TRUE(QFile::exists(ProfileFile(ConfigPath())));
    // With -Unregister, InitInstance returns false and opens no window, yet ExitInstance still
    // returns 0 and the profile written by the first run is gone.
    EXPECT_FALSE(Start({"-Unregister"}));
    EXPECT_EQ(m_app->ExitInstance(), 0);
    m_app.reset();
    EXPECT_FALSE(QFile::exists(ProfileFile(ConfigPath())));
}

TEST_F(Startup, PrintOpensTheFileRunsTheHooksAndEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    // Opening for writing creates the file empty, so -p and -pt find an existing file.
    QFile(path).open(QIODevice::WriteOnly);
    const std::vector<std::string> commandLines[] = {
        {"-p", path.toStdString()},
        {"-pt", path.toStdString(), "Laser", "driver", "lpt1"},
    };
    for (const std::vector<std::string>& args : commandLines) {
        SCOPED_TRACE(args[0]);
        // Each command line gets a fresh watcher, so a box shown by the first run cannot count
        // against the second.
        BoxWatcher watcher;
        EXPECT_FALSE(Start(args));
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        EXPECT_TRUE(watcher.boxes.empty());
        EXPECT_EQ(m_app->ExitInstance(), 0);
        m_app.reset();
    }
}

// The file comes first after -pt: a missing one is reported by its path,
// not the port's.
TEST_F(Startup, PrintToAMissingFileNamesTheFile) {
    const QString missing = QDir::temp().filePath("quorvel01-no-such-file.txt");
    BoxWatcher watcher;
    EXPECT_FALSE(Start({"-pt", missing.toStdString(), "Laser", "driver", "lpt1"}));
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, missing + QString::fromUtf8(" が見つかりませんでした。"));
    // Here the exit code must be exactly 1, not merely non-zero.
    EXPECT_EQ(m_app->ExitInstance(), 1);
    m_app.reset();
}

// --direction-field reaches the window: its first Draw shows the field in
// the phase plot, exactly as a run with the field computed without the form.
TEST_F(Startup, DirectionFieldOptionShowsTheFieldFromTheFirstDraw) {
    // Each pass starts and ends its own application, so the run with the option cannot inherit
    // state from the run without it.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "--direction-field" : "no option");
        ASSERT_TRUE(Start(on ? std::vector<std::string>{"--direction-field"} : std::vector<std::string>{}));
        // The click goes through the Qt button itself, the same path a user's click takes.
        qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_BUTTON_DRAW)->GetWidget())->click();
        const surface::Raster& shown =
            qobject_cast<platform::PlotWidget*>(View()->GetDlgItem(IDC_PLOT_PHASE)->GetWidget())->Raster();
        // The phase raster is sized 191 x 191 to match the plot; a sink that ignores range
        // messages lets the reference run draw without the form.
        surface::Raster x(326, 131), y(326, 131), phase(191, 191);
        struct : core::MessageSink {
            void ShowMessage(core::RangeCheck) override {}
        } sink;
        core::DrawRun<surface::Raster>(x, y, phase, {.directionField = on}).Execute(*View(), 100, sink);
        ASSERT_EQ(shown.Width(), phase.Width());
        ASSERT_EQ(shown.Height(), phase.Height());
        // The size assertions above guarantee equal pixel counts, which the three-iterator
        // std::equal relies on.
        EXPECT_TRUE(std::equal(shown.Pixels().begin(), shown.Pixels().end(), phase.Pixels().begin()));
        m_app->ExitInstance();
        m_app.reset();
    }
}

}  // namespace
}  // namespace apptest
