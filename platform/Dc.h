#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <QPointer>

#include "platform/Wnd.h"
#include "surface/Colour.h"
#include "surface/Pen.h"
#include "surface/Raster.h"

namespace platform {

class PlotWidget;

using COLORREF = surface::Colour;

// A colour from its red, green and blue parts; each part keeps its low byte.
inline constexpr COLORREF RGB(int r, int g, int b) {
    return surface::Rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

inline constexpr int PS_SOLID = 0;

// A pen object. It either owns a solid pen that CreatePen made, or stands
// for a pen it does not own (the stock pen, or a pen a context yielded that
// was selected without a CPen). A pen must not be deleted or destroyed while
// a context has it selected.
class CPen {
public:
    CPen() = default;
    // Creates the pen at once; only PS_SOLID is supported.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

    // Creates a solid pen of the width and colour (as surface::Pen takes
    // them). Fails for another style or when this object holds a pen.
    bool CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // Frees the pen that CreatePen made. Fails when there is none; a pen
    // this object only stands for (the stock pen) stays.
    bool DeleteObject();

    // The pen, or nullptr when this object holds none.
    const surface::Pen* GetPen() const { return m_pen; }

private:
    friend class CDC;
    explicit CPen(const surface::Pen* standsFor) : m_pen(standsFor) {}

    std::optional<surface::Pen> m_owned;
    const surface::Pen* m_pen = nullptr;
};

// A drawing context over a raster. Every drawing call is an inline,
// non-virtual call of the raster (which is final), so a template run over
// CDC costs what the same run over Raster costs.
//
// Pens can be selected two ways: as CPen objects and as raw surface pens,
// as the core's trajectory run does. Both sides see one selection, the
// raster's:
//  - SelectObject(const surface::Pen*) yields the raw pen selected before,
//    whichever way it was selected.
//  - SelectObject(CPen*) yields the CPen that selects the previous pen back:
//    the CPen object itself when that pen was selected as a CPen and is
//    still selected, the stock pen object for the stock pen, and null for a
//    raw pen (which no CPen stands for).
class CDC {
public:
    explicit CDC(surface::Raster& raster) : m_raster(&raster) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The stock pen: solid, black, width 1. A new client context has it
    // selected. It stands for surface::Raster::kDefaultPen.
    static CPen* StockBlackPen();

    CRect GetClientRect() const { return m_raster->GetClientRect(); }
    void FillSolidRect(const CRect& rect, COLORREF colour) { m_raster->FillSolidRect(rect, colour); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
        m_raster->FillSolidRect(CRect{x, y, x + cx, y + cy}, colour);
    }

    // Selects `pen` and yields the previous pen as a CPen (see above).
    // A null pen, or a CPen without a pen, changes nothing and yields null.
    CPen* SelectObject(CPen* pen);
    // Selects `pen` and yields the raw pen selected before. A null pen
    // changes nothing and yields the pen still selected.
    const surface::Pen* SelectObject(const surface::Pen* pen) {
        const surface::Pen* previous = m_raster->SelectObject(pen);
        // The CPen stays known only while its pen remains selected.
        if (pen != nullptr && pen != m_selectedPen) ForgetSelectedPen();
        return previous;
    }

    CPoint MoveTo(int x, int y) { return m_raster->MoveTo(x, y); }
    bool LineTo(int x, int y) {
        m_raster->LineTo(x, y);
        return true;
    }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return m_raster->SetPixel(x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return m_raster->GetPixel(x, y); }

    void SaveAndFill(const CRect& rect, COLORREF colour, surface::SavedBlock& saved) {
        m_raster->SaveAndFill(rect, colour, saved);
    }
    void Restore(const surface::SavedBlock& saved) { m_raster->Restore(saved); }

protected:
    // Forgets which CPen is selected; for a context that has just reset
    // the raster's pen.
    void ForgetSelectedPen() {
        m_selected = nullptr;
        m_selectedPen = nullptr;
    }

private:
    // The CPen that selects `pen` back (see the class comment).
    CPen* PenObjectFor(const surface::Pen* pen);

    surface::Raster* m_raster;
    // The CPen last selected while its pen is still the raster's pen, and
    // that pen (compared by address, so a stale CPen is never read).
    CPen* m_selected = nullptr;
    const surface::Pen* m_selectedPen = nullptr;
};

// A context on the client area of a plot control. Opening it starts a fresh
// drawing state: current position (0, 0) and the stock pen, whatever an
// earlier context left. While it is open, PlotWidget::PresentIfDue presents
// the control; closing it presents the control once more.
//
// The window must be a plot control. Another window is a programming error:
// a debug build stops on an assertion, a release build draws into an empty
// scratch raster, so nothing is painted.
class CClientDC : public CDC {
public:
    // When closing the context shows what was drawn: at once (a run that
    // draws as it goes, a picture a message box must not cover), or with
    // the window system's next paint, as any widget whose contents
    // changed; several closes before it are then shown in one paint.
    enum class Presenting { kAtClose, kWithNextPaint };

    explicit CClientDC(CWnd* pWnd, Presenting presenting = Presenting::kAtClose);
    ~CClientDC();

private:
    struct Target {
        PlotWidget* plot;
        std::shared_ptr<surface::Raster> raster;
    };
    static Target TargetOf(CWnd* pWnd);
    CClientDC(Target target, Presenting presenting);

    // Keeps the raster alive should the control die first.
    std::shared_ptr<surface::Raster> m_keepRaster;
    QPointer<PlotWidget> m_plot;
    Presenting m_presenting;
};

// Presents every plot that has an open client context, now: a frame of a
// long command that draws as it goes.
void PresentOpenPlots();
// The same, when PlotWidget::kPresentInterval has passed since the last time;
// cheap to call often.
void PresentPlotsIfDue();

}  // namespace platform
