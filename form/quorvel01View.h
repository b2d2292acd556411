#pragma once

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/ParameterSet.h"
#include "form/FormPlots.h"
#include "form/ModelEquations.h"
#include "form/ParameterForm.h"
#include "form/PlotMenus.h"
#include "form/PlotRuns.h"
#include "pacing/Pace.h"
#include "pacing/RunTiming.h"
#include "platform/View.h"
#include "res/resource.h"

class CBifurcationDialog;
class CQuorvel01Doc;

// The one view of the program: the form with the three plots, the thirteen
// fields, the nullcline check box, the speed bar and the buttons. It holds
// the parameter set; everything it shows is drawn straight into the plots,
// through the runs it keeps (form::PlotRuns).
class CQuorvel01View : public platform::CFormView, public core::ParameterSet, public form::ParameterForm {
protected:
    CQuorvel01View();
    DECLARE_DYNCREATE(CQuorvel01View)

public:
    ~CQuorvel01View() override;

    enum { IDD = IDD_FORM };

    CQuorvel01Doc* GetDocument() const;

    void AssertValid() const override;
    void Dump(platform::CDumpContext& dc) const override;
    bool PreCreateWindow(platform::CREATESTRUCT& cs) override;
    void DoDataExchange(platform::CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    bool OnPreparePrinting(platform::CPrintInfo* pInfo) override;
    void OnBeginPrinting(platform::CDC* pDC, platform::CPrintInfo* pInfo) override;
    void OnPrint(platform::CDC* pDC, platform::CPrintInfo* pInfo) override;
    void OnEndPrinting(platform::CDC* pDC, platform::CPrintInfo* pInfo) override;

    // Message handlers.
    void OnClearButton();
    void OnDrawButton();
    void OnChangePhaseYMax();
    void OnChangePhaseYMin();
    void OnChangePhaseXMin();
    void OnChangePhaseXMax();
    void OnChangeXMax();
    void OnChangeXMin();
    void OnChangeYMax();
    void OnChangeYMin();
    void OnChangeTMaxXPlot();
    void OnChangeTMax();
    void OnExitButton();
    void OnHScroll(platform::UINT nSBCode, platform::UINT nPos, platform::CScrollBar* pScrollBar);
    // The nullcline check box: the speed bar's tip tells their time too.
    void OnNullclineCheck();
    // A left click on raster pixel `pixel` of the phase plot: the point
    // under it becomes x(0), y(0) and a run is drawn from there over what
    // the plots show. Nothing while a run is going on.
    void OnPhaseClick(platform::CPoint pixel);
    // The phase plot's menu switches the direction field of later runs.
    void OnDirectionFieldCommand();
    // The phase plot's menu (and --bifurcation) opens the diagram window.
    void OnBifurcationCommand();

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

public:
    const core::ParameterSet& Parameters() const override { return *this; }
    // The runs the plots show, whether one is going on, the direction field.
    const form::PlotRuns& Runs() const { return m_runs; }
    void SetDirectionField(bool on) { m_runs.SetDirectionField(on); }
    // How long the screen takes to show one step of a run (0: as fast as
    // it computes); pacing::kDefaultStepTime until it is set.
    void SetStepTime(std::chrono::microseconds stepTime);

    // Puts a start point into x(0) and y(0), which show its text form; the
    // other fields keep their text.
    void PutStart(double x0, double y0);
    // A run from the form (its fields saved once the plots are open, the
    // speed bar) on cleared plots, as 描画 draws, or over the picture, as a
    // click in the phase plot draws, at `pace`. Yields whether it was drawn.
    bool DrawFromForm(form::RunStart start, pacing::Pace& pace);
    // A run from x(0), y(0) over what the plots show, at the screen's pace.
    void DrawOver();
    // Puts `a` into A through the form's load (the field shows its text
    // form) and redraws the runs the plots show with it, from their starts
    // and at their speeds (one run from x(0), y(0) when they show none),
    // unpaced. Nothing while a run is going on.
    std::optional<double> TypedA() const override;
    void SlideA(double a, pacing::Pace& pace) override;
    // Makes `model` the runs' model and shows its equations; draws nothing
    // (the command line's --model before the first run).
    void SetModel(core::ModelKind model);
    void ChooseModel(core::ModelKind model, pacing::Pace& pace) override;
    bool Following() const override { return m_runs.Following(); }
    void SetFollowing(bool on) override { m_runs.SetFollowing(on); }
    // Saves the fields and redraws the runs the plots show with their A
    // and model, as SlideA does, at `pace`. Yields false, drawing
    // nothing, when the form refuses a field or a run is going on.
    bool RedrawFromFields(pacing::Pace& pace);
    void DrawFromFields() override { OnDrawButton(); }
    void DrawOverFromFields() override;
    void ClearPlots() override { OnClearButton(); }
    void OnChangeA();
    // Draws the runs the plots show once more, as the screen paces them at
    // the view's step time, and makes of plot `plotId` an animation at
    // recording::kDefaultFps, while a progress dialog offers to cancel.
    // Refused before anything is drawn when its frames would pass
    // recording::kMaxRunFrames, the command line's limit.
    form::Recording RecordAnimation(int plotId, animation::Format format);
    // The diagram window, once it was opened; null before.
    CBifurcationDialog* Bifurcation() const { return m_bifurcation.get(); }

private:
    // Save, copy one field into its partner, load: the linked fields.
    void CopyLinkedField(double& partner, const double& source);
    // Gives the speed bar the tip of its position (form::SpeedTip).
    void UpdateSpeedTip();
    // Redraws the runs with the parameter set as it is now.
    void RedrawRuns(pacing::Pace& pace);

    form::ModelEquations m_equations;
    form::FormPlots m_plotTargets{*this};
    form::PlotRuns m_runs{m_plotTargets};
    pacing::RunTiming m_timing;
    // Declared last: the window stops listening to m_runs as it goes.
    std::unique_ptr<CBifurcationDialog> m_bifurcation;
};
