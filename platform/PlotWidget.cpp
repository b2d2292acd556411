#include "platform/PlotWidget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>

#include "platform/VectorPictures.h"

namespace platform {

namespace {

// The widgets with at least one open drawing context, each listed once.
// A widget leaves the list when its last context closes or when it dies.
std::vector<PlotWidget*>& OpenPlots() {
    static std::vector<PlotWidget*> plots;
    return plots;
}

PlotWidget::ClockFunction g_clock = &PlotWidget::Clock::now;
// The epoch lies far enough back that the first check is always due.
PlotWidget::Clock::time_point g_lastPresent{};

void Forget(PlotWidget* plot) {
    auto& plots = OpenPlots();
    plots.erase(std::remove(plots.begin(), plots.end(), plot), plots.end());
}

}  // namespace

PlotWidget::PlotWidget(QWidget* parent) : QFrame(parent) {
    // The edge is painted here, not by the style, so that it keeps its
    // width and colours in every style and in the disabled state.
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(kEdge, kEdge, kEdge, kEdge);
    // paintEvent covers every pixel, so Qt need not clear the background
    // first; this also keeps a repaint from flashing white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SyncRasterSize();
}

PlotWidget::~PlotWidget() { Forget(this); }

surface::Raster& PlotWidget::Raster() { return *SharedRaster(); }

const std::shared_ptr<surface::Raster>& PlotWidget::SharedRaster() {
    SyncRasterSize();
    return m_raster;
}

int PlotWidget::DeviceScale() const { return std::max(1, qRound(devicePixelRatioF())); }

QSize PlotWidget::DeviceSize() const { return contentsRect().size() * devicePixelRatioF(); }

void PlotWidget::SyncRasterSize() {
    const QSize size = DeviceSize();
    // An empty contents rect, however negative, is a 0 x 0 raster.
    const bool empty = size.width() <= 0 || size.height() <= 0;
    const int width = empty ? 0 : size.width();
    const int height = empty ? 0 : size.height();
    if (m_raster && m_raster->Width() == width && m_raster->Height() == height) return;
    m_raster = std::make_shared<surface::Raster>(width, height);
}

void PlotWidget::OpenContext() {
    if (m_openContexts++ == 0) OpenPlots().push_back(this);
}

void PlotWidget::CloseContext() {
    if (m_openContexts > 0 && --m_openContexts == 0) Forget(this);
}

void PlotWidget::Present() {
    if (isVisible()) repaint(contentsRect());
}

void PlotWidget::PresentWithNextPaint() { update(contentsRect()); }

void PlotWidget::PresentOpenPlots() {
    auto& plots = OpenPlots();
    // Indexed, and the size read each time: painting runs foreign code
    // (event filters) that might close a context or delete a widget.
    for (std::size_t i = 0; i < plots.size(); ++i) plots[i]->Present();
}

void PlotWidget::PresentIfDue() {
    if (OpenPlots().empty()) return;
    const Clock::time_point now = g_clock();
    if (now - g_lastPresent < kPresentInterval) return;
    g_lastPresent = now;
    PresentOpenPlots();
}

PlotWidget::ClockFunction PlotWidget::SetPresentClock(ClockFunction clock) {
    const ClockFunction previous = g_clock;
    g_clock = clock;
    // Times of two clocks do not compare: the first check after the swap is due.
    g_lastPresent = {};
    return previous;
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    SyncRasterSize();
}

void PlotWidget::paintEvent(QPaintEvent* event) {
    // The contents rect can change without a resize (new margins).
    SyncRasterSize();
    QPainter painter(this);
    const QRect contents = contentsRect();
    const QRect dirty = event->rect() & contents;
    if (!dirty.isEmpty() && !PaintVectors(painter)) {
        // Wraps the raster's buffer without a copy: its rows are 0xFFRRGGBB
        // without padding, which is RGB32.
        const surface::Raster& raster = *m_raster;
        QImage image(reinterpret_cast<const uchar*>(raster.Pixels().data()), raster.Width(), raster.Height(),
                     static_cast<qsizetype>(raster.Width()) * 4, QImage::Format_RGB32);
        // The raster is at device pixels: told the ratio, the painter puts
        // each of its pixels on one device pixel, unscaled.
        image.setDevicePixelRatio(devicePixelRatioF());
        painter.setClipRect(dirty);
        painter.drawImage(QPointF(contents.topLeft()), image);
        painter.setClipping(false);
    }
    if (!contents.contains(event->rect())) PaintEdge(painter);
}

bool PlotWidget::PaintVectors(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!m_vectorDrawing || engine == nullptr ||
        (engine->type() != QPaintEngine::SVG && engine->type() != QPaintEngine::Pdf))
        return false;
    const QRect contents = contentsRect();
    painter.save();
    painter.fillRect(contents, Qt::white);
    painter.setClipRect(contents);
    painter.translate(contents.topLeft());
    // The canvas counts device pixels, as the raster does.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize size = DeviceSize();
    // Not every vector writer keeps a clip in its file, so the canvas cuts
    // off what leaves the client area itself.
    PainterCanvas canvas(painter, QRectF(0, 0, size.width(), size.height()));
    m_vectorDrawing(canvas);
    painter.restore();
    return true;
}

// The classic sunken edge: an outer ring of shadow above and left and
// highlight below and right, and inside it a ring of dark shadow above and
// left and light below and right. The colours come from the palette's
// active group in every state, so a disabled plot looks like an enabled one.
void PlotWidget::PaintEdge(QPainter& painter) const {
    const QPalette& p = palette();
    const QColor shadow = p.color(QPalette::Active, QPalette::Dark);
    const QColor highlight = p.color(QPalette::Active, QPalette::Light);
    const QColor darkShadow = p.color(QPalette::Active, QPalette::Shadow);
    const QColor light = p.color(QPalette::Active, QPalette::Midlight);
    const int w = width();
    const int h = height();
    // Outer ring; the bottom and right lines take both far corners.
    painter.fillRect(0, 0, w - 1, 1, shadow);
    painter.fillRect(0, 0, 1, h - 1, shadow);
    painter.fillRect(0, h - 1, w, 1, highlight);
    painter.fillRect(w - 1, 0, 1, h, highlight);
    // Inner ring.
    painter.fillRect(1, 1, w - 3, 1, darkShadow);
    painter.fillRect(1, 1, 1, h - 3, darkShadow);
    painter.fillRect(1, h - 2, w - 2, 1, light);
    painter.fillRect(w - 2, 1, 1, h - 2, light);
}

bool PlotWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (TakeClick(static_cast<QMouseEvent*>(event))) return true;
            break;
        case QEvent::ContextMenu:
            if (m_menuItems) {
                ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        default: break;
    }
    return QFrame::event(event);
}

bool PlotWidget::TakeClick(const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_onClick) return false;
    const QRect contents = contentsRect();
    // A press from the window system is placed by its position in the
    // window: on its way to the widget the event's own position (and the
    // global one) is rounded to whole pixels of the widget, which at a
    // device pixel ratio above 1 moves an odd device pixel to the next one.
    // A press sent to the widget itself has only its own position.
    const QPointF at = (event->spontaneous() ? mapFrom(window(), event->scenePosition()) : event->position()) -
                       QPointF(contents.topLeft());
    // Back at device pixels. The window system's device position reaches
    // here divided by the ratio, and at a ratio such as 1.5 multiplying back
    // can land a hair below the whole pixel it came from: a small
    // tolerance keeps that pixel.
    constexpr double kTolerance = 1.0 / 256;
    const qreal ratio = devicePixelRatioF();
    const int col = static_cast<int>(std::floor(at.x() * ratio + kTolerance));
    const int row = static_cast<int>(std::floor(at.y() * ratio + kTolerance));
    const QSize device = DeviceSize();
    if (col < 0 || row < 0 || col >= device.width() || row >= device.height()) return false;
    // Copied: the handler may replace it.
    const auto handler = m_onClick;
    handler(CPoint{col, row});
    return true;
}

void PlotWidget::ShowMenu(QPoint globalPos) {
    const std::vector<PlotMenuItem> items = m_menuItems();
    QMenu menu(this);
    std::vector<QAction*> actions;
    for (const PlotMenuItem& item : items) {
        if (item.separatorBefore) menu.addSeparator();
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        actions.push_back(action);
    }
    const QPointer<PlotWidget> alive = this;
    QAction* chosen = menu.exec(globalPos);
    if (!alive || chosen == nullptr) return;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == chosen && items[i].action) {
            items[i].action();
            return;
        }
    }
}

}  // namespace platform
