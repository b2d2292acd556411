#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include "platform/Afx.h"

namespace platform {

// The object name of the QMessageBox that AfxMessageBox shows.
inline constexpr const char* kMessageBoxObjectName = "AfxMessageBox";

// Shows `utf8Text` in a modal message box over the active window, with the
// application's title (string AFX_IDS_APP_TITLE) as caption and an OK
// button, and waits for it. The box is at least MessageBoxWidthForCaption
// wide, and the plots being drawn into are presented before it opens. The icon follows the MB_ICON* bits of nType; a
// box without one shows the warning icon, as the classic framework's boxes
// do. The program only asks with an OK button, so the result is IDOK (1).
// nIDHelp (a help context) is accepted and ignored.
int AfxMessageBox(std::string_view utf8Text, UINT nType = MB_OK, UINT nIDHelp = 0);

// The same with the text of string resource nIDPrompt (empty if missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);

// The narrowest box whose title bar shows `caption` whole.
int MessageBoxWidthForCaption(const QString& caption);

// Headless mode: without a display nobody could close a box, so while a
// handler is installed AfxMessageBox shows none. It hands the text to the
// handler and yields IDOK at once. The program's command-line modes that
// write pictures and data install one that reports on standard error.
using MessageBoxHandler = std::function<void(std::string_view utf8Text)>;

// Installs `handler` (an empty one brings the boxes back); yields the
// previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
