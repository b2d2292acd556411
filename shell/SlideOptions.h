#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/ParameterSet.h"
#include "core/RunLook.h"
#include "platform/CommandLine.h"

// The command line for pictures on slides: one plot instead of the form, at
// several times the pixels, several runs in one picture, the direction field.
namespace shell {

struct StartPoint {
    double x0 = 0.0;
    double y0 = 0.0;
};

struct SlideOptions {
    int plotId = 0;                // --plot x|y|phase|bifurcation: the plot's control, 0 for the form
    int scale = 0;                 // --scale K: device pixels per pixel; 0 if not given
    std::vector<StartPoint> from;  // --from X0,Y0, in order
    bool directionField = false;   // --direction-field
    bool bifurcation = false;      // --bifurcation: the diagram window at start-up
    core::ModelKind model = core::ModelKind::kSupercritical;  // --model
    bool follow = false;                                      // --follow

    // Whether an option was given that only a picture or data can use.
    bool NeedsOutput() const { return plotId != 0 || scale != 0 || !from.empty(); }
};

using platform::LongOption;

// The column of the descriptions in the program's part of --help.
inline constexpr std::size_t kHelpColumn = 20;

inline constexpr LongOption kSlideOptions[] = {
    {.name = "--plot",
     .value = LongOption::Value::kText,
     .valueName = "x|y|phase|bifurcation",
     .what = "x, y, phase or bifurcation",
     .help = "write that plot alone instead of the whole form;\n"
             "bifurcation: the diagram of the window {diagram} after\n"
             "the runs, as the window shows it"},
    {.name = "--scale",
     .value = LongOption::Value::kWholeNumber,
     .min = 1,
     .max = core::kMaxRunScale,
     .valueName = "K",
     .what = "a whole number",
     .help = "K times the pixels ({min} to {max}): the plots are computed at\n"
             "K times their size with pens and marker K times as\n"
             "large, and the form's text is drawn at that size; the\n"
             "desktop's QT_SCALE_FACTOR, QT_FONT_DPI and the like\n"
             "change only the window"},
    {.name = "--from",
     .value = LongOption::Value::kText,
     .valueName = "X0,Y0",
     .what = "X0,Y0 (two numbers such as 0.1,0)",
     .help = "start a run at (X0, Y0) (repeatable; blanks around the\n"
             "numbers are skipped): the first after clearing the\n"
             "plots, as Draw does, each further one over it, as a\n"
             "click in the phase plot does; the CSV of several runs\n"
             "numbers them in a leading column 'run'",
     .repeatable = true},
    {.name = "--direction-field",
     .help = "show the direction field in the phase plot (also for\n"
             "the window)"},
    {.name = "--bifurcation",
     .help = "open the window {diagram} (bifurcation diagram, eigenvalues,\n"
             "measured cycle, slider for A) at start-up; with --render\n"
             "or --animate (and no --plot), write that window instead\n"
             "of the form; refused with --csv or --analyse alone"},
    {.name = "--model",
     .value = LongOption::Value::kText,
     .valueName = "supercritical|subcritical",
     .what = "supercritical or subcritical",
     .help = "the system every run integrates (also for the window):\n"
             "supercritical (default), x' = -y + A x - (x\u00b2 + y\u00b2) x,\n"
             "or subcritical, x' = -y + A x + (x\u00b2 + y\u00b2) x -\n"
             "(x\u00b2 + y\u00b2)\u00b2 x (y' alike), whose stable cycle lives on\n"
             "below A = 0, down to the fold of cycles at A = -1/4"},
    {.name = "--follow",
     .help = "each new A of a --sweep (and of the window's slider)\n"
             "starts every run where its previous run ended, so the\n"
             "sweep follows the attractor, and the diagram keeps the\n"
             "trail of the measured amplitudes"},
};

// Takes --plot, --scale, --from, --direction-field, --bifurcation, --model
// and --follow from
// the parsed command line, in order (the parser has refused a second --plot
// or --scale). Yields false
// with `error` set for a plot or start that is not one.
bool TakeSlideOptions(const platform::ParsedCommandLine& commandLine, SlideOptions& options, std::string& error);

// The part of --help that describes them.
std::string SlideUsage();

}  // namespace shell
