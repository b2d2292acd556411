#include "shell/HeadlessOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "core/Model.h"
#include "platform/CommandLine.h"
#include "platform/OutputTarget.h"
#include "res/resource.h"

namespace headless {

namespace {

using Request = platform::HeadlessMode::Request;

using platform::IsLongOption;

// Whether `a` is one of these options.
bool IsOurs(std::string_view a) {
    for (std::string_view name : {"--render", "--csv", "--set", "--speed", "--nullclines"}) {
        if (IsLongOption(a, name)) return true;
    }
    return false;
}

// Splits "--name=value" or "--name" "value"; `i` moves past what was used.
// Yields false when the value is missing: at the end, or another of these
// options in its place.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value) {
    const bool separate = args[i].size() == name.size();
    if (separate && i + 1 < args.size() && IsOurs(args[i + 1])) return false;
    return platform::TakeLongOptionValue(args, i, name, value);
}

bool ParseSpeed(const std::string& text, int& speed) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, speed);
    return ec == std::errc() && ptr == end && speed >= core::kMinSpeed && speed <= core::kMaxSpeed;
}

bool ParseFieldText(const std::string& value, FieldText& out, std::string& error) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) {
        error = "--set needs FIELD=TEXT, not '" + value + "'";
        return false;
    }
    const std::string name = value.substr(0, eq);
    out.field = FindFormField(name);
    if (out.field == nullptr) {
        error = "unknown field '" + name + "' in --set (the field names are listed by --help)";
        return false;
    }
    out.text = value.substr(eq + 1);
    return true;
}

// Takes one option at args[i] into `o`; yields false with `error` set.
bool TakeOne(const std::vector<std::string>& args, std::size_t& i, Options& o, std::string& error) {
    const std::string& a = args[i];
    std::string value;
    for (std::string_view path : {"--render", "--csv"}) {
        if (!IsLongOption(a, path)) continue;
        std::string& target = path == "--render" ? o.renderPath : o.csvPath;
        if (!TakeValue(args, i, path, value) || value.empty()) {
            error = "option '" + std::string(path) + "' needs a file name";
            return false;
        }
        if (!target.empty()) {
            error = "option '" + std::string(path) + "' is given twice";
            return false;
        }
        if (path == "--render") {
            o.renderFormat = PictureFormat(value);
            if (o.renderFormat == nullptr) {
                error = "cannot tell the picture's format from '" + value +
                        "' (the name ends in .png, .jpg, .jpeg, .bmp or .ppm)";
                return false;
            }
        }
        target = value;
        return true;
    }
    if (IsLongOption(a, "--set")) {
        FieldText text;
        if (!TakeValue(args, i, "--set", value)) {
            error = "option '--set' needs FIELD=TEXT";
            return false;
        }
        if (!ParseFieldText(value, text, error)) return false;
        o.texts.push_back(std::move(text));
        return true;
    }
    if (IsLongOption(a, "--speed")) {
        int speed = 0;
        if (!TakeValue(args, i, "--speed", value) || !ParseSpeed(value, speed)) {
            error = "option '--speed' needs a whole number from 1 to 200, not '" + value + "'";
            return false;
        }
        o.speed = speed;
        return true;
    }
    // --nullclines takes no value.
    if (a != "--nullclines") {
        error = "option '--nullclines' takes no value";
        return false;
    }
    o.nullclines = true;
    return true;
}

// Whether two names are one file, judged by what they refer to.
bool SameFile(const std::string& a, bool aIsOutput, const std::string& b, bool bIsOutput) {
    const std::optional<platform::FileIdentity> ia = platform::IdentityOf(a, aIsOutput),
                                                ib = platform::IdentityOf(b, bIsOutput);
    return ia && ib && *ia == *ib;
}

// Whether the outputs are one file, or one of them is the document's file,
// which the program promises never to change; `error` says which.
bool NameTheSameFile(const Options& o, const std::string& document, std::string& error) {
    if (!o.renderPath.empty() && !o.csvPath.empty() && SameFile(o.renderPath, true, o.csvPath, true)) {
        error = "--render and --csv name the same file";
        return true;
    }
    if (document.empty()) return false;
    for (const auto& [option, path] : {std::pair{"--render", &o.renderPath}, std::pair{"--csv", &o.csvPath}}) {
        if (path->empty() || !SameFile(*path, true, document, false)) continue;
        error = std::string(option) + " names FILE '" + document + "', which is never written";
        return true;
    }
    return false;
}

}  // namespace

const char* PictureFormat(std::string_view name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Format {
        const char* extension;
        const char* qtFormat;
    };
    static constexpr Format kFormats[] = {
        {"", "PNG"}, {".png", "PNG"}, {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".bmp", "BMP"}, {".ppm", "PPM"},
    };
    for (const Format& f : kFormats) {
        if (extension == f.extension) return f.qtFormat;
    }
    return nullptr;
}

Request TakeOptions(std::vector<std::string>& args, Options& options, std::string& error) {
    Options o;
    // The slide options first; --direction-field also serves the window.
    if (!TakeSlideOptions(args, o.slide, error)) return Request::Invalid;
    std::vector<std::string> rest;
    bool any = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (!IsOurs(args[i])) {
            rest.push_back(args[i]);
            continue;
        }
        any = true;
        if (!TakeOne(args, i, o, error)) return Request::Invalid;
    }
    if (!any) {
        if (!o.slide.NeedsOutput()) return Request::None;
        error = "--plot, --scale and --from need --render or --csv";
        return Request::Invalid;
    }
    if (o.slide.plotId != 0 && o.renderPath.empty()) {
        error = "--plot needs --render";
        return Request::Invalid;
    }
    if (o.renderPath.empty() && o.csvPath.empty()) {
        error = "--set, --speed and --nullclines need --render or --csv";
        return Request::Invalid;
    }
    // Printing and unregistering end the program before it has a window.
    platform::CCommandLineInfo info;
    platform::ParseCommandLineArgs(rest, info);
    if (NameTheSameFile(o, info.m_strFileName, error)) return Request::Invalid;
    using SC = platform::CCommandLineInfo::ShellCommand;
    if (info.m_nShellCommand != SC::FileNew && info.m_nShellCommand != SC::FileOpen) {
        error = "--render and --csv cannot be combined with -p, -pt, -dde or -unregister";
        return Request::Invalid;
    }
    args = std::move(rest);
    options = std::move(o);
    return Request::Run;
}

std::string Usage() {
    std::string text =
        "\n"
        "Pictures and data without a display (the form is built off screen):\n"
        "  --render OUT      fill the form, press Draw and write the whole form as a\n"
        "                    picture, as the window shows it; its format follows\n"
        "                    OUT's extension: .png (also for a name without one),\n"
        "                    .jpg or .jpeg, .bmp, .ppm\n"
        "  --csv OUT         the same run's states as text: a header 'step,t,x,y', then\n"
        "                    one line per step from step 0 (t = 0); every real in its\n"
        "                    shortest form that reads back to the same bits\n"
        "  --set FIELD=TEXT  type TEXT into a field before the Draw (repeatable, in\n"
        "                    order; linked fields copy each other as on the form)\n"
        "  --speed P         the speed bar's position, 1 to 200 (default 100); a run\n"
        "                    takes 1000000 / P steps\n"
        "  --nullclines      tick the nullcline check box\n"
        "Each option also takes its value after '=' (--speed=50). OUT '-' is standard\n"
        "output (for one of the two). A regular file, or a name not there yet, is\n"
        "written whole or not at all (an existing file keeps its mode); anything else\n"
        "that exists (a device, a FIFO, a socket, /dev/stdout, /proc/self/fd/N) is\n"
        "written in place and never replaced. The two outputs must be different\n"
        "files, and neither may be FILE (judged by what the names lead to, not by how\n"
        "they are spelt). Such a run leaves the program's settings untouched.\n"
        "\n"
        "FIELD is a member or a short name:\n";
    for (const FormField& f : kFormFields) {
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

}  // namespace headless
