#include "shell/quorvel01.h"

#include "form/quorvel01Doc.h"
#include "form/quorvel01View.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "res/ProgramResources.h"
#include "shell/HeadlessRun.h"
#include "shell/MainFrm.h"

using namespace platform;

const MessageMapEntry CQuorvel01App::kMessageEntries[] = {
    msgmap::Command(ID_APP_ABOUT, &CQuorvel01App::OnAboutCommand),
    msgmap::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
    msgmap::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
    msgmap::Command(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
};
const MessageMap CQuorvel01App::messageMap{&CWinApp::messageMap, kMessageEntries};

// No name: the framework takes it from the string table. The program's
// resources are registered here, before the entry point runs or any window
// is made; registering looks nothing up, so it is safe while static objects
// are still being constructed.
CQuorvel01App::CQuorvel01App() : CWinApp(nullptr) { AfxSetResourceModule(res::ProgramResources()); }

bool CQuorvel01App::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CQuorvel01Doc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CQuorvel01View)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return false;
    if (m_pMainWnd == nullptr) return false;

    if (auto* view = dynamic_cast<CQuorvel01View*>(static_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView())) {
        // Pictures and data are never paced.
        view->SetStepTime(m_options.Headless() ? std::chrono::microseconds{0} : m_options.stepTime);
        // --direction-field: the phase plot shows it from the first run on.
        if (m_options.slide.directionField) view->SetDirectionField(true);
        if (m_options.slide.model != core::ModelKind::kSupercritical) view->SetModel(m_options.slide.model);
        view->SetFollowing(m_options.slide.follow);
    }

    m_pMainWnd->SetWindowText("Quorvel Ver. 1.0");
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();

    // --bifurcation: the diagram window opens over the main window. Pictures
    // and data open it only for --plot bifurcation, after their runs.
    if (m_options.slide.bifurcation && !m_options.Headless()) {
        if (auto* view = dynamic_cast<CQuorvel01View*>(static_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView()))
            view->OnBifurcationCommand();
    }
    return true;
}

std::span<const LongOption> CQuorvel01App::CommandLineWindowOptions() const { return shell::WindowOptions(); }
std::span<const LongOption> CQuorvel01App::CommandLineOptions() const { return shell::ProgramOptions(); }

std::string CQuorvel01App::CommandLineUsage() const { return shell::Usage(); }

bool CQuorvel01App::OnCommandLineOptions(const ParsedCommandLine& commandLine, std::string& error) {
    return shell::TakeOptions(commandLine, m_options, error);
}

int CQuorvel01App::RunHeadless() { return shell::Run(*this, m_options); }

void CQuorvel01App::OnAboutCommand() {
    CAboutDialog aboutDlg;
    aboutDlg.DoModal();
}

const MessageMap CAboutDialog::messageMap{&CDialog::messageMap, {}};

CAboutDialog::CAboutDialog() : CDialog(IDD_ABOUT) {}

void CAboutDialog::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
