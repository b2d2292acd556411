#pragma once

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "VirtualDisplay.h"
#include "XClient.h"

namespace e2e {

// Where things are on the form, in form pixels (the form's top-left corner
// is (0, 0); it sits right under the menu bar).
namespace form {
inline constexpr QSize kSize{686, 504};
// The plots' client areas: each control is 2 px larger on every side.
inline constexpr QRect kPlotX{71, 32, 326, 131};
inline constexpr QRect kPlotY{71, 212, 326, 131};
inline constexpr QRect kPlotPhase{452, 62, 191, 191};
inline constexpr QPoint kDrawButton{420, 446};
inline constexpr QPoint kExitButton{600, 446};
inline constexpr QPoint kXMaxField{53, 39};
// The speed bar: arrow buttons at both ends and, between them, the groove
// (with the borders it shares with the buttons) in which the thumb
// (kSpeedThumbWidth px) travels from position 1 at the groove's left end to
// 200 at its right end.
inline constexpr QRect kSpeedBar{495, 345, 120, 15};
inline constexpr QRect kSpeedGroove{508, 345, 94, 15};
inline constexpr int kSpeedThumbWidth = 28;
inline constexpr QPoint kSpeedRightArrow{607, 352};
}  // namespace form

inline const QString kMainCaption = QStringLiteral("Quorvel Ver. 1.0");
inline const QString kBoxCaption = QStringLiteral("quorvel01");

// One test's desktop: its own Xvfb, an Xlib view of it, a fresh home for
// the program's settings, and the program itself once started. Everything
// is stopped and removed when the test ends, and every wait is bounded.
class DesktopSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a window manager (openbox) on the test's display and waits
    // until it manages the screen.
    bool StartWindowManager();

    // Starts the program with these arguments on the test's display
    // (QT_QPA_PLATFORM=xcb unless `env` says otherwise). Its runs are not
    // paced (--step-time 0): a Draw is on the screen as soon as it is
    // computed.
    void StartProgram(const QStringList& args = {}, const QMap<QString, QString>& env = {});
    // The same with exactly these arguments: runs take the default step
    // time unless the arguments set one.
    void StartPacedProgram(const QStringList& args = {}, const QMap<QString, QString>& env = {});
    // Waits for the program to end; false on timeout.
    bool WaitForExit(int timeoutMs = 10000);
    // Waits for a viewable top-level window with exactly this name.
    std::optional<TopWindow> WaitForWindow(const QString& name, int timeoutMs = 10000) const;
    // Waits until no viewable window has this name; false on timeout.
    bool WaitForNoWindow(const QString& name, int timeoutMs = 10000) const;
    // Waits for the main window, records where its form is, and waits until
    // the form is painted: a window can be mapped before its first paint.
    void WaitForMainWindow();

    // Input as a user gives it, through xdotool (XTEST). Each run is bounded.
    bool Xdotool(const QStringList& args) const;
    void ClickForm(QPoint formPoint) const;
    // Presses the left button at `from`, moves the mouse to `to` in `steps`
    // moves and releases it there, as a user drags.
    void DragForm(QPoint from, QPoint to, int steps) const;
    // Gives a window the keyboard focus, as a window manager does when the
    // user clicks it or when it opens.
    void Focus(unsigned long window) const;
    void Keys(const QStringList& keys) const;
    void Type(const QString& text) const;
    // Opens a menu by its mnemonic (alt+letter), waits for the popup, then
    // picks the item by its mnemonic.
    void MenuCommand(const QString& menuKey, const QString& itemKey) const;

    // A form rectangle on the screen.
    QRect OnScreen(const QRect& formRect) const { return formRect.translated(m_formOrigin); }
    // Polls screenshots until `ready` holds; a null image on timeout.
    QImage WaitForScreen(const std::function<bool(const QImage&)>& ready, int timeoutMs = 10000) const;
    // Polls screenshots until `ready` holds and the plots look the same in
    // two grabs in a row (the run is over); a null image on timeout.
    QImage WaitForSettledPlots(const std::function<bool(const QImage&)>& ready, int timeoutMs = 10000) const;

    // The whole form as `quorvel01 --render` writes it with these further
    // arguments (for example --speed 200). Each picture is made once per
    // test program; a null image when the program fails.
    static QImage RenderedForm(const QStringList& args = {});
    // The picture `quorvel01 --render` writes with these further arguments
    // (for example --plot phase), made once per test program; a null image
    // when the program fails.
    static QImage RenderedPicture(const QStringList& args);
    // Pixels of the three plots' client areas that differ between the
    // screen and a rendered form.
    int PlotDifferences(const QImage& screen, const QImage& renderedForm) const;
    // Polls screenshots until the plots are those of a rendered form; on
    // timeout adds a failure that tells how many pixels still differ.
    bool WaitForPlotsOf(const QImage& renderedForm, int timeoutMs = 10000) const;

    QString ProfilePath() const;
    QString TempPath(const QString& name) const { return m_home.filePath(name); }
    // The program's output so far, for failure messages.
    QString ProgramOutput();

    // The test's screen, set by a test's constructor before SetUp.
    QSize m_screenSize{VirtualDisplay::kWidth, VirtualDisplay::kHeight};

    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XClient> m_x;
    QTemporaryDir m_home;
    QProcess m_program;
    QProcess m_windowManager;
    TopWindow m_main;
    QPoint m_formOrigin;
};

}  // namespace e2e
