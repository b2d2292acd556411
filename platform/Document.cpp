#include "platform/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>

#include "platform/FrameworkIds.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"

namespace platform {

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

const MessageMap CDocument::messageMap{&CCmdTarget::messageMap, {}};

namespace {

// The framework's prompt for a file it cannot open, with the full path in
// place of %1: "not found" for a name that is not there, otherwise the
// system's reason (`error`, an errno value) in place of %2.
std::string OpenFailureMessage(const std::string& fullPath, int error) {
    if (error == ENOENT) {
        const char* text = LoadResourceString(AFX_IDP_FILE_NOT_FOUND);
        return FormatString1(text != nullptr ? text : "", fullPath);
    }
    const char* text = LoadResourceString(AFX_IDP_FAILED_TO_OPEN_DOC);
    return FormatStrings(text != nullptr ? text : "", {fullPath, std::strerror(error)});
}

// A descriptor open for reading, closed when it goes.
class ReadOnlyFile {
public:
    // Without waiting: a FIFO without a writer or a device that is not
    // ready must not hold up start-up, and nothing is read from it anyway.
    // A folder opens but is no document: EISDIR.
    explicit ReadOnlyFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
            m_error = errno;
        } else if (S_ISDIR(st.st_mode)) {
            m_error = EISDIR;
        }
    }
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // 0 when the file is open and usable, else why not (an errno value).
    int Error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

}  // namespace

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    // The name is opened as the bytes it was given, whatever their encoding;
    // only what the user sees of it is decoded.
    const std::string fullPath = QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath().toStdString();
    // Opened for reading only: nothing is read, and the file never changes.
    const ReadOnlyFile file(path);
    if (file.Error() != 0) {
        AfxMessageBox(OpenFailureMessage(fullPath, file.Error()), MB_OK | MB_ICONEXCLAMATION);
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
