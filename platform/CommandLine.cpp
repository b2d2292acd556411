#include "platform/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void CCommandLineInfo::ParseParam(const std::string& arg, bool isFlag, bool /*isLast*/) {
    if (!isFlag) {
        if (m_printToParamsLeft > 0) {
            std::string* slots[] = {&m_strPortName, &m_strDriverName, &m_strPrinterName};
            *slots[m_printToParamsLeft - 1] = arg;
            --m_printToParamsLeft;
            return;
        }
        if (m_strFileName.empty()) {
            m_strFileName = arg;
            if (m_nShellCommand == ShellCommand::FileNew) m_nShellCommand = ShellCommand::FileOpen;
        }
        return;
    }
    const std::string flag = Lower(arg);
    if (flag == "pt") {
        m_nShellCommand = ShellCommand::FilePrintTo;
        m_printToParamsLeft = 3;
    } else if (flag == "p") {
        m_nShellCommand = ShellCommand::FilePrint;
    } else if (flag == "dde") {
        m_nShellCommand = ShellCommand::FileDDE;
    } else if (flag == "unregister" || flag == "unregserver") {
        m_nShellCommand = ShellCommand::AppUnregister;
    } else if (flag == "embedding") {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (flag == "automation") {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    } else if (flag == "nologo") {
        m_bShowSplash = false;
    } else {
        m_unknownSwitches.push_back("-" + arg);
    }
}

void ParseCommandLineArgs(const std::vector<std::string>& args, CCommandLineInfo& info) {
    bool switchesEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool isLast = i + 1 == args.size();
        if (!switchesEnded && a == "--") {
            switchesEnded = true;
            continue;
        }
        // A lone "-" is a name, not a switch; a leading '/' is a path here.
        const bool isFlag = !switchesEnded && a.size() > 1 && a[0] == '-';
        info.ParseParam(isFlag ? a.substr(1) : a, isFlag, isLast);
    }
}

}  // namespace platform
