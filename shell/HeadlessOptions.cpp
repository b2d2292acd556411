/*
 * Turns the command line of the mode without a display into one Options: --step-time, then the
 * slide options, then the animation options, then the picture options of kPictureOptions. It then
 * checks how they combine. An option that needs an output must have one. --bifurcation needs a
 * picture. No two outputs may be one file, or standard output while --analyse writes there, or the
 * FILE the program opens. The rest of the command line is read as the window reads it, to find
 * FILE and its shell command. Every table is merged into kOptions for the parser, and Usage puts
 * together the matching help text, field list and exit statuses.
 */
#include "shell/HeadlessOptions.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/Model.h"
#include "output/FileIdentity.h"
#include "platform/WindowPictures.h"
#include "res/resource.h"
#include "shell/HelpText.h"

namespace shell {

namespace {

using output::NameRole;
using platform::LongOption;
using platform::ParsedCommandLine;
using platform::ParsedOption;

// The options that ask for output or analysis; IsPictureOption finds them by name, and any one of
// them marks the run as headless.
constexpr LongOption kPictureOptions[] = {
    {.name = "--render",
     .value = LongOption::Value::kText,
     .valueName = "OUT",
     .what = "a file name",
     .help = "fill the form, press Draw and write the whole form as a\n"
             "picture, as the window shows it; its format follows\n"
             "OUT's extension: .png (also for a name without one),\n"
             ".jpg or .jpeg, .bmp, .ppm, or .svg and .pdf for vectors"},
    {.name = "--csv",
     .value = LongOption::Value::kText,
     .valueName = "OUT",
     .what = "a file name",
     .help = "the same run's states as text: a header 'step,t,x,y', then\n"
             "one line per step from step 0 (t = 0); every real in its\n"
             "shortest form that reads back to the same bits"},
    {.name = "--set",
     .value = LongOption::Value::kText,
     .valueName = "FIELD=TEXT",
     .what = "FIELD=TEXT",
     .help = "type TEXT into a field before the Draw (repeatable, in\n"
             "order; linked fields copy each other as on the form)",
     .repeatable = true},
    {.name = "--speed",
     .value = LongOption::Value::kWholeNumber,
     .min = core::kMinSpeed,
     .max = core::kMaxSpeed,
     .byDefault = core::kDefaultSpeed,
     .valueName = "P",
     .what = "a whole number",
     .help = "the speed bar's position, {min} to {max} (default {default}); a run\n"
             "takes {steps} / P steps"},
    {.name = "--nullclines", .help = "tick the nullcline check box"},
    {.name = "--analyse",
     .help = "print the origin's linearisation and the cycle each run\n"
             "has reached as key=value lines on standard output (see\n"
             "below); with --render or --csv, once the files are written"},
};

// --help fills in {default}, {min} and {max}; FillHelp the rest.
constexpr std::string_view kStepTimeHelp =
    "how long the window takes to show one step of a run\n"
    "(default {default}: a default Draw of {default_steps} steps takes {default_draw} s;\n"
    "0 shows a run as fast as it is computed; at most {max});\n"
    "Esc during a run shows the rest at once";

// The picture options, then the slide options: one table for the parser.
constexpr auto kOptions = [] {
    // Sized to hold all three tables, filled in the order pictures, slides, animations, and built
    // at compile time.
    std::array<LongOption, std::size(kPictureOptions) + std::size(kSlideOptions) + std::size(kAnimationOptions)> all{};
    auto next = std::copy(std::begin(kPictureOptions), std::end(kPictureOptions), all.begin());
    next = std::copy(std::begin(kSlideOptions), std::end(kSlideOptions), next);
    std::copy(std::begin(kAnimationOptions), std::end(kAnimationOptions), next);
    return all;
}();

// A linear search of kPictureOptions by name.
bool IsPictureOption(const ParsedOption& o) {
    return std::any_of(std::begin(kPictureOptions), std::end(kPictureOptions),
                       [&o](const LongOption& p) { return o.Is(p.name); });
}

// Splits at the first '=', so TEXT may hold '=' itself ("a=b=c" types "b=c" into a), and an empty
// TEXT is accepted.
bool ParseFieldText(const std::string& value, FieldText& out, std::string& error) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) {
        error = "--set needs FIELD=TEXT, not '" + platform::Excerpt(value) + "'";
        return false;
    }
    const std::string name = value.substr(0, eq);
    out.field = form::FindFormField(name);
    if (out.field == nullptr) {
        error = "unknown field '" + platform::Excerpt(name) + "' in --set (the field names are listed by --help)";
        return false;
    }
    out.text = value.substr(eq + 1);
    return true;
}

// Takes --render or --csv into `target` (the parser refuses either given
// twice).
bool TakeOutput(const ParsedOption& o, std::string& target, std::string& error) {
    // An empty value counts as a missing one, so "--render=" is refused.
    if (o.value.empty()) {
        error = platform::MissingValue(*o.option);
        return false;
    }
    target = o.value;
    return true;
}

// Takes one of the picture options into `o` (the parser has checked the
// speed's range); yields false with `error` set.
bool TakeOne(const ParsedOption& option, Options& o, std::string& error) {
    if (option.Is("--render")) {
        if (!TakeOutput(option, o.renderPath, error)) return false;
        // The format is worked out from the name here, so a name with an unknown format is refused
        // before the run.
        o.renderFormat = platform::PictureFormat(o.renderPath);
        if (o.renderFormat == nullptr) {
            error = "cannot tell the picture's format from '" + o.renderPath +
                    "' (the name ends in .png, .jpg, .jpeg, .bmp, .ppm, .svg or .pdf)";
            return false;
        }
        return true;
    }
    if (option.Is("--csv")) return TakeOutput(option, o.csvPath, error);
    if (option.Is("--set")) {
        FieldText text;
        if (!ParseFieldText(option.value, text, error)) return false;
        // Kept in the order given, so a later --set for the same field comes after an earlier one.
        o.texts.push_back(std::move(text));
        return true;
    }
    // Options that reach here and match none of these three leave `o` unchanged and are accepted.
    if (option.Is("--speed")) o.speed = static_cast<int>(option.number);
    if (option.Is("--nullclines")) o.nullclines = true;
    if (option.Is("--analyse")) o.analyse = true;
    return true;
}

// Whether two names are one file, judged by what they refer to.
bool SameFile(const std::string& a, NameRole aRole, const std::string& b, NameRole bRole) {
    // A name with no identity matches nothing. Output names and FILE are looked up with their own
    // roles.
    const std::optional<output::FileIdentity> ia = output::IdentityOf(a, aRole), ib = output::IdentityOf(b, bRole);
    return ia && ib && *ia == *ib;
}

// Whether two outputs are one file, or one of them is standard output
// while the analysis goes there, or the document's file, which the program
// promises never to change; `error` says which.
bool NameTheSameFile(const Options& o, const std::string& document, std::string& error) {
    // Pairs of option name and path. The inner loop starts at i + 1, so each pair of outputs is
    // compared once, and the first clash found is the one reported.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--render", &o.renderPath}, {"--csv", &o.csvPath}, {"--animate", &o.animation.path}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [option, path] = outputs[i];
        if (path->empty()) continue;
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const auto& [other, otherPath] = outputs[j];
            if (otherPath->empty() || !SameFile(*path, NameRole::kOutput, *otherPath, NameRole::kOutput)) continue;
            error = std::string(option) + " and " + other + " name the same file";
            return true;
        }
        // "-" is compared by identity too, so any other spelling of standard output is also caught
        // while --analyse writes there.
        if (o.analyse && SameFile(*path, NameRole::kOutput, "-", NameRole::kOutput)) {
            error = std::string(option) + " names standard output, where --analyse writes";
            return true;
        }
        // `document` is empty when no FILE was given, and then this check is skipped.
        if (!document.empty() && SameFile(*path, NameRole::kOutput, document, NameRole::kInput)) {
            error = std::string(option) + " names FILE '" + document + "', which is never written";
            return true;
        }
    }
    // False means no clash, and `error` is left untouched.
    return false;
}

}  // namespace

std::span<const platform::LongOption> WindowOptions() {
    // The filled text is held in a function-local static, so it is built once and stays alive as
    // long as the table that uses it.
    static const std::string help = FillHelp(std::string(kStepTimeHelp));
    static const LongOption options[] = {
        {.name = "--step-time",
         .value = LongOption::Value::kWholeNumber,
         .min = 0,
         .max = pacing::kMaxStepTime.count(),
         .byDefault = pacing::kDefaultStepTime.count(),
         .valueName = "MICROSECONDS",
         .what = "a whole number of microseconds",
         .help = help},
    };
    // A span over the function-local static array, valid for the whole program.
    return options;
}
// The merged table that the parser checks every option against.
std::span<const platform::LongOption> ProgramOptions() { return kOptions; }

bool TakeOptions(const ParsedCommandLine& commandLine, Options& options, std::string& error) {
    Options o;
    // Only the last --step-time is taken; without one, the default of Options stays.
    if (const ParsedOption* stepTime = commandLine.Last("--step-time"))
        o.stepTime = std::chrono::microseconds{stepTime->number};
    // The slide options first; --direction-field also serves the window.
    if (!TakeSlideOptions(commandLine, o.slide, error)) return false;
    // The animation options come before the picture loop, so --animate alone already counts as
    // output.
    if (!TakeAnimationOptions(commandLine, o.animation, error)) return false;
    bool any = !o.animation.path.empty();
    for (const ParsedOption& option : commandLine.options) {
        if (!IsPictureOption(option)) continue;
        any = true;
        if (!TakeOne(option, o, error)) return false;
    }
    // No output or analysis at all: the options go to the window unless a slide option needs an
    // output.
    if (!any) {
        if (!o.slide.NeedsOutput()) {
            options = std::move(o);
            return true;
        }
        error = "--plot, --scale and --from need --render, --animate or --csv, or --analyse";
        return false;
    }
    // A nonzero plotId means --plot was given; it chooses a picture, so --csv alone is not enough.
    if (o.slide.plotId != 0 && o.renderPath.empty() && o.animation.path.empty()) {
        error = "--plot needs --render or --animate";
        return false;
    }
    if (!o.Headless()) {
        error = "--set, --speed and --nullclines need --render, --animate or --csv, or --analyse";
        return false;
    }
    // Pictures show the window; data and the analysis would ignore it.
    if (o.slide.bifurcation && o.renderPath.empty() && o.animation.path.empty()) {
        error = "--bifurcation with --csv or --analyse needs --render or --animate, which write the window";
        return false;
    }
    // Printing and unregistering end the program before it has a window;
    // -dde starts it as without it, here as in the window.
    platform::CCommandLineInfo info;
    // The rest of the command line is read as the window reads it, giving FILE and the shell
    // command.
    platform::ParseCommandLineArgs(commandLine.rest, info);
    // The name clash is checked first, so it is the one reported when both checks would fail.
    if (NameTheSameFile(o, info.m_strFileName, error)) return false;
    using SC = platform::CCommandLineInfo::ShellCommand;
    // Only a new document, an opened file or -dde may go with an output; -p, -pt and -unregister
    // are refused.
    if (info.m_nShellCommand != SC::FileNew && info.m_nShellCommand != SC::FileOpen &&
        info.m_nShellCommand != SC::FileDDE) {
        error = "--render, --animate, --csv and --analyse cannot be combined with -p, -pt or -unregister";
        return false;
    }
    options = std::move(o);
    return true;
}

std::string Usage() {
    std::string text =
        "\n"
        "Pictures and data without a display (the form is built off screen):\n" +
        platform::FormatOptionHelp(kPictureOptions, kHelpColumn) +
        "Each option also takes its value after '=' (--speed=50). OUT '-' is standard\n"
        "output (for one of the two, and for neither with --analyse, which writes\n"
        "there). A regular file, or a name not there yet, is written whole or not at\n"
        "all, through a temporary file in its folder (nothing is left behind when\n"
        "the run is ended); a replaced file keeps its mode, owner and group, and one\n"
        "the user may not write is refused as write-protected (root may replace\n"
        "it). A symbolic link leads to its target, created when the link is\n"
        "dangling. Anything else that exists (a device, a FIFO, which waits for a\n"
        "reader, a socket, /dev/stdout, /proc/self/fd/N) is written in place and\n"
        "never replaced. Every output (--animate's and standard output too) is\n"
        "checked before the run: one that cannot be written (a folder as the name,\n"
        "a missing folder, a folder that takes no temporary file, a write-protected\n"
        "file) ends the program at once with status 1, writing nothing; a device, a\n"
        "FIFO or a socket is opened only after the run. The outputs must be\n"
        "different files, and none may be FILE (judged by what the names lead to,\n"
        "not by how they are spelt).\n"
        "Such a run leaves the program's settings untouched.\n"
        "\n"
        "FIELD is a member or a short name:\n";
    // One line per field: the member name padded to column 16, the short name to column 29, then
    // where the field is. resize also cuts a longer name to fit the column.
    for (const form::FormField& f : form::kFormFields) {
        std::string line = "  " + std::string(f.member);
        line.resize(16, ' ');
        line += f.shortName;
        line.resize(29, ' ');
        text += line + f.where + "\n";
    }
    // The slide and animation parts follow the field list, before the analysis keys.
    text += SlideUsage();
    text += AnimationUsage();
    text +=
        "\n"
        "The analysis (--analyse), one key=value line each, in this order:\n"
        "  a                 A\n"
        "  eigenvalue_re     the real part of the origin's eigenvalues A +- i (A)\n"
        "  eigenvalue_im     their positive imaginary part (1)\n"
        "  equilibrium       stable-focus (A < 0), weak-focus (A = 0) or\n"
        "                    unstable-focus (A > 0)\n"
        "  cycle_radius      the limit cycle's radius sqrt(A) ('none' for A <= 0)\n"
        "  cycle_period      its period 2 pi ('none' for A <= 0)\n"
        "  cycle_multiplier  its Floquet multiplier exp(-4 pi A) ('none' for A <= 0)\n"
        "For the subcritical form (r' = Ar + r^3 - r^5) a first line model=subcritical\n"
        "comes before them; cycle_* then describe its outer, stable cycle, of\n"
        "r^2 = (1 + sqrt(1 + 4A)) / 2 and multiplier exp(2 pi (A + 3r^2 - 5r^4))\n"
        "('none' for A < -1/4), and three lines follow them:\n"
        "  unstable_cycle_radius      the inner, unstable cycle's radius, of\n"
        "                             r^2 = (1 - sqrt(1 + 4A)) / 2 ('none' unless\n"
        "                             -1/4 < A < 0)\n"
        "  unstable_cycle_multiplier  its multiplier ('none' likewise)\n"
        "  fold_a                     -0.25, the A where the two cycles meet\n"
        "then for each run (the Draw, then each further --from), in order:\n"
        "  run                 its number, from 1, as in the CSV\n"
        "  measured_amplitude  the largest r over the run's last full turn\n"
        "  measured_period     the time between its last two upward crossings of\n"
        "                      y = 0 ('none' for both when there are fewer than two)\n"
        "  final_radius        r = sqrt(x^2 + y^2) at the run's end (t_max, as N dt)\n"
        "  exact_final_radius  the model's exact r there, from r0 = sqrt(x0^2 + y0^2):\n"
        "                      r0 e^(At) / sqrt(1 + r0^2 (e^(2At) - 1) / A),\n"
        "                      r0 / sqrt(1 + 2 r0^2 t) for A = 0; for the subcritical\n"
        "                      form r^2 solved from its separable equation\n"
        "                      u' = 2u (A + u - u^2), to a few units in the last place\n"
        "Reals are written in their shortest form that reads back to the same bits,\n"
        "as in the CSV.\n";
    text +=
        "\n"
        "Exit status: 0 when the files (and the analysis) were written; 1 when the\n"
        "program could not start (no display for the window, a FILE that cannot be\n"
        "opened) or an output could not be written, found before the run or while\n"
        "it is written (the message names it and the system's reason); 2 for a\n"
        "wrong command line (checked before anything runs), a text the form\n"
        "refuses (\"{parse_real}\", quoted as the field held it), limits the\n"
        "Draw refuses or an animation of more than {frames_max} frames (the message\n"
        "goes to standard error, no file is written).\n";
    // Fills the braced names throughout, such as {parse_real} and {frames_max}.
    return FillHelp(std::move(text));
}

}  // namespace shell
