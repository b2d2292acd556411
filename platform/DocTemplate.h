#pragma once

#include <memory>
#include <string>

#include "platform/CmdTarget.h"

namespace platform {

class CDocument;
class CFrameWnd;

// Binds a document class, a frame class and a view class under one
// resource identifier; a single-document template holds at most one
// document with its frame.
class CSingleDocTemplate : public CCmdTarget {
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // Creates the document, its frame and view, then either a new document
    // (path empty) or the named file. Yields the document, or nullptr after
    // the framework has shown why.
    CDocument* OpenDocumentFile(const std::string& path, bool bMakeVisible = true);

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    // Closes the document and destroys its frame and view.
    void CloseAllDocuments();
    UINT GetResourceId() const { return m_nIDResource; }

private:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};

}  // namespace platform
