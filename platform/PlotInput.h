#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Wnd.h"
#include "surface/Canvas.h"

namespace platform {

// What a plot control does with the mouse beyond showing its picture: a
// left click in its client area, a context menu, a tooltip. The program
// sets these per control; the plot control knows nothing of what they do.

// One entry of a plot's context menu.
struct PlotMenuItem {
    std::string text;              // UTF-8
    std::function<void()> action;  // runs after the menu has closed
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool separatorBefore = false;
};

// Calls `onClick` with the raster pixel under the mouse (device pixels, see
// PlotWidget::DeviceScale) when the left button is pressed in the plot's
// client area. `plot` must be a plot control.
void SetPlotClickHandler(CWnd* plot, std::function<void(CPoint pixel)> onClick);

// Shows the entries `items` yields, each time the user asks for the plot's
// context menu (right button, menu key), and runs the one chosen.
void SetPlotMenu(CWnd* plot, std::function<std::vector<PlotMenuItem>()> items);

// Draws the plot with `draw` where it is painted into a vector picture
// (PlotWidget::SetVectorDrawing).
void SetPlotVectorDrawing(CWnd* plot, std::function<void(surface::Canvas&)> draw);

void SetPlotToolTip(CWnd* plot, std::string_view utf8Text);

// The scale of a run's pens and marker on the plot (PlotWidget::DeviceScale).
int PlotDeviceScale(CWnd* plot);

// The plot's client area in device pixels, the size of its raster
// (PlotWidget::DeviceSize).
CRect PlotDeviceRect(CWnd* plot);

}  // namespace platform
