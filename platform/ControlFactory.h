#pragma once

#include "platform/ResourceTypes.h"

class QWidget;

namespace platform {

class CWnd;

// Builds the controls of `dialog` inside `parentWidget`, in template order:
// each widget at its place in pixels, shown, enabled and focusable as its
// style says, with the dialog font when the template sets one. Each control
// gets its wrapper (CEdit, CButton, CStatic, CScrollBar), attached with its
// id and `owner` as its parent window and owned by `owner`, so that
// owner->GetDlgItem(id) finds it and its notifications reach `owner`.
// The tab-stop controls are chained in template order.
void CreateDialogControls(const DialogTemplate& dialog, QWidget* parentWidget, CWnd* owner);

}  // namespace platform
