/*
 * Reads the animation options (--animate, --fps and --sweep) from the parsed command line into one
 * AnimationOptions. A sweep's values are worked out in exact decimal, never in binary floating
 * point. ParseDecimal turns each of FROM, TO and STEP into a whole number of units and a count of
 * decimals. Rescale brings the three to a common count of decimals. DecimalText turns each value
 * back into its shortest text. TakeAnimationOptions fills a local copy and hands it over only when
 * every option was accepted, and AnimationUsage gives the matching part of --help.
 */
#include "shell/AnimationOptions.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "form/FormFields.h"
#include "recording/AnimationLimits.h"
#include "res/resource.h"
#include "shell/HelpText.h"

namespace shell {

namespace {

// Whole numbers wide enough for every sweep: a number has at most
// kMaxDigits significant digits, so rescaled to kMaxDecimals decimals it
// stays below 10^27, and differences and steps below 10^28, far inside
// 128 bits.
__extension__ using Wide = __int128;

// A decimal number as a whole number of units of 10^-decimals.
struct Decimal {
    // Signed count of units of 10^-decimals: "-0.25" is units -25 with decimals 2.
    Wide units = 0;
    int decimals = 0;
};

// The most decimals and significant digits a sweep's numbers may have.
constexpr int kMaxDecimals = 12;
// Counted from the first nonzero digit, so leading zeros are free: "0.000123" has 3 significant
// digits but 6 decimals, and units stay below 10^15.
constexpr int kMaxDigits = 15;

// [+-]digits[.digits] or [+-].digits; nothing else (no exponent, no spaces).
std::optional<Decimal> ParseDecimal(std::string_view text) {
    // The sign is stripped first; a lone "-" or "+" leaves no digit and is refused below.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Decimal d;
    int digits = 0;
    bool point = false;
    for (char c : text) {
        // Only the first point is taken; a second one reaches the digit test and is refused.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // The count starts at the first nonzero digit, and the limit is checked while reading, so
        // an overlong number is refused before units can grow further.
        if (digits > 0 || c != '0') ++digits;
        if (digits > kMaxDigits) return std::nullopt;
        d.units = d.units * 10 + (c - '0');
        if (point) ++d.decimals;
    }
    // "", "." and "-." have no digit and are refused, while ".5" and "5." are accepted.
    const bool hasDigit = text.find_first_of("0123456789") != std::string_view::npos;
    if (!hasDigit || d.decimals > kMaxDecimals) return std::nullopt;
    if (negative) d.units = -d.units;
    return d;
}

Wide Rescale(const Decimal& d, int decimals) {
    Wide units = d.units;
    // Appends one zero for each missing decimal: 0.5 (5, 1) rescaled to 2 decimals is 50. A count
    // below d.decimals leaves the units unchanged.
    for (int i = d.decimals; i < decimals; ++i) units *= 10;
    return units;
}

// The shortest decimal text of units · 10^-decimals: "0.5", "-1", "0".
std::string DecimalText(Wide units, int decimals) {
    // Digits are built from the magnitude, and the sign is added back at the end.
    const bool negative = units < 0;
    std::string digits;
    // The `digits.empty()` condition makes zero yield "0" rather than an empty string.
    for (Wide rest = negative ? -units : units; rest != 0 || digits.empty(); rest /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    // Pads with zeros so that at least one digit stays before the point: units 5 with 2 decimals
    // becomes "005", split into "0" and "05", giving "0.05".
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    if (negative && text != "0") text.insert(0, 1, '-');
    return text;
}

}  // namespace

bool SweepTexts(std::string_view value, std::vector<std::string>& texts, std::string& error) {
    // The quoted excerpt of the whole value that every error message below ends with.
    const std::string quoted = "'" + platform::Excerpt(std::string(value)) + "'";
    const std::size_t eq = value.find('=');
    if (eq == std::string_view::npos) {
        error = "option '--sweep' takes a=FROM:TO:STEP, not " + quoted;
        return false;
    }
    // The part before '=' must name the field whose control is A's edit box; any other field, or
    // an unknown name, is refused.
    const form::FormField* field = form::FindFormField(value.substr(0, eq));
    if (field == nullptr || field->controlId != IDC_EDIT_A) {
        error = "option '--sweep' varies A only ('a' or 'm_a'), not '" +
                platform::Excerpt(std::string(value.substr(0, eq))) + "'";
        return false;
    }
    std::string_view rest = value.substr(eq + 1);
    std::optional<Decimal> parts[3];
    // FROM and TO each need a following colon; if one is missing, the loop stops and leaves the
    // later parts empty, which the check below refuses. STEP takes all the rest, so "1:2:3:4"
    // gives the STEP "3:4", which ParseDecimal refuses.
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = i < 2 ? rest.find(':') : std::string_view::npos;
        if (i < 2 && colon == std::string_view::npos) break;
        parts[i] = ParseDecimal(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    if (!parts[0] || !parts[1] || !parts[2]) {
        error =
            "option '--sweep' takes a=FROM:TO:STEP with decimal numbers such as a=-0.5:1:0.25 (at most 15 "
            "significant digits and 12 decimals each), not " +
            quoted;
        return false;
    }
    // All three are brought to the largest count of decimals: a=-0.5:1:0.25 uses 2 decimals, with
    // from -50, to 100 and step 25.
    const int decimals = std::max({parts[0]->decimals, parts[1]->decimals, parts[2]->decimals});
    const Wide from = Rescale(*parts[0], decimals), to = Rescale(*parts[1], decimals);
    Wide step = Rescale(*parts[2], decimals);
    // Checked after rescaling, but rescaling only multiplies, so this step is 0 only when it was
    // typed as zero.
    if (step == 0) {
        error = "option '--sweep' needs a STEP other than 0, not " + quoted;
        return false;
    }
    // The values go from FROM towards TO, whatever STEP's sign: a=1:-0.4:0.02
    // comes back down.
    if ((to < from) != (step < 0)) step = -step;
    // Integer division truncates, so TO is included only when it is hit exactly: -50 to 100 by 25
    // gives 150/25 + 1 = 7 values, and 0 to 1 by 0.3 gives 10/3 + 1 = 4 (0, 0.3, 0.6, 0.9). FROM
    // equal to TO gives 1.
    const Wide count = (to - from) / step + 1;
    // Values from earlier --sweep options count towards the one limit.
    const Wide total = static_cast<Wide>(texts.size()) + count;
    // Every refusal happens before anything is appended, so `texts` is unchanged whenever this
    // returns false.
    if (total > recording::kMaxSweepFrames) {
        // A count past the limit is named in its own digits, however large.
        error = texts.empty() ? "option '--sweep' gives " + DecimalText(count, 0) + " values of A, at most " +
                                    std::to_string(recording::kMaxSweepFrames) + ": " + quoted
                              : "options '--sweep' give " + DecimalText(total, 0) + " values of A, at most " +
                                    std::to_string(recording::kMaxSweepFrames) + " together: " + quoted;
        return false;
    }
    // Each value is worked out afresh as from + k·step, so no error builds up over the steps: -50
    // with 2 decimals is written "-0.5".
    for (Wide k = 0; k < count; ++k) texts.push_back(DecimalText(from + k * step, decimals));
    return true;
}

bool TakeAnimationOptions(const platform::ParsedCommandLine& commandLine, AnimationOptions& options,
                          std::string& error) {
    // Built apart from `options`, which keeps its old contents on every false return.
    AnimationOptions o;
    bool sweepGiven = false;
    for (const platform::ParsedOption& option : commandLine.options) {
        // Each --animate assigns path and format, so a later one would replace an earlier one.
        if (option.Is("--animate")) {
            if (option.value.empty()) {
                error = platform::MissingValue(*option.option);
                return false;
            }
            const std::optional<animation::Format> format = animation::FormatOfName(option.value);
            if (!format) {
                error = "cannot tell the animation's format from '" + platform::Excerpt(option.value) +
                        "' (the name ends in .gif or .webp)";
                return false;
            }
            o.path = option.value;
            o.format = *format;
        } else if (option.Is("--fps")) {
            // The number is taken as the parser gave it, and fpsGiven records that --fps appeared
            // at all, since fps already holds the default.
            o.fps = static_cast<int>(option.number);
            o.fpsGiven = true;
        } else if (option.Is("--sweep")) {
            sweepGiven = true;
            // Each --sweep appends its segment after those before it, so the frames follow the
            // order of the options.
            if (!SweepTexts(option.value, o.sweep, error)) return false;
        }
    }
    // Checked after the loop, so the order of the options makes no difference.
    if (o.path.empty() && (o.fpsGiven || sweepGiven)) {
        error = "--fps and --sweep need --animate";
        return false;
    }
    options = std::move(o);
    return true;
}

// FillHelp fills in the braced names, such as {frames_max} and {hold}, in the text after the
// option table.
std::string AnimationUsage() {
    return FillHelp(
        "\n"
        "Animations (no display needed either):\n" +
        platform::FormatOptionHelp(kAnimationOptions, kHelpColumn) +
        "An animation of a run has ceil(fps x run time) + 1 frames, at most {frames_max}:\n"
        "frame k at k/fps s for k = 0 .. ceil(fps x run time) - 1, then the final\n"
        "picture, shown {hold} s. The run time is {nullclines} s for ticked nullclines plus the steps\n"
        "of every run (--from) at the step time; --step-time 0 leaves the final picture\n"
        "alone. A sweep has one frame per value (FROM, FROM + STEP, ... as far as TO),\n"
        "each shown 1/fps s, the last one {hold} s. GIF delays are whole hundredths of a\n"
        "second, rounded so that the total time is right, and at least 2 (browsers show\n"
        "a shorter one for 1/10 s): where frames fall closer, the GIF shows the later\n"
        "one from the earlier one's time, so at 60 fps it shows 40 frames a second (a\n"
        "WebP shows all 60). A GIF frame holds 256 colours: the shades of smoothed\n"
        "text beyond them (the whole form from --scale 2) show as the nearest one kept,\n"
        "the runs' colours stay; a WebP is lossless. Both show a frame equal to the\n"
        "one before as a longer showing of that one. OUT is written as --render\n"
        "writes its file; its name ends in .gif or .webp (so it is never standard\n"
        "output).\n");
}

}  // namespace shell
