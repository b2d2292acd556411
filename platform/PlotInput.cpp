#include "platform/PlotInput.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "platform/PlotWidget.h"

namespace platform {

namespace {

// Sits on one plot widget and turns its mouse events into the program's
// callbacks. A child of the widget, so it dies with it.
class PlotInputFilter : public QObject {
public:
    explicit PlotInputFilter(PlotWidget* plot) : QObject(plot), m_plot(plot) { plot->installEventFilter(this); }

    std::function<void(CPoint)> onClick;
    std::function<std::vector<PlotMenuItem>()> menuItems;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_plot) return false;
        if (event->type() == QEvent::MouseButtonPress && onClick) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const QRect contents = m_plot->contentsRect();
            const QPointF at = mouse->position() - QPointF(contents.topLeft());
            const int k = m_plot->DeviceScale();
            const int col = static_cast<int>(std::floor(at.x() * k));
            const int row = static_cast<int>(std::floor(at.y() * k));
            if (col < 0 || row < 0 || col >= contents.width() * k || row >= contents.height() * k) return false;
            // Copied: the handler may replace the callbacks.
            const auto handler = onClick;
            handler(CPoint{col, row});
            return true;
        }
        if (event->type() == QEvent::ContextMenu && menuItems) {
            ShowMenu(static_cast<const QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    void ShowMenu(QPoint globalPos) {
        const std::vector<PlotMenuItem> items = menuItems();
        QMenu menu(m_plot);
        std::vector<QAction*> actions;
        for (const PlotMenuItem& item : items) {
            if (item.separatorBefore) menu.addSeparator();
            QAction* action = menu.addAction(QString::fromUtf8(item.text));
            action->setEnabled(item.enabled);
            action->setCheckable(item.checkable);
            action->setChecked(item.checked);
            actions.push_back(action);
        }
        const QPointer<PlotWidget> alive = m_plot;
        QAction* chosen = menu.exec(globalPos);
        if (!alive || chosen == nullptr) return;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i] == chosen && items[i].action) {
                items[i].action();
                return;
            }
        }
    }

    PlotWidget* m_plot;
};

PlotWidget* PlotOf(CWnd* plot) {
    auto* widget = qobject_cast<PlotWidget*>(plot != nullptr ? plot->GetWidget() : nullptr);
    assert(widget != nullptr && "not a plot control");
    return widget;
}

PlotInputFilter* FilterOf(CWnd* plot) {
    PlotWidget* widget = PlotOf(plot);
    if (widget == nullptr) return nullptr;
    for (QObject* child : widget->children()) {
        if (auto* filter = dynamic_cast<PlotInputFilter*>(child)) return filter;
    }
    return new PlotInputFilter(widget);
}

}  // namespace

void SetPlotClickHandler(CWnd* plot, std::function<void(CPoint)> onClick) {
    if (PlotInputFilter* filter = FilterOf(plot)) filter->onClick = std::move(onClick);
}

void SetPlotMenu(CWnd* plot, std::function<std::vector<PlotMenuItem>()> items) {
    if (PlotInputFilter* filter = FilterOf(plot)) filter->menuItems = std::move(items);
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

}  // namespace platform
