#pragma once

#include "shell/HeadlessOptions.h"

namespace platform {
class CWinApp;
}

namespace shell {

// Starts the application as usual (InitInstance) on the offscreen platform,
// checks that every output can be written, types each --set text into its
// field the way typing reaches the form, sets the speed bar and the check
// box, presses Draw, and writes the form's picture, the runs' states and
// the analysis. The framework's message boxes go to standard error
// meanwhile. Ends with ExitInstance; yields the exit status (see Usage()).
int Run(platform::CWinApp& app, const Options& options);

}  // namespace shell
