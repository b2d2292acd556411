#include "res/ProgramResources.h"

#include "res/AboutTemplate.h"
#include "res/FormTemplate.h"
#include "res/Icons.h"
#include "res/Menu.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "res/resource.h"

namespace res {
namespace {

// The command line as --help describes it; a headless mode adds its own
// options after this.
constexpr const char* kCommandLineHelp =
    "Usage: %1 [OPTION]... [FILE]\n"
    "Integrates the normal form of a Hopf bifurcation and draws x(t), y(t) and\n"
    "the phase plane.\n"
    "\n"
    "  FILE            opened read-only as the document; nothing is read from\n"
    "                  it and it is never changed (a FIFO or a device is\n"
    "                  opened without waiting for it)\n"
    "  -p FILE         print FILE (the program prints blank pages) and end\n"
    "  -pt FILE PRINTER DRIVER PORT\n"
    "                  the same, to a named printer\n"
    "  -unregister     remove the program's settings file and end (needs no\n"
    "                  display)\n"
    "  -nologo, -embedding, -automation, -dde\n"
    "                  accepted; the program starts as without them\n"
    "  --step-time MICROSECONDS\n"
    "                  how long the window takes to show one step of a run\n"
    "                  (default 200: a default Draw of 10000 steps takes 2 s;\n"
    "                  0 shows a run as fast as it is computed; at most 1000000);\n"
    "                  Esc during a run shows the rest at once\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "The window opens wherever Qt can open one (X11, Wayland; QT_QPA_PLATFORM\n"
    "chooses as for any Qt program); when Qt cannot, one line says why and the\n"
    "exit status is 1.\n";

}  // namespace

const platform::ResourceModule& ProgramResources() {
    // Built on the first call from the tables' accessors, so no order of
    // static initialisation between the files of this folder matters.
    static const platform::DialogTemplate* const kDialogs[] = {&AboutTemplate(), &FormTemplate()};
    static const platform::MenuResource kMenus[] = {{IDR_MAIN, MainMenu()}};
    static const platform::ResourceModule kModule{
        .strings = StringTable(),
        .dialogs = kDialogs,
        .menus = kMenus,
        .icons = Icons(),
        .version = &Version(),
        .applicationIcon = IDR_MAIN,
        .commandLineHelp = kCommandLineHelp,
    };
    return kModule;
}

}  // namespace res
