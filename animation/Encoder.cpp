#include "animation/Encoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace animation {

std::optional<Format> FormatOfName(std::string_view name) {
    // The extension as the picture writer of the headless mode reads it: a
    // name such as ".gif" alone has none.
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".gif") return Format::kGif;
    if (extension == ".webp") return Format::kWebp;
    return std::nullopt;
}

}  // namespace animation
