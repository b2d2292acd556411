/*
 * Hands a plot control's click handler, context menu, vector drawing and tooltip to the PlotWidget
 * behind its CWnd, and reads back its device scale and size.
 */
#include "platform/PlotInput.h"

#include <cassert>
#include <utility>

#include "platform/PlotWidget.h"

namespace platform {

namespace {

PlotWidget* PlotOf(CWnd* plot) {
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    // The assert stops a debug build on a CWnd that is not a plot; otherwise null is returned and
    // each function below does nothing or falls back to a scale of 1 and an empty rect.
    assert(widget != nullptr && "not a plot control");
    return widget;
}

}  // namespace

void SetPlotClickHandler(CWnd* plot, std::function<void(CPoint)> onClick) {
    if (PlotWidget* widget = PlotOf(plot)) widget->SetClickHandler(std::move(onClick));
}

void SetPlotMenu(CWnd* plot, std::function<std::vector<PlotMenuItem>()> items) {
    if (PlotWidget* widget = PlotOf(plot)) widget->SetMenu(std::move(items));
}

void SetPlotVectorDrawing(CWnd* plot, std::function<void(surface::Canvas&)> draw) {
    if (PlotWidget* widget = PlotOf(plot)) widget->SetVectorDrawing(std::move(draw));
}

void SetPlotToolTip(CWnd* plot, std::string_view utf8Text) {
    if (PlotWidget* widget = PlotOf(plot)) {
        widget->setToolTip(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
    }
}

int PlotDeviceScale(CWnd* plot) {
    PlotWidget* widget = PlotOf(plot);
    return widget != nullptr ? widget->DeviceScale() : 1;
}

CRect PlotDeviceRect(CWnd* plot) {
    PlotWidget* widget = PlotOf(plot);
    const QSize size = widget != nullptr ? widget->DeviceSize() : QSize();
    return CRect{0, 0, size.width(), size.height()};
}

}  // namespace platform
