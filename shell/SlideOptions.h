#pragma once

#include <string>
#include <vector>

// The command line for pictures on slides: one plot instead of the form, at
// several times the pixels, several runs in one picture, the direction field.
namespace headless {

struct StartPoint {
    double x0 = 0.0;
    double y0 = 0.0;
};

struct SlideOptions {
    int plotId = 0;                // --plot x|y|phase: the plot's control, 0 for the form
    int scale = 0;                 // --scale K: device pixels per pixel, 1 to 8; 0 if not given
    std::vector<StartPoint> from;  // --from X0,Y0, in order
    bool directionField = false;   // --direction-field

    // Whether an option was given that only a picture or data can use.
    bool NeedsOutput() const { return plotId != 0 || scale != 0 || !from.empty(); }
};

// Takes --plot, --scale, --from and --direction-field out of `args` (up to a
// "--"). Yields false with `error` set for a bad value.
bool TakeSlideOptions(std::vector<std::string>& args, SlideOptions& options, std::string& error);

// The part of --help that describes them.
std::string SlideUsage();

}  // namespace headless
