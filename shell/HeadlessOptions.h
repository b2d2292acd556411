#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/FormFields.h"
#include "pacing/RunTiming.h"
#include "platform/CommandLine.h"
#include "shell/AnimationOptions.h"
#include "shell/SlideOptions.h"

// The program's own command line: pictures and data (--render, --csv, the
// analysis --analyse, and the options that fill the form before the Draw:
// --set, --speed, --nullclines) and the slide options, of which
// --direction-field serves the window too.
namespace shell {

// One --set: the text to type into a field.
struct FieldText {
    const form::FormField* field = nullptr;
    std::string text;
};

struct Options {
    std::string renderPath;            // --render: the form as a picture
    const char* renderFormat = "PNG";  // the picture's format, from renderPath's extension
    std::string csvPath;               // --csv: the run's states
    std::vector<FieldText> texts;      // --set, in command-line order
    std::optional<int> speed;          // --speed: the speed bar's position
    bool nullclines = false;           // --nullclines: tick the check box
    bool analyse = false;              // --analyse: the lesson's figures on standard output
    SlideOptions slide;                // --plot, --scale, --from, --direction-field
    AnimationOptions animation;        // --animate, --fps, --sweep
    // --step-time: how long the window takes to show one step of a run, and
    // the time of a step in an animation of runs.
    std::chrono::microseconds stepTime = pacing::kDefaultStepTime;

    // Whether the command line asks for pictures, data or the analysis
    // instead of the window.
    bool Headless() const { return !renderPath.empty() || !csvPath.empty() || analyse || !animation.path.empty(); }
};

// The program's long options for its window (--step-time), which --help
// lists with the framework's, and the rest, as the framework parses them.
std::span<const platform::LongOption> WindowOptions();
std::span<const platform::LongOption> ProgramOptions();

// Takes the program's options from the parsed command line into `options`.
// Refused, with `error` set: a picture name whose extension names no
// format Qt writes here, outputs that are the same file as each other or
// as the document's FILE (by identity, not by spelling), an output that is
// standard output while --analyse writes there, a field or value that is
// not one, options that only a picture or data can use without --render,
// --csv or --analyse, and pictures or data together with a classic switch
// that ends the program before it has a window.
bool TakeOptions(const platform::ParsedCommandLine& commandLine, Options& options, std::string& error);

// The part of --help that describes these options and the field names.
std::string Usage();

}  // namespace shell
