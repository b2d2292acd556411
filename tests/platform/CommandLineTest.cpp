// The framework's command line: which argument is the file, the printer's
// three names after it, and the print switches that lack their arguments;
// the long options, walked once into values, and their lines in --help.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace {

using platform::CCommandLineInfo;
using SC = CCommandLineInfo::ShellCommand;

struct Case {
    std::vector<std::string> args;
    SC command;
    std::string file, printer, driver, port, incomplete;
};

TEST(CommandLineInfo, FileComesFirstAndPrintSwitchesNeedTheirArguments) {
    const Case cases[] = {
        {{}, SC::FileNew, "", "", "", "", ""},
        {{"doc.txt"}, SC::FileOpen, "doc.txt", "", "", "", ""},
        {{"-p", "doc.txt"}, SC::FilePrint, "doc.txt", "", "", "", ""},
        {{"doc.txt", "-P"}, SC::FilePrint, "doc.txt", "", "", "", ""},
        {{"-pt", "doc.txt", "Laser", "drv", "lp0"}, SC::FilePrintTo, "doc.txt", "Laser", "drv", "lp0", ""},
        {{"doc.txt", "-pt", "Laser", "drv", "lp0"}, SC::FilePrintTo, "doc.txt", "Laser", "drv", "lp0", ""},
        // "--" ends the switches; what follows is taken as names.
        {{"-pt", "--", "-doc", "Laser", "drv", "lp0"}, SC::FilePrintTo, "-doc", "Laser", "drv", "lp0", ""},
        {{"-p"}, SC::FilePrint, "", "", "", "", "-p"},
        {{"-p", "--"}, SC::FilePrint, "", "", "", "", "-p"},
        {{"-pt"}, SC::FilePrintTo, "", "", "", "", "-pt"},
        {{"-pt", "nosuch"}, SC::FilePrintTo, "nosuch", "", "", "", "-pt"},
        {{"-pt", "doc.txt", "Laser", "drv"}, SC::FilePrintTo, "doc.txt", "Laser", "drv", "", "-pt"},
        // A lone "-" is a name.
        {{"-p", "-"}, SC::FilePrint, "-", "", "", "", ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        CCommandLineInfo info;
        platform::ParseCommandLineArgs(c.args, info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strDriverName, c.driver);
        EXPECT_EQ(info.m_strPortName, c.port);
        EXPECT_EQ(info.m_incompleteSwitch, c.incomplete);
        EXPECT_TRUE(info.m_unknownSwitches.empty());
    }
}

// Names beyond what the command takes are kept apart for the caller to
// refuse: a second FILE, or a fifth name after -pt.
TEST(CommandLineInfo, NamesBeyondTheCommandAreExtra) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> extra;
    } cases[] = {
        {{"a", "b"}, {"b"}},
        {{"a", "-nologo", "b", "c"}, {"b", "c"}},
        {{"-p", "a", "b"}, {"b"}},
        {{"--", "a", "-b"}, {"-b"}},
        {{"-pt", "a", "Laser", "drv", "lp0"}, {}},
        {{"-pt", "a", "Laser", "drv", "lp0", "more"}, {"more"}},
        // Names count in order: "b" comes before -pt asks for more.
        {{"a", "b", "-pt", "Laser", "drv", "lp0"}, {"b"}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        CCommandLineInfo info;
        platform::ParseCommandLineArgs(c.args, info);
        EXPECT_EQ(info.m_extraArguments, c.extra);
    }
}

using platform::LongOption;
using platform::ParsedCommandLine;

constexpr LongOption kTable[] = {
    {.name = "--count",
     .value = LongOption::Value::kWholeNumber,
     .min = 1,
     .max = 8,
     .byDefault = 3,
     .valueName = "N",
     .what = "a whole number",
     .help = "N of them, {min} to {max} (default {default})"},
    {.name = "--name",
     .value = LongOption::Value::kText,
     .valueName = "TEXT",
     .what = "a name",
     .help = "a name",
     .repeatable = true},
    {.name = "--a-rather-long-flag", .help = "first line\nsecond line"},
};

struct Given {
    std::string name, value;
    long long number;
    bool operator==(const Given&) const = default;
};

std::vector<Given> OptionsOf(const ParsedCommandLine& parsed) {
    std::vector<Given> out;
    for (const platform::ParsedOption& o : parsed.options)
        out.push_back({std::string(o.option->name), o.value, o.number});
    return out;
}

// Each case: the arguments, the options in order with their values, the
// arguments left for the classic switches and FILE, and the one line of
// the first refusal. The walk goes on after a refusal.
TEST(LongOptions, OneWalkIntoValues) {
    struct Walk {
        std::vector<std::string> args;
        std::vector<Given> options;
        std::vector<std::string> rest;
        std::string error;
    };
    const Walk walks[] = {
        // Values after '=' and as the next argument; a repeatable option in
        // order, a switch again; a second value for one that is not
        // repeatable is refused.
        {{"--name=a b", "--count", "3", "--name", "x", "--a-rather-long-flag", "--a-rather-long-flag"},
         {{"--name", "a b", 0},
          {"--count", "3", 3},
          {"--name", "x", 0},
          {"--a-rather-long-flag", "", 0},
          {"--a-rather-long-flag", "", 0}},
         {},
         ""},
        {{"--count", "3", "--name", "x", "--count=8", "--name", "y"},
         {{"--count", "3", 3}, {"--name", "x", 0}, {"--name", "y", 0}},
         {},
         "option '--count' is given twice"},
        {{"--name=", "--name", "-", "--name", "-x", "--name=--count"},
         {{"--name", "", 0}, {"--name", "-", 0}, {"--name", "-x", 0}, {"--name", "--count", 0}},
         {},
         ""},
        // Classic switches and names stay, in order, around the options.
        {{"doc.txt", "-p", "--a-rather-long-flag", "/tmp/x", "-"},
         {{"--a-rather-long-flag", "", 0}},
         {"doc.txt", "-p", "/tmp/x", "-"},
         ""},
        // "--" ends the options; it and what follows stay for CCommandLineInfo.
        {{"--count", "2", "--", "--count", "x", "--bogus"},
         {{"--count", "2", 2}},
         {"--", "--count", "x", "--bogus"},
         ""},
        // A missing value: at the end, before "--", before another option.
        {{"--name"}, {}, {}, "option '--name' needs a name"},
        {{"--name", "--", "f"}, {}, {"--", "f"}, "option '--name' needs a name"},
        {{"--count", "--a-rather-long-flag"},
         {{"--a-rather-long-flag", "", 0}},
         {},
         "option '--count' needs a whole number from 1 to 8"},
        // Numbers out of range, not whole, not numbers, too large for any.
        {{"--count", "9"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not '9'"},
        {{"--count=0"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not '0'"},
        {{"--count", "-1"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not '-1'"},
        {{"--count", "2.5"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not '2.5'"},
        {{"--count", " 2"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not ' 2'"},
        {{"--count=abc"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not 'abc'"},
        {{"--count="}, {}, {}, "option '--count' takes a whole number from 1 to 8, not ''"},
        {{"--count", "99999999999999999999"},
         {},
         {},
         "option '--count' takes a whole number from 1 to 8, not '99999999999999999999'"},
        // A value for an option without one; unknown options by their
        // whole argument; the first refusal is the one reported.
        {{"--a-rather-long-flag=yes"}, {}, {}, "option '--a-rather-long-flag' takes no value"},
        {{"--bogus", "--count", "2"}, {{"--count", "2", 2}}, {}, "unknown option '--bogus'"},
        {{"--bogus=1", "-zz"}, {}, {"-zz"}, "unknown option '--bogus=1'"},
        {{"--count", "0", "--bogus"}, {}, {}, "option '--count' takes a whole number from 1 to 8, not '0'"},
        {{"--name", "a", "--counts"}, {{"--name", "a", 0}}, {}, "unknown option '--counts'"},
    };
    for (const Walk& c : walks) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const ParsedCommandLine parsed = platform::ParseLongOptions(c.args, {kTable});
        EXPECT_EQ(OptionsOf(parsed), c.options);
        EXPECT_EQ(parsed.rest, c.rest);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Whether an option was unknown is told apart from the first refusal, which
// may be another's; after "--" nothing is an option.
TEST(LongOptions, UnknownOptionIsToldApart) {
    const struct {
        std::vector<std::string> args;
        bool unknown;
    } cases[] = {
        {{"--bogus"}, true},
        {{"--count", "0", "--help", "--bogus=1"}, true},
        {{"--count", "0", "--count", "2"}, false},
        {{"--count", "2", "--", "--bogus"}, false},
        {{"-zz", "--name", "x"}, false},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = platform::ParseLongOptions(c.args, {kTable});
        EXPECT_EQ(parsed.unknownOption, c.unknown) << c.args.front() << " ...";
    }
}

// The framework's options come with the program's two tables; Last finds
// the option given last.
TEST(LongOptions, FrameworkOptionsAlongsideTheProgramsOwn) {
    static constexpr LongOption kWindowTable[] = {
        {.name = "--delay", .value = LongOption::Value::kWholeNumber, .min = 0, .max = 9, .what = "a digit"},
    };
    const ParsedCommandLine parsed =
        platform::ParseCommandLineOptions({"--count", "2", "--delay", "9", "--help"}, kWindowTable, kTable);
    EXPECT_EQ(parsed.error, "");
    ASSERT_NE(parsed.Last("--delay"), nullptr);
    EXPECT_EQ(parsed.Last("--delay")->number, 9);
    ASSERT_NE(parsed.Last("--count"), nullptr);
    EXPECT_NE(parsed.Last("--help"), nullptr);
    EXPECT_EQ(parsed.Last("--version"), nullptr);
    EXPECT_EQ(platform::ParseCommandLineOptions({"--delay", "10"}, kWindowTable, kTable).error,
              "option '--delay' takes a digit from 0 to 9, not '10'");
    EXPECT_EQ(platform::ParseCommandLineOptions({"--delay=1"}, {}, kTable).error, "unknown option '--delay=1'");
    // The framework itself has no option with a value.
    for (const LongOption& o : platform::FrameworkOptions()) EXPECT_EQ(o.value, LongOption::Value::kNone) << o.name;
}

// Excerpt counts characters, not bytes, and never cuts inside one; a
// continuation byte goes with the character before it, any other stray
// byte counts as a character.
TEST(LongOptions, ExcerptQuotesSixtyCharacters) {
    const auto times = [](std::string_view piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", ""},
        {times("a", 60), times("a", 60)},
        {times("a", 61), times("a", 60) + "…"},
        {times("\xF0\x9F\x8C\x80", 61), times("\xF0\x9F\x8C\x80", 60) + "…"},
        {times("a", 59) + "\xE3\x81\x82" + "b", times("a", 59) + "\xE3\x81\x82" + "…"},
        {times("\xFF", 70), times("\xFF", 60) + "…"},
        {times("a", 60) + "\x80\x80", times("a", 60) + "\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Excerpt(c.text), c.quoted) << c.text.size();
}

// --help's lines: the name and value name, the description from the column
// on (or on the next line when the name reaches it), the range and the
// default filled in.
TEST(LongOptions, HelpLinesFromTheTable) {
    EXPECT_EQ(platform::FormatOptionHelp(kTable, 14),
              "  --count N   N of them, 1 to 8 (default 3)\n"
              "  --name TEXT a name\n"
              "  --a-rather-long-flag\n"
              "              first line\n"
              "              second line\n");
}

}  // namespace
