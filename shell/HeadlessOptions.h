#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/FormFields.h"
#include "platform/HeadlessMode.h"
#include "shell/SlideOptions.h"

// The command line of pictures and data: --render, --csv and the options that
// fill the form before the Draw (--set, --speed, --nullclines).
namespace headless {

// One --set: the text to type into a field.
struct FieldText {
    const FormField* field = nullptr;
    std::string text;
};

struct Options {
    std::string renderPath;            // --render: the form as a picture
    const char* renderFormat = "PNG";  // the picture's format, from renderPath's extension
    std::string csvPath;               // --csv: the run's states
    std::vector<FieldText> texts;      // --set, in command-line order
    std::optional<int> speed;          // --speed: the speed bar's position
    bool nullclines = false;           // --nullclines: tick the check box
    SlideOptions slide;                // --plot, --scale, --from, --direction-field
};

// Takes these options out of `args` (up to a "--", after which nothing is an
// option); the other arguments stay for the application. Each option takes
// its value as the next argument or after '='. Refused: a picture name
// whose extension names no format Qt writes here, and outputs that are the
// same file as each other or as the document's FILE (by identity, not by
// spelling).
platform::HeadlessMode::Request TakeOptions(std::vector<std::string>& args, Options& options, std::string& error);

// The format Qt writes for a picture named `name`: from its extension (png,
// jpg, jpeg, bmp, ppm, in any case), PNG for a name without one ("-",
// /dev/stdout); null for any other extension.
const char* PictureFormat(std::string_view name);

// The part of --help that describes these options and the field names.
std::string Usage();

}  // namespace headless
