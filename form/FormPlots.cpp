#include "form/FormPlots.h"

#include "platform/Dc.h"
#include "platform/PlotInput.h"
#include "res/resource.h"

namespace form {

namespace {

// A drawing context on a plot whose client area is filled with white as it
// opens, or kept as it is.
class PlotDC : public platform::CClientDC {
public:
    PlotDC(platform::CWnd* plot, Opening opening) : CClientDC(plot) {
        if (opening == Opening::kWipe) FillSolidRect(GetClientRect(), 0xFFFFFF);
    }
};

}  // namespace

void FormPlots::Open(Opening opening, const Draw& draw) {
    // Opened (and wiped) in the order x(t), y(t), phase; released in
    // reverse order.
    PlotDC x(m_form.GetDlgItem(IDC_PLOT_X), opening);
    PlotDC y(m_form.GetDlgItem(IDC_PLOT_Y), opening);
    PlotDC phase(m_form.GetDlgItem(IDC_PLOT_PHASE), opening);
    draw(x, y, phase);
}

int FormPlots::Scale() const { return platform::PlotDeviceScale(m_form.GetDlgItem(IDC_PLOT_PHASE)); }

}  // namespace form
