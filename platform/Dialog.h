#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/Wnd.h"

namespace platform {

// A modal dialog built from a dialog template. DoModal creates the window
// and its controls, shows it owned by the application's window and returns
// the code EndDialog was given. The button with id IDOK runs OnOK, the one
// with id IDCANCEL runs OnCancel; Enter clicks the default push button and
// Esc or the close box run OnCancel.
//
// The window and its controls are made on the first DoModal and kept (hidden)
// for the object's life, so the control wrappers stay valid; a later DoModal
// shows the same window again after OnInitDialog.
//
// Create makes the same window modeless instead: shown at once, owned by the
// parent's window (it stays above it and goes with it), while the owner goes
// on taking input. Esc and the close box hide a modeless dialog (OnCancel);
// it is shown again with ShowWindow.
//
// A key pressed in the dialog (outside a control that takes it, such as an
// edit field) reaches the dialog's message map as WM_KEYDOWN with its
// virtual key code: the arrows, Home, End, Page Up and Page Down.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK or IDCANCEL (or what EndDialog got); -1 when there is no
    // template with this object's id.
    virtual int DoModal();
    // Makes the dialog modeless from template `nIDTemplate` (the one given
    // to the constructor when 0), owned by `pParentWnd`'s window, runs
    // OnInitDialog and shows it. False without a template or when the
    // dialog was made already.
    bool Create(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
    bool IsModeless() const { return m_modeless; }

    // Called once the controls exist, before the dialog shows: loads the
    // members into the controls. The classic return value says whether the
    // framework should set the focus; it sets it on the first tab stop
    // either way.
    virtual bool OnInitDialog();
    // Saves the controls into the members; when that succeeds, ends with IDOK.
    virtual void OnOK();
    // Ends with IDCANCEL.
    virtual void OnCancel();

    // Closes the dialog; DoModal returns nResult. Called before the dialog
    // shows (from OnInitDialog), DoModal returns at once.
    void EndDialog(int nResult);

    QDialog* GetDialog() const;

protected:
    DECLARE_MESSAGE_MAP()
    static const MessageMapEntry kMessageEntries[];

private:
    class Window;

    // Builds the window from the template once; false without a template.
    bool CreateWindowOnce();

    // The window this dialog is owned by while it runs.
    QWidget* OwnerWidget() const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // Owned by this object; a QPointer because the owner window, its Qt
    // parent, may be deleted first.
    QPointer<QDialog> m_dialog;
    bool m_modeless = false;
    bool m_endRequested = false;
    int m_nResult = 0;
};

}  // namespace platform
