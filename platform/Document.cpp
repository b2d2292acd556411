#include "platform/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/FrameworkIds.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"

namespace platform {

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

const MessageMap CDocument::messageMap{&CCmdTarget::messageMap, {}};

namespace {

// The framework's prompt for a file it cannot open, with the full path in
// place of %1.
std::string FileNotFoundMessage(const std::string& fullPath) {
    const char* text = LoadResourceString(AFX_IDP_FILE_NOT_FOUND);
    return FormatString1(text != nullptr ? text : "", fullPath);
}

// A descriptor open for reading, closed when it goes.
class ReadOnlyFile {
public:
    // Without waiting: a FIFO without a writer or a device that is not
    // ready must not hold up start-up, and nothing is read from it anyway.
    explicit ReadOnlyFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Open, and not a folder.
    bool IsUsable() const {
        struct stat st {};
        return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && !S_ISDIR(st.st_mode);
    }

private:
    int m_fd;
};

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
    ReadOnlyFile file(std::string(QFile::encodeName(info.absoluteFilePath()).constData()));
    if (!file.IsUsable()) {
        AfxMessageBox(FileNotFoundMessage(fullPath), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);
    CArchive archive(false);
    Serialize(archive);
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
