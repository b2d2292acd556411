#pragma once

#include <memory>

#include "core/ParameterSet.h"
#include "core/RunsCsv.h"
#include "form/PlotMenus.h"
#include "form/PlotState.h"
#include "platform/View.h"
#include "res/resource.h"

class CBifurcationDialog;
class CQuorvel01Doc;

// The one view of the program: the form with the three plots, the thirteen
// fields, the nullcline check box, the speed bar and the buttons. It holds
// the parameter set; everything it shows is drawn straight into the plots.
class CQuorvel01View : public platform::CFormView, public core::ParameterSet {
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
    // The parameter set the fields were last saved into.
    const core::ParameterSet& Parameters() const { return *this; }
    // The runs the plots show, whether one is going on, the direction field.
    const form::PlotState& Plots() const { return m_plots; }
    void SetDirectionField(bool on) { m_plots.SetDirectionField(on); }

    // Puts a start point into x(0) and y(0), which show its text form; the
    // other fields keep their text.
    void PutStart(double x0, double y0);
    // A run from x(0), y(0) over what the plots show, without clearing them
    // (as a click in the phase plot draws).
    void DrawOver();
    // Puts `a` into A through the form's load (the field shows its text
    // form) and redraws the runs the plots show with it, from their starts
    // and at their speeds (one run from x(0), y(0) when they show none),
    // unpaced; they are recorded as a Draw records them. Nothing while a
    // run is going on.
    void SlideA(double a);
    // Draws the runs the plots show once more, as the screen paces them at
    // the application's step time, and makes of plot `plotId` an animation
    // at form::kDefaultFps, while a progress dialog offers to cancel.
    form::Recording RecordAnimation(int plotId, animation::Format format, std::string& bytes, std::string& error);
    // The diagram window, once it was opened; null before.
    CBifurcationDialog* Bifurcation() const { return m_bifurcation.get(); }

private:
    // Save, copy one field into its partner, load: the linked fields.
    void CopyLinkedField(double& partner, const double& source);
    // One run into the plots, which it clears first or draws over.
    // With `again`, that run is drawn once more (its parameters and speed)
    // unpaced, in place of a run from the fields at the speed bar's pace.
    void RunOnPlots(form::RunStart start, const core::RunRecord* again = nullptr);
    // The diagram window follows what the plots show, while it is open.
    void RefreshBifurcation();

    form::PlotState m_plots;
    std::unique_ptr<CBifurcationDialog> m_bifurcation;
};
