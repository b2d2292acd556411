#pragma once

#include <initializer_list>
#include <span>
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
    // The names given after all that the command takes (FILE, or -pt's
    // FILE PRINTER DRIVER PORT); reported by the caller.
    std::vector<std::string> m_extraArguments;
    // "-p" or "-pt" when the command line ends before all of the switch's
    // arguments; reported by the caller.
    std::string m_incompleteSwitch;

private:
    // `flag` is the switch in lower case, `arg` as it was given.
    void ParseFlag(const std::string& flag, const std::string& arg);
};

// Fills `info` from the arguments, in order.
void ParseCommandLineArgs(const std::vector<std::string>& args, CCommandLineInfo& info);

// A long option: "--name", "--name VALUE" or "--name=VALUE". The framework
// has its own (--help, --version); the program adds its tables through its
// application object (CWinApp::CommandLineWindowOptions, which --help lists
// with the framework's, and CWinApp::CommandLineOptions). The table is
// all there is to know about an option: the parser, the messages and --help
// read it. An option with a value is given once unless it is `repeatable`;
// a switch without a value means the same however often it is given.
struct LongOption {
    enum class Value {
        kNone,         // takes no value
        kText,         // any text
        kWholeNumber,  // a whole number from `min` to `max`
    };

    std::string_view name;  // with its leading "--"
    Value value = Value::kNone;
    long long min = 0;
    long long max = 0;
    // A whole number's value when the option is not given.
    long long byDefault = 0;
    // The value as --help names it: "--speed P".
    std::string_view valueName = {};
    // The value as the messages describe it: "option '--render' needs a file
    // name". A whole number's range follows it ("a whole number from 1 to
    // 200").
    std::string_view what = {};
    // The description in --help, one line per '\n'; "{min}" and "{max}"
    // stand for the range, "{default}" for the default.
    std::string_view help = {};
    // Whether the option may be given more than once, each time adding to
    // what it says (--set, --from).
    bool repeatable = false;
};

// How many characters of an argument a message quotes.
inline constexpr std::size_t kQuotedCharacters = 60;

// `text` as a one-line message quotes it: its first kQuotedCharacters
// characters (UTF-8 sequences, never cut inside one), then "…" when there
// is more, so that a huge argument does not flood the terminal; control
// characters are shown as \e, \n, \r, \t or \xNN, so that an escape
// sequence does not reach the terminal and a newline does not split the
// message.
std::string Excerpt(std::string_view text);

// What the values of `option` are, as the messages say: `what`, and for a
// whole number its range.
std::string DescribeValue(const LongOption& option);
// The message for a missing value: "option '--render' needs a file name".
std::string MissingValue(const LongOption& option);
// The message for a value that `option` does not take:
// "option '--plot' takes x, y or phase, not 'z'" (the value as Excerpt
// quotes it).
std::string RefusedValue(const LongOption& option, std::string_view value);

// The options of the framework itself.
std::span<const LongOption> FrameworkOptions();

// One option as the command line gave it.
struct ParsedOption {
    const LongOption* option = nullptr;
    std::string value;     // as given; empty for an option without a value
    long long number = 0;  // the value of a whole number

    bool Is(std::string_view name) const { return option->name == name; }
};

// The command line after one walk over it.
struct ParsedCommandLine {
    // The long options in command-line order, repeated ones as often as
    // they were given.
    std::vector<ParsedOption> options;
    // Every other argument in order (the classic switches and FILE), then
    // "--" and all that follows it, for CCommandLineInfo.
    std::vector<std::string> rest;
    // The first argument refused, as one line without the program's name;
    // empty when none was. The walk goes on after a refusal, so --help and
    // --version are found wherever they stand.
    std::string error;
    // Whether an argument was refused as an unknown option: then the
    // command line is not the one the user meant, and even --help does not
    // answer it.
    bool unknownOption = false;

    // The last time option `name` was given, or null.
    const ParsedOption* Last(std::string_view name) const;
};

// Walks `args` (the arguments without the program's name) once, up to a
// "--". An argument starting with "--" is one of the options of `tables`
// or refused as unknown ("unknown option '--bogus=1'", as it was given and
// Excerpt quotes it).
// A second value for an option that is not repeatable is refused
// ("option '--plot' is given twice").
// A value follows '=' or is the next argument; that argument is no value
// when it is "--" or an option of the tables, and the value is then
// missing. A whole number is all digits (after an optional '-') and within
// its range.
ParsedCommandLine ParseLongOptions(const std::vector<std::string>& args,
                                   std::initializer_list<std::span<const LongOption>> tables);

// The program's `windowOptions`, the framework's options and the program's
// `programOptions`.
ParsedCommandLine ParseCommandLineOptions(const std::vector<std::string>& args,
                                          std::span<const LongOption> windowOptions,
                                          std::span<const LongOption> programOptions);

// The lines of --help for `options`: "  --name VALUE" and the description
// starting in column `column` (on the next line when the name reaches it).
std::string FormatOptionHelp(std::span<const LongOption> options, std::size_t column);

}  // namespace platform
