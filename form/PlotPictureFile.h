#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "output/OutputTarget.h"

namespace form {

// Encodes a picture in a format (as platform::PictureFormat names it) into
// the bytes; false when there is no picture or no writer for the format.
using PictureEncoder = std::function<bool(std::string_view format, std::string& bytes)>;

// Writes the picture `encode` makes in `format` to `path`, as
// output::SaveToFile writes: whole or not at all, never waiting for a
// reader. On failure `failure` says why.
bool SavePictureFile(const PictureEncoder& encode, const std::string& path, const char* format,
                     output::OutputFailure& failure);

}  // namespace form
