/*
 * Configures the main frame: it is created by runtime class, its map adds only the create handler
 * to the base frame's, and its size and style are set before creation.
 */
#include "shell/MainFrm.h"

#include "platform/WindowStyles.h"

using namespace platform;

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

const MessageMapEntry CMainFrame::kMessageEntries[] = {
    msgmap::Create(&CMainFrame::OnCreate),
};
const MessageMap CMainFrame::messageMap{&CFrameWnd::messageMap, kMessageEntries};

// Any base result other than -1 becomes 0.
int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) { return CFrameWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0; }

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return false;
    cs.cx = 850;
    cs.cy = 600;
    cs.style &= ~WS_MAXIMIZEBOX;
    return true;
}

void CMainFrame::AssertValid() const { CFrameWnd::AssertValid(); }
void CMainFrame::Dump(CDumpContext& dc) const { CFrameWnd::Dump(dc); }
