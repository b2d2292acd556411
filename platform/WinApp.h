#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/CommandLine.h"

class QSettings;

namespace platform {

class CSingleDocTemplate;
class CWnd;

// The application object. The program defines exactly one, with static
// storage; the entry point finds it through AfxGetApp.
class CWinApp : public CCmdTarget {
public:
    // A null name takes the application name from string AFX_IDS_APP_TITLE
    // when it is first needed: the application object is constructed before
    // the program has registered its resources.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance();
    // Writes the profile; yields the exit status.
    virtual int ExitInstance();

    // Hosting of embedded controls: nothing to do on this platform.
    void AfxEnableControlContainer() {}
    // Three-dimensional controls are the platform's own look.
    bool Enable3dControlsStatic() { return true; }
    // From now on the profile lives under this key (a folder of the user's
    // configuration folder).
    void SetRegistryKey(const char* lpszRegistryKey);
    // Creates and loads the recent-file list and the print-preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void AddDocTemplate(CSingleDocTemplate* pTemplate);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }

    // Carries out the shell command: a new document, an opened file,
    // printing or unregistering. Yields false when start-up is to end.
    bool ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Standard commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    bool OnCmdMsg(UINT nID, UINT nCode) override;

    // The arguments the program was started with, without its own name,
    // for ParseCommandLine (the long options taken out).
    void SetCommandLineArgs(std::vector<std::string> args) { m_args = std::move(args); }

    // The long options the program adds to the framework's (--help,
    // --version): those of its window, which --help lists with the
    // framework's, and the rest; none by default. The entry point parses
    // them all at once (ParseCommandLineOptions).
    virtual std::span<const LongOption> CommandLineWindowOptions() const { return {}; }
    virtual std::span<const LongOption> CommandLineOptions() const { return {}; }
    // The program's part of --help, after the framework's.
    virtual std::string CommandLineUsage() const { return {}; }
    // Takes what the parsed command line says: the program's options
    // (OnCommandLineOptions) and the other arguments for
    // ParseCommandLine. Yields false with `error` set (one line) when the
    // program refuses its options.
    bool TakeCommandLine(const ParsedCommandLine& commandLine, std::string& error);

    // A run without a window, when the program's options ask for one: it
    // builds the windows on Qt's offscreen platform and works on them.
    virtual bool WantsHeadlessRun() const { return false; }
    // The device pixel ratio of that run's screen; 0 is 1. The desktop's
    // scale variables (QT_SCALE_FACTOR, QT_FONT_DPI, ...) never change it.
    virtual int HeadlessDeviceRatio() const { return 0; }
    // Runs it once the Qt application exists (InitInstance, the work,
    // ExitInstance); yields the exit status.
    virtual int RunHeadless() { return ExitInstance(); }

    // The profile file, or empty before SetRegistryKey.
    std::string GetProfilePath() const;
    // Adds a path to the recent-file list (most recent first), unless the
    // profile is kept as it is.
    void AddToRecentFileList(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return m_recentFiles; }

    // The application's name: the one given to the constructor, else string
    // AFX_IDS_APP_TITLE of the registered resources, else Qt's application
    // name (the executable's). Names the profile and prefixes messages.
    std::string AppName() const;

    CWnd* m_pMainWnd = nullptr;
    std::string m_pszRegistryKey;
    // Set by an unregistration: ExitInstance then writes no profile.
    bool m_bUnregistered = false;
    // Set for a run that must leave the profile as it is (a batch command
    // without a window): the recent-file list does not change and
    // ExitInstance writes nothing.
    bool m_bKeepProfile = false;
    // Set when start-up failed (a file that cannot be opened, a document or
    // frame that cannot be created): the process ends with status 1.
    bool m_bStartupFailed = false;

protected:
    // Takes the program's options from the parsed command line; yields
    // false with `error` set when they are wrong. Nothing to take by default.
    virtual bool OnCommandLineOptions(const ParsedCommandLine& commandLine, std::string& error);

    DECLARE_MESSAGE_MAP()
    static const MessageMapEntry kMessageEntries[];

private:
    void WriteProfile();
    bool PrintDocument(const CCommandLineInfo& info);
    bool Unregister();

    std::string m_pszAppName;
    std::unique_ptr<CSingleDocTemplate> m_template;
    std::vector<std::string> m_args;
    std::vector<std::string> m_recentFiles;
    UINT m_nMaxMRU = 0;
    int m_nNumPreviewPages = 0;
};

CWinApp* AfxGetApp();

// Handles the messages already waiting (a layout, a paint, posted work) and
// returns, for code that drives the windows without running the message loop.
void PumpWaitingMessages();

// The program's entry point: reads the command line into the application
// object (--help, --version and a wrong command line end here), chooses the
// platform, creates the Qt application and runs either the run without a
// window or InitInstance, the event loop and ExitInstance. Yields the
// process's exit status.
int AfxWinMain(int argc, char** argv);

}  // namespace platform
