#pragma once

#include <string>

#include "platform/CmdTarget.h"

namespace platform {

// The direction of a document's serialisation. This program's document
// reads and writes nothing, so no bytes pass through.
class CArchive {
public:
    explicit CArchive(bool storing) : m_storing(storing) {}
    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

private:
    bool m_storing;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    virtual bool OnNewDocument();
    // Opens the file read-only and serialises it in the loading direction.
    // Yields false (after the framework's message) when it cannot be read.
    virtual bool OnOpenDocument(const std::string& path);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive&) {}

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string title) { m_strTitle = std::move(title); }
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
};

}  // namespace platform
