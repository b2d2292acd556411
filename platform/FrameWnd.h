#pragma once

#include <memory>

#include "platform/Wnd.h"

class QMainWindow;

namespace platform {

class CDocument;
class CView;

// What the document template hands a new frame: the view class to create in
// the client area and the document it shows.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};

// A frame window: a QMainWindow with the menu of its resource and one view
// as its whole client area.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from resource nIDResource (menu, icon, title):
    // PreCreateWindow, the widget, WM_CREATE (OnCreate creates the view).
    // Yields false when creation failed.
    bool LoadFrame(UINT nIDResource, CCreateContext* pContext);

    virtual bool PreCreateWindow(CREATESTRUCT& cs) override;
    // Creates the view of the creation context in the client area.
    int OnCreate(CREATESTRUCT* lpCreateStruct);

    CView* GetActiveView() const { return m_pActiveView; }
    CDocument* GetActiveDocument() const;
    // Lays out the client area again: the view fills it.
    virtual void RecalcLayout(bool bNotify = true);
    // Composes the caption from the document's title and the frame's title.
    void OnUpdateFrameTitle(bool bAddToTitle);
    // Commands go to the active view (and its document), then to this
    // frame's map, then to the application.
    bool OnCmdMsg(UINT nID, UINT nCode) override;

    // The frame's title: the first substring of its document string.
    std::string m_strTitle;

    QMainWindow* GetMainWindow() const;

protected:
    DECLARE_MESSAGE_MAP()
    static const MessageMapEntry kMessageEntries[];

private:
    void BuildMenu(UINT nIDResource);
    CView* CreateView(CCreateContext* pContext);

    CView* m_pActiveView = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    std::unique_ptr<CView> m_view;
};

}  // namespace platform
