// The program's mode without a display, registered with the entry point.
// Linked into the program only: the tests drive the same code through the
// program itself.
#include <cstdlib>
#include <string>

#include "platform/HeadlessMode.h"
#include "shell/HeadlessOptions.h"
#include "shell/HeadlessRun.h"

namespace {

class CommandLineMode : public platform::HeadlessMode {
public:
    CommandLineMode() { platform::RegisteredHeadlessMode() = this; }

    Request TakeOptions(std::vector<std::string>& args, std::string& error) override {
        const Request request = headless::TakeOptions(args, m_options, error);
        // --scale K: the offscreen screen gets a device pixel ratio of K, so
        // the form is drawn and the plots are computed as on such a screen.
        // Qt reads this when the application object is made, after this.
        if (request == Request::Run && m_options.slide.scale != 0) {
            ::setenv("QT_SCALE_FACTOR", std::to_string(m_options.slide.scale).c_str(), 1);
        }
        return request;
    }
    int Run(platform::CWinApp& app) override { return headless::Run(app, m_options); }
    std::string Usage() const override { return headless::Usage(); }

private:
    headless::Options m_options;
};

CommandLineMode g_commandLineMode;

}  // namespace
