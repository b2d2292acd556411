#pragma once

#include <array>
#include <cstddef>

#include "form/ParameterForm.h"
#include "form/PlotRuns.h"
#include "platform/Dialog.h"
#include "res/resource.h"

// The diagram window (分岐図): modeless, owned by the main window. It shows
// the bifurcation diagram for the form's A with a dot for each run the plots
// show, the origin's linearisation, the measured cycle of the last run and
// the legend of the runs' colours, and moves A with its slider (or the arrow
// keys; Shift for coarse steps). Each move writes A into the form and
// redraws the runs the plots show with it, unpaced. It follows every change
// of the runs while it is shown.
class CBifurcationDialog : public platform::CDialog {
public:
    enum { IDD = IDD_BIFURCATION };

    // `owner` is the window it belongs to; `runs` and `form` must outlive it.
    CBifurcationDialog(platform::CWnd& owner, form::PlotRuns& runs, form::ParameterForm& form);
    ~CBifurcationDialog() override;

    // Makes the window on the first call, shows it again on later ones, and
    // brings it up to date.
    void Open();
    // Draws the diagram and writes the texts for the form's parameters and
    // the runs the plots show; the slider follows the form's A, except while
    // its thumb is held, so that the thumb stays under the mouse.
    void Refresh();

    bool OnInitDialog() override;
    void OnHScroll(platform::UINT nSBCode, platform::UINT nPos, platform::CScrollBar* pScrollBar);
    void OnKeyDown(platform::UINT nChar, platform::UINT nRepCnt, platform::UINT nFlags);

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

private:
    // A becomes `position` hundredths: into the form, the runs redrawn,
    // this window brought up to date.
    void MoveTo(int position);
    void DrawDiagram();
    void WriteTexts();
    void SyncSlider();

    platform::CWnd& m_owner;
    form::PlotRuns& m_runs;
    form::ParameterForm& m_form;
    std::size_t m_listening = 0;
    bool m_thumbHeld = false;
    // Each legend swatch's raster as it was last filled; empty before.
    std::array<platform::CRect, kLegendRows> m_swatches{};
};

namespace form {

// The slider's position for A: A in hundredths, rounded, kept within
// +-kMaxSliderPosition (an A that is not finite lies at the end of its
// sign); and the A of a position.
inline constexpr int kMaxSliderPosition = 1'000'000;
int SliderPosition(double a);
double SliderA(int position);
// Steps of the slider: one hundredth, ten with Shift or a click in the trough.
inline constexpr int kFineStep = 1;
inline constexpr int kCoarseStep = 10;

}  // namespace form
