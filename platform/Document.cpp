#include "platform/Document.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "res/Strings.h"
#include "res/resource.h"

namespace platform {

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

const MessageMap CDocument::messageMap{&CCmdTarget::messageMap, {}};

namespace {

// The framework's prompt for a file it cannot open, with the full path in
// place of %1.
std::string FileNotFoundMessage(const std::string& fullPath) {
    std::string text = res::LoadResourceString(AFX_IDP_FILE_NOT_FOUND);
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, fullPath);
    return text;
}

}  // namespace

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const std::string fullPath = info.absoluteFilePath().toStdString();
    // Opened for reading only: nothing is read, and the file never changes.
    QFile file(info.absoluteFilePath());
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(FileNotFoundMessage(fullPath), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);
    CArchive archive(false);
    Serialize(archive);
    file.close();
    SetModifiedFlag(false);
    SetPathName(fullPath);
    return true;
}

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    m_strTitle = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
}

}  // namespace platform
