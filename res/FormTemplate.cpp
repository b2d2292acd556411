#include "res/FormTemplate.h"

#include "platform/WindowStyles.h"
#include "res/DialogFont.h"
#include "res/resource.h"

namespace res {
namespace {

using namespace platform;  // template types and style bit names

// The style words the form uses, one per kind of control.
constexpr std::uint32_t kPlot = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_SUNKEN | SS_WHITERECT;
// The x(t) plot is the one plot created disabled.
constexpr std::uint32_t kDisabledPlot = kPlot | WS_DISABLED;
constexpr std::uint32_t kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr std::uint32_t kCheckBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr std::uint32_t kScrollBar = WS_CHILD | WS_VISIBLE | SBS_HORZ;

constexpr ControlClass kStatic = ControlClass::Static;
constexpr ControlClass kButton = ControlClass::Button;
constexpr ControlClass kEditClass = ControlClass::Edit;
constexpr ControlClass kScroll = ControlClass::ScrollBar;

// The equations are plain text: each square is two blanks after its letter,
// and a separate label placed just above holds the raised "2"s. The two
// equations share "(x  + y  )" so one spacing of "2    2" fits both.
constexpr ControlTemplate kControls[] = {
    {kStatic, IDC_PLOT_X, "", 46, 20, 220, 90, kDisabledPlot},
    {kButton, IDC_BUTTON_EXIT, RESOURCE_TEXT("Dialogs", "終了"), 380, 290, 40, 15, kPushButton},
    {kButton, IDC_BUTTON_CLEAR, RESOURCE_TEXT("Dialogs", "クリア"), 320, 290, 40, 15, kPushButton},
    {kButton, IDC_BUTTON_DRAW, RESOURCE_TEXT("Dialogs", "描画"), 260, 290, 40, 15, kPushButton},
    {kEditClass, IDC_EDIT_A, "", 192, 277, 33, 14, kEdit},
    {kStatic, IDC_STATIC, "x' = -y + A x - (x  + y  ) x", 74, 261, 79, 8, kLabel},
    {kEditClass, IDC_EDIT_X0, "", 71, 303, 26, 13, kEdit},
    {kEditClass, IDC_EDIT_Y0, "", 126, 303, 27, 12, kEdit},
    {kStatic, IDC_STATIC, "x(0) =", 50, 305, 18, 8, kLabel},
    {kStatic, IDC_STATIC, "y(0) =", 103, 305, 18, 8, kLabel},
    {kEditClass, IDC_EDIT_TMAX, "", 255, 244, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_XMAX, "", 25, 20, 20, 12, kEdit},
    {kStatic, IDC_STATIC, "t_max", 256, 233, 18, 8, kLabel},
    {kStatic, IDC_STATIC, "x_max", 26, 10, 19, 8, kLabel},
    {kEditClass, IDC_EDIT_XMIN, "", 25, 105, 20, 12, kEdit},
    {kStatic, IDC_STATIC, "x_min", 26, 94, 19, 8, kLabel},
    {kStatic, IDC_PLOT_Y, "", 46, 140, 220, 90, kPlot},
    {kEditClass, IDC_EDIT_YMAX, "", 25, 140, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_YMIN, "", 25, 229, 20, 12, kEdit},
    {kStatic, IDC_STATIC, "x'_max", 26, 130, 19, 8, kLabel},
    {kStatic, IDC_STATIC, "x'_min", 26, 219, 19, 8, kLabel},
    {kStatic, IDC_PLOT_PHASE, "", 300, 40, 130, 130, kPlot},
    {kEditClass, IDC_EDIT_PHASE_YMAX, "", 275, 40, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_PHASE_YMIN, "", 275, 170, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_PHASE_XMIN, "", 295, 183, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_PHASE_XMAX, "", 419, 183, 20, 12, kEdit},
    {kEditClass, IDC_EDIT_TMAX_XPLOT, "", 255, 121, 20, 12, kEdit},
    {kStatic, IDC_STATIC, "t_max", 255, 111, 18, 8, kLabel},
    {kStatic, IDC_STATIC, "x_min", 296, 173, 17, 8, kLabel},
    {kStatic, IDC_STATIC, "x_max", 420, 173, 19, 8, kLabel},
    {kStatic, IDC_STATIC, "x'_min", 275, 160, 18, 8, kLabel},
    {kStatic, IDC_STATIC, "x'_max", 275, 27, 20, 8, kLabel},
    // The check box's own text is never seen (the box is 10 units wide);
    // the label beside it carries the visible caption.
    {kButton, IDC_CHECK_NULLCLINE, "Check1", 340, 200, 10, 10, kCheckBox},
    {kStatic, IDC_STATIC, RESOURCE_TEXT("Dialogs", "Nullclineを表示"), 350, 200, 50, 10, kLabel},
    {kStatic, IDC_STATIC, "x", 360, 175, 20, 10, kLabel},
    {kStatic, IDC_STATIC, "x'", 287, 106, 10, 10, kLabel},
    {kScroll, IDC_SCROLL_SPEED, "", 330, 230, 80, 10, kScrollBar},
    {kStatic, IDC_STATIC, RESOURCE_TEXT("Dialogs", "スピード"), 302, 231, 24, 8, kLabel},
    {kStatic, IDC_STATIC, RESOURCE_TEXT("Dialogs", "遅"), 332, 243, 10, 10, kLabel},
    {kStatic, IDC_STATIC, RESOURCE_TEXT("Dialogs", "速"), 402, 243, 10, 10, kLabel},
    {kStatic, IDC_STATIC, "A =", 176, 281, 11, 8, kLabel},
    {kStatic, IDC_STATIC, "y' = x + A y - (x  + y  ) y", 74, 283, 75, 8, kLabel},
    {kStatic, IDC_STATIC, "2    2", 127, 256, 17, 8, kLabel},
    {kStatic, IDC_STATIC, "2    2", 123, 277, 17, 8, kLabel},
};

// A child form: it has no caption or frame of its own and fills the view.
constexpr platform::DialogTemplate kForm{
    IDD_FORM, WS_CHILD | DS_SETFONT, 0, 0, 457, 336, "", kDialogFontFace, kDialogPointSize, kControls,
};

}  // namespace

const platform::DialogTemplate& FormTemplate() { return kForm; }

}  // namespace res
