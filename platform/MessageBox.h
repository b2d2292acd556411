#pragma once

#include <string_view>

#include "platform/Afx.h"

namespace platform {

// The object name of the QMessageBox that AfxMessageBox shows.
inline constexpr const char* kMessageBoxObjectName = "AfxMessageBox";

// Shows `utf8Text` in a modal message box over the active window, with the
// application's title (string AFX_IDS_APP_TITLE) as caption and an OK
// button, and waits for it. The icon follows the MB_ICON* bits of nType; a
// box without one shows the warning icon, as the classic framework's boxes
// do. The program only asks with an OK button, so the result is IDOK (1).
// nIDHelp (a help context) is accepted and ignored.
int AfxMessageBox(std::string_view utf8Text, UINT nType = MB_OK, UINT nIDHelp = 0);

// The same with the text of string resource nIDPrompt (empty if missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);

}  // namespace platform
