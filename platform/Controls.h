#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "platform/ResourceTypes.h"
#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QObject;

namespace platform {

// The control wrappers. Each one is attached to a widget that its dialog or
// form created, reports the widget's user actions to its parent window the
// way the classic controls notify theirs, and gives the program the classic
// operations on it. Signals reach the wrapper through a private receiver
// object, so whichever of widget and wrapper goes first, no call reaches
// the other one afterwards.

// A single-line edit field (QLineEdit). Every change of its text, typed or
// set by the program, reports EN_CHANGE.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    void Attach(QLineEdit* edit, int id, CWnd* parent);

    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override;
    // Selects from character nStartChar to nEndChar, the caret at the end.
    // nEndChar -1 means the end of the text, so (0, -1) selects everything;
    // nStartChar -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar);

    QLineEdit* GetLineEdit() const;

private:
    std::unique_ptr<QObject> m_receiver;
};

// A push button (QPushButton) or an auto check box (QCheckBox). A click of
// either reports BN_CLICKED; setting the check state from code does not.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    ~CButton() override;

    void Attach(QAbstractButton* button, int id, CWnd* parent);

    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override;
    // 0 unchecked, 1 checked, 2 partially checked. A push button is always 0.
    int GetCheck() const;
    // Sets the state of a check box or a radio button (checking a radio
    // button unchecks the others of its window); push buttons ignore it. The partial
    // state is only ever set this way: a click on a partially checked box
    // checks it, and clicks then toggle between unchecked and checked.
    void SetCheck(int nCheck);
    // Clicks the button as the user does: a check box toggles, and the
    // parent hears BN_CLICKED.
    void Click();

    QAbstractButton* GetButton() const;

private:
    std::unique_ptr<QObject> m_receiver;
};

// A static control: a text label (QLabel), an icon (QLabel with a pixmap)
// or a plot surface (PlotWidget). It reports nothing.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    // `style` is the template's style word; a label without SS_NOPREFIX
    // treats '&' as the classic prefix character (see StaticTextShown).
    void Attach(QWidget* widget, int id, CWnd* parent, std::uint32_t style);

    // A label shows the text; any static keeps it for GetWindowText.
    void SetWindowText(std::string_view utf8Text) override;
    std::string GetWindowText() const override { return m_text; }

private:
    std::uint32_t m_style = 0;
    std::string m_text;
};

// Whether a static template is a text label (not an icon or a plot).
bool IsTextStatic(const ControlTemplate& control);

// The text a label shows. Without SS_NOPREFIX, '&' is the prefix character
// of a classic static: "&&" shows one '&' and a single '&' is not shown (it
// would underline the next character, which this program never needs).
// With SS_NOPREFIX the text is shown as it is.
QString StaticTextShown(std::string_view utf8Text, std::uint32_t style);

}  // namespace platform
