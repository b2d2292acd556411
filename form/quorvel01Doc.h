#pragma once

#include "platform/Document.h"

// The program's document: it holds nothing. The parameter set lives in the
// view and every result is drawn on the screen, so there is nothing to read,
// write or save.
class CQuorvel01Doc : public platform::CDocument {
protected:
    CQuorvel01Doc() = default;
    DECLARE_DYNCREATE(CQuorvel01Doc)

public:
    bool OnNewDocument() override;
    void Serialize(platform::CArchive& ar) override;
    void AssertValid() const override;
    void Dump(platform::CDumpContext& dc) const override;

    DECLARE_MESSAGE_MAP()
};
