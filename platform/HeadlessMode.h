#pragma once

#include <string>
#include <vector>

namespace platform {

class CWinApp;

// A way to run the program without a display: the application builds its
// windows on Qt's offscreen platform, works on them as a user would and
// writes files, then ends. The program registers at most one mode before the
// entry point runs (from a static object, as it supplies its application
// object); the entry point offers it every command line first.
class HeadlessMode {
public:
    enum class Request {
        None,     // the command line does not ask for the mode
        Run,      // it does; the mode's options were taken out of it
        Invalid,  // it does, but wrongly: `error` says why
    };

    virtual ~HeadlessMode() = default;

    // Takes the mode's own options out of `args` (the arguments without the
    // program's name); what is left goes to the application as usual.
    virtual Request TakeOptions(std::vector<std::string>& args, std::string& error) = 0;

    // Runs the application once the Qt application exists (InitInstance,
    // the work, ExitInstance); yields the exit status.
    virtual int Run(CWinApp& app) = 0;

    // The mode's part of --help.
    virtual std::string Usage() const = 0;
};

// The registered mode, or null.
inline HeadlessMode*& RegisteredHeadlessMode() {
    static HeadlessMode* mode = nullptr;
    return mode;
}

}  // namespace platform
