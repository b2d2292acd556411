#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "animation/Encoder.h"
#include "platform/CommandLine.h"
#include "recording/RunAnimation.h"
#include "shell/SlideOptions.h"

// The command line for animations: the run as it is paced on the screen,
// or one frame per value of A, written as an animated GIF or WebP.
namespace shell {

struct AnimationOptions {
    std::string path;                                    // --animate: empty when not given
    animation::Format format = animation::Format::kGif;  // from path's extension
    int fps = recording::kDefaultFps;                    // --fps
    // --sweep: the texts typed into A, one frame each, the segments of
    // every --sweep in order; empty without it.
    std::vector<std::string> sweep;
    bool fpsGiven = false;
};

inline constexpr LongOption kAnimationOptions[] = {
    {.name = "--animate",
     .value = LongOption::Value::kText,
     .valueName = "OUT",
     .what = "a file name",
     .help = "write the run as the window paces it, as an animation\n"
             "(everything --render writes: the form, --plot, --from,\n"
             "--scale …): frame k shows every step due k/fps s after\n"
             "the start at the step time (--step-time), nullclines\n"
             "first; the last picture stays {hold} s; it loops. .gif (exact\n"
             "colours) or .webp (lossless), by OUT's extension; another\n"
             "extension, or none, is refused before the run"},
    {.name = "--fps",
     .value = LongOption::Value::kWholeNumber,
     .min = 1,
     .max = recording::kMaxFps,
     .byDefault = recording::kDefaultFps,
     .valueName = "N",
     .what = "a whole number",
     .help = "frames per second of --animate, {min} to {max} (default {default})"},
    {.name = "--sweep",
     .value = LongOption::Value::kText,
     .valueName = "a=FROM:TO:STEP",
     .what = "a=FROM:TO:STEP (decimal numbers such as a=-0.5:1:0.25)",
     .help = "with --animate: one frame per value of A from FROM to TO\n"
             "by STEP (decimal numbers of at most 15 significant digits\n"
             "and 12 decimals; towards TO whatever STEP's sign), each\n"
             "the final picture of the Draw with that A (with --follow:\n"
             "of the runs followed there); repeatable: the segments run\n"
             "in order, at most {sweep_max} frames in all",
     .repeatable = true},
};

// Takes --animate, --fps and --sweep from the parsed command line. Refused, with `error` set: a name whose
// extension is neither .gif nor .webp, a sweep of any field but A, a
// value that is not a decimal number, a zero step, more than recording::kMaxSweepFrames values in all, and --fps or
// --sweep without --animate.
bool TakeAnimationOptions(const platform::ParsedCommandLine& commandLine, AnimationOptions& options,
                          std::string& error);

// Appends the texts of A from FROM to TO by STEP to `texts`, computed in
// decimal, as typed into the field ("0.3", not 0.1 + 0.2's binary sum).
// Yields false with `error` set as TakeAnimationOptions describes (the
// limit counts the texts already there).
bool SweepTexts(std::string_view value, std::vector<std::string>& texts, std::string& error);

// The part of --help that describes them.
std::string AnimationUsage();

}  // namespace shell
