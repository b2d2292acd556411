/*
 * Builds the diagram window's dialog template at compile time. The controls that do not depend on
 * row counts sit in one fixed array. A constexpr lambda appends a swatch and a text for each key
 * row and each legend row, computing each one's place and id from its row number. The lambda
 * returns one std::array, which the DialogTemplate refers to. DiagramTemplate hands out that one
 * constant object.
 */
#include "res/DiagramTemplate.h"

#include <array>

#include "platform/WindowStyles.h"
#include "res/DialogFont.h"
#include "res/resource.h"

namespace res {
namespace {

using namespace platform;  // template types and style bit names

// The style words shared by the controls below; the plot style is also used for the legend
// swatches, so they get a border and a sunken edge that the key swatches do not.
constexpr std::uint32_t kPlot = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_SUNKEN | SS_WHITERECT;
constexpr std::uint32_t kSwatch = WS_CHILD | WS_VISIBLE | SS_WHITERECT;
constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr std::uint32_t kSlider = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ;
constexpr std::uint32_t kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr std::uint32_t kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The places here are the window's first layout, two columns: the diagram,
// the slider and the buttons on the left, the texts on the right. The
// window lays its controls out again whenever its size changes.
constexpr int kRightColumn = 250;
constexpr int kKeyTop = 122;
// Key title at kKeyTop, its first row 12 units lower, then kKeyRows rows of 10 and a 4-unit gap;
// with 5 rows that is 122 + 12 + 50 + 4 = 188. The 10 is the row height written out because
// kRowHeight is declared below, so the two must change together.
constexpr int kLegendTop = kKeyTop + 12 + kKeyRows * 10 + 4;
constexpr int kRowHeight = 10;

// The legend title is placed at kLegendTop - 12, the same 12-unit gap above its first row that the
// key title keeps above its own.
constexpr ControlTemplate kFixedControls[] = {
    {ControlClass::Static, IDC_PLOT_DIAGRAM, "", 8, 8, 234, 150, kPlot},
    {ControlClass::ScrollBar, IDC_SCROLL_A, "", 8, 162, 234, 11, kSlider},
    {ControlClass::Static, IDC_TEXT_A, "", 8, 176, 234, 8, kLabel},
    {ControlClass::Static, IDC_TEXT_KEYS, "", 8, 186, 234, 16, kLabel},
    {ControlClass::Button, IDC_DIAGRAM_SUPERCRITICAL, RESOURCE_TEXT("Dialogs", "超臨界(&P)"), 8, 206, 54, 10, kRadio},
    {ControlClass::Button, IDC_DIAGRAM_SUBCRITICAL, RESOURCE_TEXT("Dialogs", "亜臨界(&B)"), 66, 206, 54, 10, kRadio},
    {ControlClass::Button, IDC_DIAGRAM_FOLLOW, RESOURCE_TEXT("Dialogs", "終点から続ける(&F)"), 124, 206, 80, 10,
     kCheck},
    {ControlClass::Button, IDC_DIAGRAM_DRAW, RESOURCE_TEXT("Dialogs", "描画(&D)"), 8, 206, 54, 14, kButton},
    {ControlClass::Button, IDC_DIAGRAM_DRAW_OVER, RESOURCE_TEXT("Dialogs", "重ねて描画(&O)"), 66, 206, 64, 14, kButton},
    {ControlClass::Button, IDC_DIAGRAM_CLEAR, RESOURCE_TEXT("Dialogs", "クリア(&C)"), 134, 206, 54, 14, kButton},
    {ControlClass::Button, IDC_DIAGRAM_COPY, RESOURCE_TEXT("Dialogs", "図をコピー(&Y)"), 8, 224, 64, 14, kButton},
    {ControlClass::Button, IDC_DIAGRAM_SAVE, RESOURCE_TEXT("Dialogs", "図を保存(&S)..."), 76, 224, 64, 14, kButton},
    {ControlClass::Static, IDC_TITLE_LINEARISATION, RESOURCE_TEXT("Dialogs", "線形化"), kRightColumn, 8, 150, 8,
     kLabel},
    {ControlClass::Static, IDC_TEXT_LINEARISATION, "", kRightColumn + 6, 19, 144, 48, kLabel},
    {ControlClass::Static, IDC_TEXT_MEASURED, "", kRightColumn, 70, 150, 48, kLabel},
    {ControlClass::Static, IDC_TITLE_KEY, RESOURCE_TEXT("Dialogs", "線の意味"), kRightColumn, kKeyTop, 150, 8, kLabel},
    {ControlClass::Static, IDC_TITLE_LEGEND, RESOURCE_TEXT("Dialogs", "実行の色"), kRightColumn, kLegendTop - 12, 150,
     8, kLabel},
};

// Deduced from the array, so adding a fixed control grows kControls without touching the size
// below.
constexpr std::size_t kFixed = std::size(kFixedControls);

// The fixed controls, then each key row's sample and text, then each
// legend row's swatch and text.
constexpr auto kControls = [] {
    // Two controls per key row and two per legend row; the loops fill every slot, so next ends
    // exactly at the array's size. The value-initialising {} is what lets the array be built in a
    // constant expression.
    std::array<ControlTemplate, kFixed + 2 * kKeyRows + 2 * kLegendRows> all{};
    for (std::size_t i = 0; i < kFixed; ++i) all[i] = kFixedControls[i];
    std::size_t next = kFixed;
    // Each row's swatch starts 6 units into the column and its text 26 units in, leaving 4 units
    // after the 16-wide swatch. Ids count up from the FIRST ids by row. Key row 2, for example,
    // lands at y = 122 + 12 + 2 · 10 = 154.
    for (int row = 0; row < kKeyRows; ++row) {
        const int y = kKeyTop + 12 + row * kRowHeight;
        all[next++] = {ControlClass::Static, IDC_KEY_SWATCH_FIRST + row, "", kRightColumn + 6, y, 16, 8, kSwatch};
        all[next++] = {ControlClass::Static, IDC_KEY_TEXT_FIRST + row, "", kRightColumn + 26, y, 124, 8, kLabel};
    }
    // Legend rows begin at kLegendTop itself, since the 12-unit gap for their title is already
    // counted there.
    for (int row = 0; row < kLegendRows; ++row) {
        const int y = kLegendTop + row * kRowHeight;
        all[next++] = {ControlClass::Static, IDC_LEGEND_SWATCH_FIRST + row, "", kRightColumn + 6, y, 16, 8, kPlot};
        all[next++] = {ControlClass::Static, IDC_LEGEND_TEXT_FIRST + row, "", kRightColumn + 26, y, 124, 8, kLabel};
    }
    return all;
}();

constexpr DialogTemplate kDiagram{
    IDD_BIFURCATION,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
    0,
    0,
    430,
    343,  // the diagram and its controls, and 13 units for the model's row
    RESOURCE_TEXT("Dialogs", "分岐図"),
    kDialogFontFace,
    kDialogPointSize,
    kControls,
};

}  // namespace

// The template has static storage in this file, so the returned reference stays valid for the
// whole program.
const platform::DialogTemplate& DiagramTemplate() { return kDiagram; }

}  // namespace res
