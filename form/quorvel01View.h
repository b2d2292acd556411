#pragma once

#include "core/ParameterSet.h"
#include "form/PlotCommands.h"
#include "platform/View.h"
#include "res/resource.h"

class CQuorvel01Doc;

// The one view of the program: the form with the three plots, the thirteen
// fields, the nullcline check box, the speed bar and the buttons. It holds
// the parameter set; everything it shows is drawn straight into the plots.
class CQuorvel01View : public platform::CFormView, public core::ParameterSet {
protected:
    CQuorvel01View();
    DECLARE_DYNCREATE(CQuorvel01View)

public:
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

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

public:
    // Puts a start point into x(0) and y(0) through the form's load, so
    // every field shows its text form.
    void PutStart(double x0, double y0);
    // A run from x(0), y(0) over what the plots show, without clearing them
    // (a click in the phase plot).
    void DrawOver();
    PlotCommands& Plots() { return m_plotCommands; }

private:
    // Save, copy one field into its partner, load: the linked fields.
    void CopyLinkedField(double& partner, const double& source);
    // One run into the plots, cleared first or not.
    void RunOnPlots(bool clearFirst);

    PlotCommands m_plotCommands{*this};
};
