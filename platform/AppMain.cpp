#include <QApplication>
#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/DialogFont.h"
#include "platform/HeadlessMode.h"
#include "platform/PlatformStartGuard.h"
#include "platform/ResourceModule.h"
#include "platform/RunPace.h"
#include "platform/Translations.h"
#include "platform/WinApp.h"

namespace platform {

namespace {

// The program's description of its command line from its resources, or
// just the usage line when it registered none.
void PrintUsage(const std::string& name) {
    const char* help = AfxGetResourceModule().commandLineHelp;
    std::fputs(FormatString1(help != nullptr ? help : "Usage: %1 [OPTION]... [FILE]\n", name).c_str(), stdout);
}

// Takes "--step-time N" or "--step-time=N" (up to a "--") out of `args` and
// sets the step time. Yields false with `error` set for a missing or bad N.
bool TakeStepTime(std::vector<std::string>& args, std::string& error) {
    constexpr std::string_view kName = "--step-time";
    constexpr long long kMax = 1'000'000;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (!IsLongOption(args[i], kName)) {
            rest.push_back(args[i]);
            continue;
        }
        std::string value;
        if (!TakeLongOptionValue(args, i, kName, value)) {
            error = "--step-time needs a number of microseconds";
            return false;
        }
        long long us = -1;
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(value.data(), end, us);
        if (ec != std::errc() || ptr != end || us < 0 || us > kMax) {
            error = "--step-time takes a whole number of microseconds from 0 to 1000000, not '" + value + "'";
            return false;
        }
        SetStepTime(std::chrono::microseconds{us});
    }
    args = std::move(rest);
    return true;
}

// Standard output once everything is written to it: a failed write (a full
// disk, a closed pipe) is an error, as for any command whose output matters.
int FinishStandardOutput(const std::string& name) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", name.c_str(), std::strerror(error));
    return 1;
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    // Started without even its own name, the program goes by the internal
    // name of its version resource.
    const VersionInfo* version = AfxGetResourceModule().version;
    std::string name = version != nullptr ? version->internalName : "";
    if (argc > 0) name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help") {
            PrintUsage(name);
            if (HeadlessMode* mode = RegisteredHeadlessMode()) std::fputs(mode->Usage().c_str(), stdout);
            return FinishStandardOutput(name);
        }
        if (a == "--version") {
            std::printf("%s %s\n", name.c_str(), version != nullptr ? FileVersionText(*version).c_str() : "");
            return FinishStandardOutput(name);
        }
    }
    std::string stepTimeError;
    if (!TakeStepTime(args, stepTimeError)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(), stepTimeError.c_str(),
                     name.c_str());
        return 2;
    }
    // The program's mode without a display takes its own options first.
    HeadlessMode* headless = RegisteredHeadlessMode();
    HeadlessMode::Request request = HeadlessMode::Request::None;
    if (headless != nullptr) {
        std::string error;
        request = headless->TakeOptions(args, error);
        if (request == HeadlessMode::Request::Invalid) {
            std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(), error.c_str(),
                         name.c_str());
            return 2;
        }
    }
    CCommandLineInfo check;
    ParseCommandLineArgs(args, check);
    if (!check.m_unknownSwitches.empty() || !check.m_incompleteSwitch.empty()) {
        const std::string what =
            !check.m_unknownSwitches.empty()   ? "unknown option '" + check.m_unknownSwitches.front() + "'"
            : check.m_incompleteSwitch == "-p" ? std::string("option '-p' needs FILE")
                                               : std::string("option '-pt' needs FILE PRINTER DRIVER PORT");
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(), what.c_str(),
                     name.c_str());
        return 2;
    }

    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "%s: no application object\n", name.c_str());
        return 1;
    }
    // What shows no window needs no display: the headless modes and the
    // removal of the settings run on Qt's offscreen platform.
    const bool headlessRun = request == HeadlessMode::Request::Run;
    if (headlessRun || check.m_nShellCommand == CCommandLineInfo::ShellCommand::AppUnregister)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures and data are never paced.
    if (headlessRun) SetStepTime(std::chrono::microseconds{0});
    std::optional<QApplication> qtApp;
    {
        const PlatformStartGuard guard(name);
        qtApp.emplace(argc, argv);
    }
    InstallTranslations(*qtApp);
    ApplyApplicationFont(*qtApp);
    app->SetCommandLineArgs(std::move(args));
    if (headlessRun) {
        // A batch command leaves the window's settings as they are.
        app->m_bKeepProfile = true;
        return headless->Run(*app);
    }
    if (app->InitInstance()) QApplication::exec();
    return app->ExitInstance();
}

}  // namespace platform

// The process's entry point is the framework's: the program supplies its
// application object.
int main(int argc, char** argv) { return platform::AfxWinMain(argc, argv); }
