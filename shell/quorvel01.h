#pragma once

#include "platform/Dialog.h"
#include "platform/WinApp.h"

// The application object: registers the program's resources with the
// framework when it is constructed, starts the program through its document
// template and handles the About command.
class CQuorvel01App : public platform::CWinApp {
public:
    CQuorvel01App();

    bool InitInstance() override;

    void OnAboutCommand();

    DECLARE_MESSAGE_MAP()
    static const platform::MessageMapEntry kMessageEntries[];
};

// The About box: icon, name and version, copyright, OK.
class CAboutDialog : public platform::CDialog {
public:
    CAboutDialog();

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
