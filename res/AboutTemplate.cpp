#include "res/AboutTemplate.h"

#include "platform/WindowStyles.h"
#include "res/DialogFont.h"
#include "res/resource.h"

namespace res {
namespace {

using namespace platform;  // template types and style bit names

constexpr ControlTemplate kControls[] = {
    {ControlClass::Static, IDC_STATIC, "", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, IDR_MAIN},
    // SS_NOPREFIX: the text is shown as is, an '&' would not mark a key.
    {ControlClass::Static, IDC_STATIC, "Quorvel Ver. 1.0", 40, 16, 119, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
    {ControlClass::Static, IDC_STATIC, "Copyright (C) 2026", 40, 31, 119, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::Button, IDOK, "OK", 178, 7, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kAbout{
    IDD_ABOUT,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    235,
    55,
    RESOURCE_TEXT("Dialogs", "quorvel01のﾊﾞｰｼﾞｮﾝ情報"),
    kDialogFontFace,
    kDialogPointSize,
    kControls,
};

}  // namespace

const platform::DialogTemplate& AboutTemplate() { return kAbout; }

}  // namespace res
