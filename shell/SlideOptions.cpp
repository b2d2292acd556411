/*
 * Turns the slide options of a parsed command line into SlideOptions and builds their help text.
 * TakeSlideOptions walks the options in command-line order. Flags set their fields, while --model,
 * --plot and --from are checked by ModelNamed, PlotOf and ParseStart. The first bad value stops
 * the walk with a refusal message. Each --from appends, so starts keep their given order.
 */
#include "shell/SlideOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "res/resource.h"
#include "shell/HelpText.h"

namespace shell {

namespace {

// Blanks (spaces and tabs) around each number are skipped, as the form's
// fields skip them: "--from ' 1, 2'" is the start (1, 2).
bool ParseReal(std::string_view text, double& value) {
    // Trims blanks from both ends, so ' 1' becomes '1'; an empty or all-blank text is refused
    // here.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole trimmed text must be one number: '1x' leaves ptr short of end, and 'inf' or 'nan'
    // parse but are refused as not finite.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseStart(std::string_view text, StartPoint& start) {
    // Only the first comma splits, so '1,2,3' hands '2,3' to ParseReal, which refuses it.
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseReal(text.substr(0, comma), start.x0) &&
           ParseReal(text.substr(comma + 1), start.y0);
}

int PlotOf(std::string_view name) {
    if (name == "x") return IDC_PLOT_X;
    if (name == "y") return IDC_PLOT_Y;
    if (name == "phase") return IDC_PLOT_PHASE;
    if (name == "bifurcation") return IDC_PLOT_DIAGRAM;
    // 0 means no such plot, and the caller refuses it.
    return 0;
}

}  // namespace

bool TakeSlideOptions(const platform::ParsedCommandLine& commandLine, SlideOptions& options, std::string& error) {
    for (const platform::ParsedOption& o : commandLine.options) {
        if (o.Is("--direction-field")) {
            options.directionField = true;
        } else if (o.Is("--bifurcation")) {
            options.bifurcation = true;
        } else if (o.Is("--follow")) {
            options.follow = true;
        } else if (o.Is("--model")) {
            const std::optional<core::ModelKind> model = core::ModelNamed(o.value);
            if (!model) {
                error = platform::RefusedValue(*o.option, o.value);
                return false;
            }
            options.model = *model;
        } else if (o.Is("--scale")) {
            options.scale = static_cast<int>(o.number);
        } else if (o.Is("--plot")) {
            options.plotId = PlotOf(o.value);
            if (options.plotId == 0) {
                error = platform::RefusedValue(*o.option, o.value);
                return false;
            }
        } else if (o.Is("--from")) {
            StartPoint start;
            if (!ParseStart(o.value, start)) {
                error = platform::RefusedValue(*o.option, o.value);
                return false;
            }
            options.from.push_back(start);
        }
    }
    return true;
}

std::string SlideUsage() {
    return FillHelp(
        "\n"
        "Pictures for slides (with --render or --animate):\n" +
        platform::FormatOptionHelp(kSlideOptions, kHelpColumn));
}

}  // namespace shell
