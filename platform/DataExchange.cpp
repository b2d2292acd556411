#include "platform/DataExchange.h"

#include <cassert>
#include <string>
#include <utility>

#include "platform/Controls.h"
#include "platform/FrameworkIds.h"
#include "platform/MessageBox.h"
#include "platform/RealTextForm.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

template <class Control>
Control* FindControl(CDataExchange* pDX, int nIDC) {
    CWnd* w = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    assert(w != nullptr && w->IsKindOf(Control::ThisClass()));
    return w != nullptr && w->IsKindOf(Control::ThisClass()) ? static_cast<Control*>(w) : nullptr;
}

// A refused text: recorded with its control, the message, then the focus on
// the field with its whole text selected, and the exchange stops.
void RefuseText(CDataExchange* pDX, CEdit* edit, std::string text) {
    pDX->Refuse(edit->GetDlgCtrlID(), std::move(text));
    AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION);
    edit->SetFocus();
    edit->SetSel(0, -1);
}

}  // namespace

void CDataExchange::Refuse(int nIDC, std::string text) {
    m_bFailed = true;
    m_pDlgWnd->m_refusal = DataRefusal{nIDC, std::move(text)};
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    if (pDX->Failed()) return;
    CEdit* edit = FindControl<CEdit>(pDX, nIDC);
    if (edit == nullptr) return;
    if (!pDX->m_bSaveAndValidate) {
        // Only a text that differs is replaced, so a load that changes
        // nothing writes nothing and starts no change notification.
        const std::string text = FormatReal(value);
        if (edit->GetWindowText() != text) edit->SetWindowText(text);
        return;
    }
    std::string text = edit->GetWindowText();
    const std::optional<double> parsed = ParseReal(text);
    if (!parsed) {
        RefuseText(pDX, edit, std::move(text));
        return;
    }
    value = *parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->Failed()) return;
    CButton* box = FindControl<CButton>(pDX, nIDC);
    if (box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = box->GetCheck();
        return;
    }
    if (value < 0 || value > 2) value = 0;
    box->SetCheck(value);
}

}  // namespace platform
