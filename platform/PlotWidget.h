#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QFrame>

#include "platform/PlotInput.h"
#include "surface/Canvas.h"
#include "surface/Raster.h"

class QPainter;

namespace platform {

class CClientDC;

// A plot control: a white drawing surface inside a classic sunken edge, two
// pixels wide on each side. The program draws into the control's raster
// through a CClientDC; the widget itself only shows that raster, so a repaint
// never erases a result. The edge and the pixels look the same whether the
// control is enabled or not.
//
// A long command decides when its drawing reaches the screen: it presents
// the plots being drawn into, with PresentOpenPlots at each frame of a paced
// run or PresentIfDue now and then in an unpaced one. Closing a drawing
// context presents its plot once more, so the final picture always reaches
// the screen.
//
// On a screen with a device pixel ratio the raster holds the client area at
// device pixels (DeviceSize()) and is shown one raster pixel to one device
// pixel, never scaled. A run computes its plot at that resolution with pens
// and marker DeviceScale() times as large, the ratio rounded to a whole
// number of at least 1, so curves are as sharp as the text and, at a ratio
// such as 1.5, every line keeps one width and the marker stays square. At 1
// the raster is the client area, pixel for pixel.
class PlotWidget : public QFrame {
    Q_OBJECT
public:
    // Width of the sunken edge on each side: a control whose client area is
    // w x h pixels is (w + 2 kEdge) x (h + 2 kEdge) pixels.
    static constexpr int kEdge = 2;
    // The shortest time between two presents of PresentIfDue (about 60 Hz).
    static constexpr std::chrono::milliseconds kPresentInterval{16};

    using Clock = std::chrono::steady_clock;
    using ClockFunction = Clock::time_point (*)();

    explicit PlotWidget(QWidget* parent = nullptr);
    ~PlotWidget() override;
    PlotWidget(const PlotWidget&) = delete;
    PlotWidget& operator=(const PlotWidget&) = delete;

    // The client area's pixels; always of the size DeviceSize(). A change of
    // that size replaces the raster with a white one.
    surface::Raster& Raster();

    // The client area in device pixels: contentsRect()'s size times the
    // device pixel ratio, rounded (at a whole ratio K exactly K times it).
    QSize DeviceSize() const;

    // The scale of a run's pens and marker: the device pixel ratio rounded,
    // at least 1.
    int DeviceScale() const;

    // Repaints the client area now, without the event loop, if visible.
    void Present();
    // Asks the window system to show the raster with its next paint.
    void PresentWithNextPaint();

    // Presents every plot that has an open drawing context, now.
    static void PresentOpenPlots();

    // When kPresentInterval has passed since its last present, presents
    // every plot that has an open drawing context. Otherwise it costs one
    // clock read (none when no context is open).
    static void PresentIfDue();

    // Replaces the clock that PresentIfDue reads (steady_clock::now by
    // default) and yields the previous one; tests drive time by hand. The
    // first check after a swap is due.
    static ClockFunction SetPresentClock(ClockFunction clock);

    // What the program does with the mouse here (see PlotInput.h): a left
    // click in the client area, with the raster pixel under the mouse; the
    // entries of the context menu. Empty: the event goes to the parent.
    void SetClickHandler(std::function<void(CPoint pixel)> onClick) { m_onClick = std::move(onClick); }
    void SetMenu(std::function<std::vector<PlotMenuItem>()> items) { m_menuItems = std::move(items); }

    // How the plot draws itself where it is painted into a vector picture
    // (SVG, PDF) rather than shown: on a canvas of the raster's size, at
    // device pixels, on white, cut off at the client area's edges. Without
    // it the raster is painted there as an image.
    void SetVectorDrawing(std::function<void(surface::Canvas&)> draw) { m_vectorDrawing = std::move(draw); }
    const std::function<void(surface::Canvas&)>& VectorDrawing() const { return m_vectorDrawing; }

protected:
    // The mouse is taken here rather than in mousePressEvent and
    // contextMenuEvent: the form's x(t) and y(t) plots are disabled
    // controls, and Qt gives a disabled widget's mouse to no handler.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CClientDC;

    // The raster is shared with the open contexts so that a context which
    // outlives its widget still draws into live memory.
    const std::shared_ptr<surface::Raster>& SharedRaster();
    // Counts the contexts open on this widget; PresentIfDue repaints the
    // widgets whose count is above zero.
    void OpenContext();
    void CloseContext();

    // Makes the raster match contentsRect(); a new raster is white.
    void SyncRasterSize();
    void PaintEdge(QPainter& painter) const;
    // Paints the client area with the vector drawing; false when there is
    // none or `painter` paints no vector picture.
    bool PaintVectors(QPainter& painter);
    // A left click in the client area goes to the click handler; yields
    // whether it did.
    bool TakeClick(const QMouseEvent* event);
    // Shows the context menu at `globalPos` and runs the entry chosen.
    void ShowMenu(QPoint globalPos);

    std::shared_ptr<surface::Raster> m_raster;
    int m_openContexts = 0;
    std::function<void(CPoint)> m_onClick;
    std::function<std::vector<PlotMenuItem>()> m_menuItems;
    std::function<void(surface::Canvas&)> m_vectorDrawing;
};

}  // namespace platform
