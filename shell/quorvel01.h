#pragma once

#include "platform/Dialog.h"
#include "platform/WinApp.h"
#include "shell/HeadlessOptions.h"

// The application object: registers the program's resources with the
// framework when it is constructed, keeps the program's options from the
// command line, starts the program through its document template (or, for
// pictures and data, without a window) and handles the About command.
class CQuorvel01App : public platform::CWinApp {
public:
    CQuorvel01App();

    bool InitInstance() override;

    std::span<const platform::LongOption> CommandLineWindowOptions() const override;
    std::span<const platform::LongOption> CommandLineOptions() const override;
    std::string CommandLineUsage() const override;
    bool WantsHeadlessRun() const override { return m_options.Headless(); }
    // --scale K: the offscreen screen gets a device pixel ratio of K, so the
    // form is drawn and the plots are computed as on such a screen.
    int HeadlessDeviceRatio() const override { return m_options.slide.scale; }
    int RunHeadless() override;

    void OnAboutCommand();

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];

protected:
    bool OnCommandLineOptions(const platform::ParsedCommandLine& commandLine, std::string& error) override;

private:
    shell::Options m_options;
};

// The About box: icon, name and version, copyright, OK.
class CAboutDialog : public platform::CDialog {
public:
    CAboutDialog();

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
