/*
 * Implements pen objects and client drawing contexts over a raster that a plot widget shares. A
 * CPen either owns a solid pen made by CreatePen or, through its private constructor, stands for a
 * pen it does not own. CDC remembers the last selected CPen together with that CPen's raw pen
 * address, so SelectObject can turn the raster's previous pen back into a CPen. CClientDC takes
 * its raster from a plot widget and resets the position and pen when it opens. It resets the pen
 * again when it closes, and brackets its life with OpenContext and CloseContext before presenting
 * the widget at once or with the next paint.
 */
#include "platform/Dc.h"

#include <cassert>

#include <QWidget>

#include "platform/PlotWidget.h"

namespace platform {

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    [[maybe_unused]] const bool created = CreatePen(nPenStyle, nWidth, crColor);
    assert(created && "only solid pens are supported");
}

bool CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    // Checking m_pen rather than m_owned also refuses a CPen that only stands for a pen, such as
    // the stock pen.
    if (nPenStyle != PS_SOLID || m_pen != nullptr) return false;
    m_owned.emplace(nWidth, crColor);
    // m_pen points into m_owned; because copying is deleted, the address holds until DeleteObject
    // or destruction.
    m_pen = &*m_owned;
    return true;
}

bool CPen::DeleteObject() {
    if (!m_owned) return false;
    m_owned.reset();
    m_pen = nullptr;
    return true;
}

CPen* CDC::StockBlackPen() {
    static CPen stock(&surface::Raster::kDefaultPen);
    return &stock;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || pen->GetPen() == nullptr) return nullptr;
    // The previous pen is mapped before m_selected changes, so selecting the same CPen twice
    // yields that CPen itself.
    CPen* previous = PenObjectFor(m_raster->SelectObject(pen->GetPen()));
    m_selected = pen;
    m_selectedPen = pen->GetPen();
    return previous;
}

CPen* CDC::PenObjectFor(const surface::Pen* pen) {
    // After SelectObject(&a) and then SelectObject(&b), the raster yields a's pen, which still
    // equals m_selectedPen, so &a comes back. A raw selection in between clears m_selected, and
    // null is returned instead.
    if (m_selected != nullptr && pen == m_selectedPen) return m_selected;
    if (pen == &surface::Raster::kDefaultPen) return StockBlackPen();
    return nullptr;
}

CClientDC::Target CClientDC::TargetOf(CWnd* pWnd) {
    auto* plot = qobject_cast<PlotWidget*>(pWnd != nullptr ? pWnd->GetWidget() : nullptr);
    assert(plot != nullptr && "CClientDC needs a plot control");
    // With no plot widget, the context draws into a 0x0 scratch raster, and the destructor
    // presents nothing.
    if (plot == nullptr) return {nullptr, std::make_shared<surface::Raster>(0, 0)};
    return {plot, plot->SharedRaster()};
}

CClientDC::CClientDC(CWnd* pWnd, Presenting presenting) : CClientDC(TargetOf(pWnd), presenting) {}

CClientDC::CClientDC(Target target, Presenting presenting)
    : CDC(*target.raster), m_keepRaster(std::move(target.raster)), m_plot(target.plot), m_presenting(presenting) {
    // The raster outlives its contexts; no position or pen carries over
    // from one context to the next.
    m_keepRaster->MoveTo(0, 0);
    m_keepRaster->SelectObject(&surface::Raster::kDefaultPen);
    if (m_plot) m_plot->OpenContext();
}

CClientDC::~CClientDC() {
    // Leaves no pointer to a pen that may die with this context's caller.
    m_keepRaster->SelectObject(&surface::Raster::kDefaultPen);
    if (PlotWidget* plot = m_plot.data()) {
        plot->CloseContext();
        if (m_presenting == Presenting::kAtClose) {
            plot->Present();
        } else {
            plot->PresentWithNextPaint();
        }
    }
}

void PresentOpenPlots() { PlotWidget::PresentOpenPlots(); }
void PresentPlotsIfDue() { PlotWidget::PresentIfDue(); }

}  // namespace platform
