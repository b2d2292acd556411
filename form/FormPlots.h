#pragma once

#include "form/PlotRuns.h"

namespace platform {
class CWnd;
}

namespace form {

// The form's three plot controls (IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE)
// as the plots runs are drawn into. The contexts' client rectangles are at
// device pixels on a scaled screen.
class FormPlots final : public PlotTargets {
public:
    // `form` must outlive this object; its controls must exist by the first
    // Open.
    explicit FormPlots(const platform::CWnd& form) : m_form(form) {}

    void Open(Opening opening, const Draw& draw) override;
    int Scale() const override;

private:
    const platform::CWnd& m_form;
};

}  // namespace form
