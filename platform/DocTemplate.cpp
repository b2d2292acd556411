/*
 * Creates the document and the frame from runtime classes, keeping each only if it is of the
 * expected type. The frame is then loaded with a context that names the view class and the
 * document. Next the document is made new or read from a file, the view gets its initial update,
 * the frame title is set, and the frame is shown. Any failure tears everything down through
 * CloseAllDocuments.
 */
#include "platform/DocTemplate.h"

#include <QWidget>

#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/FrameworkIds.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"
#include "platform/View.h"

namespace platform {

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAllDocuments(); }

namespace {

template <class T>
std::unique_ptr<T> CreateByClass(const CRuntimeClass* rc) {
    CObject* object = rc != nullptr ? rc->CreateObject() : nullptr;
    // An object of another class is deleted and null is returned, as for a null runtime class.
    if (object != nullptr && object->IsKindOf(T::ThisClass())) return std::unique_ptr<T>(static_cast<T*>(object));
    delete object;
    return nullptr;
}

}  // namespace

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& path, bool bMakeVisible) {
    // Closing first keeps at most one document and frame alive.
    CloseAllDocuments();
    m_document = CreateByClass<CDocument>(m_pDocClass);
    if (m_document) m_frame = CreateByClass<CFrameWnd>(m_pFrameClass);
    CCreateContext context{m_pViewClass, m_document.get()};
    // This also catches a failed document, since the frame is only created when a document exists.
    if (!m_frame || !m_frame->LoadFrame(m_nIDResource, &context)) {
        CloseAllDocuments();
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    bool opened = false;
    if (path.empty()) {
        // A new document is titled with the framework's default name when
        // the document string gives none.
        const int id = static_cast<int>(m_nIDResource);
        std::string_view name = DocumentSubstring(AfxGetResourceModule(), id, DocString::DocName);
        const char* untitled = LoadResourceString(AFX_IDS_UNTITLED);
        if (name.empty() && untitled != nullptr) name = untitled;
        m_document->SetTitle(std::string(name));
        opened = m_document->OnNewDocument();
    } else {
        opened = m_document->OnOpenDocument(path);
    }
    // A failed new or open shows no message from this method and leaves no document or frame.
    if (!opened) {
        CloseAllDocuments();
        return nullptr;
    }
    // The view's initial update runs only after the document's contents exist.
    if (CView* view = m_frame->GetActiveView()) view->OnInitialUpdate();
    m_frame->OnUpdateFrameTitle(true);
    if (bMakeVisible) m_frame->ShowWindow(SW_SHOW);
    return m_document.get();
}

void CSingleDocTemplate::CloseAllDocuments() {
    // The frame, created with the document in its context, is destroyed before the document.
    m_frame.reset();
    m_document.reset();
}

}  // namespace platform
