#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/BrokenPipe.h"
#include "platform/CommandLine.h"
#include "platform/DialogFont.h"
#include "platform/PlatformStartGuard.h"
#include "platform/ResourceModule.h"
#include "platform/Translations.h"
#include "platform/WinApp.h"

namespace platform {

namespace {

// The framework's options in --help start their descriptions here, below
// the program's classic switches.
constexpr std::size_t kHelpColumn = 18;

// The name the program was started by; started without even that, the
// internal name of its version resource.
std::string ProgramName(int argc, char** argv) {
    if (argc > 0) return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
    const VersionInfo* version = AfxGetResourceModule().version;
    return version != nullptr ? version->internalName : "";
}

// Standard output once everything is written to it: a failed write (a full
// disk, a closed pipe) is an error, as for any command whose output matters.
int FinishStandardOutput(const std::string& name) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", name.c_str(), std::strerror(error));
    return 1;
}

// The program's description of its command line from its resources (or
// just the usage line when it registered none), the program's options for
// its window and the framework's, then the program's own.
int PrintHelp(const CWinApp& app, const std::string& name) {
    const char* help = AfxGetResourceModule().commandLineHelp;
    std::string text = FormatString1(help != nullptr ? help : "Usage: %1 [OPTION]... [FILE]\n", name);
    text += FormatOptionHelp(app.CommandLineWindowOptions(), kHelpColumn);
    text += FormatOptionHelp(FrameworkOptions(), kHelpColumn);
    text +=
        "The window opens wherever Qt can open one (X11, Wayland; QT_QPA_PLATFORM\n"
        "chooses as for any Qt program); when Qt cannot, one line says why and the\n"
        "exit status is 1.\n"
        "An option with a value is given once unless it says it is repeatable; a\n"
        "name after FILE, or an unknown option, is refused (even with --help).\n";
    text += app.CommandLineUsage();
    std::fputs(text.c_str(), stdout);
    return FinishStandardOutput(name);
}

int PrintVersion(const std::string& name) {
    const VersionInfo* version = AfxGetResourceModule().version;
    std::printf("%s %s\n", name.c_str(), version != nullptr ? FileVersionText(*version).c_str() : "");
    return FinishStandardOutput(name);
}

// What is wrong with the classic switches and names of `info`, or nothing.
std::string CheckClassicSwitches(const CCommandLineInfo& info) {
    if (!info.m_unknownSwitches.empty()) return "unknown option '" + Excerpt(info.m_unknownSwitches.front()) + "'";
    if (info.m_incompleteSwitch == "-p") return "option '-p' needs FILE";
    if (info.m_incompleteSwitch == "-pt") return "option '-pt' needs FILE PRINTER DRIVER PORT";
    // -unregister takes no name: one after it would be taken for FILE and
    // silently ignored.
    if (info.m_nShellCommand == CCommandLineInfo::ShellCommand::AppUnregister && !info.m_strFileName.empty())
        return "unexpected argument '" + Excerpt(info.m_strFileName) + "' after -unregister";
    if (!info.m_extraArguments.empty()) {
        const std::string after = info.m_nShellCommand == CCommandLineInfo::ShellCommand::FilePrintTo
                                      ? "-pt FILE PRINTER DRIVER PORT"
                                      : "FILE '" + Excerpt(info.m_strFileName) + "'";
        return "unexpected argument '" + Excerpt(info.m_extraArguments.front()) + "' after " + after;
    }
    return {};
}

// Reads the command line into the application object. Yields the exit
// status when the program ends here: --help and --version (wherever they
// stand, unless an option is unknown), a wrong command line (one line, the
// hint, status 2). Everything is checked before any display is needed.
std::optional<int> ReadCommandLine(CWinApp& app, const std::string& name, const std::vector<std::string>& args) {
    const ParsedCommandLine commandLine =
        ParseCommandLineOptions(args, app.CommandLineWindowOptions(), app.CommandLineOptions());
    CCommandLineInfo info;
    ParseCommandLineArgs(commandLine.rest, info);
    // A misspelt or unknown option means the user has another command line
    // in mind: it is refused before --help or --version answers.
    const bool unknown = commandLine.unknownOption || !info.m_unknownSwitches.empty();
    // A reader that goes away early (`--help | head -1`) makes the write
    // fail, which is reported, instead of killing the process.
    const BrokenPipeAsError brokenPipe;
    if (!unknown) {
        for (const ParsedOption& o : commandLine.options) {
            if (o.Is("--help")) return PrintHelp(app, name);
            if (o.Is("--version")) return PrintVersion(name);
        }
    }
    std::string error = commandLine.error;
    if (error.empty() && unknown) error = CheckClassicSwitches(info);
    if (error.empty()) app.TakeCommandLine(commandLine, error);
    if (error.empty()) error = CheckClassicSwitches(info);
    if (error.empty()) return std::nullopt;
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(), error.c_str(), name.c_str());
    return 2;
}

// The Qt variables that scale a screen. A run without a window ignores
// what the desktop sets in them: its pictures depend on --scale alone.
constexpr const char* kScaleVariables[] = {
    "QT_SCALE_FACTOR",           "QT_FONT_DPI",
    "QT_SCREEN_SCALE_FACTORS",   "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",
};

// Whether Qt can use `path` as its runtime folder as it is: a folder of
// this user's that no one else may enter (mode 0700). Qt would otherwise
// complain on standard error and make a folder of its own under /tmp,
// which it leaves behind (a folder of mode 0755 or another user's, common
// after su, or a plain file).
bool UsableRuntimeFolder(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

// The environment the Qt application starts in. What shows no window needs
// no display: the run without a window and the removal of the settings run
// on Qt's offscreen platform, the former at the device pixel ratio it asks
// for and at no other, whatever scale or DPI variable is set. Qt looks into
// its runtime folder while it starts; without a usable XDG_RUNTIME_DIR
// (ssh, cron, su) it would complain and make one under /tmp, so such a run
// gets a private folder, which the returned object removes when it goes. Qt reads all of these when the application
// object is made.
std::unique_ptr<QTemporaryDir> ChoosePlatform(CWinApp& app, const std::string& name) {
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    const bool headless = app.WantsHeadlessRun();
    const bool offscreen = headless || info.m_nShellCommand == CCommandLineInfo::ShellCommand::AppUnregister;
    if (!offscreen) return nullptr;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> environment;
    environment.emplace_back("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : kScaleVariables) environment.emplace_back(variable, std::nullopt);
    if (headless && app.HeadlessDeviceRatio() != 0)
        environment.emplace_back("QT_SCALE_FACTOR", QByteArray::number(app.HeadlessDeviceRatio()));
    std::unique_ptr<QTemporaryDir> runtime;
    if (!UsableRuntimeFolder(qgetenv("XDG_RUNTIME_DIR"))) {
        runtime =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + '/' + QString::fromLocal8Bit(name) + "-runtime-XXXXXX");
        if (runtime->isValid()) environment.emplace_back("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    for (const auto& [variable, value] : environment) {
        if (value) {
            qputenv(variable, *value);
        } else {
            qunsetenv(variable);
        }
    }
    return runtime;
}

// Makes the Qt application (or ends the process with one line when Qt
// cannot start its platform) and runs the program in it.
int Run(CWinApp& app, int argc, char** argv, const std::string& name) {
    std::optional<QApplication> qtApp;
    {
        const PlatformStartGuard guard(name);
        qtApp.emplace(argc, argv);
    }
    InstallTranslations(*qtApp);
    ApplyApplicationFont(*qtApp);
    if (app.WantsHeadlessRun()) {
        // A batch command leaves the window's settings as they are.
        app.m_bKeepProfile = true;
        return app.RunHeadless();
    }
    if (app.InitInstance()) QApplication::exec();
    return app.ExitInstance();
}

}  // namespace

namespace {

// A standard stream the program was started without (`>&-`) keeps its
// number: a descriptor the toolkit opens would otherwise take the free slot
// 1 and the program's output would go there, or fail with the toolkit's
// reason. /dev/null is opened the wrong way round, so that reading standard
// input and writing standard output or error fail with "Bad file
// descriptor", as they would on the closed stream.
void KeepStandardStreams() {
    for (const int fd : {0, 1, 2}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int kept = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        // Descriptors are given lowest first: `kept` is `fd`, unless
        // /dev/null cannot be opened, when nothing is kept.
        if (kept != -1 && kept != fd) close(kept);
    }
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    KeepStandardStreams();
    const std::string name = ProgramName(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "%s: no application object\n", name.c_str());
        return 1;
    }
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status = ReadCommandLine(*app, name, args)) return *status;
    const std::unique_ptr<QTemporaryDir> runtimeFolder = ChoosePlatform(*app, name);
    return Run(*app, argc, argv, name);
}

}  // namespace platform

// The process's entry point is the framework's: the program supplies its
// application object.
int main(int argc, char** argv) { return platform::AfxWinMain(argc, argv); }
