#include "res/DiagramTemplate.h"

#include <array>

#include "platform/WindowStyles.h"
#include "res/DialogFont.h"
#include "res/resource.h"

namespace res {
namespace {

using namespace platform;  // template types and style bit names

constexpr std::uint32_t kPlot = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_SUNKEN | SS_WHITERECT;
constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
// No tab stop: the window itself takes the arrow keys (with Shift for
// coarse steps), whichever control the mouse last touched.
constexpr std::uint32_t kSlider = WS_CHILD | WS_VISIBLE | SBS_HORZ;

// The diagram is as tall as the phase plot and wider than it; the texts
// stand to its right, the legend's rows one under the other.
constexpr int kRightColumn = 250;
constexpr int kLegendTop = 150;
constexpr int kLegendRowHeight = 10;

constexpr ControlTemplate kFixedControls[] = {
    {ControlClass::Static, IDC_PLOT_DIAGRAM, "", 16, 8, 226, 130, kPlot},
    {ControlClass::Static, IDC_STATIC, "x", 6, 68, 8, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "A", 126, 140, 8, 8, kLabel},
    {ControlClass::ScrollBar, IDC_SCROLL_A, "", 16, 150, 226, 11, kSlider},
    {ControlClass::Static, IDC_TEXT_A, "", 16, 165, 226, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "線形化", kRightColumn, 8, 150, 8, kLabel},
    {ControlClass::Static, IDC_TEXT_LINEARISATION, "", kRightColumn + 6, 19, 144, 56, kLabel},
    {ControlClass::Static, IDC_TEXT_MEASURED, "", kRightColumn, 80, 150, 40, kLabel},
    {ControlClass::Static, IDC_STATIC, "実行の色", kRightColumn, kLegendTop - 12, 150, 8, kLabel},
};

constexpr std::size_t kFixed = std::size(kFixedControls);

// The fixed controls, then each legend row's swatch and text.
constexpr auto kControls = [] {
    std::array<ControlTemplate, kFixed + 2 * kLegendRows> all{};
    for (std::size_t i = 0; i < kFixed; ++i) all[i] = kFixedControls[i];
    for (int row = 0; row < kLegendRows; ++row) {
        const int y = kLegendTop + row * kLegendRowHeight;
        all[kFixed + 2 * row] = {
            ControlClass::Static, IDC_LEGEND_SWATCH_FIRST + row, "", kRightColumn + 6, y, 16, 8, kPlot};
        all[kFixed + 2 * row + 1] = {
            ControlClass::Static, IDC_LEGEND_TEXT_FIRST + row, "", kRightColumn + 26, y, 124, 8, kLabel};
    }
    return all;
}();

constexpr DialogTemplate kDiagram{
    IDD_BIFURCATION,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,
    0,
    410,
    kLegendTop + kLegendRows* kLegendRowHeight + 4,
    "分岐図",
    kDialogFontFace,
    kDialogPointSize,
    kControls,
};

}  // namespace

const platform::DialogTemplate& DiagramTemplate() { return kDiagram; }

}  // namespace res
