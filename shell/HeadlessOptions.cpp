#include "shell/HeadlessOptions.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/Model.h"
#include "platform/OutputTarget.h"
#include "platform/PlotExport.h"
#include "res/resource.h"

namespace shell {

namespace {

using platform::LongOption;
using platform::NameRole;
using platform::ParsedCommandLine;
using platform::ParsedOption;

constexpr LongOption kPictureOptions[] = {
    {.name = "--render",
     .value = LongOption::Value::Text,
     .valueName = "OUT",
     .what = "a file name",
     .help = "fill the form, press Draw and write the whole form as a\n"
             "picture, as the window shows it; its format follows\n"
             "OUT's extension: .png (also for a name without one),\n"
             ".jpg or .jpeg, .bmp, .ppm"},
    {.name = "--csv",
     .value = LongOption::Value::Text,
     .valueName = "OUT",
     .what = "a file name",
     .help = "the same run's states as text: a header 'step,t,x,y', then\n"
             "one line per step from step 0 (t = 0); every real in its\n"
             "shortest form that reads back to the same bits"},
    {.name = "--set",
     .value = LongOption::Value::Text,
     .valueName = "FIELD=TEXT",
     .what = "FIELD=TEXT",
     .help = "type TEXT into a field before the Draw (repeatable, in\n"
             "order; linked fields copy each other as on the form)"},
    {.name = "--speed",
     .value = LongOption::Value::WholeNumber,
     .min = core::kMinSpeed,
     .max = core::kMaxSpeed,
     .valueName = "P",
     .what = "a whole number",
     .help = "the speed bar's position, {min} to {max} (default 100); a run\n"
             "takes 1000000 / P steps"},
    {.name = "--nullclines", .help = "tick the nullcline check box"},
};

// The picture options, then the slide options: one table for the parser.
constexpr auto kOptions = [] {
    std::array<LongOption, std::size(kPictureOptions) + std::size(kSlideOptions)> all{};
    std::copy(std::begin(kPictureOptions), std::end(kPictureOptions), all.begin());
    std::copy(std::begin(kSlideOptions), std::end(kSlideOptions), all.begin() + std::size(kPictureOptions));
    return all;
}();

bool IsPictureOption(const ParsedOption& o) {
    return std::any_of(std::begin(kPictureOptions), std::end(kPictureOptions),
                       [&o](const LongOption& p) { return o.Is(p.name); });
}

bool ParseFieldText(const std::string& value, FieldText& out, std::string& error) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) {
        error = "--set needs FIELD=TEXT, not '" + value + "'";
        return false;
    }
    const std::string name = value.substr(0, eq);
    out.field = form::FindFormField(name);
    if (out.field == nullptr) {
        error = "unknown field '" + name + "' in --set (the field names are listed by --help)";
        return false;
    }
    out.text = value.substr(eq + 1);
    return true;
}

// Takes --render or --csv into `target`.
bool TakeOutput(const ParsedOption& o, std::string& target, std::string& error) {
    if (o.value.empty()) {
        error = platform::MissingValue(*o.option);
        return false;
    }
    if (!target.empty()) {
        error = "option '" + std::string(o.option->name) + "' is given twice";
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
        o.renderFormat = platform::PictureFormat(o.renderPath);
        if (o.renderFormat == nullptr) {
            error = "cannot tell the picture's format from '" + o.renderPath +
                    "' (the name ends in .png, .jpg, .jpeg, .bmp or .ppm)";
            return false;
        }
        return true;
    }
    if (option.Is("--csv")) return TakeOutput(option, o.csvPath, error);
    if (option.Is("--set")) {
        FieldText text;
        if (!ParseFieldText(option.value, text, error)) return false;
        o.texts.push_back(std::move(text));
        return true;
    }
    if (option.Is("--speed")) o.speed = static_cast<int>(option.number);
    if (option.Is("--nullclines")) o.nullclines = true;
    return true;
}

// Whether two names are one file, judged by what they refer to.
bool SameFile(const std::string& a, NameRole aRole, const std::string& b, NameRole bRole) {
    const std::optional<platform::FileIdentity> ia = platform::IdentityOf(a, aRole),
                                                ib = platform::IdentityOf(b, bRole);
    return ia && ib && *ia == *ib;
}

// Whether the outputs are one file, or one of them is the document's file,
// which the program promises never to change; `error` says which.
bool NameTheSameFile(const Options& o, const std::string& document, std::string& error) {
    if (!o.renderPath.empty() && !o.csvPath.empty() &&
        SameFile(o.renderPath, NameRole::Output, o.csvPath, NameRole::Output)) {
        error = "--render and --csv name the same file";
        return true;
    }
    if (document.empty()) return false;
    for (const auto& [option, path] : {std::pair{"--render", &o.renderPath}, std::pair{"--csv", &o.csvPath}}) {
        if (path->empty() || !SameFile(*path, NameRole::Output, document, NameRole::Input)) continue;
        error = std::string(option) + " names FILE '" + document + "', which is never written";
        return true;
    }
    return false;
}

}  // namespace

std::span<const platform::LongOption> ProgramOptions() { return kOptions; }

bool TakeOptions(const ParsedCommandLine& commandLine, Options& options, std::string& error) {
    Options o;
    // The slide options first; --direction-field also serves the window.
    if (!TakeSlideOptions(commandLine, o.slide, error)) return false;
    bool any = false;
    for (const ParsedOption& option : commandLine.options) {
        if (!IsPictureOption(option)) continue;
        any = true;
        if (!TakeOne(option, o, error)) return false;
    }
    if (!any) {
        if (!o.slide.NeedsOutput()) {
            options = std::move(o);
            return true;
        }
        error = "--plot, --scale and --from need --render or --csv";
        return false;
    }
    if (o.slide.plotId != 0 && o.renderPath.empty()) {
        error = "--plot needs --render";
        return false;
    }
    if (!o.Headless()) {
        error = "--set, --speed and --nullclines need --render or --csv";
        return false;
    }
    // Printing and unregistering end the program before it has a window.
    platform::CCommandLineInfo info;
    platform::ParseCommandLineArgs(commandLine.rest, info);
    if (NameTheSameFile(o, info.m_strFileName, error)) return false;
    using SC = platform::CCommandLineInfo::ShellCommand;
    if (info.m_nShellCommand != SC::FileNew && info.m_nShellCommand != SC::FileOpen) {
        error = "--render and --csv cannot be combined with -p, -pt, -dde or -unregister";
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
        "output (for one of the two). A regular file, or a name not there yet, is\n"
        "written whole or not at all, through a temporary file in its folder (nothing\n"
        "is left behind when the run is ended); a replaced file keeps its mode, owner\n"
        "and group, and one the user may not write is refused as write-protected\n"
        "(root may replace it). A symbolic link leads to its target, created when\n"
        "the link is dangling. Anything else that exists (a device, a FIFO, which\n"
        "waits for a reader, a socket, /dev/stdout, /proc/self/fd/N) is written in\n"
        "place and never replaced. The two outputs must be different files, and\n"
        "neither may be FILE (judged by what the names lead to, not by how they are\n"
        "spelt). Such a run leaves the program's settings untouched.\n"
        "\n"
        "FIELD is a member or a short name:\n";
    for (const form::FormField& f : form::kFormFields) {
        std::string line = "  " + std::string(f.member);
        line.resize(16, ' ');
        line += f.shortName;
        line.resize(29, ' ');
        text += line + f.where + "\n";
    }
    text += SlideUsage();
    text +=
        "\n"
        "Exit status: 0 when the files were written; 1 when the program could not\n"
        "start (no display for the window, a FILE that cannot be opened) or an output\n"
        "could not be written (the message names it and the system's reason); 2 for\n"
        "a wrong command line (checked before anything runs), a text the form\n"
        "refuses (\"数字を入力してください。\", quoted as the field held it) or limits\n"
        "the Draw refuses (the message goes to standard error, no file is written).\n";
    return text;
}

}  // namespace shell
