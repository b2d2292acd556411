#include "res/ProgramResources.h"

#include "res/AboutTemplate.h"
#include "res/DiagramTemplate.h"
#include "res/FormTemplate.h"
#include "res/Icons.h"
#include "res/Menu.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "res/resource.h"

namespace res {
namespace {

// The command line as --help describes it, up to the framework's options
// (--step-time, --help, --version), which the framework adds after it with
// the program's own.
constexpr const char* kCommandLineHelp =
    "Usage: %1 [OPTION]... [FILE]\n"
    "Integrates the normal form of a Hopf bifurcation and draws x(t), y(t) and\n"
    "the phase plane.\n"
    "\n"
    "  FILE            opened read-only as the document; nothing is read from\n"
    "                  it and it is never changed (a FIFO or a device is\n"
    "                  opened without waiting for it); one that is not there\n"
    "                  is \"not found\", one that does not open is named with\n"
    "                  the system's reason, and the start fails (status 1)\n"
    "  -p FILE         print FILE (the program prints blank pages) and end\n"
    "  -pt FILE PRINTER DRIVER PORT\n"
    "                  the same, to a named printer\n"
    "  -unregister     remove the program's settings file and end (needs no\n"
    "                  display); status 1 when the file stays (the system's\n"
    "                  reason says why) or the answer cannot be written\n"
    "  -nologo, -embedding, -automation, -dde\n"
    "                  accepted; the program starts as without them\n";

}  // namespace

const platform::ResourceModule& ProgramResources() {
    // Built on the first call from the tables' accessors, so no order of
    // static initialisation between the files of this folder matters.
    static const platform::DialogTemplate* const kDialogs[] = {&AboutTemplate(), &FormTemplate(), &DiagramTemplate()};
    static const platform::MenuResource kMenus[] = {{IDR_MAIN, MainMenu()}};
    static const platform::ResourceModule kModule{
        .strings = StringTable(),
        .dialogs = kDialogs,
        .menus = kMenus,
        .icons = Icons(),
        .version = &Version(),
        .applicationIcon = IDR_MAIN,
        .commandLineHelp = kCommandLineHelp,
        // Embedded by quorvel_embed_translations (res/CMakeLists.txt).
        .translationFolder = ":/i18n",
        .translationName = "quorvel01",
    };
    return kModule;
}

}  // namespace res
