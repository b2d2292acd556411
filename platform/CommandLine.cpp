/*
 * Reads the command line in two passes. Long options ("--name" or "--name=value") are matched
 * against LongOption tables; every other argument is left, in order, for the classic switch
 * parser, which fills CCommandLineInfo. Problems are kept as one-line messages rather than ending
 * the parse, so the caller can still see every option and decide. Also builds help text and quotes
 * user text with control characters made visible and its length capped.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The first name becomes FILE and turns a plain start into FileOpen. Under -pt, later names fill
// printer, driver and port in that order; any other name is extra. On the last argument, an
// unfinished print switch is noted: "-pt a.txt P D" leaves the port empty, so m_incompleteSwitch
// becomes "-pt".
void CCommandLineInfo::ParseParam(const std::string& arg, bool isFlag, bool isLast) {
    if (!isFlag) {
        if (m_strFileName.empty()) {
            m_strFileName = arg;
            if (m_nShellCommand == ShellCommand::FileNew) m_nShellCommand = ShellCommand::FileOpen;
        } else {
            // Further names are for -pt alone: the printer, its driver, its
            // port. The command line takes none beyond them.
            std::string* free = nullptr;
            if (m_nShellCommand == ShellCommand::FilePrintTo) {
                for (std::string* slot : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
                    if (slot->empty()) {
                        free = slot;
                        break;
                    }
                }
            }
            if (free != nullptr) {
                *free = arg;
            } else {
                m_extraArguments.push_back(arg);
            }
        }
    } else {
        // Switches match in any case; the original spelling is kept for the unknown-switch
        // message.
        ParseFlag(Lower(arg), arg);
    }
    if (!isLast) return;
    if (m_nShellCommand == ShellCommand::FilePrint && m_strFileName.empty()) {
        m_incompleteSwitch = "-p";
    } else if (m_nShellCommand == ShellCommand::FilePrintTo && m_strPortName.empty()) {
        m_incompleteSwitch = "-pt";
    }
}

// Each shell-command switch replaces the one before it, so "-p -pt" ends as FilePrintTo.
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
        // The unknown switch keeps its dash and the user's spelling, e.g. "-Foo".
        m_unknownSwitches.push_back("-" + arg);
    }
}

// Arguments after the first "--" are never switches: {"-p", "--", "-x"} gives params {"-p", "-x"}
// with switchesEnd 1, so "-x" becomes FILE.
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

namespace {

constexpr LongOption kFrameworkOptions[] = {
    {.name = "--help", .help = "show this help and exit"},
    {.name = "--version", .help = "show the version and exit"},
};

// Tables are searched in the order given and the first match wins, so an earlier table hides a
// later one's option of the same name.
const LongOption* FindOption(std::initializer_list<std::span<const LongOption>> tables, std::string_view name) {
    for (std::span<const LongOption> table : tables) {
        for (const LongOption& o : table) {
            if (o.name == name) return &o;
        }
    }
    return nullptr;
}

// The name of the option that `arg` gives ("--speed" of "--speed=50"), or
// empty when `arg` is no long option.
std::string_view OptionName(std::string_view arg) {
    // A lone "--" or a single-dash argument yields empty and stays for the classic parser;
    // "--speed=50" yields "--speed".
    if (arg.size() <= 2 || !arg.starts_with("--")) return {};
    return arg.substr(0, arg.find('='));
}

// The search resumes after the inserted text, so a replacement that contains `from` (a newline
// followed by indentation) is not replaced again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::span<const LongOption> FrameworkOptions() { return kFrameworkOptions; }

namespace {

// A control character as it is typed in a shell's $'...': \e, \n, \r and
// \t by name, the others as \xNN, so that none reaches the terminal.
void AppendVisible(std::string& out, unsigned char c) {
    // Bytes of 0x80 and above pass through unchanged, so UTF-8 text stays readable; only C0
    // controls and DEL are escaped, e.g. 0x01 becomes "\x01".
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '\x1b': out += "\\e"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        return;
    }
    out += static_cast<char>(c);
}

}  // namespace

// Counts characters by their lead bytes. When a lead byte would start one character past
// kQuotedCharacters, output stops with "…". A text of exactly kQuotedCharacters characters comes
// back whole, and an escape sequence counts as the one character it replaces.
std::string Excerpt(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Each character starts with a byte that is not a continuation byte
        // (10xxxxxx); a stray byte counts as a character of its own.
        if ((byte & 0xC0) != 0x80) {
            if (characters == kQuotedCharacters) return out + "…";
            ++characters;
        }
        AppendVisible(out, byte);
    }
    return out;
}

// Gives option.what, followed for whole numbers by " from 1 to 100" when min is 1 and max is 100.
std::string DescribeValue(const LongOption& option) {
    std::string text(option.what);
    if (option.value == LongOption::Value::kWholeNumber)
        text += " from " + std::to_string(option.min) + " to " + std::to_string(option.max);
    return text;
}

std::string MissingValue(const LongOption& option) {
    return "option '" + std::string(option.name) + "' needs " + DescribeValue(option);
}

std::string RefusedValue(const LongOption& option, std::string_view value) {
    return "option '" + std::string(option.name) + "' takes " + DescribeValue(option) + ", not '" + Excerpt(value) +
           "'";
}

// Searches from the end, so the latest occurrence of the option wins.
const ParsedOption* ParsedCommandLine::Last(std::string_view name) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        if (it->Is(name)) return &*it;
    }
    return nullptr;
}

// Walks the arguments once. Each refusal after the first is dropped, but the walk goes on, so
// unknownOption and a later --help are still seen. Options with no value may be given any number
// of times.
ParsedCommandLine ParseLongOptions(const std::vector<std::string>& args,
                                   std::initializer_list<std::span<const LongOption>> tables) {
    ParsedCommandLine result;
    const auto refuse = [&result](std::string message) {
        if (result.error.empty()) result.error = std::move(message);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The "--" itself is kept in rest, so ParseCommandLineArgs still treats what follows
            // as names.
            result.rest.insert(result.rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        const std::string_view name = OptionName(arg);
        if (name.empty()) {
            result.rest.push_back(arg);
            continue;
        }
        const LongOption* option = FindOption(tables, name);
        if (option == nullptr) {
            refuse("unknown option '" + Excerpt(arg) + "'");
            result.unknownOption = true;
            continue;
        }
        // "--speed=" counts as attached and gives an empty value, which a whole number then
        // refuses.
        const bool attached = arg.size() > name.size();
        ParsedOption parsed;
        parsed.option = option;
        // Checked against the options accepted so far, before this one is pushed.
        const bool again =
            option->value != LongOption::Value::kNone && !option->repeatable && result.Last(option->name) != nullptr;
        if (option->value == LongOption::Value::kNone) {
            if (attached) {
                refuse("option '" + std::string(option->name) + "' takes no value");
                continue;
            }
            result.options.push_back(std::move(parsed));
            continue;
        }
        // A separate value is the next argument unless that is "--" or a known long option.
        // "--speed --help" lacks a value, but "--speed -5" or "--speed --bogus" takes that
        // argument as the value.
        if (attached) {
            parsed.value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size() && args[i + 1] != "--" &&
                   FindOption(tables, OptionName(args[i + 1])) == nullptr) {
            parsed.value = args[++i];
        } else {
            refuse(MissingValue(*option));
            continue;
        }
        // The value has already been consumed here, so a repeated option's separate value is not
        // left behind to be read as FILE.
        if (again) {
            refuse("option '" + std::string(option->name) + "' is given twice");
            continue;
        }
        if (option->value == LongOption::Value::kWholeNumber) {
            const char* end = parsed.value.data() + parsed.value.size();
            // std::from_chars accepts no leading spaces or '+', and it reports overflow as an
            // error. The whole text must be digits in range: with min 1 and max 100, "50x", "0"
            // and "101" are refused.
            const auto [ptr, ec] = std::from_chars(parsed.value.data(), end, parsed.number);
            if (ec != std::errc() || ptr != end || parsed.number < option->min || parsed.number > option->max) {
                refuse(RefusedValue(*option, parsed.value));
                continue;
            }
        }
        result.options.push_back(std::move(parsed));
    }
    return result;
}

ParsedCommandLine ParseCommandLineOptions(const std::vector<std::string>& args,
                                          std::span<const LongOption> windowOptions,
                                          std::span<const LongOption> programOptions) {
    // Window options come first, so they win over framework and program options of the same name.
    return ParseLongOptions(args, {windowOptions, FrameworkOptions(), programOptions});
}

// Each entry is "  name valueName" padded to `column`, followed by the help with {min}, {max} and
// {default} filled in. Each newline in the help is indented to the same column.
std::string FormatOptionHelp(std::span<const LongOption> options, std::size_t column) {
    std::string text;
    for (const LongOption& o : options) {
        std::string head = "  " + std::string(o.name);
        if (!o.valueName.empty()) head += " " + std::string(o.valueName);
        // A head of exactly `column` characters or more sits on its own line, so the description
        // never touches it; with column 18, "  --help" is padded from 8 to 18.
        if (head.size() < column) {
            head.resize(column, ' ');
        } else {
            head += "\n" + std::string(column, ' ');
        }
        std::string help = ReplaceAll(std::string(o.help), "{min}", std::to_string(o.min));
        help = ReplaceAll(std::move(help), "{max}", std::to_string(o.max));
        help = ReplaceAll(std::move(help), "{default}", std::to_string(o.byDefault));
        text += head + ReplaceAll(std::move(help), "\n", "\n" + std::string(column, ' ')) + "\n";
    }
    return text;
}

}  // namespace platform
