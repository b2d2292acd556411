#include "platform/WinApp.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/BrokenPipe.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/FrameworkIds.h"
#include "platform/ResourceModule.h"
#include "platform/View.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

CWinApp* g_app = nullptr;

constexpr char kRecentSection[] = "Recent File List";
constexpr char kSettingsSection[] = "Settings";

}  // namespace

const MessageMapEntry CWinApp::kMessageEntries[] = {
    msgmap::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
};
const MessageMap CWinApp::messageMap{&CCmdTarget::messageMap, kMessageEntries};

void PumpWaitingMessages() { QApplication::processEvents(); }

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName != nullptr) m_pszAppName = lpszAppName;
    g_app = this;
}

std::string CWinApp::AppName() const {
    if (!m_pszAppName.empty()) return m_pszAppName;
    if (const char* title = LoadResourceString(AFX_IDS_APP_TITLE)) return title;
    return QCoreApplication::applicationName().toStdString();
}

CWinApp::~CWinApp() {
    // Ended by exit() from a handler, the windows still exist; Qt's own
    // globals may already be gone at this point, so they are left to the
    // end of the process rather than destroyed here.
    // They stay reachable from this static, so leak checkers at exit see
    // them as held, not lost.
    [[maybe_unused]] static CSingleDocTemplate* volatile s_windowsAtExit = nullptr;
    if (m_template && m_template->GetFrame() != nullptr) s_windowsAtExit = m_template.release();
    if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() {
    m_template.reset();
    if (!m_bUnregistered && !m_bKeepProfile && !m_pszRegistryKey.empty()) WriteProfile();
    return m_bStartupFailed ? 1 : 0;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) { m_pszRegistryKey = lpszRegistryKey; }

std::string CWinApp::GetProfilePath() const {
    if (m_pszRegistryKey.empty()) return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (base + '/' + QString::fromStdString(m_pszRegistryKey) + '/' + QString::fromStdString(AppName()) + ".ini")
        .toStdString();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    if (m_pszRegistryKey.empty()) return;
    // A profile that cannot be read leaves the defaults; nothing is reported.
    QSettings profile(QString::fromStdString(GetProfilePath()), QSettings::IniFormat);
    for (UINT i = 1; i <= m_nMaxMRU; ++i) {
        const QString path = profile.value(QStringLiteral("%1/File%2").arg(kRecentSection).arg(i)).toString();
        if (!path.isEmpty()) m_recentFiles.push_back(path.toStdString());
    }
    m_nNumPreviewPages = profile.value(QStringLiteral("%1/PreviewPages").arg(kSettingsSection), 0).toInt();
}

void CWinApp::WriteProfile() {
    const QString path = QString::fromStdString(GetProfilePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A profile that cannot be written is lost silently.
    QSettings profile(path, QSettings::IniFormat);
    profile.remove(QString::fromLatin1(kRecentSection));
    for (std::size_t i = 0; i < m_recentFiles.size(); ++i) {
        profile.setValue(QStringLiteral("%1/File%2").arg(kRecentSection).arg(i + 1),
                         QString::fromStdString(m_recentFiles[i]));
    }
    profile.setValue(QStringLiteral("%1/PreviewPages").arg(kSettingsSection), m_nNumPreviewPages);
    profile.sync();
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    if (m_nMaxMRU == 0 || m_bKeepProfile) return;
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU) m_recentFiles.resize(m_nMaxMRU);
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate) { m_template.reset(pTemplate); }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { ParseCommandLineArgs(m_args, rCmdInfo); }

bool CWinApp::TakeCommandLine(const ParsedCommandLine& commandLine, std::string& error) {
    m_args = commandLine.rest;
    return OnCommandLineOptions(commandLine, error);
}

bool CWinApp::OnCommandLineOptions(const ParsedCommandLine&, std::string&) { return true; }

bool CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    using SC = CCommandLineInfo::ShellCommand;
    switch (rCmdInfo.m_nShellCommand) {
        case SC::FileNew:
        case SC::FileDDE:  // no conversation partner on this platform: start as usual
            OnCmdMsg(ID_FILE_NEW, 0);
            break;
        case SC::FileOpen:
            if (m_template == nullptr || m_template->OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr) {
                m_bStartupFailed = true;
                return false;
            }
            break;
        case SC::FilePrint:
        case SC::FilePrintTo: return PrintDocument(rCmdInfo);
        case SC::AppUnregister: Unregister(); return false;
        case SC::FileNothing: return false;
    }
    if (m_template != nullptr && m_template->GetFrame() != nullptr) {
        m_pMainWnd = m_template->GetFrame();
        return true;
    }
    m_bStartupFailed = true;
    return false;
}

bool CWinApp::PrintDocument(const CCommandLineInfo& info) {
    if (m_template == nullptr || m_template->OpenDocumentFile(info.m_strFileName, false) == nullptr) {
        m_bStartupFailed = true;
        return false;
    }
    m_template->GetFrame()->OnCmdMsg(ID_FILE_PRINT_DIRECT, 0);
    m_template->CloseAllDocuments();
    return false;
}

bool CWinApp::Unregister() {
    m_bUnregistered = true;
    const std::string path = GetProfilePath();
    if (path.empty()) return false;
    const std::string name = AppName();
    const QByteArray file = QFile::encodeName(QString::fromStdString(path));
    // Only a profile that is not there (nor the folders it would be in) is
    // "no settings"; one that stays is reported with the system's reason.
    const bool removed = ::unlink(file.constData()) == 0;
    const int error = errno;
    if (!removed && error != ENOENT && error != ENOTDIR) {
        std::fprintf(stderr, "%s: cannot remove the settings %s: %s\n", name.c_str(), path.c_str(),
                     std::strerror(error));
        m_bStartupFailed = true;
        return false;
    }
    if (removed) QDir().rmdir(QFileInfo(QString::fromStdString(path)).absolutePath());  // only when empty
    // The message is the command's answer: a write that fails (a full disk,
    // a reader that went away) fails the command.
    const BrokenPipeAsError brokenPipe;
    std::printf("%s: %s %s\n", name.c_str(), removed ? "removed the settings" : "no settings at", path.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", name.c_str(), std::strerror(errno));
        m_bStartupFailed = true;
    }
    return removed;
}

void CWinApp::OnFileNew() {
    if (m_template == nullptr) return;
    if (m_template->OpenDocumentFile({}) == nullptr) m_bStartupFailed = true;
}

// There is no file dialog in this program; nothing issues this command.
void CWinApp::OnFileOpen() {}
void CWinApp::OnFilePrintSetup() {}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr && m_pMainWnd->GetWidget() != nullptr) m_pMainWnd->GetWidget()->close();
}

bool CWinApp::OnCmdMsg(UINT nID, UINT nCode) { return CCmdTarget::OnCmdMsg(nID, nCode); }

}  // namespace platform
