// The framework's command line: which argument is the file, the printer's
// three names after it, and the print switches that lack their arguments.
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

}  // namespace
