#pragma once

#include "platform/Wnd.h"

class QScrollArea;

namespace platform {

class CDC;
class CDocument;

// What a print job passes its hooks.
struct CPrintInfo {
    bool m_bDirect = false;
    bool m_bContinuePrinting = true;
    UINT m_nCurPage = 1;
};

// A view: the client area of a frame, showing a document.
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }

    // Creates the view's widget as the client of `frame`.
    virtual bool Create(CWnd* frame, CDocument* document);
    virtual void OnInitialUpdate();
    // Commands go to this view's map first, then to its document.
    bool OnCmdMsg(UINT nID, UINT nCode) override;

    // Printing: the standard print command runs these hooks in order. The
    // preparation here asks nothing for a direct print.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    bool DoPreparePrinting(CPrintInfo* pInfo);
    void OnFilePrint();
    void OnFilePrintPreview();

protected:
    friend class CFrameWnd;
    CDocument* m_pDocument = nullptr;
};

// A view that scrolls its content when the frame is smaller than it.
class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // Shrinks the parent frame so the view is exactly as large as its
    // content in each direction where the view is larger (bShrinkOnly).
    void ResizeParentToFit(bool bShrinkOnly = true);
    // The view's own scroll bar (pScrollBar null) scrolls the content;
    // a scroll bar control of the content is left alone.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    QScrollArea* GetScrollArea() const;
};

// A view whose content is a form built from a dialog template: the controls
// are children of the form and are reached by identifier.
class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

    bool Create(CWnd* frame, CDocument* document) override;
    // Loads the members into the controls, then the default initial update.
    void OnInitialUpdate() override;

    // The widget holding the controls (inside the scroll area).
    QWidget* GetFormWidget() const { return m_form; }
    QWidget* ClientWidget() const override { return m_form; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nIDTemplate;
    QWidget* m_form = nullptr;
};

}  // namespace platform
