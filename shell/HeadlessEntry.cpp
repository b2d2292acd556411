// The program's mode without a display, registered with the entry point.
// Linked into the program only: the tests drive the same code through the
// program itself.
#include "platform/HeadlessMode.h"
#include "shell/HeadlessOptions.h"
#include "shell/HeadlessRun.h"

namespace {

class CommandLineMode : public platform::HeadlessMode {
public:
    CommandLineMode() { platform::RegisteredHeadlessMode() = this; }

    Request TakeOptions(std::vector<std::string>& args, std::string& error) override {
        return headless::TakeOptions(args, m_options, error);
    }
    int Run(platform::CWinApp& app) override { return headless::Run(app, m_options); }
    std::string Usage() const override { return headless::Usage(); }

private:
    headless::Options m_options;
};

CommandLineMode g_commandLineMode;

}  // namespace
