#pragma once

#include <string>

#include "platform/Afx.h"

namespace platform {

class CWnd;

// One run of a window's data exchange: its direction, and whether a binding
// has refused its text. After a refusal the remaining bindings do nothing.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, bool bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Records that control nIDC's text is refused (the window's
    // LastRefusal) and stops the exchange: later bindings are skipped.
    void Refuse(int nIDC, std::string text);
    bool Failed() const { return m_bFailed; }

    bool m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    bool m_bFailed = false;
};

// A real shown as text in edit control nIDC. Load writes the text form of
// `value` when the control's text differs; save reads the text and refuses
// what is not a number: the message box, focus and selection on the field,
// and the exchange stops.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// A check box's state: save stores 0 or 1; load first resets a value
// outside 0..2 to 0, then sets the box.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

}  // namespace platform
