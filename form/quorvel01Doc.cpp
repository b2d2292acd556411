#include "form/quorvel01Doc.h"

using namespace platform;

IMPLEMENT_DYNCREATE(CQuorvel01Doc, CDocument)

const MessageMap CQuorvel01Doc::messageMap{&CDocument::messageMap, {}};

bool CQuorvel01Doc::OnNewDocument() { return CDocument::OnNewDocument(); }

// Neither direction moves a byte: the document has no file format.
void CQuorvel01Doc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        return;
    }
}

void CQuorvel01Doc::AssertValid() const { CDocument::AssertValid(); }
void CQuorvel01Doc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }
