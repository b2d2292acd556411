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

void CCommandLineInfo::ParseParam(const std::string& arg, bool isFlag, bool isLast) {
    if (!isFlag) {
        if (m_strFileName.empty()) {
            m_strFileName = arg;
            if (m_nShellCommand == ShellCommand::FileNew) m_nShellCommand = ShellCommand::FileOpen;
        } else if (m_nShellCommand == ShellCommand::FilePrintTo) {
            // Further names after -pt: the printer, its driver, its port.
            for (std::string* slot : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
                if (!slot->empty()) continue;
                *slot = arg;
                break;
            }
        }
    } else {
        ParseFlag(Lower(arg), arg);
    }
    if (!isLast) return;
    if (m_nShellCommand == ShellCommand::FilePrint && m_strFileName.empty()) {
        m_incompleteSwitch = "-p";
    } else if (m_nShellCommand == ShellCommand::FilePrintTo && m_strPortName.empty()) {
        m_incompleteSwitch = "-pt";
    }
}

void CCommandLineInfo::ParseFlag(const std::string& flag, const std::string& arg) {
    if (flag == "pt") {
        m_nShellCommand = ShellCommand::FilePrintTo;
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
    // The first "--" ends the switches and is no argument itself.
    const auto separator = std::find(args.begin(), args.end(), std::string("--"));
    std::vector<std::string> params(args.begin(), separator);
    const std::size_t switchesEnd = params.size();
    if (separator != args.end()) params.insert(params.end(), separator + 1, args.end());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string& a = params[i];
        // A lone "-" is a name, not a switch; a leading '/' is a path here.
        const bool isFlag = i < switchesEnd && a.size() > 1 && a[0] == '-';
        info.ParseParam(isFlag ? a.substr(1) : a, isFlag, i + 1 == params.size());
    }
}

bool IsLongOption(std::string_view arg, std::string_view name) {
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

bool TakeLongOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                         std::string& value) {
    const std::string& a = args[i];
    if (a.size() > name.size()) {
        value = a.substr(name.size() + 1);  // after '='
        return true;
    }
    value.clear();
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

}  // namespace platform
