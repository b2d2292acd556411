#pragma once

#include "platform/ControlBars.h"
#include "platform/FrameWnd.h"

// The main window: 850 x 600 pixels when created, no maximise box, the
// menu bar and the form view; the status bar and toolbar are never created.
class CMainFrame : public platform::CFrameWnd {
protected:
    CMainFrame() = default;
    DECLARE_DYNCREATE(CMainFrame)

public:
    void AssertValid() const override;
    void Dump(platform::CDumpContext& dc) const override;
    bool PreCreateWindow(platform::CREATESTRUCT& cs) override;

    int OnCreate(platform::CREATESTRUCT* lpCreateStruct);

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

protected:
    platform::CStatusBar m_wndStatusBar;
    platform::CToolBar m_wndToolBar;
};
