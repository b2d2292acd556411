#include "shell/SlideOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/RunLook.h"
#include "platform/CommandLine.h"
#include "res/resource.h"

namespace headless {

namespace {

bool ParseReal(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseStart(std::string_view text, StartPoint& start) {
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseReal(text.substr(0, comma), start.x0) &&
           ParseReal(text.substr(comma + 1), start.y0);
}

bool ParseScale(std::string_view text, int& scale) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, scale);
    return ec == std::errc() && ptr == end && scale >= 1 && scale <= core::kMaxRunScale;
}

int PlotOf(std::string_view name) {
    if (name == "x") return IDC_PLOT_X;
    if (name == "y") return IDC_PLOT_Y;
    if (name == "phase") return IDC_PLOT_PHASE;
    return 0;
}

}  // namespace

bool TakeSlideOptions(std::vector<std::string>& args, SlideOptions& options, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (a == "--direction-field") {
            options.directionField = true;
            continue;
        }
        std::string_view name;
        for (std::string_view n : {"--plot", "--scale", "--from"}) {
            if (platform::IsLongOption(a, n)) name = n;
        }
        if (name.empty()) {
            rest.push_back(a);
            continue;
        }
        // A missing value is refused below as an empty one.
        std::string value;
        platform::TakeLongOptionValue(args, i, name, value);
        if (name == "--plot") {
            options.plotId = PlotOf(value);
            if (options.plotId == 0) {
                error = "option '--plot' takes x, y or phase, not '" + value + "'";
                return false;
            }
        } else if (name == "--scale") {
            if (!ParseScale(value, options.scale)) {
                error = "option '--scale' takes a whole number from 1 to 8, not '" + value + "'";
                return false;
            }
        } else {
            StartPoint start;
            if (!ParseStart(value, start)) {
                error = "option '--from' takes X0,Y0 (two numbers such as 0.1,0), not '" + value + "'";
                return false;
            }
            options.from.push_back(start);
        }
    }
    args = std::move(rest);
    return true;
}

std::string SlideUsage() {
    return "\n"
           "Pictures for slides (with --render):\n"
           "  --plot x|y|phase  write that plot alone instead of the whole form\n"
           "  --scale K         K times the pixels (1 to 8): the plots are computed at\n"
           "                    K times their size with pens and marker K times as\n"
           "                    large, and the form's text is drawn at that size\n"
           "  --from X0,Y0      start a run at (X0, Y0) (repeatable): the first after\n"
           "                    clearing the plots, as Draw does, each further one over\n"
           "                    it, as a click in the phase plot does; the CSV of\n"
           "                    several runs numbers them in a leading column 'run'\n"
           "  --direction-field show the direction field in the phase plot (also for\n"
           "                    the window)\n";
}

}  // namespace headless
