#pragma once

#include "platform/Wnd.h"

namespace platform {

// A frame's status bar and toolbar. A frame may hold them as members
// without ever creating them; then they take no part in its layout.
class CStatusBar : public CWnd {};
class CToolBar : public CWnd {};

}  // namespace platform
