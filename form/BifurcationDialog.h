#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animation/Encoder.h"
#include "form/ParameterForm.h"
#include "form/PlotMenus.h"
#include "form/PlotRuns.h"
#include "platform/Dialog.h"
#include "res/resource.h"
#include "surface/Canvas.h"

// The diagram window (分岐図): modeless, owned by the main window, opened
// beside it. It shows the bifurcation diagram for the form's A (as its
// field shows it) with a dot for each run the plots show, the origin's
// linearisation, the measured cycle of the last run, a key to the
// diagram's lines and the legend of the runs' colours. Its slider and keys
// move A; each move writes A into the form and redraws the runs the plots
// show with it, unpaced. Moves that come faster than the runs redraw are
// merged: at most one redraw waits, for the newest A. Its buttons draw,
// draw over, clear and copy or save the diagram, so a lesson needs nothing
// else. It follows every change of the runs while it is shown, and lays
// its controls out again at every size, with every text whole.
class CBifurcationDialog : public platform::CDialog {
public:
    enum { IDD = IDD_BIFURCATION };

    // `owner` is the window it belongs to; `runs` and `form` must outlive it.
    CBifurcationDialog(platform::CWnd& owner, form::PlotRuns& runs, form::ParameterForm& form);
    ~CBifurcationDialog() override;

    // Makes the window on the first call, beside the owner's window; shows
    // it again where it was left on later ones; brings it up to date.
    void Open();
    // Draws the diagram and writes the texts for the form's parameters and
    // the runs the plots show; the slider follows the form's A, except while
    // its thumb is held, so that the thumb stays under the mouse.
    void Refresh();

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnHScroll(platform::UINT nSBCode, platform::UINT nPos, platform::CScrollBar* pScrollBar);
    void OnKeyDown(platform::UINT nChar, platform::UINT nRepCnt, platform::UINT nFlags);
    void OnSize(platform::UINT nType, int cx, int cy);
    void OnApplyA();
    void OnDrawButton();
    void OnDrawOverButton();
    void OnClearButton();
    void OnCopyButton();
    void OnSaveButton();
    void OnModelButton();
    void OnFollowBox();
    // An animation of the diagram as A sweeps the diagram's range.
    form::Recording RecordSweep(animation::Format format);

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

private:
    // A becomes `position` hundredths: the slider and the A text at once,
    // the runs redrawn once the input queued meanwhile has been read.
    void MoveTo(int position);
    // The slider's position `steps` hundredths from the A shown: from an A
    // between two hundredths, the first step goes to the next one that way.
    int StepFrom(int steps) const;
    // The A the window shows: the one a move waits with, else the one typed
    // in the form when it reads as a number, else the form's.
    double ShownA() const;
    // Where each control goes, and how tall the whole is.
    struct Arrangement {
        std::vector<std::pair<int, platform::CRect>> boxes;
        int height = 0;
    };
    Arrangement Arrange(int width, int height, bool everyRow = false) const;
    // The height of control `id`'s text at `width`, as GetTextHeight gives it.
    int TextHeight(int id, int width) const;
    void DrawDiagram();
    // The diagram as vectors, as DrawDiagram draws it now.
    void DrawDiagram(surface::Canvas& canvas) const;
    void WriteTexts();
    void WriteAText(double a);
    // The key's rows the diagram shown needs, in their order.
    std::vector<int> KeyRows() const;
    void ShowKeyRows();
    void DrawKey();
    void DrawSwatches();
    void SyncSlider();
    // The model's buttons and the follow box as the form has them.
    void SyncChoices();
    void Layout();
    void PlaceBesideOwner();

    platform::CWnd& m_owner;
    form::PlotRuns& m_runs;
    form::ParameterForm& m_form;
    std::unique_ptr<form::DiagramSaves> m_saves;
    std::size_t m_listening = 0;
    bool m_thumbHeld = false;
    // The slider position a redraw waits for; none when none waits.
    std::optional<int> m_waiting;
    // The A typed off the slider's hundredths that the last move left.
    std::optional<double> m_snappedFrom;
    // Each text's height as last measured, with its width and text.
    struct MeasuredText {
        int width = -1;
        std::string text;
        int height = 0;
    };
    mutable std::map<int, MeasuredText> m_measured;
    // How many legend rows the runs take.
    int m_legendRows = 0;
    // Where the user left the window when it was closed.
    std::optional<platform::CRect> m_leftAt;
    // Each swatch's raster as it was last filled; empty before.
    std::array<platform::CRect, kLegendRows> m_swatches{};
    std::array<platform::CRect, kKeyRows> m_keySamples{};
};

namespace form {

// The slider's position for A: A in hundredths, rounded, kept within
// +-kMaxSliderPosition (an A that is not finite lies at the end of its
// sign); and the A of a position.
inline constexpr int kMaxSliderPosition = 1'000'000;
int SliderPosition(double a);
double SliderA(int position);
// Steps of the slider: one hundredth, ten with Shift, Page Up or Page Down
// or a click in the trough.
inline constexpr int kFineStep = 1;
inline constexpr int kCoarseStep = 10;
// The position `steps` hundredths from `a`; from an A between two
// hundredths the first hundredth of the way is the next one that way
// (0.333 and +1 give 0.34, -1 gives 0.33).
int SliderStepFrom(double a, int steps);
// Whether `a` lies between two positions (more than a rounding away from
// its nearest one).
bool BetweenPositions(double a);

}  // namespace form
