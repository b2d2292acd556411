#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The parsed command line of a single-document application. Switches start
// with '-' (an argument starting with '/' is a path); the first argument
// that is not a switch names the file. After -pt the next three that are
// not switches name the printer, its driver and its port:
// -pt FILE PRINTER DRIVER PORT.
class CCommandLineInfo {
public:
    enum class ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    // Takes one argument (without the program name); a switch without its
    // leading '-'. `isLast` marks the last argument, after which a print
    // switch still missing its arguments is noted.
    void ParseParam(const std::string& arg, bool isFlag, bool isLast);

    ShellCommand m_nShellCommand = ShellCommand::FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    // A switch that no rule knows; reported by the caller.
    std::vector<std::string> m_unknownSwitches;
    // "-p" or "-pt" when the command line ends before all of the switch's
    // arguments; reported by the caller.
    std::string m_incompleteSwitch;

private:
    // `flag` is the switch in lower case, `arg` as it was given.
    void ParseFlag(const std::string& flag, const std::string& arg);
};

// Fills `info` from the arguments, in order.
void ParseCommandLineArgs(const std::vector<std::string>& args, CCommandLineInfo& info);

// The program's own long options ("--name VALUE" or "--name=VALUE").
// Whether `arg` is the option `name`, alone or with "=value".
bool IsLongOption(std::string_view arg, std::string_view name);
// The value of the option `name` at args[i]: what follows '=', or else the
// next argument, past which `i` then moves. False (value empty) when the
// option is the last argument without '='.
bool TakeLongOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                         std::string& value);

}  // namespace platform
